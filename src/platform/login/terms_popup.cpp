#include "platform/login/terms_popup.h"

#include "core/ceo.h"
#include "data/assets/zanto_player_prefs.h"
#include "platform/dialogs.h"
#include "platform/kex_request_manager.h"
#include "ui/controls/webview_widget.h"
#include "ui/popup_manager.h"

using engine::Localize;

ENGINE_REGISTER(TermsPopup, OnClickAccept)

namespace {

constexpr int kPageCount = 2;
constexpr float kPatienceSeconds = 15;

} // namespace

Routine TermsPopup::StartTerm()
{
    if (ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::CheckTerm))
        co_return;
    const auto closed = Make<bool>(false);
    PopupManager::Open<TermsPopup>({}, {}, Unowned{[closed] { *closed = true; }});
    co_await engine::Until([&] { return *closed; });
    ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::CheckTerm, true);
}

void TermsPopup::OnClickAccept()
{
    terms->SetActive(false);
    Dialogs::Tell(Format("{0}\n{1}", Localize("PUSH_AGREE"), DateTime::Now().ToString()), {this, &TermsPopup::Close});
}

void TermsPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    terms->SetActive(true);
    btn->SetActive(false);
    CEO::Instance()->ShowLoadingIndicator(true);
    PopupBase::OnOpenEnter(data, open);
}

void TermsPopup::_ShowTerms()
{
    CEO::Instance()->ShowLoadingIndicator(true);
    _renderWebviewCount = kPageCount;
    _anyPageShown = false;
    CallAfter(kPatienceSeconds, &TermsPopup::_OfferRetry);
    StartRoutine(_LoadPages());
}

Routine TermsPopup::_LoadPages()
{
    const auto publisher = KexRequestManager::Instance();
    publisher->RequestInfoUrl({this, [this](const KexServicePlatform& page) { _LoadPage(infoTerms, page); }});
    co_await engine::NextFrame();
    publisher->RequestPrivacyUrl({this, [this](const KexServicePlatform& page) { _LoadPage(privacyTerms, page); }});
}

void TermsPopup::_LoadPage(const Ref<UIWebviewWidget>& view, const KexServicePlatform& page)
{
    if (page.IsError())
        return OnLoadedURL();
    _anyPageShown = true;
    view->LoadUrl(page.GetURL(), {this, &TermsPopup::OnLoadedURL});
}

void TermsPopup::OnLoadedURL()
{
    Debug::LogFormat("[WebView]", "Pages to go : {0}", --_renderWebviewCount);
    const bool stillWaiting = IsCallPending(&TermsPopup::_OfferRetry);
    if (_renderWebviewCount > 0 || !stillWaiting)
        return;
    CancelCall(&TermsPopup::_OfferRetry);
    if (!_anyPageShown)
        return _OfferRetry();
    btn->SetActive(true);
    CEO::Instance()->ShowLoadingIndicator(false);
}

void TermsPopup::_OfferRetry()
{
    PopupManager::InfoOK("Info_Msg_Terms_Retry", {this, &TermsPopup::_ShowTerms});
}
