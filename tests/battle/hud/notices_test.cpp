/*
 * Covers three HUD notices: the message about who left together with the wait for the opponent,
 * the boss panel shown before the cut-scene camera, and the choice of a target from the gun's aim.
 * The popup is led through its open and close steps by hand, and it has to undo on closing what it
 * did to the camera's layers. The target is picked up as frames run, so those checks each follow a
 * frame.
 */
#include "battle/camera/in_game_camera_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/markers/select_target_player.h"
#include "battle/hud/notices/battle_notices.h"
#include "battle/hud/notices/boss_mode_popup.h"
#include "data/battle/player_info.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"

namespace {

class BattleNotices : public BattleHudTest {};

TEST_F(BattleNotices, LeavingIsToldAsTheLocalPlayersOrTheOpponents)
{
    me->playerInfo->playerData->controlledTarget = true;
    // LeaveKey picks between the two keys by whether the given player is the controlled one, so
    // the flag is set on the local player first.
    EXPECT_EQ(LeaveKey(*me, "LEAVE_BATTLE_ME", "LEAVE_BATTLE_ENEMY"), "LEAVE_BATTLE_ME");
    EXPECT_EQ(LeaveKey(*enemy, "LEAVE_BATTLE_ME", "LEAVE_BATTLE_ENEMY"), "LEAVE_BATTLE_ENEMY");

    OpenHud();
    const auto waiting = hud->GetObject().FindDescendant("WaitForOpponent")->GetComponent<WaitForOpponent>();
    waiting->OnLoadEnd_Battle();
    EXPECT_EQ(waiting->opponentLoadingPercent->Text(), "0%");
    // The percentage is set while the notice may still be hidden, and Show must leave the text as
    // it is.
    waiting->UpdateUI(57);
    waiting->Show(true);
    EXPECT_EQ(waiting->opponentLoadingPercent->Text(), "57%");
    EXPECT_TRUE(waiting->IsActiveSelf());
}

TEST_F(BattleNotices, TheBossPanelStandsAloneBeforeTheCutSceneCameraUntilItCloses)
{
    const auto closer = CloseListener::Listen();
    const auto cameras = SceneObject::Create("Cameras")->AddComponent<InGameCameraManager>();
    GameManager::Instance()->cameraManager = cameras;
    cameras->SetCameras(nullptr, SceneObject::Create("Cinematic")->AddComponent<engine::Camera>());
    // The camera's layers are kept here, since closing has to restore exactly this mask.
    const auto before = cameras->CinematicCamera()->layers;
    // "Home" is where the panel belongs between openings, and "Back" is the part that moves under
    // the camera.
    const auto root = Show(R"(<Widget>
        <Widget name="Home"><Widget name="Panel" with="BattlePlayerBackPanel" frontUI="Front" BackUI="Back">
          <Widget name="Front"/><Widget name="Back"/></Widget></Widget>
        <Panel name="Popup" with="BossModePopup"/>
      </Widget>)");
    const auto popup = Get<BossModePopup>("Popup");
    const auto panel = root->FindDescendant("Panel");
    const auto back = root->FindDescendant("Back");
    // Opening goes through the base class, whose form accepts either payload: the proper record
    // here and a bare number further down.
    static_cast<PopupBase&>(*popup).OnOpenEnter(BossModePopupData{.panelObj = panel}, [] {});
    popup->OnOpenEnd();
    // While the popup is open the camera draws the "Enemy" layer alone. The back part must be
    // switched to that layer too, or the camera would not draw it.
    EXPECT_EQ(cameras->CinematicCamera()->layers, engine::LayerMask::Of(engine::Layer{"Enemy"}));
    EXPECT_EQ(back->Parent()->name, "Cinematic");
    EXPECT_EQ(back->layer, engine::Layer{"Enemy"});
    popup->OnCloseEnd();
    EXPECT_EQ(cameras->CinematicCamera()->layers, before);
    EXPECT_FALSE(panel->IsActiveSelf());

    // The next opening puts the panel home first; an index from a cut-scene's event opens nothing.
    log.Listen();
    // The wrong payload must log one error, close the popup and leave the camera alone, without
    // ever calling the callback.
    static_cast<PopupBase&>(*popup).OnOpenEnter(3, [] { FAIL() << "opened without its record"; });
    EXPECT_EQ(panel->Parent()->name, "Home");
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    EXPECT_EQ(closer->closes, 1) << "it closes at once";
    EXPECT_EQ(cameras->CinematicCamera()->layers, before);
}

TEST_F(BattleNotices, ATargetFollowsWhatTheGunAimsAtUntilThatPlayerDies)
{
    OpenHud();
    const auto shooter = me->GetMainShooter();
    shooter->gunManager = shooter->GetObject().AddComponent<BattleGunManager>();
    const auto targeter = me->GetObject().AddComponent<SelectTargetPlayer>();
    targeter->SetInitData(Ref<Unit>{shooter});
    RunFrames(1);
    // Nothing is aimed at yet, so a frame leaves the selection empty.
    EXPECT_FALSE(targeter->selectedTarget());
    // The gun aims at a unit, while the selection holds the player that the unit belongs to.
    shooter->gunManager->aimTarget(Ref<Unit>{enemy->GetMainShooter()});
    RunFrames(1);
    EXPECT_EQ(targeter->selectedTarget(), enemy);
    shooter->gunManager->aimTarget(nullptr);
    RunFrames(1);
    EXPECT_EQ(targeter->selectedTarget(), enemy) << "losing the aim keeps the target";
    targeter->SetEnable(false);
    // Aiming at the local player's own shooter would be a change of target, so an unchanged result
    // shows that the selection is off.
    shooter->gunManager->aimTarget(Ref<Unit>{me->GetMainShooter()});
    RunFrames(1);
    EXPECT_EQ(targeter->selectedTarget(), enemy) << "a disabled selection changes no more";
}

} // namespace
