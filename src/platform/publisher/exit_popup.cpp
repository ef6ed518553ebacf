/*
 * Opens the exit question at once and adds the banner when the publisher's reply arrives.
 * OnOpenEnter clears what the last opening left, OnOpenEnd sends the request, and _OnBanner fills
 * _links, which both browse buttons read.
 */
#include "core/ceo.h"
#include "engine/device/device.h"
#include "engine/ui/sprite.h"
#include "platform/kex_request_manager.h"
#include "platform/publisher/banner.h"
#include "ui/popup_base.h"

/// Asks whether to leave the game, under a banner for the publisher's other games.
class KexExitPopup : public PopupBase {
    void OnOpenEnter(const Any& data, const Callback<>& open) override
    {
        // Empty links make _Browse do nothing until a reply has been read.
        _links = {};
        collider->SetActive(false);
        texture->SetTexture(nullptr);
        PopupBase::OnOpenEnter(data, open);
    }

    void OnOpenEnd() override { KexRequestManager::Instance()->RequestExitPopupUrl({this, &KexExitPopup::_OnBanner}); }

    void _OnBanner(const KexServicePlatform& service)
    {
        // The popup may have been closed while the request ran. After an error it stays open
        // without a banner, so the question can still be answered.
        if (service.IsError() || !IsActive())
            return;
        const auto reply = service.Result().As<KexExitResult>();
        if (!reply)
            return Close();
        _links = *reply;
        collider->SetActive(true);
        StartRoutine(LoadBanner(texture, reply->ImageURL));
    }

    void OnTextureClick() { _Browse(_links.LinkURL); }
    void ShowOtherGames() { _Browse(_links.PageURL); }

    void ExitGame()
    {
        Close();
        CEO::Instance()->QuitGame();
    }

    static void _Browse(const std::string& url)
    {
        if (!url.empty())
            engine::Device::OperatingSystem().OpenUrl(url);
    }

    Ref<engine::Picture> texture;
    /// Takes taps on the banner.
    Ref<SceneObject> collider;
    // Kept beyond the callback because the taps come later.
    KexExitResult _links;

    ENGINE_COMPONENT(KexExitPopup, PopupBase, texture, collider)
};
ENGINE_REGISTER(KexExitPopup, OnTextureClick, ShowOtherGames, ExitGame)
