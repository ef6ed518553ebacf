#include "battle/units/hit_box.h"

#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/unit.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "net/battle/legacy/legacy_packets.h"

ENGINE_REGISTER(HitBox, FlashEnd)
ENGINE_REGISTER(HitBoxDefenseType)

void HitBox::OnFirstFrame()
{
    currentHP = maxHP;
    oldHP = currentHP;
    reactionStep = 0;
    // TODO(unbuilt): the rigid body and the surface kind, once bodies and surface markers exist.
}

void HitBox::OnActivate()
{
    // TODO(unbuilt): prepare the hit-effect pools on DuelLoaded, once the battle particles exist.
}

void HitBox::OnDeactivate() {}

void HitBox::OnDamage(float damage, Vec3 force, Vec3 hitPos)
{
    if (damage <= 0)
        return;
    if (maxHP > 0) {
        currentHP = std::max(0.0f, currentHP - ratio * damage);
        // TODO(unbuilt): pass the damage to the part's states.
    }
    // TODO(unbuilt): push the part's rigid body, once bodies exist.
    _UpdateDeadEffect();
}

void HitBox::_UpdateDeadEffect()
{
    if (oldHP > 0 && currentHP <= 0 && deadEff) {
        // TODO(unbuilt): spawn the dead effect.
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
    // TODO(unbuilt): the push, once bodies exist.
}

void HitBox::AddForceToPart(float force, bool broken)
{
    if (health)
        health->RemoveHitBox(this);
    // TODO(unbuilt): the push and detachment, once bodies exist.
}

void HitBox::FlashStart()
{
    if (rendererList.empty())
        return;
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
    if (obj)
        obj->SetActive(false);
}

void HitBox::_PreparePools() {}
