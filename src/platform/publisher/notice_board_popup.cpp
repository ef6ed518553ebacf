#include "platform/kex_request_manager.h"
#include "ui/controls/webview_widget.h"
#include "ui/popup_base.h"

/// The publisher's notices. Its data is a bool: true for the list that is shown on the way into the lobby.
class KexNoticeBoardPopup : public PopupBase {
    void OnOpenEnter(const Any& data, const Callback<>& open) override
    {
        const auto show = [this, open](const KexServicePlatform& page) {
            const std::string url = page.GetURL();
            Debug::Log("[Platform]", "KexNoticeBoardPopup Open");
            if (WebView)
                WebView->LoadUrl(url);
            // The query holds the platform id, which is all that a guest needs to log in.
            Debug::LogFormat("[Platform]", "KexNoticeBoardPopup URL : {0}", url.substr(0, url.find('?')));
            open();
        };
        KexRequestManager::Instance()->RequestKexNoticeBoard(data.Get<bool>(), {this, show});
    }

    void OnFrame() override { BackBtn->SetActive(WebView && WebView->CanGoBack()); }

    void GoBack() { WebView->OnBack(); }
    void ClosePopup() { Close(); }

    OptionalRef<UIWebviewWidget> WebView;
    Ref<SceneObject> BackBtn;

    ENGINE_COMPONENT(KexNoticeBoardPopup, PopupBase, WebView, BackBtn)
};
ENGINE_REGISTER(KexNoticeBoardPopup, GoBack, ClosePopup)
