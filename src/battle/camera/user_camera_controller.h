#pragma once

#include "core/util.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/easing.h"

namespace engine {
class Camera;
}
class RayHitChecker;
class Shooter;
class UserAimControl;
class ZantoShooterBaseAnimator;

/// The local player's first-person view: starts at its ready pose, binds its graph to the player's main shooter, and
/// turns crouch, stand and zoom into the graph's events. The graph's actions move the view between poses.
class UserCameraController : public Component {
public:
    static constexpr char kShooter[] = "Shooter";
    static constexpr char kController[] = "UserCameraController";
    static constexpr char kShooterCamera[] = "ShooterCamera";

    void CrouchPressed() { _Send("HideStart"); }
    void UncrouchPressed() { _Send("StandStart"); }
    void StartZoom() { _Send("ZoomStart"); }
    void EndZoom() { _Send("ZoomEnd"); }

    void SetPosition(float x, float y, float z) { GetObject().SetLocalPosition({x, y, z}); }
    void SetPosition(Vec3 position) { GetObject().SetLocalPosition(position); }
    void SetFOV(float fov);
    float GetRotLimitRatio() const { return 1; }
    void SetXInvert() {}
    void StartDriverShoot() {}
    void EndDriverShoot() {}

    OptionalRef<RayHitChecker> userHiterChecker;
    Vec3 readyPosition{};
    float readyFOV = 45;
    float readyAngleX = 0;
    OptionalRef<engine::Camera> shooterCamera;
    OptionalRef<UserAimControl> aimControl;
    OptionalRef<engine::StateGraph> cameraFSM;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    /// Binds the graph to the local player's main shooter. The camera outlives a battle, so the next battle's
    /// shooter is bound again when it appears.
    void _Bind(const Ref<Shooter>& shooter);
    void _Send(const char* event);

    OptionalRef<Shooter> _boundShooter;

    ENGINE_COMPONENT(UserCameraController, Component, userHiterChecker, readyPosition, readyFOV, readyAngleX,
                     shooterCamera, cameraFSM)
};

/// Follows the shooter between hiding and standing: pose, field of view and pitch by the stance's progress. Says
/// `hideEnd` or `standEnd` when the shooter has got there.
class ShooterBusyState : public engine::GraphAction {
public:
    Vec3 hidePosition{};
    Vec3 standPosition{};
    float hideFov = 45;
    float standFov = 45;
    std::string hideEnd;
    std::string standEnd;
    float hideCameraXAnagle = 6.5f;
    float standCameraXAnagle = 0;
    TweenType easeType = TweenType::easeOutQuart;

private:
    void OnEnter() override;
    void OnUpdate() override;

    OptionalRef<ZantoShooterBaseAnimator> _shooterAnimator;
    OptionalRef<UserCameraController> _shooterCameraController;
    Util::EasingFunction _easingFunc{};

    ENGINE_COMPONENT(ShooterBusyState, GraphAction, hidePosition, standPosition, hideFov, standFov, hideEnd, standEnd,
                     hideCameraXAnagle, standCameraXAnagle, easeType)
};

/// Narrows the view from `fromFov` to the selected gun's zoom over the gun's zoom time, on real time. The gun's zoom
/// ratio magnifies: a ratio of 2 halves the field of view.
class StandToZoomAction : public engine::GraphAction {
public:
    engine::GraphValue<float> fromFov{45, {}};
    TweenType easeType = TweenType::easeOutQuart;

private:
    void OnEnter() override;
    void OnUpdate() override;
    /// The field of view at the gun's zoom, its stat read afresh.
    float _ZoomedFov() const;

    OptionalRef<UserCameraController> _shooterCameraController;
    OptionalRef<Shooter> _shooter;
    float _toFov = 0;
    float _duration = 0;
    float _startTime = 0;
    Util::EasingFunction _easingFunc{};

    ENGINE_COMPONENT(StandToZoomAction, GraphAction, fromFov, easeType)
};

/// Swings the view between a front and a back position as the shooter turns about. It never finishes by itself.
class DriverShootStartState : public engine::GraphAction {
public:
    Vec3 frontPosition{-0.3f, 0.25f, -0.2f};
    Vec3 backPosition{0, 0.25f, -0.2f};
    float fov = 55;
    float interpolatingDuration = 0.2f;
    TweenType easaType = TweenType::linear;

private:
    void OnEnter() override;
    void OnUpdate() override;

    OptionalRef<UserCameraController> _shooterCameraController;
    OptionalRef<engine::Camera> _shooterCamera;
    OptionalRef<SceneObject> _shooter;
    Vec3 _formPosition{};
    float _fromFov = 0;
    float _startTime = 0;
    Vec3 _to{};
    Util::EasingFunction _easeFunction{};

    ENGINE_COMPONENT(DriverShootStartState, GraphAction, frontPosition, backPosition, fov, interpolatingDuration,
                     easaType)
};
