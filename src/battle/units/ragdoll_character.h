#pragma once

#include "core/prelude.h"
#include "engine/physics/rigid_body.h"

namespace engine {
class Animator;
class CharacterJoint;
class Collider;
} // namespace engine

/// Switches a passenger's body between its animation and a limp body that physics throws: the car's explosion throws
/// it out, and the car's reset puts it back in its seat.
class RagdollCharacter : public Component {
public:
    void SetActivateRagdoll(bool act);
    /// Makes the body limp and throws every bone of it.
    void Expolsion(float explosionForce, Vec3 explosionPosition, float explosionRadius, Vec3 addForce,
                   float upwardsModifier, engine::ForceMode mode);

    OptionalRef<SceneObject> pelvis;
    Ref<engine::Animator> myAnimator;
    std::vector<Ref<engine::RigidBody>> rigidbodys;
    std::vector<Ref<engine::CharacterJoint>> characterJoints;
    /// Whether a thrown body settles and falls asleep.
    bool endDrag = true;
    engine::Layer originLayer;
    engine::Layer physicsLayer;
    Vec3 initPelvisPos{};
    Ref<SceneObject> originParent;
    std::vector<Ref<engine::Collider>> originCol;

private:
    void OnCreate() override;

    void _Activate();
    void _Deactivate();
    Routine _Settle();
    Routine _AnimateAfterStep();

    ENGINE_COMPONENT(RagdollCharacter, Component, pelvis, endDrag)
};

/// Trails its target: it goes along its own facing, slower as it closes in, and drifts aside when near.
class TraceDeadBody : public Component {
public:
    static constexpr float ROTATE_DIST = 2.0f;

    OptionalRef<SceneObject> target;
    float minDistance = 1;
    float moveSpeed = 2;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(TraceDeadBody, Component, target, minDistance, moveSpeed)
};
