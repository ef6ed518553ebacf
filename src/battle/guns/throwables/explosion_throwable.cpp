/*
 * Two kinds of throw live here. In the first, Thrower wakes an ExplosionThowableObj, puts it in
 * the hand and throws it; a routine then carries it along an arc each frame until a contact, a
 * trigger or the end of followTime leads to _Explosion, which shows the effect and starts the
 * follow-up skill steps. The explosion flag is what keeps those ways of going off from each
 * firing. In the second, Throwable waits out its time in the hand, then flies by its own velocity
 * and gravity in the space of its destination and sends Boom when its air time is used up.
 */
#include "battle/guns/throwables/explosion_throwable.h"

#include "battle/skills/skill_behaviour.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <numbers>

ENGINE_REGISTER(ExplosionThowableObj)
ENGINE_REGISTER(Thrower)
ENGINE_REGISTER(Throwable, GrenadeDetachFromHand, ShowEffect)
ENGINE_REGISTER(ThrowableObject)

namespace {

constexpr float kMinTumble = 1, kMaxTumble = 3;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;
constexpr float kHalfTurnDegrees = 180;
// Upper limit only: a handTime below this brings the trail forward to the moment of release.
constexpr float kMaxTrailDelay = 0.1f;

} // namespace

// ExplosionThowableObj

void ExplosionThowableObj::OnActivate()
{
    // Clears what the last throw left behind, so one object can be thrown again; the body stays
    // hidden until Throw shows it.
    explosion = false;
    if (throwObject)
        throwObject->SetActive(false);
    if (explosionEffect)
        explosionEffect->SetActive(false);
    nowTime = 0;
}

void ExplosionThowableObj::SetHand(const Ref<SceneObject>& hand)
{
    // Without a hand the object simply rests at its parent's origin.
    GetObject().SetLocalPosition({});
    GetObject().SetLocalRotation(Quat{});
    if (hand) {
        GetObject().SetPosition(hand->Position());
        GetObject().SetRotation(hand->Rotation());
    }
    // Kept from before the tumble starts, because _Explosion turns the object back to it.
    initRot = GetObject().Rotation();
}

void ExplosionThowableObj::Throw()
{
    // Read after SetHand has placed the object, since the arc starts from here.
    startPos = GetObject().Position();
    targetOldPos = followTarget ? followTarget->Position() : startPos;
    nowTime = 0;
    explosion = false;
    if (throwObject)
        throwObject->SetActive(true);
    // A second throw replaces a flight still under way; two routines would both move the object
    // and advance nowTime.
    StopRoutine("UpdateByUsingRoutine");
    StartRoutine(UpdateByUsingRoutine(), "UpdateByUsingRoutine");
}

Routine ExplosionThowableObj::UpdateByUsingRoutine()
{
    // Drawn once per throw, so the spin stays steady. With randomRotDamp at 10, each axis turns 10
    // to 30 degrees per second.
    const Vec3 tumble{engine::Random::Range(kMinTumble, kMaxTumble) * randomRotDamp,
                      engine::Random::Range(kMinTumble, kMaxTumble) * randomRotDamp,
                      engine::Random::Range(kMinTumble, kMaxTumble) * randomRotDamp};
    co_await engine::NextFrame();
    while (true) {
        // If the target is gone, the flight goes on to the place where it was last seen.
        const Vec3 target = followTarget ? followTarget->Position() : targetOldPos;
        // Checked before moving, so the frame that reaches the target is shown before the blast. A
        // contact may have set it off earlier; the routine still runs until followTime but then
        // ends without a second explosion.
        if (nowTime >= followTime) {
            if (!explosion)
                _Explosion(target, followTarget);
            co_return;
        }
        nowTime = std::min(nowTime + Time::Delta(), followTime);
        const float ratio = followTime > 0 ? nowTime / followTime : 1;
        // Half a sine wave, zero at both ends. With followHeight 2, the lift is about 1.41 at a
        // quarter of the way and 2 at the middle.
        const float lift = followHeight * std::sin(ratio * kHalfTurnDegrees * kDegreesToRadians);
        // Moves the start along with the target, so the whole arc shifts and the object does not
        // lag. Thrown from x 0 at a target at x 10 that moves to 12 halfway, the start becomes 2
        // and the object is at 7, which is 5 plus the full shift of 2.
        startPos += target - targetOldPos;
        Vec3 position = startPos * (1 - ratio) + target * ratio;
        position.y += lift;
        GetObject().SetPosition(position);
        targetOldPos = target;
        if (randomRot)
            GetObject().SetLocalRotation(GetObject().LocalRotation() * engine::FromEuler(tumble * Time::Delta()));
        co_await engine::NextFrame();
    }
}

bool ExplosionThowableObj::_SetsOff(const SceneObject* touched, engine::Layer layer) const
{
    // Every crew's units share one layer, so the thrower's own car and gunner, which the grenade leaves the hand
    // inside, are on the target's layer too: only the target itself sets it off before it arrives.
    if (explosion || layer.Number() != explosionLayerMaskNum)
        return false;
    return !followTarget || (touched && touched->IsWithin(*followTarget));
}

void ExplosionThowableObj::OnContactEnter(const engine::Contact& contact)
{
    // With no collider in the contact, touched stays null, and it then goes off only if there is
    // no followTarget.
    const Ref<SceneObject> touched = contact.other ? Ref<SceneObject>{contact.other->GetObject()} : nullptr;
    if (!_SetsOff(touched.Get(), contact.otherLayer))
        return;
    _Explosion(contact.Point(), touched);
}

void ExplosionThowableObj::OnTriggerEnter(engine::Collider& other)
{
    if (!_SetsOff(&other.GetObject(), other.GetObject().layer))
        return;
    // The blast rides on with what it struck, as one on arrival does, rather than stay behind on the road.
    _Explosion(GetObject().Position(), Ref<SceneObject>{other.GetObject()});
}

void ExplosionThowableObj::_Explosion(Vec3 point, const Ref<SceneObject>& collisionTransform)
{
    GetObject().SetRotation(initRot);
    // Set before the callback and the steps run, so that a touch they cause is turned away by
    // _SetsOff.
    explosion = true;
    if (explosionCallback)
        explosionCallback();
    if (throwObject)
        throwObject->SetActive(false);
    if (explosionEffect) {
        // Taken off the thrown object, which may still be moving after an early contact, and tied
        // to what was hit. World rotation and position are set after the change of parent, and the
        // effect is switched on last so that it starts in place.
        explosionEffect->SetParent(collisionTransform, SceneObject::Keep::WorldPlacement);
        explosionEffect->SetRotation(Quat{});
        explosionEffect->SetPosition(point);
        explosionEffect->SetActive(true);
    }
    // The steps run from a copy, so a step that changes runAfterObjects does not disturb the loop.
    // The single object goes first.
    std::vector<Ref<SceneObject>> after;
    if (runAfterObject)
        after.push_back(runAfterObject);
    after.insert(after.end(), runAfterObjects.begin(), runAfterObjects.end());
    for (const Ref<SceneObject>& object : after) {
        const Ref<SkillStateBase> step = object ? object->GetComponent<SkillStateBase>() : nullptr;
        if (!step)
            continue;
        // Handed over before the start, since OnStartState may already read the targets from it.
        step->packetData = packetData;
        step->OnStartState();
    }
}

// Thrower

void Thrower::_Throw()
{
    if (!throwableObj)
        return;
    // The order matters: activation hides the body and clears the state, SetHand fixes the
    // starting place, and Throw reads that place and shows the body.
    throwableObj->SetActive(true);
    throwableObj->SetHand(hand);
    throwableObj->Throw();
}

// Throwable

void Throwable::Throw(const Ref<SceneObject>& target)
{
    attached = true;
    destination = target;
    CallAfter(handTime, &Throwable::GrenadeDetachFromHand);
    CallAfter(std::min(kMaxTrailDelay, handTime), &Throwable::ShowEffect);
}

void Throwable::ShowEffect()
{
    if (trail)
        trail->SetActive(true);
}

void Throwable::GrenadeDetachFromHand()
{
    // airTime counts from the throw, so the time in the hand comes off it: 1.5 less 0.35 leaves
    // 1.15 seconds of flight.
    airTime -= handTime;
    attached = false;
    // From here on the local position is the offset from the destination, so flying to the local
    // origin also follows a destination that moves.
    GetObject().SetParent(destination, SceneObject::Keep::WorldPlacement);
    // Covers the offset in the time left, with no division when none is left.
    velocity = airTime > 0 ? -GetObject().LocalPosition() / airTime : Vec3{};
    // Upward speed that gravity uses up over the flight, so the height comes out at the
    // destination's. With gravity 7.5 and 1.15 seconds left it adds about 4.31.
    velocity.y += gravity * airTime * 0.5f;
}

void Throwable::OnFrame()
{
    if (attached)
        return;
    airTime -= Time::Delta();
    GetObject().SetLocalPosition(GetObject().LocalPosition() + velocity * Time::Delta());
    velocity.y -= gravity * Time::Delta();
    if (airTime < 0)
        GetObject().Send("Boom", destination);
}

// ThrowableObject

void ThrowableObject::OnTriggerContact(engine::Collider& other)
{
    // Each level passes the contact to the next, and one without a parent ends the chain.
    if (parent)
        parent->OnTriggerContact(other);
}
