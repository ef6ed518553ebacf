#pragma once

#include "ui/popup_base.h"

/// The hideout screen: the root of zone Lobby and the way to every other lobby zone. It keeps no locks, marks or
/// guides of its own; the checkers on its buttons do.
class LobbyMenuPopup : public PopupBase {
public:
    // One per button. Each acts at once: a zone that is already current only refreshes.

    void OpenBattleReady();
    void OpenGun();
    void OpenCar();
    void OpenStory();
    /// Opens the shop on its first package page rather than on its boxes.
    void OpenShop();
    void OpenCharacter();
    void OpenJobList();
    void OpenFamily();
    void OnMemberCollectionPopup();
    void OpenAddonPopup();
    void OpenBattleList();
    void OpenMailPopup();
    void OpenThemePopup();
    void OnTalent();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    /// The currency bar stays open over the screen that follows, so its drawer is closed here.
    void OnCloseEnter() override;
    void OnCloseEnd() override {}

    /// Lets the loading page that covered the way into the lobby go one frame after the menu began to open.
    static Routine _CloseLoadingPage();

    RoutineHandle _closeLoadingPage;

    ENGINE_COMPONENT(LobbyMenuPopup, PopupBase)
};
