/*
 * Switches a body between animation and physics, with separate components that strip and rebuild
 * joints, trail a target and copy collider shapes. The ragdoll gathers its bodies, joints and
 * layer once at creation and begins deactivated. A throw goes through activation first and only
 * then adds forces; activation and deactivation each cancel the routines the other left waiting,
 * so a late timer cannot act on the wrong state. The backup component records bones while taking
 * their physics off, and its restoring pass reads those records, making all bodies before any
 * joint.
 */
#include "battle/units/ragdoll_character.h"

#include "battle/units/thrown_body.h"
#include "engine/anim/animator.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "ui/discrete_after_collide.h"

ENGINE_REGISTER(RagdollCharacter)
ENGINE_REGISTER(TraceDeadBody)
ENGINE_REGISTER(BackupRagdoll, RestoreRagdoll, ChangeCollisionDetectionMode)
ENGINE_REGISTER(CopyRagdollData)

namespace {
constexpr float kSecondsToSettle = 5;
constexpr float kSecondsToSleep = 2;
/// How far from its middle a body thrown in one piece takes the blast: about half a person's height.
constexpr float kBlastReach = 0.5f;

/// A body thrown in one piece has no joints to fold it over, and a push at its middle alone would send it up and down
/// again as it stood, to land on its feet: the blast strikes the end of the body nearer to it, its feet for a blast
/// below, and turns it over. The push is the one that the blast gives the body's middle.
Vec3 TurnOfTheBlast(const engine::RigidBody& body, float force, Vec3 blast, float radius, float upwardsModifier)
{
    // The torque is lever times push. Take an upright body, force 100, radius 10, no upwards
    // modifier and a blast at (-3, -4, 0) from the middle. The distance is 5, so half the force is
    // left and the push is (30, 40, 0). The lever is (0, -0.4, 0), and their cross product is (0,
    // 0, 12).
    const Vec3 middle = body.WorldCenterOfMass();
    const float distance = glm::distance(middle, blast);
    // Lowering the blast by the modifier tilts the push upwards, while the distance for the
    // falloff is still taken from the real blast point.
    const Vec3 away = middle - (blast - Vec3{0, upwardsModifier, 0});
    // A blast exactly at the middle has no direction to normalize, and one at or beyond the radius
    // has no force left, so both give no turn. A radius of zero or less means full force at any
    // distance.
    if (distance <= 0 || (radius > 0 && distance >= radius) || glm::length(away) <= 0)
        return {};
    const float share = radius > 0 ? 1 - distance / radius : 1;
    const Vec3 push = glm::normalize(away) * (force * share);
    const Vec3 along = body.GetObject().Up();
    // Only the part of the blast's direction that runs along the body counts. A blast straight
    // from the side gives a lever of zero and so no turn.
    const Vec3 nearEnd = along * (glm::dot((blast - middle) / distance, along) * kBlastReach);
    return glm::cross(nearEnd, push);
}
} // namespace

void RagdollCharacter::OnCreate()
{
    myAnimator = GetComponentInChildren<engine::Animator>();
    rigidbodys = GetObject().GetComponentsInChildren<engine::RigidBody>();
    characterJoints = GetObject().GetComponentsInChildren<engine::CharacterJoint>();
    // Read before _Deactivate runs below, because that call already writes this layer to the whole
    // body.
    originLayer = GetObject().layer;
    physicsLayer = engine::Layer{"PhysicsObject"};
    if (pelvis)
        initPelvisPos = pelvis->LocalPosition();
    _Deactivate();
}

void RagdollCharacter::SetActivateRagdoll(bool act)
{
    if (act)
        _Activate();
    else
        _Deactivate();
}

void RagdollCharacter::Expolsion(float explosionForce, Vec3 explosionPosition, float explosionRadius, Vec3 addForce,
                                 float upwardsModifier, engine::ForceMode mode)
{
    for (const Ref<engine::Collider>& collider : GetObject().GetComponentsInChildren<engine::Collider>())
        collider->isTrigger = false;
    // Must come before the forces: _Deactivate leaves the bodies kinematic, and a kinematic body
    // does not respond to forces.
    _Activate();
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        body->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier, mode);
        // Jointed bodies skip this, since each bone takes its own push and the joints turn the
        // differences into folding.
        if (characterJoints.empty())
            body->AddTorque(TurnOfTheBlast(*body, explosionForce, explosionPosition, explosionRadius, upwardsModifier),
                            mode);
        // As a velocity change this adds the same speed to each bone whatever its mass, and it
        // ignores the mode passed in for the blast.
        body->AddForce(addForce, engine::ForceMode::VelocityChange);
    }
}

void RagdollCharacter::_Activate()
{
    // A deactivation just before may still have _AnimateAfterStep waiting, which would switch the
    // animator back on in the middle of the fall. A _Settle from an earlier throw would likewise
    // brake this one too soon.
    StopAllRoutines();
    // An enabled animator would keep writing the bones' poses against the physics.
    if (myAnimator)
        myAnimator->SetEnabled(false);
    for (const Ref<engine::Collider>& collider : GetObject().GetComponentsInChildren<engine::Collider>())
        collider->isTrigger = false;
    // Saved before the next line clears it, as _Deactivate needs it to put the body back.
    // Detached, the body no longer moves along with its former parent.
    originParent = GetObject().Parent();
    GetObject().SetParent({});
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        ThrownBody::Fall(*body);
    }
    for (const Ref<engine::CharacterJoint>& joint : characterJoints) {
        if (!joint)
            continue;
        // With projection on and a distance of zero, a joint that is pulled apart by a hard throw
        // is drawn together again instead of staying stretched.
        joint->projectionDistance = 0;
        joint->enableProjection = true;
        // Lets the two bodies that a joint connects collide with each other, so that limbs do not
        // sink into their neighbours.
        joint->enableCollision = true;
    }
    GetObject().SetLayerOfAll(physicsLayer);
    // Started last, because the StopAllRoutines at the top would have ended it.
    StartRoutine(_Settle());
}

// Brakes the body 5 seconds after the throw and puts it to sleep 2 seconds later, at 7 seconds in
// all. The endDrag flag is read anew after each wait, so a change made during the fall still
// counts. Deactivation cancels the routine at either wait.
Routine RagdollCharacter::_Settle()
{
    co_await engine::Seconds(kSecondsToSettle);
    if (endDrag)
        for (const Ref<engine::RigidBody>& body : rigidbodys)
            if (body)
                body->drag = ThrownBody::kSettlingDrag;
    co_await engine::Seconds(kSecondsToSleep);
    if (!endDrag)
        co_return;
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        body->interpolate = false;
        body->Sleep();
    }
}

void RagdollCharacter::_Deactivate()
{
    // Filled by the first call that finds colliders, normally the one from OnCreate, and reused
    // afterwards. Colliders added to the body later are not made triggers here, though _Activate
    // searches afresh and does reach them.
    if (originCol.empty())
        originCol = GetObject().GetComponentsInChildren<engine::Collider>();
    for (const Ref<engine::Collider>& collider : originCol)
        if (collider)
            collider->isTrigger = true;
    // Ends a _Settle that is still waiting, so that it cannot change the drag or the sleep of a
    // body already put back.
    StopAllRoutines();
    // Before its first throw the body stays where its owner has put it.
    if (originParent)
        GetObject().SetParent(originParent);
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        // Kinematic bodies follow their objects, which leaves the bones free for the animator to
        // move.
        body->isKinematic = true;
        body->useGravity = false;
        body->Sleep();
    }
    for (const Ref<engine::CharacterJoint>& joint : characterJoints) {
        if (!joint)
            continue;
        joint->enableProjection = false;
        joint->enableCollision = false;
    }
    if (pelvis)
        pelvis->SetLocalPosition({});
    // The root's layer goes to the entire body, so a child that had a different layer at creation
    // does not get it back.
    GetObject().SetLayerOfAll(originLayer);
    StartRoutine(_AnimateAfterStep());
}

Routine RagdollCharacter::_AnimateAfterStep()
{
    // The animator stays off until the next physics step, so that the changes to bodies and joints
    // made by _Deactivate come before the first animated pose.
    co_await engine::NextFixedStep();
    if (myAnimator)
        myAnimator->SetEnabled(true);
}

void TraceDeadBody::OnFrame()
{
    if (!target)
        return;
    SceneObject& self = GetObject();
    const float distance = glm::distance(self.Position(), target->Position());
    const float dt = engine::Time::Delta();
    if (distance > minDistance) {
        // With a minDistance of 1, a distance of 3 gives a pace of (3 - 2) / 2 = 0.5. From 6 on it
        // stays at 2, and below 2.2 it stays at 0.1, so the approach never quite stops before
        // minDistance.
        const float pace = std::clamp((distance - 2 * minDistance) / (2 * minDistance), 0.1f, 2.0f);
        // The facing is not turned towards the target here; the object goes where it already
        // points and climbs a little, one part up to five parts forward.
        self.SetPosition(self.Position() + (self.Forward() + 0.2f * self.Up()) * dt * (moveSpeed * pace));
    }
    if (distance < minDistance + ROTATE_DIST) {
        // Grows from 0 at ROTATE_DIST beyond minDistance to 1 at minDistance, and stays 1 when
        // nearer. The distance is the one measured before the step forward.
        const float drift = 0.5f * std::min(ROTATE_DIST, ROTATE_DIST - (distance - minDistance));
        self.SetPosition(self.Position() + self.Right() * 0.1f * dt * drift);
    }
}

// The saved joints.

void BackupRagdoll::OnCreate()
{
    // Sorts the bones into two groups: those with a joint are saved whole in backupData, those
    // with only a body by object and mass.
    for (const Ref<engine::RigidBody>& body : GetObject().GetComponentsInChildren<engine::RigidBody>(true)) {
        SceneObject& bone = body->GetObject();
        if (const Ref<engine::CharacterJoint> joint = bone.GetComponent<engine::CharacterJoint>()) {
            // Everything is copied out before the components are destroyed below. The connected
            // bone is kept as an object rather than as a body, because its body is taken off too
            // and a new one is looked up on it when restoring.
            backupData.push_back({.owner = Ref<SceneObject>{bone},
                                  .defaultRot = bone.LocalRotation(),
                                  .jointTarget = joint->connectedBody
                                                     ? Ref<SceneObject>{joint->connectedBody->GetObject()}
                                                     : Ref<SceneObject>{},
                                  .rigidbodyMass = body->mass,
                                  .anchor = joint->anchor,
                                  .axis = joint->axis,
                                  .connectedAnchor = joint->connectedAnchor,
                                  .lowTwistLimit = joint->lowTwistLimit,
                                  .highTwistLimit = joint->highTwistLimit,
                                  .swing1Limit = joint->swing1Limit,
                                  .swing2Limit = joint->swing2Limit,
                                  .swingAxis = joint->swingAxis});
            joint->DestroyComponent();
        } else {
            // These two lists run in parallel: the same index gives an object and its mass, so
            // they must grow together.
            anotherRigidbodyOwner.emplace_back(bone);
            anotherRigidbodyMass.push_back(body->mass);
        }
        body->DestroyComponent();
        if (const Ref<engine::Collider> collider = bone.GetComponent<engine::Collider>())
            collider->SetEnabled(false);
    }
}

Ref<engine::RigidBody> BackupRagdoll::AddRigidbody(const Ref<SceneObject>& g, float mass)
{
    // Undoes the disabling done in OnCreate, so that the new body has a shape to collide with.
    if (const Ref<engine::Collider> collider = g->GetComponent<engine::Collider>())
        collider->SetEnabled(true);
    const Ref<engine::RigidBody> body = g->AddComponent<engine::RigidBody>();
    body->mass = mass;
    body->collisionDetection = engine::CollisionDetection::Continuous;
    g->AddComponent<DiscreteAfterCollide>();
    changeList.push_back(body);
    return body;
}

void BackupRagdoll::RestoreRagdoll()
{
    for (size_t i = 0; i < anotherRigidbodyOwner.size(); ++i) {
        if (anotherRigidbodyOwner[i])
            AddRigidbody(anotherRigidbodyOwner[i], anotherRigidbodyMass[i]);
    }
    // All the bodies are made before the first joint, since a joint may connect to a bone that
    // comes later in the list.
    for (const RagdollData& data : backupData) {
        if (data.owner)
            AddRigidbody(data.owner, data.rigidbodyMass);
    }
    for (const RagdollData& data : backupData) {
        if (!data.owner)
            continue;
        SceneObject& bone = *data.owner;
        // The joint measures its angles from the pose it is made in, so it is made in the captured one.
        const Quat now = bone.LocalRotation();
        bone.SetLocalRotation(data.defaultRot);
        const Ref<engine::CharacterJoint> joint = bone.AddComponent<engine::CharacterJoint>();
        joint->anchor = data.anchor;
        joint->axis = data.axis;
        // Switched off before the saved anchor is set, otherwise the engine would work out a
        // connected anchor of its own.
        joint->autoConfigureConnectedAnchor = false;
        joint->connectedAnchor = data.connectedAnchor;
        joint->highTwistLimit = data.highTwistLimit;
        joint->lowTwistLimit = data.lowTwistLimit;
        joint->swing1Limit = data.swing1Limit;
        joint->swing2Limit = data.swing2Limit;
        joint->swingAxis = data.swingAxis;
        if (data.jointTarget)
            joint->Connect(data.jointTarget->GetComponent<engine::RigidBody>());
        // Puts the bone back in its present pose, so that the restored body falls from where it is
        // rather than jumping to the captured pose.
        bone.SetLocalRotation(now);
    }
    CallAfter(kContinuousSeconds, &BackupRagdoll::ChangeCollisionDetectionMode);
}

void BackupRagdoll::ChangeCollisionDetectionMode()
{
    for (const Ref<engine::RigidBody>& body : changeList) {
        if (body)
            body->collisionDetection = engine::CollisionDetection::Continuous;
    }
}

// The tool.

namespace {

// Returns the first entry whose object has this name, so later duplicates are ignored. Dead
// entries are skipped, and no match gives an empty reference.
template <class T>
Ref<T> Named(const std::vector<Ref<T>>& list, const std::string& name)
{
    const auto found =
        std::ranges::find_if(list, [&](const Ref<T>& each) { return each && each->GetObject().name == name; });
    return found != list.end() ? *found : Ref<T>{};
}

} // namespace

// Runs once for each time the flag is set: it waits until both roots are there, copies, and clears
// the flag. The lists are gathered anew each time and must be filled before CopyData searches
// them.
void CopyRagdollData::OnFrame()
{
    if (!from || !to || !change)
        return;
    boxList = from->GetComponentsInChildren<engine::BoxCollider>(true);
    sphereList = from->GetComponentsInChildren<engine::SphereCollider>(true);
    capsuleList = from->GetComponentsInChildren<engine::CapsuleCollider>(true);
    CopyData(*to);
    change = false;
}

// Walks down from the children of the given object, so the root itself is never matched. The three
// shapes are tested independently, and one child may take values for several.
void CopyRagdollData::CopyData(SceneObject& t)
{
    // A child whose collider is missing or of another shape is left as it is.
    for (const Ref<SceneObject>& child : t.Children()) {
        if (const Ref<engine::BoxCollider> box = Named(boxList, child->name)) {
            // Logged as soon as the source has a match, even if the child has no such collider and
            // nothing is copied.
            Debug::Log("Box - " + child->name);
            if (const Ref<engine::BoxCollider> mine = child->GetComponent<engine::BoxCollider>()) {
                mine->center = box->center;
                mine->size = box->size;
            }
        }
        if (const Ref<engine::SphereCollider> sphere = Named(sphereList, child->name)) {
            Debug::Log("Sphere - " + child->name);
            if (const Ref<engine::SphereCollider> mine = child->GetComponent<engine::SphereCollider>()) {
                mine->center = sphere->center;
                mine->radius = sphere->radius;
            }
        }
        if (const Ref<engine::CapsuleCollider> capsule = Named(capsuleList, child->name)) {
            Debug::Log("Capsule - " + child->name);
            if (const Ref<engine::CapsuleCollider> mine = child->GetComponent<engine::CapsuleCollider>()) {
                mine->center = capsule->center;
                mine->radius = capsule->radius;
                mine->height = capsule->height;
            }
        }
        // Goes deeper whether or not this child matched, so unmatched objects in between do not
        // cut off the bones below them.
        CopyData(*child);
    }
}
