#pragma once

#include "battle/guns/gun_base.h"
#include "core/timers.h"

ENGINE_ENUM(GUN_TRIGGER_STATE, NONE, TRIGGER, FIRE, DETRIGGER, ENDTRIGGER, MAX_COUNT);

/// Turns presses and releases of a gun's trigger into shot requests at the gun's fire interval. When a shot falls due,
/// every shot due within the look-ahead comes with it, each stamped with its own due time, so that the gun can resolve
/// them ahead and show each when its time comes.
class BattleGunTriggerControllerBase : public engine::Object {
public:
    static constexpr float BULLET_BATCH_PROCESSTIME = 0.2f;

    BattleGunTriggerControllerBase() = default;
    BattleGunTriggerControllerBase(const BattleGunTriggerControllerBase&) = delete;
    BattleGunTriggerControllerBase& operator=(const BattleGunTriggerControllerBase&) = delete;

    virtual void Trigger();
    virtual void Detrigger();
    void Reset() { Detrigger(); }
    void Update(float dt);
    virtual void RecoverBurstsCount() {}

    /// Re-reads the fire interval and fires the next shot as soon as the ticker is ready.
    void ResetTimer();
    /// Ends the pull at once: no last update, no charged shot.
    void DetriggerForce();
    /// The fire interval has passed since the last shot. In line: every pull of the trigger, and every frame of a zoom
    /// being put away, asks it.
    bool CanFire() const
    {
        const GunBase* gun = OwnerGun.Get();
        return gun && Time::Now() >= _lastShotTime + gun->FireRate();
    }
    /// Lets the next shot follow at once.
    void FireTimeReset();

    Ref<GunBase> OwnerGun;
    Callback<FireQueueInfo> callbackFn;
    GUN_TRIGGER_STATE gunTriggerState = GUN_TRIGGER_STATE::ENDTRIGGER;

protected:
    virtual void _EndTrigger();
    virtual void _InitGunData();
    virtual void CallBackTickFn(FireQueueInfo fireInfo);
    void _ResetTicker();
    /// Hands a request on and counts it off; true when the pull has no shots left.
    bool _CountShot(const FireQueueInfo& fireInfo);

    int32_t _burstsCount = 0;
    bool _dirtyTriggerUpdate = false;
    ZANTO::zqTickerEx _ticker;
    float _lastShotTime = 0;
};

/// Fires while held.
class BattleGunTriggerController_Auto : public BattleGunTriggerControllerBase {
public:
    static constexpr int32_t kShotsPerPull = 9999;

    void Trigger() override;
    void Detrigger() override;
    void RecoverBurstsCount() override { _burstsCount = kShotsPerPull; }

protected:
    void CallBackTickFn(FireQueueInfo fireInfo) override;
};

/// One burst per press; letting go does not cut it short.
class BattleGunTriggerController_Manual : public BattleGunTriggerControllerBase {
public:
    void Trigger() override;
    void Detrigger() override {}
    void RecoverBurstsCount() override;

protected:
    bool _CanTrigger() const;
    void CallBackTickFn(FireQueueInfo fireInfo) override;
};

/// The press only aims; the burst follows the release.
class BattleGunTriggerController_ManualZoom : public BattleGunTriggerController_Manual {
public:
    void Trigger() override { gunTriggerState = GUN_TRIGGER_STATE::ENDTRIGGER; }
    void Detrigger() override { _Trigger(); }

protected:
    void _Trigger();
};

/// The press starts a charge; the release fires one shot that carries how far the charge got.
class BattleGunTriggerController_Charging : public BattleGunTriggerControllerBase {
public:
    void Trigger() override;
    void Detrigger() override;
    void RecoverBurstsCount() override { _burstsCount = 1; }

protected:
    void _InitGunData() override { _ResetTicker(); }
    void CallBackTickFn(FireQueueInfo fireInfo) override;

    float _chagingStartTime = 0;
};
