/*
 * Sets the shooter camera's place, tilt and field of view while the local shooter hides, stands,
 * zooms or turns. UserCameraController binds to the local main shooter and hands the objects to
 * the camera's state graph as variables. The states look these up on entry, keep what they find
 * and write the view back through the controller. ShooterBusyState follows the animator's ratio,
 * while the other two states run on real time.
 */
#include "battle/camera/user_camera_controller.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/input/user_aim_control.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/hit_checkers.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/zanto_animators.h"
#include "engine/render/camera.h"

#include <cmath>

ENGINE_REGISTER(UserCameraController)
ENGINE_REGISTER(ShooterBusyState)
ENGINE_REGISTER(StandToZoomAction)
ENGINE_REGISTER(DriverShootStartState)

namespace {

Vec3 Ease(const Util::EasingFunction& ease, Vec3 from, Vec3 to, float t)
{
    return {ease(from.x, to.x, t), ease(from.y, to.y, t), ease(from.z, to.z, t)};
}

Ref<SceneObject> ObjectVariable(const engine::StateGraph& graph, std::string_view name)
{
    // A missing variable and one that holds no object both give an empty reference, so callers
    // have a single case to check.
    const Ref<engine::GraphVariable> variable = graph.FindVariable(name);
    const Ref<SceneObject>* object = variable ? variable->Get().TryGet<Ref<SceneObject>>() : nullptr;
    return object ? *object : Ref<SceneObject>{};
}

template <class T>
Ref<T> ComponentOf(const engine::StateGraph& graph, std::string_view name)
{
    const Ref<SceneObject> object = ObjectVariable(graph, name);
    return object ? object->GetComponent<T>() : nullptr;
}

Ref<Shooter> LocalMainShooter()
{
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Existing();
    const Ref<ZANTO::Player> player = players ? players->GetMyPlayer() : nullptr;
    const Ref<ShooterBase> shooter = player ? player->GetMainShooter() : nullptr;
    return shooter ? shooter.As<Shooter>() : nullptr;
}

/// The selected gun's live stats, or none.
const cGunStat* SelectedStat(const Ref<Shooter>& shooter)
{
    if (!shooter || !shooter->gunManager)
        return nullptr;
    // The pointer is borrowed from the gun, so callers ask for it again at each use instead of
    // keeping it.
    const Ref<GunBase> gun = shooter->gunManager->selectedGun();
    return gun && gun->gunData.NowGunStat ? gun->gunData.NowGunStat.Get() : nullptr;
}

} // namespace

// The value goes through the aim control, not straight to the camera; without an aim control the
// request is dropped.
void UserCameraController::SetFOV(float fov)
{
    if (aimControl)
        aimControl->SetFov(fov);
}

void UserCameraController::_Send(const char* event)
{
    // Events sent while the graph is off are dropped, not saved for later.
    if (cameraFSM && cameraFSM->IsEnabled())
        cameraFSM->SendEvent(event);
}

void UserCameraController::OnFirstFrame()
{
    _Bind(LocalMainShooter());
}

void UserCameraController::OnFrame()
{
    // This also covers a shooter that did not exist yet on the first frame. While there is none,
    // the last binding stays.
    const Ref<Shooter> shooter = LocalMainShooter();
    if (shooter && shooter.Get() != _boundShooter.Get())
        _Bind(shooter);
}

void UserCameraController::_Bind(const Ref<Shooter>& shooter)
{
    if (!shooter)
        return;
    _boundShooter = shooter;
    if (cameraFSM) {
        // The variables go in before the graph is reset and enabled, because the states look them
        // up when they are entered.
        cameraFSM->Set(kShooter, Ref<SceneObject>{shooter->GetObject()});
        cameraFSM->Set(kController, Ref<SceneObject>{GetObject()});
        if (shooterCamera)
            cameraFSM->Set(kShooterCamera, Ref<SceneObject>{shooterCamera->GetObject()});
        cameraFSM->Reset();
        cameraFSM->SetEnabled(true);
    }
    GetObject().SetLocalPosition(readyPosition);
    GetObject().SetLocalRotation(engine::FromEuler({readyAngleX, 0, 0}));
    SetFOV(readyFOV);

    // The shooter gets the checker directly first, since it may have no player through which to
    // reach the others.
    if (userHiterChecker) {
        shooter->hitChecker = userHiterChecker;
        if (shooter->player())
            shooter->player()->RunFunctionShooter(SHOOTER_TYPE::SHOOTER,
                                                  [this](ShooterBase& each) { each.hitChecker = userHiterChecker; });
    }
}

void ShooterBusyState::OnEnter()
{
    const engine::StateGraph& graph = Graph();
    if (!_shooterAnimator) {
        if (const Ref<Shooter> shooter = ComponentOf<Shooter>(graph, UserCameraController::kShooter))
            _shooterAnimator = shooter->zantoAnimator.As<ZantoShooterBaseAnimator>();
    }
    if (!_shooterCameraController)
        _shooterCameraController = ComponentOf<UserCameraController>(graph, UserCameraController::kController);
    _easingFunc = Util::GetEasingFunction(easeType);
}

void ShooterBusyState::OnUpdate()
{
    if (!_shooterAnimator || !_shooterCameraController)
        return;
    // The view depends on the ratio alone and no time is kept, so it can reverse midway along with
    // the animator. The tilt is blended without easing: a ratio of 0.5 gives the angle halfway
    // between the two.
    const float r = _shooterAnimator->hideToStandRatio();
    UserCameraController& camera = *_shooterCameraController;
    camera.SetPosition(Ease(_easingFunc, hidePosition, standPosition, r));
    camera.SetFOV(_easingFunc(hideFov, standFov, r));
    camera.GetObject().SetLocalRotation(engine::FromEuler({glm::mix(hideCameraXAnagle, standCameraXAnagle, r), 0, 0}));
    // The event is sent on every update at that end until the graph leaves this state.
    if (r >= 1)
        SendEvent(standEnd);
    else if (r <= 0)
        SendEvent(hideEnd);
}

float StandToZoomAction::_ZoomedFov() const
{
    // If the gun's stats are gone in mid-zoom, the field of view worked out on entry still serves
    // as the goal.
    const cGunStat* stat = SelectedStat(_shooter);
    if (!stat)
        return _toFov;
    // A field of view of 60 and a ratio of 2 give 30. A ratio of zero or less means no zoom, which
    // also avoids dividing by zero.
    return stat->zoomRatio > 0 ? ValueOf(fromFov) / stat->zoomRatio : ValueOf(fromFov);
}

void StandToZoomAction::OnEnter()
{
    const engine::StateGraph& graph = Graph();
    if (!_shooter)
        _shooter = ComponentOf<Shooter>(graph, UserCameraController::kShooter);
    if (!_shooterCameraController)
        _shooterCameraController = ComponentOf<UserCameraController>(graph, UserCameraController::kController);
    if (_shooter && _shooterCameraController) {
        _shooterCameraController->SetFOV(ValueOf(fromFov));
        const cGunStat* stat = SelectedStat(_shooter);
        // Without a selected gun the time is 0, so the first update goes straight to the end and
        // finishes.
        _duration = stat ? stat->zoomTime : 0;
        _toFov = stat ? _ZoomedFov() : ValueOf(fromFov);
    }
    _easingFunc = Util::GetEasingFunction(easeType);
    _startTime = Time::RealNow();
}

void StandToZoomAction::OnUpdate()
{
    const float elapsed = Time::RealNow() - _startTime;
    if (_duration > elapsed) {
        // The goal is worked out afresh on each update, so a change of the gun's zoom ratio shows
        // at once, while the duration stays as read on entry.
        if (_shooter && _shooterCameraController)
            _shooterCameraController->SetFOV(
                _easingFunc(ValueOf(fromFov), _ZoomedFov(), engine::Clamp01(elapsed / _duration)));
        return;
    }
    if (_shooter && _shooterCameraController)
        _shooterCameraController->SetFOV(_ZoomedFov());
    Finish();
}

void DriverShootStartState::OnEnter()
{
    const engine::StateGraph& graph = Graph();
    if (!_shooter)
        _shooter = ObjectVariable(graph, UserCameraController::kShooter);
    if (!_shooterCameraController)
        _shooterCameraController = ComponentOf<UserCameraController>(graph, UserCameraController::kController);
    if (!_shooterCamera)
        _shooterCamera = ComponentOf<engine::Camera>(graph, UserCameraController::kShooterCamera);
    // The blend starts from the view as it is now, so entering from any other state causes no
    // jump.
    if (_shooterCameraController)
        _formPosition = _shooterCameraController->GetObject().LocalPosition();
    if (_shooterCamera)
        _fromFov = _shooterCamera->fieldOfView;
    _startTime = Time::RealNow();
    _easeFunction = Util::GetEasingFunction(easaType);
}

void DriverShootStartState::OnUpdate()
{
    if (!_shooter || !_shooterCameraController)
        return;
    const float yaw = engine::ToEuler(_shooter->LocalRotation()).y;
    // The place runs from front at 0 degrees to back at 180 and on to front again towards 360. A
    // yaw of 45 gives 0.25, a quarter of the way to the back; 270 gives 0.5, halfway from back to
    // front. Both branches meet at the back position, so there is no jump at 180.
    const float a = std::fmod(yaw, 180.0f) / 180;
    _to = yaw < 180 ? glm::mix(frontPosition, backPosition, a) : glm::mix(backPosition, frontPosition, a);
    UserCameraController& camera = *_shooterCameraController;
    const float elapsed = Time::RealNow() - _startTime;
    // Once the time is up the state goes on placing the camera, so it keeps following the
    // shooter's yaw. A duration of zero goes straight there and never reaches the division.
    if (interpolatingDuration > elapsed) {
        const float r = engine::Clamp01(elapsed / interpolatingDuration);
        camera.SetPosition(Ease(_easeFunction, _formPosition, _to, r));
        camera.SetFOV(_easeFunction(_fromFov, fov, r));
    } else {
        camera.SetPosition(_to);
        camera.SetFOV(fov);
    }
}
