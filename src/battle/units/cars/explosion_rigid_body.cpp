/*
 * Turns the pieces of an object into loose bodies, throws them and puts them back in place. At
 * creation each piece records its parent, layer and body placement, then goes to rest. An
 * explosion first activates the piece, which detaches it and starts the routine that settles it,
 * and then applies the force. Deactivating restores what was recorded. A second component pushes
 * the bodies around it one frame after it becomes active.
 */
#include "battle/units/cars/explosion_rigid_body.h"

#include "battle/units/thrown_body.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

ENGINE_REGISTER(ExplosionRigidBody)
ENGINE_REGISTER(ExplosionPhysicsForce)

namespace {
constexpr float kSecondsToSettle = 3;
constexpr float kSecondsToSleep = 2;
} // namespace

void ExplosionRigidBody::OnCreate()
{
    _rigidbody = GetComponentInChildren<engine::RigidBody>();
    if (!_rigidbody) {
        _rigidbody = GetObject().AddComponent<engine::RigidBody>();
        _rigidbody->mass = defaltMass;
        _rigidbody->Sleep();
    }
    originLayer = GetObject().layer;
    physicsLayer = engine::Layer{"PhysicsObject"};
    // The body may sit on a child, so its own object's placement is saved, while parent and layer
    // are those of the piece.
    const SceneObject& bodyObject = _rigidbody->GetObject();
    initPos = bodyObject.LocalPosition();
    initRot = bodyObject.LocalRotation();
    initScale = bodyObject.LocalScale();
    originParent = GetObject().Parent();
    // Collected while the pieces still hang together; once thrown, they have left this hierarchy
    // and a search would miss them.
    childs = GetObject().GetComponentsInChildren<ExplosionRigidBody>();
    // Must come last, because it writes the values saved above back to the piece.
    _DeActivate(false);
}

void ExplosionRigidBody::SetActivate(bool recursive, bool act)
{
    if (act)
        _Activate(recursive);
    else
        _DeActivate(recursive);
}

float ExplosionRigidBody::_Factor() const
{
    // Drawn anew at each call, so the pieces of one blast fly apart with different strength.
    return engine::Random::Range(forceRange.x, forceRange.y);
}

void ExplosionRigidBody::Expolsion(bool recursive, float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                   Vec3 AddForce, float upwardsModifier, engine::ForceMode mode)
{
    if (!_rigidbody)
        return;
    // A piece at rest is kinematic and would not respond to a force, so it is activated before the
    // push.
    _Activate(false);
    _rigidbody->AddExplosionForce(_Factor() * explosionForce, explosionPosition, explosionRadius, upwardsModifier,
                                  mode);
    // This extra push is not scaled by the random factor and is an impulse whatever the mode.
    _rigidbody->AddForce(AddForce, engine::ForceMode::Impulse);
    if (!recursive)
        return;
    // The root piece is among them, so it is pushed once more.
    for (const Ref<ExplosionRigidBody>& piece : GetObject().GetComponentsInChildren<ExplosionRigidBody>())
        piece->Expolsion(false, explosionForce, explosionPosition, explosionRadius, AddForce, upwardsModifier, mode);
}

void ExplosionRigidBody::Expolsion(bool recursive, Vec3 force, engine::ForceMode mode)
{
    if (!_rigidbody)
        return;
    _Activate(false);
    _rigidbody->AddForce(force * _Factor(), mode);
    if (!recursive)
        return;
    // The root is in this list as well and receives a second push with a new factor.
    for (const Ref<ExplosionRigidBody>& piece : GetObject().GetComponentsInChildren<ExplosionRigidBody>())
        piece->Expolsion(false, force, mode);
}

void ExplosionRigidBody::_Activate(bool recursive)
{
    if (!_rigidbody)
        return;
    // A settling routine left from an earlier blast would otherwise put the body to sleep in
    // mid-flight.
    StopAllRoutines();
    GetObject().SetParent({});
    ThrownBody::Fall(*_rigidbody);
    // The box is added only to a piece with no collider of its own, then kept and switched on and
    // off.
    if (tempCollider)
        tempCollider->SetEnabled(true);
    else if (GetObject().GetComponentsInChildren<engine::Collider>(true).empty())
        tempCollider = GetObject().AddComponent<engine::BoxCollider>();
    GetObject().SetLayerOfAll(physicsLayer);
    StartRoutine(_Settle());
    // The saved list already holds the pieces of every depth, this one included, so each is
    // activated without recursion.
    if (recursive)
        for (const Ref<ExplosionRigidBody>& piece : childs)
            if (piece && piece != this)
                piece->_Activate(false);
}

Routine ExplosionRigidBody::_Settle()
{
    // The piece moves freely for 3 seconds, is slowed by the drag for 2 more and sleeps after 5 in
    // all.
    co_await engine::Seconds(kSecondsToSettle);
    _rigidbody->drag = ThrownBody::kSettlingDrag;
    co_await engine::Seconds(kSecondsToSleep);
    _rigidbody->Sleep();
    co_await engine::NextFrame();
}

void ExplosionRigidBody::_DeActivate(bool recursive)
{
    if (!_rigidbody)
        return;
    StopAllRoutines();
    // The parent comes back first, since the saved placement is a local one.
    GetObject().SetParent(originParent, SceneObject::Keep::LocalPlacement);
    SceneObject& bodyObject = _rigidbody->GetObject();
    bodyObject.SetLocalPosition(initPos);
    bodyObject.SetLocalRotation(initRot);
    bodyObject.SetLocalScale(initScale);
    // Holds the piece in place until the next activation.
    _rigidbody->isKinematic = true;
    _rigidbody->useGravity = false;
    if (tempCollider)
        tempCollider->SetEnabled(false);
    GetObject().SetLayerOfAll(originLayer);
    if (recursive)
        for (const Ref<ExplosionRigidBody>& piece : childs)
            if (piece && piece != this)
                piece->_DeActivate(false);
}

void ExplosionPhysicsForce::OnActivate()
{
    StartRoutine(_Push());
}

Routine ExplosionPhysicsForce::_Push()
{
    // The blast's debris may be made in the same frame.
    co_await engine::NextFrame();
    // The multiplier sets reach, force and lift together: 2 gives a radius of 20 and twice the
    // force.
    const float radius = multiplier * 10;
    const Vec3 center = GetObject().Position();
    // A body with several colliders is met several times but must be pushed only once.
    std::vector<Ref<engine::RigidBody>> bodies;
    for (const Ref<engine::Collider>& collider : engine::Physics::SphereOverlap(center, radius))
        if (const Ref<engine::RigidBody> body = collider->AttachedBody();
            body && std::ranges::find(bodies, body) == bodies.end())
            bodies.push_back(body);
    for (const Ref<engine::RigidBody>& body : bodies)
        body->AddExplosionForce(explosionForce * multiplier, center, radius, multiplier, engine::ForceMode::Impulse);
}
