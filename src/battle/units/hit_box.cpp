/*
 * Keeps a local pool of hit points for a hit zone and turns damage into pushes, flashes and a
 * one-time death effect. Bullets arrive through OnDamage, which compares currentHP with oldHP to
 * notice when the pool runs out; splash damage lowers the same pool but leaves oldHP alone. A part
 * that comes off goes through AddForceToPart, which takes the zone out of its health system and
 * then pushes the body at once or reserves the force.
 */
#include "battle/units/hit_box.h"

#include "battle/guns/effects/gun_effects.h"
#include "battle/units/cars/state_parts.h"
#include "engine/base/random.h"
#include "engine/physics/rigid_body.h"
#include "ui/world/followers.h"

#include "battle/effects/battle_particle_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/unit.h"
#include "core/object_pool.h"
#include "core/radio_station.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "net/battle/legacy/legacy_packets.h"

ENGINE_REGISTER(HitBox, FlashEnd)
ENGINE_REGISTER(HitBoxDefenseType)

void HitBox::OnFirstFrame()
{
    // Both values start equal, so only a later fall to zero counts as a death in
    // _UpdateDeadEffect.
    currentHP = maxHP;
    oldHP = currentHP;
    reactionStep = 0;
    rigidbody = GetComponent<engine::RigidBody>();
    if (const Ref<MaterialType> surface = GetComponent<MaterialType>())
        materialType = surface->materialType;
}

void HitBox::OnActivate()
{
    RadioStation::OnDuelLoaded.Add(this, &HitBox::_PreparePools);
}

void HitBox::OnDeactivate()
{
    RadioStation::OnDuelLoaded.Remove(this, &HitBox::_PreparePools);
}

void HitBox::OnDamage(float damage, Vec3 force, Vec3 hitPos)
{
    if (damage <= 0)
        return;
    // A zone with maxHP 0 keeps no pool. With ratio 1.5, a damage of 20 takes 30 from currentHP,
    // while stateParts receives the unscaled 20.
    if (maxHP > 0) {
        currentHP = std::max(0.0f, currentHP - ratio * damage);
        if (stateParts)
            stateParts->Damage(damage, maxHP);
    }
    // The hit that empties the pool gives no push, because currentHP has already been lowered
    // here.
    if (rigidbody && force != Vec3{} && currentHP > 0)
        rigidbody->AddForceAtPosition(force, hitPos, engine::ForceMode::Impulse);
    _UpdateDeadEffect();
}

void HitBox::_UpdateDeadEffect()
{
    // A fall from 40 to 0 spawns the effect once: oldHP is then 0 as well, so later hits fail the
    // first test.
    if (oldHP > 0 && currentHP <= 0 && deadEff) {
        const Ref<SceneObject> effect = engine::Instantiate(Ref<SceneObject>{deadEff});
        effect->SetPosition(GetObject().Position());
        effect->SetRotation(Quat{1, 0, 0, 0});
        const Ref<PositionFollow> follow = effect->GetOrAddComponent<PositionFollow>();
        follow->target = Ref<SceneObject>{GetObject()};
        follow->damping = 0;
    }
    oldHP = currentHP;
}

void HitBox::OnHitted(const engine::RaycastHit& hit, ZANTO::EFFECT_ACTION_TYPE actionType, float pinpointDamageRatio)
{
    if (car)
        car->CarPartHitted(this, hit.point, pinpointDamageRatio);
}

float HitBox::GetPinpointDamageRatio(const engine::Ray& ray, const engine::RaycastHit& hit)
{
    if (Owner && Owner->GetBattleObjectType() == BATTLE_OBJECT_TYPE::CAR && car)
        return car->GetPinpointDamageRatio(ray, hit, this);
    return 1;
}

void HitBox::OnSplashDamage(float damage)
{
    if (!IsActiveAndEnabled() || damage <= 0 || maxHP <= 0)
        return;
    currentHP = std::max(0.0f, currentHP - damage);
    if (reactionStep != 0)
        return;
    // While reactionStep is 0, splash alone cannot empty these parts. With maxHP 100 a bumper
    // stops at 100 * 0.5 * 0.5 = 25 and a trunk or bonnet at 100 * 0.7 * 0.25 = 17.5; other names
    // may reach 0.
    const std::string& name = GetObject().name;
    float floor = 0;
    if (name == "Bumper_B" || name == "Bumper_F")
        floor = maxHP * BUMPER_NEXT_STEP_HP * 0.5f;
    else if (name == "Trunk" || name == "Bonnet")
        floor = maxHP * TRUNK_BONNET_NEXT_STEP_HP * 0.25f;
    currentHP = std::max(floor, currentHP);
}

void HitBox::AddForceToPartByGrenadeBoom(float damageRatio)
{
    OnDamage(damageRatio, {}, {});
    if (rigidbody)
        AddForceToPart(engine::Random::Range(15.0f, 20.0f) * damageRatio, false);
}

void HitBox::AddForceToPart(float force, bool broken)
{
    // The zone leaves the health system's list even when the force is 0 or there is no body to
    // push.
    if (health)
        health->RemoveHitBox(this);
    if (!rigidbody)
        rigidbody = GetComponent<engine::RigidBody>();
    if (broken) {
        if (rigidbody) {
            rigidbody->SetVelocity({});
            rigidbody->drag = 0.2f;
            rigidbody->angularDrag = 0.1f;
        }
        if (const Ref<engine::Collider> collider = GetComponent<engine::Collider>())
            collider->isTrigger = false;
    }
    if (force == 0 || !rigidbody)
        return;
    // A force already waiting is merged, not added: a reserved length of 10 and a new force of 30
    // give 15, while a reserved 20 stays 20. The direction becomes straight up.
    if (reservedForce != Vec3{}) {
        reservedForce = engine::kUp * std::max(glm::length(reservedForce), force * 0.5f);
    } else if (broken) {
        reservedForce = engine::kUp * force;
        // The force is only stored here, and a kinematic body does not answer to physics forces
        // while it waits.
        rigidbody->isKinematic = true;
        reservedCounter = 0;
    } else {
        if (car) {
            Vec3 onSphere = engine::Random::InsideUnitSphere();
            onSphere = glm::length(onSphere) > 0 ? glm::normalize(onSphere) : engine::kUp;
            // The sideways share is at least 2.5 against a random unit vector, so the sum is at
            // least 1.5 long, can be normalized, and turns the part mostly about the car's right
            // axis.
            const Vec3 spin = onSphere + car->GetObject().Right() * engine::Random::Range(2.5f, 4.5f);
            rigidbody->AddTorque(glm::normalize(spin) * engine::Random::Range(35.0f, 50.0f),
                                 engine::ForceMode::Impulse);
        }
        rigidbody->AddForce(engine::kUp * force, engine::ForceMode::Impulse);
    }
}

void HitBox::FlashStart()
{
    if (rendererList.empty())
        return;
    // Drops the pending end of an earlier flash, which would otherwise cut this one short.
    CancelCall(&HitBox::FlashEnd);
    for (size_t i = 0; i < rendererList.size() && i < damageMatList.size(); ++i)
        if (rendererList[i])
            rendererList[i]->GetMaterial() = damageMatList[i];
    CallAfter(0.05f, &HitBox::FlashEnd);
}

void HitBox::FlashEnd()
{
    for (size_t i = 0; i < rendererList.size() && i < originMatList.size(); ++i)
        if (rendererList[i])
            rendererList[i]->GetMaterial() = originMatList[i];
}

bool HitBox::IsMyRenderer(const engine::Renderer& renderer) const
{
    return renderer.GetObject().GetComponentInParent<HitBox>() == this;
}

VSHitBoxInfo HitBox::GetPinPointInfo() const
{
    VSHitBoxInfo info;
    info.m_hp = maxHP;
    // Only the low eight bits travel: index 258 is sent as 2.
    info.m_index = static_cast<uint8_t>(index & 0xff);
    info.m_ratio = ratio;
    return info;
}

void HitBox::_Despawn(Ref<SceneObject> obj, float seconds)
{
    StartRoutine(_DespawnRoutine(std::move(obj), seconds));
}

Routine HitBox::_DespawnRoutine(Ref<SceneObject> obj, float seconds)
{
    co_await engine::Seconds(seconds);
    // The object may have been destroyed during the wait.
    if (obj)
        obj->SetActive(false);
}

void HitBox::_PreparePools()
{
    constexpr int kHitEffectPoolSize = 15;
    const auto* list = BattleParticleManager::Instance()->Get(EFFECT_ACTION_TYPE::FIRE_GUN, materialType);
    if (!list)
        return;
    const Ref<zqObjectPoolManager> pools = zqObjectPoolManager::Instance();
    // Zones with the same surface share their effects, so a pool that another zone has made is
    // kept.
    for (const Shared<ParticleObject>& particle : list->objs)
        if (particle && particle->particle && !pools->IsAlreadyPool(particle->particle))
            pools->CreatePool(particle->particle, {.initSize = kHitEffectPoolSize});
}
