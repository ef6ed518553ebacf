#include "ui/android_back_button.h"

#include "core/battle_link.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/tutorial_link.h"
#include "core/zq_scene_manager.h"
#include "engine/device/input.h"
#include "ui/loading_indicator.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(AndroidBackButton);

namespace {

void Act(PopupManager& popups, BackProcessType type)
{
    switch (type) {
    case BackProcessType::CLOSE_CANCEL: return popups.CloseLastOpenedPopup();
    case BackProcessType::BACK_SCENE: return RadioStation::PopupBack();
    case BackProcessType::CUSTOM: return popups.GetLastPopup()->OnEventCustomBackBtn();
    default:
        if (type == BackProcessType::GAME_EXIT_ZEL || zqSceneManager::Instance()->NowZone() == GAME_ZONE_TYPE::Lobby)
            PopupManager::Open("KexExitPopup");
    }
}

} // namespace

void AndroidBackButton::OnFrame()
{
    if (!engine::Input::WasPressed(engine::Key::Escape))
        return;
    if (TutorialLink::Get().isPlaying() || CEO::Instance()->lockAndroidBackButton)
        return;

    PopupManager& popups = *CEO::Instance()->popupManager;
    // The busy indicator holds the screen while a request runs, as it holds the currency bar's own back button: a
    // screen closed under it would miss the answer, and with it a reward's presentation and the bar's count.
    if (popups.loadingIndicator && popups.loadingIndicator->GetObject().IsActive())
        return;
    if (popups.OfferBackKeyToUncovered())
        return;
    popups.EnterBackButton();
    if (const std::optional<BackProcessType> type = popups.TryFindBackProcessType())
        Act(popups, *type);
    else if (zqSceneManager::Instance()->NowScene() == SCENE_TYPE::SCENE_BATTLE)
        BattleLink::Get().EndBattle();
}
