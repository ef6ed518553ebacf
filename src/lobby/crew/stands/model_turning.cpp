/*
 * Turns models by pointer or touch in two ways. The first two components read the pointer's
 * movement into `speed`, which follows it while `rot` is set and fades afterwards, and turn the
 * model by it about world axes. The third adds up the first touch's movement and sets the rotation
 * afresh from `startRotation`, which `InitSwipePosition` must have captured before the swipe.
 */
#include "lobby/crew/stands/model_turning.h"

#include "engine/device/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "engine/ui/tweens.h"
#include "engine/ui/ui_root.h"

ENGINE_REGISTER(SwipeToRotate, Block, UnBlock)
ENGINE_REGISTER(SwipeToRotateCs, Block, UnBlock, BackToOrigin)

namespace {

/// The pointer's movement this frame, in tenths of a unit of the interface: what a drag of the mouse reads.
Vec2 PointerAxes(Vec2& last)
{
    const Vec2 now = engine::Input::PointerPosition();
    // `last` moves on with each call, so the next one measures from here: 30 pixels at 2 pixels a
    // unit are 15 units, returned as 1.5.
    const Vec2 moved = (now - std::exchange(last, now)) / engine::UIRoot::PixelsPerUnit();
    return moved * 0.1f;
}

/// Turns `object` about a world axis through `point`, by degrees.
void TurnAround(SceneObject& object, Vec3 point, Vec3 axis, float degrees)
{
    const Quat turn = glm::angleAxis(glm::radians(degrees), axis);
    // The offset from `point` turns with the object, so the distance stays the same; when `point`
    // is the object's own position, it only spins.
    object.SetPosition(point + turn * (object.Position() - point));
    object.SetRotation(turn * object.Rotation());
}

} // namespace

void SwipeToRotate::_UpdateSpeed()
{
    const Vec2 axes = PointerAxes(_lastPointer);
    const float dt = engine::Time::Delta();
    if (rot) {
        speed = Vec3{-axes.x, axes.y, 0};
        avgSpeed = glm::mix(avgSpeed, speed, engine::Clamp01(dt * 5));
    } else {
        // With `lerpSpeed` 5 and a frame of 0.02 s, a tenth of the speed goes; the clamp makes a
        // long frame stop at zero instead of swinging past it.
        speed = glm::mix(speed, Vec3{}, engine::Clamp01(dt * lerpSpeed));
    }
}

void SwipeToRotate::OnFrame()
{
    _UpdateSpeed();
    SceneObject& object = target ? *target : GetObject();
    const Quat turn = glm::angleAxis(glm::radians(speed.x * rotationSpeed * engine::Time::Delta()), engine::kUp);
    object.SetRotation(turn * object.Rotation());
}

void SwipeToRotateCs::OnCreate()
{
    _body = _Model().GetComponent<engine::RigidBody>();
}

void SwipeToRotateCs::OnActivate()
{
    speed = avgSpeed = {};
    // The pose at each activation becomes the one that `BackToOrigin` restores.
    originPos = _Model().LocalPosition();
    originRot = _Model().LocalRotation();
    if (!_body) {
        _body = _Model().AddComponent<engine::RigidBody>();
        _body->isKinematic = true;
    }
}

void SwipeToRotateCs::Block()
{
    SwipeToRotate::Block();
    // Clearing `rot` alone would let the model coast on the speed left over.
    speed = avgSpeed = {};
    rot = false;
    BackToOrigin();
}

void SwipeToRotateCs::BackToOrigin()
{
    _Model().SetLocalPosition(originPos);
    _Model().SetLocalRotation(originRot);
}

void SwipeToRotateCs::OnFrame()
{
    _UpdateSpeed();
    SceneObject& model = _Model();
    const Vec3 around = pivot ? pivot->Position() : model.Position();
    const float step = engine::Time::Delta() * rotationSpeed;
    if (horizontal)
        TurnAround(model, around, engine::kUp, speed.x * step);
    if (vertical)
        TurnAround(model, around, engine::kForward, speed.y * step);
}

namespace ZANTO {

ENGINE_REGISTER(SwipeComponent, SwipeEnable, SwipeDisable, InitSwipePosition, SwipeReturnToInitPosition)

void SwipeComponent::OnFrame()
{
    if (!isActivated)
        return;
    const auto touches = engine::Input::Touches();
    if (!touches.empty()) {
        const engine::Touch& touch = touches.front();
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            yaw = 0;
            isSwipe = true;
            break;
        case engine::TouchPhase::Moved: yaw += touch.delta.x; break;
        case engine::TouchPhase::Ended: isSwipe = false; break;
        default: break;
        }
    }
    if (isSwipe) {
        // Computed from the start rotation, not the last frame's: from an angle of 180, moves of
        // 25 and 15 make `yaw` 40 and the angle 140.
        const Vec3 start = engine::ToEuler(startRotation);
        GetObject().SetLocalRotation(engine::FromEuler(Vec3{start.x, start.y - yaw, start.z}));
    }
}

void SwipeComponent::InitSwipePosition()
{
    startRotation = GetObject().LocalRotation();
}

void SwipeComponent::SwipeEnable()
{
    isActivated = true;
    InitSwipePosition();
}

void SwipeComponent::SwipeDisable()
{
    // Goes first so that `OnFrame` no longer writes the rotation while the tween runs.
    isActivated = false;
    SwipeReturnToInitPosition();
}

void SwipeComponent::SwipeReturnToInitPosition()
{
    engine::Tweens::Rotate(Ref{&GetObject()}, engine::ToEuler(startRotation), swipeReturnTime);
}

} // namespace ZANTO
