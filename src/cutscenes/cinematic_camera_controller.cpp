/*
 * Drives the cinematic camera's animator and answers the calls that its animations make while they
 * run. OnCreate resolves the trigger ids and Init picks the players and the filmed shooter, so
 * both have to run before a flight that uses the actor. The callbacks share state: the parameter
 * setters and the node search work on `_shooterActor`, and attaching a prop needs the node that an
 * earlier search stored. Players, shooters and nodes may be absent, and the callbacks that use
 * them check first.
 */
#include "cutscenes/cinematic_camera_controller.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/tracker.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/time_manager.h"
#include "data/assets/resource_manager.h"
#include "data/battle/player_info.h"
#include "data/master/defs/defs_asset_bundle.h"
#include "engine/anim/animator.h"
#include "ui/popup_manager.h"

#include <array>

ENGINE_REGISTER(CinematicCameraController, IntroEnd, SetPlayerCallbackFromAnimation,
                OpenBackgroundCallbackFromAnimation, CloseBackgroundCallbackFromAnimation,
                SetTimeScaleCallbackFromAnimation, ResetTimeScaleCallbackFromAnimation,
                SetParameterBoolCallbackFromAnimation, SetParameterIntCallbackFromAnimation,
                SetParameterFloatCallbackFromAnimation, FindNodeNameCallbackFromAnimation,
                AttachObjectCallbackFromAnimation, StopCarFromAnimaition)

namespace {

using Controller = CinematicCameraController;

/// Each flight's trigger field, in the order of the flights' values.
constexpr std::array<int Controller::*, 36> kTriggerFields{
    &Controller::PVP_ID,
    &Controller::Robbery_Intro,
    &Controller::Event_Truck_Intro,
    &Controller::Event_Boss1_Intro,
    &Controller::Event_Boss2_Intro,
    &Controller::Event_Boss3_Intro,
    &Controller::Claus_Cut01_Cam,
    &Controller::Claus_Cut02_Cam,
    &Controller::Claus_Cut03_Cam,
    &Controller::GoldFinger_Cut01_Cam,
    &Controller::GoldFinger_Cut02_Cam,
    &Controller::GoldFinger_Cut03_Cam,
    &Controller::Cut01_Cam,
    &Controller::Cut02_Cam,
    &Controller::Claus_Cut04_Cam,
    &Controller::Cut03_Cam,
    &Controller::Cut04_Cam,
    &Controller::Cut05_Cam,
    &Controller::Cut06_Cam,
    &Controller::Cut07_Cam,
    &Controller::Defeat_OppAction_Cam,
    &Controller::Event_Jack_Intro,
    &Controller::Event_ACDC_Boss_1_Intro,
    &Controller::Event_NW_Boss_1_Intro,
    &Controller::Event_CRA_Boss_1_Intro,
    &Controller::Event_SV_Boss_1_Intro,
    &Controller::Event_MiddleBoss_1_Intro,
    &Controller::Event_MiddleBoss_2_Intro,
    &Controller::Event_MiddleBoss_3_Intro,
    &Controller::Event_MiddleBoss_4_Intro,
    &Controller::Event_MiddleBoss_5_Intro,
    &Controller::Event_MiddleBoss_6_Intro,
    &Controller::Event_GoldTruck_Intro,
    &Controller::Event_Win,
    &Controller::Event_Lose,
    &Controller::PVE_Intro,
};

} // namespace

void CinematicCameraController::OnCreate()
{
    if (!cameraAnimator)
        cameraAnimator = GetComponent<engine::Animator>();
    // Kept off until a flight is played by type, so that the animator does not move this object
    // meanwhile.
    if (cameraAnimator)
        cameraAnimator->SetEnabled(false);
    // The index serves both as enum value and as position in kTriggerFields, so the two orders
    // must agree. Value 14, for instance, is Claus_Cut04_Cam, between Cut02_Cam and Cut03_Cam,
    // although the header declares that field beside the other Claus ones. PVP_ID takes the name
    // of value 0, PVP_Intro. A new flight needs an entry in both places and a larger array.
    for (size_t value = 0; value < kTriggerFields.size(); ++value)
        this->*kTriggerFields[value] =
            engine::AnimatorName{EnumName(static_cast<CameraAinmationType>(static_cast<int>(value)))}.id;
}

void CinematicCameraController::Init()
{
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    _localPlayer = players->GetUserPlayer();
    _localShooter = _localPlayer ? _localPlayer->GetMainShooter() : nullptr;
    _shooterActor = _localShooter;
    // Cleared first, so that a repeated Init that finds no opponent does not keep the one from
    // before.
    _opponentPlayer = nullptr;
    if (_localPlayer) {
        const auto others = players->GetOtherTeamPlayers(_localPlayer->playerInfo->playerData->team, false);
        if (!others.empty())
            _opponentPlayer = others.front();
    }
    _opponenetShooter = _opponentPlayer ? _opponentPlayer->GetMainShooter() : nullptr;
}

int CinematicCameraController::_TriggerOf(CameraAinmationType type) const
{
    const int value = static_cast<int>(type);
    // Guards the array access: None is -1 and falls back to entry 0, as would 36, while 35 is the
    // last valid value, PVE_Intro.
    const bool known = value >= 0 && value < static_cast<int>(kTriggerFields.size());
    return this->*kTriggerFields[known ? value : 0];
}

void CinematicCameraController::PlayCamearaAnimation(CameraAinmationType type)
{
    if (!cameraAnimator)
        return;
    // OnCreate and ResetCameraAnimation leave the animator off, so it has to be switched on before
    // the trigger is set.
    cameraAnimator->SetEnabled(true);
    cameraAnimator->SetTrigger(engine::AnimatorName{_TriggerOf(type)});
}

void CinematicCameraController::PlayCamearaAnimation(const std::string& trigName)
{
    if (cameraAnimator)
        cameraAnimator->SetTrigger(trigName);
}

void CinematicCameraController::ResetCameraAnimation()
{
    // Off before the transform is reset, as a running animator could write its own pose over it.
    // The rotation {1, 0, 0, 0} is the identity, with w first.
    if (cameraAnimator)
        cameraAnimator->SetEnabled(false);
    GetObject().SetLocalRotation({1, 0, 0, 0});
    GetObject().SetLocalPosition({});
}

void CinematicCameraController::IntroEnd()
{
    if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing())
        cameras->EndIntro();
}

void CinematicCameraController::SetPlayerCallbackFromAnimation(int value)
{
    // Within this class only Init switches back to the local shooter. Without an opponent the
    // actor becomes null, and the parameter and node callbacks then do nothing.
    if (value == 0)
        _shooterActor = _opponenetShooter;
}

void CinematicCameraController::OpenBackgroundCallbackFromAnimation(int index)
{
    Debug::LogError(
        Format("A flight asked for the boss background {0}, which only a cut-scene's record can open", index));
}

void CinematicCameraController::CloseBackgroundCallbackFromAnimation()
{
    PopupManager::Close("BossModePopup");
}

void CinematicCameraController::SetTimeScaleCallbackFromAnimation(float scale)
{
    TimeManager::Instance()->SetTimeScale(scale);
}

void CinematicCameraController::ResetTimeScaleCallbackFromAnimation()
{
    TimeManager::Instance()->ResetTimeScale();
}

Ref<engine::Animator> CinematicCameraController::_ParameterTarget() const
{
    // The name has to be set before the value arrives, because the setters receive only a value.
    // With no name, no actor or no body animator the result is null, and the setters then keep the
    // name instead of using it up.
    if (!_parameterName || !_shooterActor || !_shooterActor->zantoAnimator)
        return nullptr;
    return _shooterActor->zantoAnimator->animator;
}

void CinematicCameraController::SetParameterBoolCallbackFromAnimation(int value)
{
    if (const Ref<engine::Animator> animator = _ParameterTarget()) {
        // The mark passes an integer, so 0 means false and any other number true.
        animator->SetBool(*_parameterName, value != 0);
        _parameterName = "";
    }
}

void CinematicCameraController::SetParameterIntCallbackFromAnimation(int value)
{
    if (const Ref<engine::Animator> animator = _ParameterTarget()) {
        animator->SetInteger(*_parameterName, value);
        _parameterName = "";
    }
}

void CinematicCameraController::SetParameterFloatCallbackFromAnimation(float value)
{
    if (const Ref<engine::Animator> animator = _ParameterTarget()) {
        animator->SetFloat(*_parameterName, value);
        _parameterName = "";
    }
}

void CinematicCameraController::FindNodeNameCallbackFromAnimation(const std::string& name)
{
    if (name.empty() || !_shooterActor)
        return;
    // The result is stored even when nothing is found, so a later prop is refused with an error
    // rather than hung on the node of an earlier search. An empty name or a missing actor returns
    // above and keeps the earlier node.
    _targetTransform = _shooterActor->GetObject().FindDescendant(name);
    if (!_targetTransform)
        Debug::LogError("Can't find node( " + name + " )");
}

void CinematicCameraController::AttachObjectCallbackFromAnimation(const std::string& path)
{
    const Ref<SceneObject> prop = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        DefsAssetBundle::BattleCamera, path, LoadedAssetType::InGameAsset);
    // The node is tested before the prop, so when both are missing only the node's error is
    // logged. The node stays set after a prop is attached, and further props can go on it without
    // another search.
    if (!_targetTransform) {
        Debug::LogError("not set target node");
        return;
    }
    if (!prop) {
        Debug::LogError("Can't find node( " + path + " )");
        return;
    }
    engine::Instantiate(prop, Ref<SceneObject>{_targetTransform})->ResetLocalTransform();
}

void CinematicCameraController::StopCarFromAnimaition()
{
    const Ref<GameManager> game = GameManager::Existing();
    const Ref<CarPathManager> paths = game ? game->carPathManager() : nullptr;
    // Works on the players that Init stored. One that is missing or has no tracker is skipped, and
    // the other is still stopped.
    for (const OptionalRef<ZANTO::Player>& player : {_localPlayer, _opponentPlayer}) {
        if (!player || !player->tracker)
            continue;
        // Without a path manager this step is left out, but the tracker's movement is still set to
        // NONE.
        if (paths)
            paths->EndTracker(player->tracker);
        player->tracker->SetBehaviour(ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::NONE);
    }
}
