/*
 * Turns trigger presses into shot callbacks. Trigger sets up and starts the ticker, Update
 * advances it, and its ticks come back through the virtual CallBackTickFn, where each kind of
 * trigger decides how many shots a pull has and when it ends. A pull closes through _EndTrigger,
 * which leaves the state at ENDTRIGGER and the ticker stopped. The charging kind goes without
 * ticks and calls CallBackTickFn itself on release.
 */
#include "battle/guns/trigger/trigger_controllers.h"

#include "battle/guns/gun_base.h"

void BattleGunTriggerControllerBase::Trigger()
{
    gunTriggerState = GUN_TRIGGER_STATE::TRIGGER;
    _InitGunData();
    _ticker.StartTimer();
    _dirtyTriggerUpdate = false;
}

void BattleGunTriggerControllerBase::_InitGunData()
{
    _ticker.Init(OwnerGun->FireRate(), BULLET_BATCH_PROCESSTIME, true);
    // Bound to the virtual method, so ticks reach the derived controller's version.
    const Callback<FireQueueInfo> tick{this, &BattleGunTriggerControllerBase::CallBackTickFn};
    _ticker.SetCallBack(tick, tick);
}

void BattleGunTriggerControllerBase::Update(float dt)
{
    // Set before the ticker runs: a tick can call Detrigger, which would otherwise call Update
    // again from inside this one.
    _dirtyTriggerUpdate = true;
    _ticker.Update(dt);
}

void BattleGunTriggerControllerBase::Detrigger()
{
    gunTriggerState = GUN_TRIGGER_STATE::DETRIGGER;
    // A press and a release within one frame still fire the first shot.
    if (!_dirtyTriggerUpdate)
        Update(0);
    _EndTrigger();
}

void BattleGunTriggerControllerBase::_EndTrigger()
{
    gunTriggerState = GUN_TRIGGER_STATE::ENDTRIGGER;
    _ResetTicker();
}

void BattleGunTriggerControllerBase::_ResetTicker()
{
    _ticker.ResetTimer();
    _ticker.StopTimer();
}

void BattleGunTriggerControllerBase::DetriggerForce()
{
    gunTriggerState = GUN_TRIGGER_STATE::DETRIGGER;
    _EndTrigger();
}

void BattleGunTriggerControllerBase::ResetTimer()
{
    _InitGunData();
    _ticker.StartTimer();
}

void BattleGunTriggerControllerBase::CallBackTickFn(FireQueueInfo fireInfo)
{
    if (callbackFn)
        callbackFn(fireInfo);
    _lastShotTime = Time::Now();
}

void BattleGunTriggerControllerBase::FireTimeReset()
{
    // Clears both gates, the one CanFire reads and the ticker's own readiness.
    _lastShotTime = 0;
    _ticker.ResetReadyTime();
}

bool BattleGunTriggerControllerBase::_CountShot(const FireQueueInfo& fireInfo)
{
    _lastShotTime = Time::Now();
    // Ticks that arrive after the count has run out are dropped, so a look-ahead batch cannot
    // exceed the burst. With 3 shots left and 5 ticks, 3 are handed on.
    if (_burstsCount > 0 && callbackFn) {
        callbackFn(fireInfo);
        --_burstsCount;
    }
    return _burstsCount <= 0;
}

void BattleGunTriggerController_Auto::Trigger()
{
    BattleGunTriggerControllerBase::Trigger();
    RecoverBurstsCount();
}

void BattleGunTriggerController_Auto::Detrigger()
{
    BattleGunTriggerControllerBase::Detrigger();
    _EndTrigger();
}

void BattleGunTriggerController_Auto::CallBackTickFn(FireQueueInfo fireInfo)
{
    if (_CountShot(fireInfo))
        Detrigger();
}

void BattleGunTriggerController_Manual::RecoverBurstsCount()
{
    _burstsCount = OwnerGun->gunData.NowGunStat->burstsCount;
}

bool BattleGunTriggerController_Manual::_CanTrigger() const
{
    // After a finished pull the ticker must be ready again; while a burst is still running, a new
    // press passes and refills the count.
    return gunTriggerState != GUN_TRIGGER_STATE::ENDTRIGGER || _ticker.IsReady();
}

void BattleGunTriggerController_Manual::Trigger()
{
    if (!_CanTrigger())
        return;
    BattleGunTriggerControllerBase::Trigger();
    RecoverBurstsCount();
}

void BattleGunTriggerController_Manual::CallBackTickFn(FireQueueInfo fireInfo)
{
    // Names the base version because this class's Detrigger does nothing and the zoom version's
    // would start another burst. The state check keeps a pull that is already ending from being
    // ended twice.
    if (_CountShot(fireInfo) && gunTriggerState != GUN_TRIGGER_STATE::DETRIGGER)
        BattleGunTriggerControllerBase::Detrigger();
}

void BattleGunTriggerController_ManualZoom::_Trigger()
{
    // On the release, the burst that a plain manual gun fires on the press.
    BattleGunTriggerController_Manual::Trigger();
}

void BattleGunTriggerController_Charging::Trigger()
{
    // No ticker is started here, so holding the trigger fires nothing.
    gunTriggerState = GUN_TRIGGER_STATE::TRIGGER;
    RecoverBurstsCount();
    _chagingStartTime = Time::Now();
}

void BattleGunTriggerController_Charging::Detrigger()
{
    gunTriggerState = GUN_TRIGGER_STATE::DETRIGGER;
    _EndTrigger();
    const float duration = OwnerGun->gunData.NowGunStat->chargingDuration;
    // Held for 0.5 seconds of a 2 second charge gives 0.25, and anything past 2 seconds stays at
    // 1. A gun without a charging duration counts as fully charged.
    const float ratio = duration > 0 ? std::clamp((Time::Now() - _chagingStartTime) / duration, 0.0f, 1.0f) : 1.0f;
    CallBackTickFn({.index = 0, .chargingRatio = ratio, .time = Time::Now()});
}

void BattleGunTriggerController_Charging::CallBackTickFn(FireQueueInfo fireInfo)
{
    _lastShotTime = Time::Now();
    if (callbackFn)
        callbackFn(fireInfo);
}
