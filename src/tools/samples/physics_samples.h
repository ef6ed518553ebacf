#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
class RigidBody;
} // namespace engine

/// Times ray casts from its camera through the screen's corner, against the scene and against the widgets.
class TestRayCast : public Component {
public:
    static constexpr float kReach = 10000;

    void FireRay();
    void FireEmpty();
    /// Casts along its own forward direction against the UI layer; a mesh that it hits is painted black at the point,
    /// when the mesh has a texture.
    void FireFront();

    /// The last ray, drawn while developing.
    Vec3 from{};
    Vec3 to{};

private:
    void _Fire(std::string_view layer);

    ENGINE_COMPONENT(TestRayCast, Component)
};

/// Shows `hitted` while a circle of `radius` swept along its forward direction, in the plane of its x and y, meets
/// a collider, and `notHitted` while it does not.
class RayCastTest : public Component {
public:
    static constexpr float kReach = 10000;

    Ref<SceneObject> hitted;
    Ref<SceneObject> notHitted;
    float radius = 0.1f;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(RayCastTest, Component, hitted, notHitted, radius)
};

/// Puts every body at or below it to sleep when it starts, so that a scene waits until something wakes it.
class TestRigidBody : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(TestRigidBody, Component)
};

/// A trigger that lifts what enters it: its own body once, and the bodies that stay inside every step.
class TestTrigger : public Component {
public:
    float hoverForce = 12;

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// What stays inside is lifted at every step.
    void OnFixedStep() override;

    std::vector<Ref<engine::Collider>> _inside;

    ENGINE_COMPONENT(TestTrigger, Component, hoverForce)
};

/// A trigger that, when anything enters, wakes `testTarget` and throws it upwards onto the layer "Trigger".
class TestTriggerEvent : public Component {
public:
    float hoverForce = 12;
    Ref<engine::RigidBody> testTarget;

private:
    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_COMPONENT(TestTriggerEvent, Component, hoverForce, testTarget)
};
