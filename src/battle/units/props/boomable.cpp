/*
 * Spawns a one-shot explosion effect and decides when map triggers may fire. A trigger's owner
 * asks IsLaunchable first and calls OnLaunched after firing, which starts the cool-down.
 */
#include "battle/units/props/boomable.h"

#include "engine/render/particle_system.h"

ENGINE_REGISTER(Boomable)

namespace {
constexpr Vec3 kOnTarget{0, 0.1f, 0.35f};
}

void Boomable::OnCreate()
{
    particleSystem = GetComponent<engine::ParticleSystem>();
}

void Boomable::Boom(const Ref<SceneObject>& target)
{
    if (eff) {
        const Ref<SceneObject> spawned = engine::Instantiate(Ref<SceneObject>{eff});
        spawned->SetPosition(GetObject().Position());
        spawned->SetRotation(GetObject().Rotation());
        // It lasts as long as its particles are emitted.
        const Ref<engine::ParticleSystem> particles = spawned->GetComponentInChildren<engine::ParticleSystem>();
        spawned->Destroy(particles ? particles->duration : 0);
        if (target) {
            spawned->SetParent(target);
            // The offset is set in the target's own space, then the effect moves up to be the
            // target's sibling, so it is no longer its child.
            spawned->SetLocalPosition(isBackRunner ? Vec3{kOnTarget.x, kOnTarget.y, -kOnTarget.z} : kOnTarget);
            spawned->SetParent(target->Parent());
            spawned->SetRotation(Quat{1, 0, 0, 0});
        }
    }
    GetObject().Destroy();
}

namespace ZantoTriggerEvent {

ENGINE_REGISTER(TriggerEventActivator)

void TriggerEventBase::SetReady()
{
    // At time 30 with a cool-down of 5 this stores 25, so the wait counts as over. It leaves
    // launched alone: a single-use trigger that has fired stays off.
    lastLaunchedTime = engine::Time::Now() - coolTime;
}

void TriggerEventBase::OnLaunched()
{
    lastLaunchedTime = engine::Time::Now();
    launched = true;
}

bool TriggerEventBase::IsLaunchable() const
{
    if (isInstance && launched)
        return false;
    return engine::Time::Now() - lastLaunchedTime >= coolTime;
}

void TriggerEventActivator::OnCreate()
{
    _layerOrigin = engine::Layer{"PhysicsObject"};
}

void TriggerEventActivator::OnFrame()
{
    // Checked every frame, since a layer set on a whole object tree would otherwise stick.
    if (GetObject().layer != _layerOrigin)
        GetObject().layer = _layerOrigin;
}

} // namespace ZantoTriggerEvent
