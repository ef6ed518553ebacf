#pragma once

#include "core/prelude.h"

namespace engine {
class Renderer;
}

/// Turns each of its wheels by `rot` degrees at every fixed step.
class TestCar : public Component {
public:
    std::vector<Ref<SceneObject>> tires;
    Vec3 rot{};

private:
    void OnFixedStep() override;

    ENGINE_COMPONENT(TestCar, Component, tires, rot)
};

/// Slides the texture of its renderers by a speed, as a reflection moving over a car's paint.
class TestCarReflectionScroll : public Component {
public:
    float speedX = 0;
    float speedY = 0;
    std::vector<Ref<engine::Renderer>> targetRenderer;
    Vec2 offset{};

private:
    void OnFrame() override;

    ENGINE_COMPONENT(TestCarReflectionScroll, Component, speedX, speedY, targetRenderer)
};

/// Keeps its object facing `target`.
class TestLoockAt : public Component {
public:
    Ref<SceneObject> target;

private:
    void OnFrame() override { GetObject().LookAt(target->Position()); }

    ENGINE_COMPONENT(TestLoockAt, Component, target)
};

/// Places `Aim` where a turn of x and y degrees takes the direction to `Target`.
class TestLookAngleReceiver : public Component {
public:
    void UpdateLookAt(float x, float y);

    Ref<SceneObject> Target;
    Ref<SceneObject> Aim;

    ENGINE_COMPONENT(TestLookAngleReceiver, Component, Target, Aim)
};

/// Tells its receiver, every frame, the turn from the direction of `Target` to that of `Aim`, in its own space.
class TestLookAngle : public Component {
public:
    Ref<SceneObject> Target;
    Ref<SceneObject> Aim;
    Ref<TestLookAngleReceiver> receiver;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(TestLookAngle, Component, Target, Aim, receiver)
};

/// Wanders from one random point of its box to the next at `speed` units a second.
class TestRandomMove : public Component {
public:
    float speed = 1;
    Vec3 moveMin{};
    Vec3 moveMax{};
    float nextTime = 0;
    float nowTime = 0;
    Vec3 nextPoint{};
    Vec3 oldPoint{};

private:
    void OnCreate() override { nextPoint = oldPoint = GetObject().Position(); }
    void OnFrame() override;

    ENGINE_COMPONENT(TestRandomMove, Component, speed, moveMin, moveMax)
};

/// Turns from one random rotation within its limits to the next, `speed` seconds a turn.
class TestRandomRot : public Component {
public:
    float speed = 1;
    Vec3 rotMin{};
    Vec3 rotMax{};
    float nextTime = 0;
    float nowTime = 0;
    Quat nextRot{1, 0, 0, 0};
    Quat oldRot{1, 0, 0, 0};

private:
    void OnCreate() override { nextRot = oldRot = GetObject().Rotation(); }
    void OnFrame() override;

    ENGINE_COMPONENT(TestRandomRot, Component, speed, rotMin, rotMax)
};

/// Kept for scenes that were built with it; it does nothing.
class TestPerfCar : public Component {
    ENGINE_COMPONENT(TestPerfCar, Component)
};

/// Kept for scenes that were built with it; it does nothing.
class NewBehaviourScript : public Component {
    ENGINE_COMPONENT(NewBehaviourScript, Component)
};
