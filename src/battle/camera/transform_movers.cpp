/*
 * Moves and turns a camera's root after every frame, through whichever mover is current.
 * CameraTransformController picks the mover, gives it the root as its owner and passes follow and
 * look-at requests on. A request mostly stores a target and its values; only an attached follow or
 * a forced turn changes the root at once. The mover's OnLateFrame does the gradual work, position
 * first and rotation second, because the turn is worked out from the new position.
 */
#include "battle/camera/transform_movers.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "engine/anim/smoothing.h"
#include "engine/render/camera.h"

ENGINE_REGISTER(TransformMoveBase)
ENGINE_REGISTER(TransformMoveFollow)
ENGINE_REGISTER(TransformMoveFollowLocalType)
ENGINE_REGISTER(TransformMoveInGameCameraType)
ENGINE_REGISTER(CameraTransformController)

namespace {

constexpr char kAimError[] = "[AIM ERROR]";
/// A speed of 0 still gets there, in ten thousand seconds.
constexpr float kSlowestGlide = 0.0001f;

/// The battle camera in use, or the engine's main camera.
Ref<engine::Camera> NowCamera()
{
    const Ref<GameManager> game = GameManager::Existing();
    if (game && game->cameraManager)
        return game->cameraManager->GetNowCamera();
    return engine::Camera::Main();
}

} // namespace

// Speeds, offsets and the attached flag stay as they were. Without an owner the late frame moves
// nothing, so Init has to follow before the mover works again.
void TransformMoveBase::Reset()
{
    ZantoDebug::Debug::Log(kAimError, "(aim) TransformMoveBase reset");
    OwnerTransform = nullptr;
    lookAtTarget = nullptr;
    followingTarget = nullptr;
}

void TransformMoveBase::_Follow(const Ref<SceneObject>& target, float yOffset, float followSpeed, float followDistance,
                                bool attachingCamera)
{
    followingTarget = target;
    attached = attachingCamera;
    // An attached owner jumps here instead of waiting for the late frame. An empty target is
    // stored as well, and that ends the following.
    if (attached && target && OwnerTransform) {
        OwnerTransform->SetPosition(target->Position());
        OwnerTransform->SetRotation(target->Rotation());
    }
    followingPositionYOffset = yOffset;
    followingPositionSpeed = followSpeed;
    followingDistanceOffset = followDistance;
}

Vec3 TransformMoveBase::_FollowGoal() const
{
    // The direction runs from the target to where the owner is now, so the owner closes in or
    // backs off on its own side. With the target at the origin, the owner at (0, 0, 10), a Y
    // offset of 1 and a distance of 4, the goal is (0, 1, 4). Callers check both references first.
    const Vec3 target = followingTarget->Position();
    return target + Vec3{0, followingPositionYOffset, 0} +
           engine::Normalized(OwnerTransform->Position() - target) * followingDistanceOffset;
}

void TransformMoveBase::_LookAt(const Ref<SceneObject>& target, bool update, float followingRotSpeed)
{
    lookAtTarget = target;
    followingRotationSpeed = followingRotSpeed;
    // The looked-at point sets out from the owner's own position and the time from zero, so each
    // call begins a new catch-up.
    if (OwnerTransform)
        _lookAtPos = OwnerTransform->Position();
    _LookAtTime = 0;
    if (update)
        _Rotation(true);
}

void TransformMoveBase::_Rotation(bool force)
{
    if (!lookAtTarget || !OwnerTransform)
        return;
    if (force) {
        OwnerTransform->LookAt(lookAtTarget->Position());
        return;
    }
    // The share grows with the time since _LookAt and is taken of the gap still left. At a speed
    // of 8 and frames of 0.02 seconds the shares are 0.16, 0.32 and so on; once 0.125 seconds have
    // passed the share is held at 1 and the point stays on the target.
    _LookAtTime += followingRotationSpeed * Time::Delta();
    _lookAtPos = glm::mix(_lookAtPos, lookAtTarget->Position(), engine::Clamp01(_LookAtTime));
    OwnerTransform->LookAt(_lookAtPos, engine::kUp);
}

void TransformMoveBase::_SitOnTarget() const
{
    OwnerTransform->SetPosition(followingTarget->Position());
    if (!lookAtTarget)
        OwnerTransform->SetRotation(followingTarget->Rotation());
}

void TransformMoveBase::_GlideToGoal() const
{
    // Each frame covers a share of the remaining gap, so the owner slows as it nears the goal: a
    // speed of 3 and a frame of 0.1 seconds cover 30 percent. The clamp keeps a long frame from
    // overshooting.
    OwnerTransform->SetPosition(
        glm::mix(OwnerTransform->Position(), _FollowGoal(), engine::Clamp01(followingPositionSpeed * Time::Delta())));
}

void TransformMoveFollow::OnLateFrame()
{
    if (!OwnerTransform)
        return;
    if (followingTarget) {
        if (attached)
            _SitOnTarget();
        else
            _GlideToGoal();
    }
    if (lookAtTarget)
        _Rotation(false);
}

void TransformMoveFollowLocalType::SetFollowingTarget(const Ref<SceneObject>& target, float yOffset, float followSpeed,
                                                      float followDistance, bool attachingCamera)
{
    _Follow(target, yOffset, followSpeed, followDistance, attachingCamera);
    const Ref<engine::Camera> camera = NowCamera();
    if (target && camera) {
        // The offset is taken from the camera in use, not from this mover's owner, so the glide
        // starts where the current view is even if another camera is on.
        _startCameraPos = camera->GetObject().Position() - target->Position();
        _startCameraQuaternion = camera->GetObject().Rotation();
    }
    _time = Time::Now();
    // The followed object becomes the looked-at one as well, so a different look-at target has to
    // be set after this call.
    lookAtTarget = target;
}

void TransformMoveFollowLocalType::OnLateFrame()
{
    if (!OwnerTransform)
        return;
    if (followingTarget) {
        if (attached) {
            _SitOnTarget();
        } else {
            const float speed = followingPositionSpeed > 0 ? followingPositionSpeed : kSlowestGlide;
            // The share counts from the start of following, so a speed of 0.5 arrives after 2
            // seconds. Both ends are rebuilt from the target's present position, which carries the
            // glide along with a moving target.
            const float r = engine::Clamp01((Time::Now() - _time) * speed);
            const Vec3 target = followingTarget->Position();
            const Vec3 from = target + _startCameraPos;
            const Vec3 to =
                target + followingTarget->Forward() * followingDistanceOffset + Vec3{0, followingPositionYOffset, 0};
            OwnerTransform->SetPosition(engine::Slerp(from, to, r));
        }
    }
    if (lookAtTarget)
        _Rotation(false);
}

// The Y offset is also the distance limit in Rotation, so a caller's value would change when the
// camera turns.
void TransformMoveInGameCameraType::SetFollowingTarget(const Ref<SceneObject>& target, float /*yOffset*/,
                                                       float /*followSpeed*/, float /*followDistance*/,
                                                       bool attachingCamera)
{
    // The in-game camera keeps its own offsets: only the target and the attachment change.
    _Follow(target, followingPositionYOffset, followingPositionSpeed, followingDistanceOffset, attachingCamera);
}

void TransformMoveInGameCameraType::SetLookAtTarget(const Ref<SceneObject>& target, bool update,
                                                    float followingRotSpeed)
{
    if (!target)
        ZantoDebug::Debug::Log(kAimError, "(aim) SetLookAtTarget targetTransform is null!!");
    // An empty target is logged but still stored, and it stops the turning. Without `update` the
    // earlier turning speed stays in force.
    lookAtTarget = target;
    if (update) {
        followingRotationSpeed = followingRotSpeed;
        Rotation(true);
    }
}

void TransformMoveInGameCameraType::Rotation(bool force)
{
    if (!lookAtTarget || !OwnerTransform)
        return;
    const Vec3 toTarget = lookAtTarget->Position() - OwnerTransform->Position();
    const float distance = glm::length(toTarget);
    // The Y offset stands for the nearest target worth turning to.
    if (distance <= followingPositionYOffset)
        return;
    const Quat goal = engine::LookRotation(toTarget, engine::kUp);
    if (force) {
        OwnerTransform->SetRotation(goal);
        return;
    }
    // With a weight distance of 10, a target 4 away turns the camera 6 times as fast, and one 9 or
    // more away at the plain speed. At a speed of 8 and a frame of 0.01 seconds that is a step of
    // 0.48 against 0.08.
    const float step = engine::Clamp01(followingRotationSpeed * std::max(1.0f, rotationSpeedWeightDistance - distance) *
                                       Time::Delta());
    Quat from = OwnerTransform->Rotation();
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    if (glm::dot(from, goal) < 0)
        from = -from;
    OwnerTransform->SetRotation(glm::normalize(glm::lerp(from, goal, step)));
}

void TransformMoveInGameCameraType::OnLateFrame()
{
    if (followingTarget && OwnerTransform) {
        if (attached) {
            OwnerTransform->SetPosition(followingTarget->Position());
            OwnerTransform->SetRotation(followingTarget->Rotation());
        } else {
            _GlideToGoal();
        }
    }
    // An attached camera has just taken the target's rotation, which wins over the look-at target
    // here, unlike in the other movers.
    if (!attached && lookAtTarget)
        Rotation(false);
}

void CameraTransformController::OnCreate()
{
    if (!_movementControllerObj && movementController)
        _movementControllerObj = Ref<SceneObject>{movementController->GetObject()};
    // A mover that was already assigned is not reset, only given its owner, so it keeps its
    // settings and targets.
    if (!movementController)
        SetMoveType(MOVETYPE::WORLD_AXIS_TYPE);
    if (movementController)
        movementController->Init(Ref<SceneObject>{GetObject()});
}

template <class Mover>
void CameraTransformController::_Use()
{
    Ref<Mover> mover = _movementControllerObj->GetComponent<Mover>();
    if (!mover)
        mover = _movementControllerObj->AddComponent<Mover>();
    // The old mover is switched off but stays on the holder, so its settings are still there when
    // its kind is chosen again.
    if (movementController && movementController.Get() != mover.Get())
        movementController->SetEnabled(false);
    movementController = mover;
    mover->SetEnabled(true);
    _movementControllerObj->name = mover->Type().name;
}

void CameraTransformController::SetMoveType(MOVETYPE moveType)
{
    if (!_movementControllerObj) {
        _movementControllerObj = movementController ? Ref<SceneObject>{movementController->GetObject()}
                                                    : SceneObject::Create("Movers", Ref<SceneObject>{GetObject()});
    }
    switch (moveType) {
    case MOVETYPE::WORLD_AXIS_TYPE: _Use<TransformMoveFollow>(); break;
    case MOVETYPE::LOCAL_AXIS_TYPE: _Use<TransformMoveFollowLocalType>(); break;
    case MOVETYPE::INGAME_TYPE: _Use<TransformMoveInGameCameraType>(); break;
    default: break;
    }
    // Reset clears the owner, so Init must come after it. A kind without a mover, such as NONE,
    // keeps the current mover but still clears its targets.
    if (movementController) {
        movementController->Reset();
        movementController->Init(Ref<SceneObject>{GetObject()});
    }
}

void CameraTransformController::SetFollowingTarget(const Ref<SceneObject>& target, bool attachingCamera, float yOffset,
                                                   float followSpeed, float followDistance)
{
    if (movementController)
        movementController->SetFollowingTarget(target, yOffset, followSpeed, followDistance, attachingCamera);
}

void CameraTransformController::SetLookAtTarget(const Ref<SceneObject>& target, bool update, float followingRotSpeed)
{
    if (!movementController) {
        ZantoDebug::Debug::LogError("The camera's mover is missing");
        return;
    }
    movementController->SetLookAtTarget(target, update, followingRotSpeed);
}
