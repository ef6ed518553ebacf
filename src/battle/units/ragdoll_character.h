#pragma once

#include "core/prelude.h"
#include "engine/physics/rigid_body.h"

#include "engine/physics/character_joint.h"

namespace engine {
class Animator;
class BoxCollider;
class CapsuleCollider;
class Collider;
class SphereCollider;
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

/// The joint of one bone, as it was when its physics was taken off.
struct RagdollData {
    Ref<SceneObject> owner;
    /// The bone's local rotation then, the pose in which the joint was made.
    Quat defaultRot{1, 0, 0, 0};
    Ref<SceneObject> jointTarget;
    float rigidbodyMass = 1;
    Vec3 anchor{};
    Vec3 axis{1, 0, 0};
    Vec3 connectedAnchor{};
    engine::JointLimit lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit;
    Vec3 swingAxis{0, 1, 0};
};

/// Takes a body's joint physics off when it is made and can build it again later from what it saved, in the pose in
/// which each joint was captured.
class BackupRagdoll : public Component {
public:
    void RestoreRagdoll();
    /// A rigid body of that mass on the object, which falls with continuous collision detection until it lands.
    Ref<engine::RigidBody> AddRigidbody(const Ref<SceneObject>& g, float mass);
    void ChangeCollisionDetectionMode();

    std::vector<RagdollData> backupData;
    std::vector<Ref<SceneObject>> anotherRigidbodyOwner;
    std::vector<float> anotherRigidbodyMass;
    std::vector<Ref<engine::RigidBody>> changeList;

    /// How long a restored body falls with continuous collision detection at the least.
    static constexpr float kContinuousSeconds = 5;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(BackupRagdoll, Component)
};

/// A tool for preparing bodies: copies the shapes of the colliders under `from` onto the colliders of the same names
/// under `to`.
class CopyRagdollData : public Component {
public:
    void CopyData(SceneObject& t);

    OptionalRef<SceneObject> from;
    OptionalRef<SceneObject> to;
    bool change = true;
    std::vector<Ref<engine::BoxCollider>> boxList;
    std::vector<Ref<engine::SphereCollider>> sphereList;
    std::vector<Ref<engine::CapsuleCollider>> capsuleList;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(CopyRagdollData, Component, from, to, change)
};
