#pragma once

#include "battle/guns/gun_base_stat.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/units/battle_object.h"
#include "core/timers.h"
#include "engine/base/geometry.h"

class BattleGunChargingEffect;
class BattleGunMagazine;
class BattleGunManager;
class BattleGunTriggerControllerBase;
class BattleGunZoomEffect;
class GunControlManager;
class GunRecoil;
class GunStateCommander;
class HitBox;
class NoTremor;
class ShooterAI;
class ShooterBase;
class zqSkillHolder;
class zqStatusEffectHolder;
namespace GunStatNameSpace {
class GunStat;
}
namespace engine {
class BehaviourTree;
}

/// How a gun answers its trigger; it picks the gun's graph and its trigger controller.
ENGINE_ENUM(GUN_FIRE_TYPE, NONE, AUTO, MANUAL, MANUALZOOM, CHARGING, MAX_COUNT);

/// One gun of one shooter in a battle. It owns the gun's commander and graph, its stats, magazine, trigger controller,
/// hand controllers, skills and status effects. Its graph's actions step it while it may fire; input, AI and the HUD
/// reach it through the gun commands. The hit-scan gun fills in the firing.
class GunBase : public BattleObject {
public:
    GunBase();

    BattleObjectIdSet GetIDs() const override;
    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::GUN; }

    /// Once for every gun, after all of the shooter's guns exist: commander, graph, skills, full magazine, AI data.
    virtual void PrepareGun();
    virtual void CreateDualGun() {}
    virtual void OnStart();
    virtual void UpdateFixedFrame(float /*dt*/) {}
    virtual void UpdateFrame(float /*dt*/) {}
    /// Tells the other players that this gun reloads.
    virtual void Reload_Net() {}
    virtual void Reload();
    /// `newGun` is the gun's model; a second call renews only the info and the stats.
    virtual void SetGun(const Ref<SceneObject>& newGun, const Shared<cGunInfo>& newInfo);
    virtual void RegistTriggerController();
    virtual void SwapOut();
    virtual void UnpackGunkEnd() { UpdateGunAIData(); }
    virtual void Trigger();
    virtual void DeTrigger();
    /// Ends the trigger at once.
    virtual void Interrupt();
    virtual void Uncrouch() {}
    virtual void ResetFire() {}
    virtual void ResetAllButFirst() {}
    virtual Vec3 GetBulletDirection(const Vec3& gunDirection) const;
    virtual engine::Ray GetBulletRay(const Vec3& direction) const;
    virtual void AddFireGunInfo(float /*playTime*/, float /*bulletCheckerX*/, float /*bulletCheckerY*/,
                                int32_t /*shootCountInSameTime*/, const Ref<HitBox>& /*realHitBox*/,
                                float /*pinpointDamageRatio*/)
    {
    }
    virtual void FireGun(float /*bulletCheckerX*/, float /*bulletCheckerY*/, int32_t /*shootCountInSameTime*/,
                         const Ref<HitBox>& /*realHitBox*/, float /*pinpointDamageRatio*/)
    {
    }
    virtual void FireGun(const Vec3& /*bulletDir*/, int32_t /*shootCountInSameTime*/, const Ref<HitBox>& /*realHitBox*/,
                         float /*pinpointDamageRatio*/)
    {
    }
    virtual void FireGun() {}
    virtual bool CanFire() const { return true; }
    virtual bool NeedAutoReload() const { return false; }
    // Read in line: the gun's states ask them as they are entered and left.
    bool IsEnableZoom() const { return gunData.NowGunStat->zoomRatio > 1; }
    bool IsEnableCharging() const { return gunData.NowGunStat->chargingDuration > 0; }
    bool IsEnableManualGun() const { return gunData.NowGunStat->burstsCount > 0; }
    virtual void PlaySound(int32_t type);
    virtual void SpawnHitEffect(int32_t /*materialType*/, const Ref<SceneObject>& /*parent*/, const Vec3& /*pos*/,
                                const Quat& /*rot*/)
    {
    }

    /// Fixed for the life of the gun once known, even when status effects change the stats it came from.
    GUN_FIRE_TYPE FireType();
    GunReloadType ReloadType() const;
    /// Of the animation at its normal speed.
    float ReloadAnimationTime() const;
    float ReloadTime() const;
    float RecoilSpeed() const;
    float Accuracy() const;
    /// Seconds between shots. In line: the check that the gun may fire asks it as a trigger is pulled.
    float FireRate() const
    {
        const float perMinute = gunData.NowGunStat->fireRate;
        return perMinute <= 0 ? 1.0f : 60.0f / perMinute * Multiplier(fireRateMultiplier);
    }
    bool IsReloading() const;
    bool IsGunChanging() const;
    void UpdateGunAIData();
    void ReloadEnd();
    void InitializeAudioComponents();
    /// Shows or hides the hands' models and the gun's own object.
    void Enable(bool enable);
    void OnEnd();

    /// The muzzle of the hand that fires next, or none.
    Ref<SceneObject> GetNowGunMuzzle() const;

    OptionalRef<ShooterBase> Owner;
    OptionalRef<BattleGunManager> OwnerManager;
    Ref<GunControlManager> gunController;
    GunBaseStat gunData;
    OptionalRef<GunStatNameSpace::GunStat> gunStat;
    Shared<cGunInfo> gunInfo;
    OptionalRef<NoTremor> noTremor;
    OptionalRef<BattleGunMagazine> magazine;
    float reloadTimeMultiplier = 0;
    float recoilSpeedMultiplier = 0;
    float accuracyMultiplier = 0;
    float fireRateMultiplier = 0;
    OptionalRef<BattleGunZoomEffect> zoomEffect;
    OptionalRef<BattleGunChargingEffect> chargingEffect;
    OptionalRef<zqSkillHolder> skillHolder;
    OptionalRef<zqStatusEffectHolder> SEHolder;
    GunSlot slot = GunSlot::Slot1;
    Shared<BattleGunTriggerControllerBase> gunTriggerController;
    OptionalRef<GunStateCommander> gunCommander;
    OptionalRef<GunRecoil> recoil;
    /// Read by the AI's decision trees: whether the gun is bound to them.
    bool BTBind = false;
    Shared<engine::BehaviourTree> swapBTAsset;

protected:
    /// A multiplier of the gun's own that is not set leaves the stat as it is.
    static float Multiplier(float multiplier) { return multiplier > 0 ? multiplier : 1; }

    /// A gun finds no effect anchors of its own at creation: its models bring theirs when it is prepared.
    void OnCreate() override { _MakeEffectSet(); }

    /// Shots that the trigger asked for, played from `_fireQueueHead` on at the next fixed step. A list that keeps its
    /// room, where a queue of chunks would take a new chunk every few dozen shots for as long as the gun fires.
    std::vector<FireQueueInfo> _fireQueue;
    size_t _fireQueueHead = 0;
    OptionalRef<ShooterAI> _shooterAI;
    GUN_FIRE_TYPE _FireType = GUN_FIRE_TYPE::NONE;

    ENGINE_COMPONENT(GunBase, BattleObject, gunController, reloadTimeMultiplier, recoilSpeedMultiplier,
                     accuracyMultiplier, fireRateMultiplier, skillHolder, SEHolder, recoil)
};
