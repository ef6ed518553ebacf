/*
 * Shows two popups of the review flow: one asks the player for a review, the other loads the
 * publisher's page into a web view. The asking popup leads to the web popup, to the store page or
 * to a postponement. The postponement is stored in ZantoPlayerPrefs, and the next opening reads it
 * back.
 */
#include "core/settings.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/device/device.h"
#include "platform/publisher/kex_services.h"
#include "ui/controls/webview_widget.h"
#include "ui/popup_manager.h"

/// The publisher's own review page.
class KexWebReviewPopup : public PopupBase {
    void OnOpenEnter(const Any& data, const Callback<>& open) override
    {
        const std::string url = KexReviewService{}.GetURL();
        Debug::Log("[Platform]", "KexWebReviewPopup Open");
        WebView->LoadUrl(url);
        Debug::LogFormat("[Platform]", "KexWebReviewPopup URL : {0}", url);
        PopupBase::OnOpenEnter(data, open);
    }

    Ref<UIWebviewWidget> WebView;

    ENGINE_COMPONENT(KexWebReviewPopup, PopupBase, WebView)
};
ENGINE_REGISTER(KexWebReviewPopup)

/// Asks for a review: at the publisher, in the store, or later.
class KexReviewPopup : public PopupBase {
    void OnOpenEnter(const Any& data, const Callback<>& open) override
    {
        const bool postponedBefore = ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::Review);
        // Exactly one label shows: "later" until the player has postponed once, "close" from then
        // on.
        LaterLabel->SetActive(!postponedBefore);
        CloseLabel->SetActive(postponedBefore);
        PopupBase::OnOpenEnter(data, open);
    }

    void SendReviewToKex()
    {
        PopupManager::Open<KexWebReviewPopup>();
        Close();
    }

    void OpenMarketPage()
    {
        // The market scheme is handled by the store app on Android, which finds the page by bundle
        // id.
        engine::Device::OperatingSystem().OpenUrl(Format("market://details?id={0}", Settings::Current().bundleId));
        Close();
    }

    void OpendLater()
    {
        // OnOpenEnter reads this flag to choose the label.
        ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::Review, true);
        Close();
    }

    Ref<SceneObject> LaterLabel;
    Ref<SceneObject> CloseLabel;

    ENGINE_COMPONENT(KexReviewPopup, PopupBase, LaterLabel, CloseLabel)
};
ENGINE_REGISTER(KexReviewPopup, SendReviewToKex, OpenMarketPage, OpendLater)
