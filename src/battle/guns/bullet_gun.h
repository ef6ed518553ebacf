#pragma once

#include "battle/guns/gun_base.h"
#include "battle/guns/hits/shot_records.h"

class HitBox;
class SoundEffectSet;

/// The gun of every firearm: it resolves each shot at once by ray casts through the hit boxes, reports the hits of
/// each frame to the battle server, shows each shot when its time comes, and replays other players' shots.
class BulletGun : public GunBase {
public:
    /// A hit of a played shot, as recorded by a cast; nothing makes one yet.
    struct PreHitInfo {
        PreHitInfo(float time, const Ref<HitBox>& box, const engine::RaycastHit& hit, const engine::Ray& ray, bool head)
            : shotTime{time}, hitBox{box}, hitInfo{hit}, bulletRay{ray}, isHeadShot{head}
        {
        }
        float shotTime = 0;
        Ref<HitBox> hitBox;
        engine::RaycastHit hitInfo;
        engine::Ray bulletRay;
        bool isHeadShot = false;
        bool isDone = false;
    };

    void CreateDualGun() override;
    void OnStart() override;
    void UpdateFixedFrame(float dt) override;
    void UpdateFrame(float dt) override;
    void Reload_Net() override;
    void Reload() override { GunBase::Reload(); }
    void SetGun(const Ref<SceneObject>& newGun, const Shared<cGunInfo>& newInfo) override;
    void RegistTriggerController() override;
    void Trigger() override;
    void DeTrigger() override;
    void Interrupt() override;
    void ResetFire() override;
    void ResetAllButFirst() override;
    engine::Ray GetBulletRay(const Vec3& direction) const override;
    void AddFireGunInfo(float playTime, float bulletCheckerX, float bulletCheckerY, int32_t shootCountInSameTime,
                        const Ref<HitBox>& realHitBox, float pinpointDamageRatio) override;
    /// The other players' shots waiting for their play time, for a relayed shot to queue its pellets straight.
    fireNetInfo& RelayedShots() { return _fireNetInfo; }
    void FireGun(float bulletCheckerX, float bulletCheckerY, int32_t shootCountInSameTime,
                 const Ref<HitBox>& realHitBox, float pinpointDamageRatio) override;
    void FireGun(const Vec3& bulletDir, int32_t shootCountInSameTime, const Ref<HitBox>& realHitBox,
                 float pinpointDamageRatio) override;
    void FireGun() override { FireGun(bulletDirection, 1, nullptr, 1); }
    bool CanFire() const override;
    bool NeedAutoReload() const override;
    void SpawnHitEffect(int32_t materialType, const Ref<SceneObject>& parent, const Vec3& pos,
                        const Quat& rot) override;
    /// Resolves one shot request: rays, pellets, hit boxes, reports and a pending shell.
    virtual void ProcessDamage(const FireQueueInfo& fireInfo, int32_t callNum);

    void CallbackTrigger_Fire(FireQueueInfo fireInfo);
    /// Remote shots wait, shots are queued or a shell is pending.
    bool IsDoingFireAction() const;
    /// The hit checker for the player's own touch input, else the muzzle.
    Vec3 GetFireStartPosition() const;
    engine::Ray CreateBulletRay();
    /// Where the aim probe would land: on the target's board, and whether the cast hit something.
    void TestFireAim(Ref<Unit>& target, bool& hitted, Ref<SceneObject>& outhitBox, Vec3& outhitPos);
    void UpdateTarget(const Ref<Unit>& target, Vec3 hitPos);
    void ResetTarget();

    /// Plays the own shells that are due.
    void UpdateFireGun();
    void HitProcessNew(const engine::Ray& bulletRay, const Ref<HitBox>& hb);
    void HitProcess(const Ref<HitBox>& hb, const engine::Ray& bulletRay, const engine::RaycastHit& h,
                    float damageRatio);
    engine::RaycastHit SpawnHitEffect(const engine::Ray& bulletRay);
    void CreateProjectile(const BulletFireData& bulletTargetData);
    float GetBulletForce() const;

    GunPreHitInfo preHitInfos;
    DamagePreprocessor damagePreprocessor;
    /// The pellets played since the last reset, a magazine's worth at most: nothing reads past the first, which a reset
    /// of all but the first keeps, so an endless magazine, which never reloads, starts the list again after its first
    /// pellet rather than outgrow its room.
    ShellHitInfo bulletHitInfo;
    Vec3 bulletDirection{0, 0, 1};
    /// The bullet look is not reset after each shot.
    bool shootOnLateUpdate = false;

protected:
    void _FireRelayed(float bulletCheckerX, float bulletCheckerY, int32_t shootCountInSameTime, Ref<HitBox> realHitBox,
                      float pinpointDamageRatio)
    {
        FireGun(bulletCheckerX, bulletCheckerY, shootCountInSameTime, realHitBox, pinpointDamageRatio);
    }
    void _PlayFire();
    void _FireGun(ShellHitInfo& shellInfo);
    void _CallFireEventCallbackFn(const Ref<HitBox>& hb);
    void _SpawnHitSound(int32_t actionType, int32_t materialType, const Ref<SceneObject>& parent, const Vec3& pos,
                        const Quat& rot);
    BulletFireData _FireDataFor(const engine::RaycastHit& hit, Vec3 endPoint) const;
    /// The hit box of a cast: the one the checker named, else that of the collider or of its parent.
    static Ref<HitBox> _HitBoxOf(const engine::RaycastHit& hit, const Ref<HitBox>& named);
    DefenseTypeEnum _DefenseTypeOf(const Ref<HitBox>& box) const;

    OptionalRef<SoundEffectSet> _effectSet;
    fireNetInfo _fireNetInfo;
    /// How many pellets `bulletHitInfo` keeps: the current gun's pellets for each round of its magazine.
    size_t _playedRoom = 1;

    ENGINE_COMPONENT(BulletGun, GunBase, shootOnLateUpdate)
};

/// A hit-scan gun that zooms; the type its templates name.
class ManualZoomGun : public BulletGun {
    ENGINE_COMPONENT(ManualZoomGun, BulletGun)
};

/// A hit-scan gun that charges; the type its templates name.
class ChargingGun : public ManualZoomGun {
    ENGINE_COMPONENT(ChargingGun, ManualZoomGun)
};
