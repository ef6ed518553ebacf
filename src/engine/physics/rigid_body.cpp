/*
 * Carries calls on the component to the physics library's body that the world keeps for it,
 * reached through its proxy. Setters and pushes go through `Live`, which first brings that body up
 * to date with the fields, while plain readings go through `AsItIs`. A kinematic body's velocities
 * and moves are only noted in the proxy; a dynamic body's go to the library or the transform.
 * Without a proxy, pushes do nothing, velocities read as zero, and positions fall back on the
 * object's transform.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/bullet_world.h"

namespace engine {

using detail::BulletWorld;
using detail::FromBullet;
using detail::ToBullet;

ENGINE_REGISTER(RigidBody)

namespace {

/// The world's own body of a body that is active, brought up to date with its fields.
btRigidBody* Live(const RigidBody& body)
{
    detail::BodyProxy* proxy = BulletWorld::ProxyOf(body);
    if (!proxy)
        return nullptr;
    if (proxy->stale)
        proxy->Rebuild();
    proxy->ApplySettings();
    // Read last, since a rebuild may put another body in its place. For the same reason a caller
    // should not keep the pointer beyond its own call.
    return proxy->rigid.get();
}

/// The world's own body as it stands, for a reading that changes nothing; null before it is first built.
const btRigidBody* AsItIs(const RigidBody& body)
{
    const detail::BodyProxy* proxy = BulletWorld::ProxyOf(body);
    return proxy ? proxy->rigid.get() : nullptr;
}

/// As a change of momentum now, or as a force over the next step.
struct Push {
    Vec3 amount;
    bool atOnce = false;
};

// The two modes that leave mass out are multiplied by it here, because the library divides by it
// again. With a mass of 2, a `VelocityChange` of 3 becomes an impulse of 6, which changes the
// velocity by 3.
Push PushOf(Vec3 amount, ForceMode mode, float mass)
{
    switch (mode) {
    case ForceMode::Force: return {amount};
    case ForceMode::Acceleration: return {amount * mass};
    case ForceMode::Impulse: return {amount, true};
    case ForceMode::VelocityChange: return {amount * mass, true};
    }
    return {amount};
}

/// Gives a body an impulse now and notes it with what it did, so that a body whose shape or mass changes before the
/// step takes it as it then is. `byMass` is false for a change of velocity, which is the same whatever the mass.
template <class Give>
void GiveAtOnce(detail::BodyProxy& proxy, btVector3 impulse, btVector3 turn, bool byMass, Give give)
{
    btRigidBody& rigid = *proxy.rigid;
    // Both are read before `give` runs, so that the differences below are what the push really did
    // to the body.
    const btVector3 velocity = rigid.getLinearVelocity();
    const btVector3 spin = rigid.getAngularVelocity();
    give(rigid);
    // A change of velocity passes zeros for the linear part, which leaves nothing to work out
    // again for another mass. The turn and the change of spin are noted either way.
    proxy.NoteAsked(byMass ? impulse : btVector3{0, 0, 0}, turn,
                    byMass ? rigid.getLinearVelocity() - velocity : btVector3{0, 0, 0},
                    rigid.getAngularVelocity() - spin);
}

} // namespace

void RigidBody::OnActivate()
{
    BulletWorld::Get().Add(*this);
}

void RigidBody::OnDeactivate()
{
    if (BulletWorld* world = BulletWorld::IfAny())
        world->Remove(*this);
}

void RigidBody::OnParentChanged()
{
    if (BulletWorld* world = BulletWorld::IfAny())
        world->NoteParentChanged();
}

Vec3 RigidBody::Velocity() const
{
    const btRigidBody* rigid = AsItIs(*this);
    if (!rigid)
        return {};
    return isKinematic ? _proxy->velocity : FromBullet(rigid->getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 velocity)
{
    if (btRigidBody* rigid = Live(*this)) {
        if (isKinematic) {
            _proxy->velocity = velocity;
        } else {
            rigid->setLinearVelocity(ToBullet(velocity));
            // The velocity set here replaces what earlier impulses did. Were their notes kept, a
            // change of mass or shape before the step would work them into the new velocity.
            _proxy->ForgetAskedVelocity();
            // Setting a velocity does not wake a body in the library, so one that sleeps would
            // stay where it is.
            rigid->activate(true);
        }
    }
}

Vec3 RigidBody::AngularVelocity() const
{
    const btRigidBody* rigid = AsItIs(*this);
    if (!rigid)
        return {};
    return isKinematic ? _proxy->angularVelocity : FromBullet(rigid->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vec3 velocity)
{
    if (btRigidBody* rigid = Live(*this)) {
        if (isKinematic) {
            _proxy->angularVelocity = velocity;
        } else {
            rigid->setAngularVelocity(ToBullet(velocity));
            _proxy->ForgetAskedSpin();
            rigid->activate(true);
        }
    }
}

Vec3 RigidBody::WorldCenterOfMass() const
{
    // A reading that still goes through `Live`, because the offset of a stale body may belong to
    // its former colliders. An offset of (0, 0, 2) on an object at (0, 1, 0) turned 90 degrees
    // about y gives (2, 1, 0).
    if (!Live(*this))
        return GetObject().Position();
    return GetObject().Position() + GetObject().Rotation() * _proxy->centerOffset;
}

void RigidBody::MovePosition(Vec3 position)
{
    if (!Live(*this) || !isKinematic) {
        GetObject().SetPosition(position);
        return;
    }
    // Only noted, so a second call before the step takes it up replaces the first.
    _proxy->movePosition = position;
}

void RigidBody::MoveRotation(Quat rotation)
{
    if (!Live(*this) || !isKinematic) {
        GetObject().SetRotation(rotation);
        return;
    }
    _proxy->moveRotation = rotation;
}

void RigidBody::AddForce(Vec3 force, ForceMode mode)
{
    btRigidBody* rigid = Live(*this);
    if (!rigid || isKinematic)
        return;
    const Push push = PushOf(force, mode, _proxy->mass);
    const btVector3 amount = ToBullet(push.amount);
    // An impulse changes the velocity now and is noted; a force only adds to the total that the
    // library uses up in the step.
    if (push.atOnce)
        GiveAtOnce(*_proxy, amount, {0, 0, 0}, mode == ForceMode::Impulse,
                   [&](btRigidBody& at) { at.applyCentralImpulse(amount); });
    else
        rigid->applyCentralForce(amount);
    rigid->activate(true);
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode)
{
    btRigidBody* rigid = Live(*this);
    if (!rigid || isKinematic)
        return;
    const Push push = PushOf(force, mode, _proxy->mass);
    const btVector3 arm = ToBullet(position) - rigid->getCenterOfMassPosition();
    const btVector3 amount = ToBullet(push.amount);
    // The turn is worked out as the library does it in `applyImpulse`, with the linear factor, so
    // that the note matches the push. An arm of (0, 1, 0) and an impulse of (2, 0, 0) give a turn
    // of (0, 0, -2).
    if (push.atOnce)
        GiveAtOnce(*_proxy, amount, arm.cross(amount * rigid->getLinearFactor()), mode == ForceMode::Impulse,
                   [&](btRigidBody& at) { at.applyImpulse(amount, arm); });
    else
        rigid->applyForce(amount, arm);
    rigid->activate(true);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode)
{
    btRigidBody* rigid = Live(*this);
    if (!rigid || isKinematic)
        return;
    switch (mode) {
    case ForceMode::Force: rigid->applyTorque(ToBullet(torque)); break;
    case ForceMode::Impulse:
        GiveAtOnce(*_proxy, {0, 0, 0}, ToBullet(torque), true,
                   [&](btRigidBody& at) { at.applyTorqueImpulse(ToBullet(torque)); });
        break;
    case ForceMode::Acceleration:
        // Inertia plays no part in this mode, so the whole step's gain is added to the spin at
        // once: 10 with a fixed step of 0.02 s adds 0.2 radians a second.
        rigid->setAngularVelocity(rigid->getAngularVelocity() + ToBullet(torque * Time::FixedDelta()));
        break;
    case ForceMode::VelocityChange: rigid->setAngularVelocity(rigid->getAngularVelocity() + ToBullet(torque)); break;
    }
    rigid->activate(true);
}

void RigidBody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode)
{
    if (!Live(*this) || isKinematic)
        return;
    const Vec3 middle = WorldCenterOfMass();
    const float distance = glm::distance(middle, position);
    if (radius > 0 && distance >= radius)
        return;
    // A force of 100 with a radius of 10 pushes with 60 at a distance of 4. A radius of zero or
    // less skips both the cutoff and the division.
    const float share = radius > 0 ? 1 - distance / radius : 1;
    // The modifier bends only the direction; the falloff above uses the real position. A body 3 to
    // the side of the blast with a modifier of 4 is thrown along (0.6, 0.8, 0).
    const Vec3 away = middle - (position - kUp * upwardsModifier);
    // With the middle exactly at the lowered blast there is no direction to normalize, so the push
    // goes straight up.
    const Vec3 direction = glm::length(away) > 0 ? away / glm::length(away) : kUp;
    AddForce(direction * (force * share), mode);
}

void RigidBody::Sleep()
{
    if (btRigidBody* rigid = Live(*this); rigid && !isKinematic) {
        // A sleeping body keeps its velocities in the library and would move off with them when
        // woken. The notes go too, so that a rebuild does not bring the motion back.
        rigid->setLinearVelocity({0, 0, 0});
        rigid->setAngularVelocity({0, 0, 0});
        _proxy->ForgetAskedVelocity();
        _proxy->ForgetAskedSpin();
        rigid->setActivationState(ISLAND_SLEEPING);
    }
}

void RigidBody::WakeUp()
{
    if (btRigidBody* rigid = Live(*this); rigid && !isKinematic)
        rigid->activate(true);
}

bool RigidBody::IsSleeping() const
{
    const btRigidBody* rigid = AsItIs(*this);
    return rigid && !isKinematic && !rigid->isActive();
}

} // namespace engine
