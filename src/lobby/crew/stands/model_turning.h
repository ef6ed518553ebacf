#pragma once

#include "core/prelude.h"
#include "engine/ui/touch.h"

namespace engine {
class RigidBody;
}

/// Spins a model freely with a drag: it keeps turning after the finger lifts, and slows down.
class SwipeToRotate : public Component, public engine::TouchHandler {
public:
    void Block() { blocked = true; }
    void UnBlock() { blocked = false; }

    void OnDragStart() override { rot = !blocked; }
    void OnDragEnd() override { rot = false; }

    float rotationSpeed = 10;
    float lerpSpeed = 1;
    Vec3 speed{};
    Vec3 avgSpeed{};
    bool rot = false;
    bool blocked = true;
    /// The model it turns, when the touch area that carries it is not the model itself.
    OptionalRef<SceneObject> target;

protected:
    void OnFrame() override;
    /// Follows the pointer while dragged, runs out otherwise.
    void _UpdateSpeed();

private:
    Vec2 _lastPointer{};

    ENGINE_COMPONENT(SwipeToRotate, Component, rotationSpeed, lerpSpeed, blocked, target)
};

/// Turns a model about a pivot with a drag, across and up and down, and puts it back on request. The model moves as a
/// kinematic body, so that it pushes aside what it swings into.
class SwipeToRotateCs : public SwipeToRotate {
public:
    SwipeToRotateCs() { rotationSpeed = 20; }

    /// Also stops any spin and puts the model back where it was.
    void Block();
    void BackToOrigin();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;
    SceneObject& _Model() { return target ? *target : GetObject(); }

    OptionalRef<SceneObject> pivot;
    bool horizontal = true;
    bool vertical = true;
    OptionalRef<engine::RigidBody> _body;
    /// The model's own place and turn when this was activated.
    Vec3 originPos{};
    Quat originRot{1, 0, 0, 0};

    ENGINE_COMPONENT(SwipeToRotateCs, SwipeToRotate, pivot, horizontal, vertical)
};

namespace ZANTO {

/// Turns a model with a one-finger swipe, a degree per pixel, and tweens it back when switched off.
class SwipeComponent : public Component {
public:
    void SetSwipeEnable(bool enable) { isActivated = enable; }
    void SwipeEnable();
    void SwipeDisable();
    void InitSwipePosition();
    void SwipeReturnToInitPosition();

    bool isActivated = false;
    float yaw = 0;
    float swipeReturnTime = 0.15f;

private:
    void OnFrame() override;

    Quat startRotation{1, 0, 0, 0};
    bool isSwipe = false;

    ENGINE_COMPONENT(SwipeComponent, Component, swipeReturnTime)
};

} // namespace ZANTO
