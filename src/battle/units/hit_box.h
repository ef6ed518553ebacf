#pragma once

#include "core/prelude.h"
#include "engine/render/material.h"
#include "net/protocol/battle_enums.h"

namespace engine {
class Collider;
class Renderer;
class RigidBody;
struct Ray;
struct RaycastHit;
} // namespace engine
class HealthSystem;
class StateParts;
class Unit;
class ZantoCar;
struct VSHitBoxInfo;

namespace ZANTO {
/// The surface that a hit effect shows.
ENGINE_ENUM(MATERIAL_TYPE, NONE = 0, HUMAN_SKIN = 1, HUMAN_HEAD = 2, BOX_GOLD = 3, BOX_BLACKMONEY = 4, METAL_IRON = 20,
            GLASS_BOARD = 30, RUBBER_TIRE_F = 40, RUBBER_TIRE_B = 41, ROAD_DUST = 100, ROAD_ASPHALT = 110,
            ROAD_SNOW = 120, DEFAULT = 1000, MAX_COUNT = 121);
/// What shows an effect on a surface: a shot hitting it, or a front or back tyre running or drifting on it.
ENGINE_ENUM(EFFECT_ACTION_TYPE, NONE = 0, FIRE_GUN = 1, RUN_TIRE_F = 10, RUN_TIRE_B = 11, DRITF_TIRE_F = 20,
            DRITF_TIRE_B = 21, MAX_COUNT = 22);
} // namespace ZANTO

/// A collider of a unit that bullets can hit: a head, a body, a driver, a car's body, engine or parts, a prop.
/// It tells the guns where a hit landed and how much it counts, and for car parts keeps a small pool of local hit
/// points that dents, pushes and flashes the part. The server's hit points are not touched here.
class HitBox : public Component {
public:
    static constexpr float BUMPER_NEXT_STEP_HP = 0.5f;
    static constexpr float TRUNK_BONNET_NEXT_STEP_HP = 0.7f;
    static constexpr float AUTO_DESTORY_TIME = 5.0f;

    /// A bullet on this zone: the gun's damage, the bullet's direction times its force, and where it hit.
    void OnDamage(float damage, Vec3 force, Vec3 hitPos);
    /// The same hit, first; a car part flashes and may break a headlight.
    void OnHitted(const engine::RaycastHit& hit, ZANTO::EFFECT_ACTION_TYPE actionType, float pinpointDamageRatio);
    /// The car's weak-spot ratio for a car's hit box, else 1.
    float GetPinpointDamageRatio(const engine::Ray& ray, const engine::RaycastHit& hit);
    void OnSplashDamage(float damage);
    void AddForceToPartByGrenadeBoom(float damageRatio);
    void AddForceToPart(float force, bool broken);
    void FlashStart();
    void FlashEnd();
    bool IsMyRenderer(const engine::Renderer& renderer) const;
    VSHitBoxInfo GetPinPointInfo() const;

    float ratio = 1;
    int32_t index = 0;
    float maxHP = 0;
    float currentHP = 0;
    float oldHP = 0;
    OptionalRef<SceneObject> deadEff;
    Ref<HealthSystem> health;
    DefenseTypeEnum defenseType = DefenseTypeEnum::DefInitial;
    std::vector<Ref<engine::Renderer>> rendererList;
    std::vector<engine::Material> damageMatList;
    std::vector<engine::Material> originMatList;
    Ref<ZantoCar> car;
    Ref<Unit> Owner;
    int32_t reactionStep = 0;
    int32_t reservedCounter = 0;
    Vec3 reservedForce{};
    Ref<engine::RigidBody> rigidbody;
    ZANTO::MATERIAL_TYPE materialType = ZANTO::MATERIAL_TYPE::DEFAULT;
    Ref<StateParts> stateParts;

private:
    void OnFirstFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void _Despawn(Ref<SceneObject> obj, float seconds);
    Routine _DespawnRoutine(Ref<SceneObject> obj, float seconds);
    void _UpdateDeadEffect();
    void _PreparePools();

    ENGINE_COMPONENT(HitBox, Component, ratio, maxHP, deadEff, defenseType, rendererList, damageMatList, originMatList)
};

/// Names the defense type of a collider, for the hit-box generators.
class HitBoxDefenseType : public Component {
public:
    DefenseTypeEnum defenseType = DefenseTypeEnum::DefInitial;

    ENGINE_COMPONENT(HitBoxDefenseType, Component, defenseType)
};
