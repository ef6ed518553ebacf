// The actions of the gun graphs. Only the graphs name them, so they need no header. Each sets the gun state it stands
// for when its state is entered; those that last step the gun every frame and every fixed step.

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/effects/gun_effects.h"
#include "battle/guns/gun_battle.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/magazine.h"
#include "battle/guns/recoil.h"
#include "battle/guns/trigger/trigger_controllers.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/debug.h"
#include "engine/graph/state_graph.h"

namespace {

/// The value the shooter's STAND state carries.
constexpr int32_t kShooterStand = 1;
/// A reload whose next round, or whose end, does not come within this many of its times is over.
constexpr float kWatchdogCycles = 2;

/// What every gun action shares: the gun its graph drives, found through the graph's commander.
class GunFsmActionBase : public engine::GraphAction {
protected:
    /// The gun, or none when the graph leads to none. Asked as every state of the gun is entered, so only the first
    /// look, which finds the commander and the gun, is made out of line.
    [[gnu::always_inline]] GunBase* _Cache()
    {
        if (!_gun) [[unlikely]]
            _Find();
        return _gun.Get();
    }
    [[gnu::noinline, gnu::cold]] void _Find()
    {
        if (!_data) {
            const Ref<SceneObject> commander = ValueOf(obj);
            const Ref<GunStateCommander> found = commander ? commander->GetComponent<GunStateCommander>() : nullptr;
            if (found)
                _data = found->gunStateData;
        }
        if (_data)
            _gun = _data->gun;
    }
    /// Sets the state that the action stands for and gives the gun, read once for the rest of the hook: what a gun's
    /// state does within one hook takes no gun away. None when the graph leads to no gun. One body for every action,
    /// which the entries of one event run one after another.
    [[gnu::noinline]] GunBase* _Enter(const GUN_STATE_NEW& state)
    {
        GunBase* gun = _Cache();
        if (gun)
            _data->state(&state);
        return gun;
    }
    GunBase* _GunIfAny() const { return _gun.Get(); }

    GunBase& Gun() const { return *_gun; }
    bool HasGun() const { return _GunIfAny() != nullptr; }
    ShooterBase* Owner() const
    {
        const GunBase* gun = _GunIfAny();
        return gun ? gun->Owner.Get() : nullptr;
    }
    static bool Drives(const ShooterBase* owner) { return owner && GunBattle::DrivesUnit(*owner); }
    bool DrivesOwner() const { return Drives(Owner()); }
    bool IsControlled() const { return Owner() && GunBattle::IsControlledPlayer(*Owner()); }
    ZantoBaseAnimator* Animator() const { return Owner() ? Owner()->zantoAnimator.Get() : nullptr; }
    Ref<GunBase> Selected() const
    {
        return HasGun() && Gun().OwnerManager ? Gun().OwnerManager->selectedGun() : nullptr;
    }
    BattleGunTriggerControllerBase* Trigger() const
    {
        const GunBase* gun = _GunIfAny();
        return gun ? gun->gunTriggerController.Get() : nullptr;
    }

    void StepFrame() const
    {
        if (GunBase* gun = _GunIfAny())
            gun->UpdateFrame(Time::Delta());
    }
    void StepFixed() const
    {
        if (GunBase* gun = _GunIfAny())
            gun->UpdateFixedFrame(Time::FixedDelta());
    }
    void AutoReloadCheck() const
    {
        if (HasGun() && Gun().NeedAutoReload() && Owner())
            GunBattle::AskReload(*Owner());
    }
    static bool Bound(const engine::GraphValue<bool>& value) { return !value.variable.empty(); }

    /// First, beside the flags of the action that its graph reads as it enters and leaves the state: every entry
    /// writes the state, and the parameter below is read only by the first.
    Shared<GunStateData> _data;
    /// The state's gun, kept by the action itself so that a hook reaches the gun without waiting for the state.
    Ref<GunBase> _gun;
    engine::GraphValue<Ref<SceneObject>> obj;

    ENGINE_COMPONENT(GunFsmActionBase, engine::GraphAction, obj)
};

/// An action that lasts: it steps the gun every frame, after its own look at the frame, and every fixed step.
class LastingGunFsmAction : public GunFsmActionBase {
protected:
    /// What the action looks at each frame, before the gun steps.
    virtual void CheckFrame() {}

    void OnUpdate() override
    {
        CheckFrame();
        StepFrame();
    }
    void OnFixedUpdate() override { StepFixed(); }

    ENGINE_COMPONENT_BASE(GunFsmActionBase)
};

class IdleGunFsmAction : public LastingGunFsmAction {
    void OnEnter() override
    {
        GunBase* gun = _Enter(GUN_STATE_NEW::IDLE);
        if (!gun)
            return;
        ShooterBase* owner = gun->Owner.Get();
        if (owner && GunBattle::IsControlledPlayer(*owner) && owner->characterType != ZANTO::CharType::Driver &&
            owner->commander && owner->commander->GetState() &&
            owner->commander->GetState()->InternalValue() == kShooterStand)
            GunBattle::AimOn();
        if (Bound(checkReload) && ValueOf(checkReload))
            GunCommandEx::cmd_Gun_Reload_Smart(_gun, false);
    }
    void CheckFrame() override { AutoReloadCheck(); }

    engine::GraphValue<bool> checkReload;

    ENGINE_COMPONENT(IdleGunFsmAction, LastingGunFsmAction, checkReload)
};

class TriggerGunFsmAction : public LastingGunFsmAction {
    void OnEnter() override
    {
        if (_Enter(GUN_STATE_NEW::TRIGGER))
            Gun().Trigger();
    }
    void CheckFrame() override { AutoReloadCheck(); }
    void OnExit() override
    {
        if (HasGun())
            Gun().DeTrigger();
    }

    ENGINE_COMPONENT(TriggerGunFsmAction, LastingGunFsmAction)
};

class FireGunFsmAction : public LastingGunFsmAction {
protected:
    void OnEnter() override
    {
        if (GunBase* gun = _EnterFire(); gun && Drives(gun->Owner.Get()))
            gun->Trigger();
    }
    // The gun steps before the look: what the step did to the trigger decides.
    void OnUpdate() override
    {
        StepFrame();
        GunBase* gun = _GunIfAny();
        if (!gun || !Drives(gun->Owner.Get()))
            return;
        const BulletGun* bullets = _bullets.Get();
        const bool busy = bullets && bullets->IsDoingFireAction();
        const BattleGunTriggerControllerBase* trigger = gun->gunTriggerController.Get();
        const bool ranOut = bullets && trigger && trigger->gunTriggerState == GUN_TRIGGER_STATE::ENDTRIGGER && !busy;
        if ((gun->NeedAutoReload() && !busy) || ranOut)
            GunCommandEx::cmd_Gun_Cancle_Fire(_gun, false);
    }
    // Only the client that drives the owner relays the zoom's end and lets go of the trigger: for another player's gun,
    // which fires what its owner's client relays, the one question answers both.
    void OnExit() override
    {
        GunBase* gun = _GunIfAny();
        if (!gun)
            return;
        ShooterBase* owner = gun->Owner.Get();
        if (!Drives(owner))
            return;
        if (gun->IsEnableZoom() || gun->IsEnableCharging())
            GunBattle::SendZoom(*owner, false);
        gun->DeTrigger();
    }
    /// Enters the fire state with the hit-scan gun found, and gives the gun; none when the graph leads to no gun. In
    /// line, as every magazine that another player fires enters it: only the first entry casts the gun.
    GunBase* _EnterFire()
    {
        GunBase* gun = _Enter(GUN_STATE_NEW::FIRE);
        if (gun && !_bullets) [[unlikely]]
            _FindBulletGun();
        return gun;
    }
    [[gnu::noinline, gnu::cold]] void _FindBulletGun() { _bullets = _gun.As<BulletGun>(); }
    void _RelayZoomOff() const
    {
        if ((Gun().IsEnableZoom() || Gun().IsEnableCharging()) && DrivesOwner())
            GunBattle::SendZoom(*Owner(), false);
    }

    Ref<BulletGun> _bullets;

    ENGINE_COMPONENT(FireGunFsmAction, LastingGunFsmAction)
};

/// The charging graph's fire: the release fires the charged shot.
class FireChagingGunFsmAction : public FireGunFsmAction {
    void OnEnter() override
    {
        if (_EnterFire() && DrivesOwner())
            Gun().DeTrigger();
    }
    void OnExit() override
    {
        if (!HasGun())
            return;
        _RelayZoomOff();
        if (Trigger())
            Trigger()->DetriggerForce();
        Gun().ResetAllButFirst();
    }

    ENGINE_COMPONENT(FireChagingGunFsmAction, FireGunFsmAction)
};

/// The reload time of the selected gun, with the owner's own ratio.
float ReloadingTime(const GunBase& selected, const ShooterBase* owner)
{
    return selected.ReloadTime() * (owner ? owner->shooterAddStat.AddReloadTimeRatio() : 1.0f);
}

class ReloadGunFsmAction : public GunFsmActionBase {
    void OnEnter() override
    {
        if (!_Cache())
            return;
        Gun().ResetFire();
        if (DrivesOwner())
            Gun().Reload_Net();
        _data->state(&GUN_STATE_NEW::RELOAD);
        const Ref<GunBase> selected = Selected() ? Selected() : _gun;
        selected->Reload();
        const float reloadingTime = ReloadingTime(*selected, Owner());
        ZantoBaseAnimator* animator = Animator();
        if (animator) {
            animator->endReloadCallback = Callback<>{this, &ReloadGunFsmAction::_OnReloadEnd};
            animator->Reload(selected->ReloadAnimationTime(), reloadingTime);
        }
        // The magazine is changed when the body's animation says so. A body without one, or whose animation never
        // says it, would leave the gun empty and reloading for good: the reload then ends by itself, at its own time
        // or, with an animation, once that is well past.
        _watchdog.Stop();
        _watchdog = StartRoutine(_Watchdog(std::max(reloadingTime, 0.0f) * (animator ? kWatchdogCycles : 1)));
        if (Owner())
            Owner()->Zoom(false);
        if (IsControlled()) {
            GunBattle::AimOff();
            GunBattle::ReloadStart();
        }
    }
    void _OnReloadEnd()
    {
        if (!IsRunning() || !HasGun())
            return;
        const Ref<GunBase> selected = Selected() ? Selected() : _gun;
        if (selected->magazine)
            selected->magazine->ChangeMagazine();
        // Only the client that drives the owner tells the server; the others replay a relayed reload.
        if (DrivesOwner() && selected->magazine)
            GunBattle::SendReloadEnd(*Owner(), selected->magazine->GetCurMagazineSize());
        const bool controlled = IsControlled();
        Gun().ReloadEnd();
        GunCommandEx::cmd_Gun_Idle(_gun, false);
        // The HUD hears of the end once the gun is idle: a finger resting on the fire button pulls the trigger again
        // then, and a reloading gun takes no trigger.
        if (controlled)
            GunBattle::ReloadEnd();
    }
    Routine _Watchdog(float seconds)
    {
        co_await engine::Seconds(seconds);
        _OnReloadEnd();
    }
    void OnExit() override
    {
        _watchdog.Stop();
        if (Trigger())
            Trigger()->FireTimeReset();
        if (ZantoBaseAnimator* animator = Animator())
            animator->endReloadCallback = {};
    }

    RoutineHandle _watchdog;

    ENGINE_COMPONENT(ReloadGunFsmAction, GunFsmActionBase)
};

class ReloadBreakGunFsmAction : public GunFsmActionBase {
    void OnEnter() override
    {
        if (!_Cache())
            return;
        _reloadCheckCorutine.Stop();
        Gun().ResetFire();
        if (DrivesOwner())
            Gun().Reload_Net();
        _data->state(&GUN_STATE_NEW::RELOADBERAK);
        const Ref<GunBase> selected = Selected() ? Selected() : _gun;
        selected->Reload();
        _cycleReloadTime = ReloadingTime(*selected, Owner());
        if (ZantoBaseAnimator* animator = Animator()) {
            animator->endReloadCallback = Callback<>{this, &ReloadBreakGunFsmAction::_OnBulletIn};
            animator->ReloadClipBased(selected->ReloadAnimationTime(), _cycleReloadTime,
                                      selected->gunData.NowGunStat->magazineSize);
        }
        _StartWatchdog();
        if (Owner())
            Owner()->Zoom(false);
        if (IsControlled())
            GunBattle::AimOff();
    }
    void _OnBulletIn()
    {
        if (!IsRunning() || !HasGun())
            return;
        const Ref<GunBase> selected = Selected() ? Selected() : _gun;
        if (DrivesOwner())
            GunBattle::SendReloadEnd(*Owner(), 1);
        if (selected->magazine)
            selected->magazine->AddBullet();
        Gun().ReloadEnd();
        if (IsControlled())
            GunBattle::ReloadEnd();
        if (selected->magazine && selected->magazine->IsFull()) {
            if (ZantoBaseAnimator* animator = Animator())
                animator->ReloadLoopEnd();
            _reloadCheckCorutine.Stop();
            GunCommandEx::cmd_Gun_Idle(_gun, false);
        } else {
            _StartWatchdog();
        }
    }
    void _StartWatchdog()
    {
        _reloadCheckCorutine.Stop();
        _reloadCheckCorutine = StartRoutine(_Watchdog(kWatchdogCycles * _cycleReloadTime));
    }
    Routine _Watchdog(float seconds)
    {
        co_await engine::Seconds(seconds);
        if (ZantoBaseAnimator* animator = Animator())
            animator->ReloadLoopEnd();
        GunCommandEx::cmd_Gun_Idle(_gun, false);
    }
    void OnExit() override
    {
        if (!HasGun())
            return;
        if (Trigger())
            Trigger()->FireTimeReset();
        Gun().gunController->ReloadLoopEnd();
        ZantoBaseAnimator* animator = Animator();
        if (animator)
            animator->ReloadLoopEnd();
        const Ref<GunBase> selected = Selected() ? Selected() : _gun;
        if (selected->magazine)
            selected->magazine->EraseOverChargeBullets();
        if (animator)
            animator->endReloadCallback = {};
        _reloadCheckCorutine.Stop();
    }

    float _cycleReloadTime = 5;
    RoutineHandle _reloadCheckCorutine;

    ENGINE_COMPONENT(ReloadBreakGunFsmAction, GunFsmActionBase)
};

class PackGunFsmAction : public GunFsmActionBase {
    void OnEnter() override
    {
        if (!_Cache())
            return;
        Debug::Log("[State]", ": Pack OnEnter");
        Gun().ResetFire();
        BattleGunManager* manager = Gun().OwnerManager.Get();
        if (DrivesOwner() && manager && Gun().gunInfo) {
            if (const Ref<GunBase> other = manager->GetOtherGun(static_cast<int32_t>(Gun().gunInfo->ID)))
                GunBattle::SendGunSwap(*Owner(), static_cast<int32_t>(other->gunInfo->ID));
        }
        _data->state(&GUN_STATE_NEW::PACK);
        ZantoBaseAnimator* animator = Animator();
        if (!animator)
            return;
        animator->changeGunCallback = Callback<>{this, &PackGunFsmAction::_OnPackGunCallBack};
        const Ref<GunBase> next = manager ? manager->GetNextGun() : nullptr;
        const float swap = next && next->gunInfo && next->gunInfo->stat ? next->gunInfo->stat->swapTime : 0;
        const float product = swap * Owner()->shooterAddStat.AddSwapTimeRatio();
        animator->StartChangeGun(product > 0 ? 1 / product : 1);
    }
    void _OnPackGunCallBack()
    {
        ZantoBaseAnimator* animator = Animator();
        if (animator)
            animator->changeGunCallback = {};
        if (!IsRunning() || !HasGun() || !Gun().OwnerManager)
            return;
        BattleGunManager& manager = *Gun().OwnerManager;
        const Ref<GunBase> next = manager.GetNextGun();
        if (!next) {
            Debug::LogError("Cant find nextGun!! / PackGunFsmAction::_OnPackGunCallBack");
            return;
        }
        if (animator)
            animator->SetGunInfo(*next->gunData.NowGunStat);
        if (static_cast<int32_t>(manager.GetNextGunId()) != ValueOf(unpackGunId))
            return;
        if (IsControlled()) {
            GunBattle::ChangeGun(next);
            GunBattle::SwapGunStart();
        }
        manager.ChangeGuntSlot();
        GunCommandEx::cmd_Gun_Unpack(manager.selectedGun(), false);
    }

    engine::GraphValue<int> unpackGunId;

    ENGINE_COMPONENT(PackGunFsmAction, GunFsmActionBase, unpackGunId)
};

class UnpackGunFsmAction : public GunFsmActionBase {
    void OnEnter() override
    {
        if (!_Enter(GUN_STATE_NEW::UNPACK))
            return;
        if (ZantoBaseAnimator* animator = Animator()) {
            animator->endChangeGunCallback = Callback<>{this, &UnpackGunFsmAction::_OnChangeEnd};
            animator->SetGunInfo(*Gun().gunData.NowGunStat);
        }
        Debug::LogFormat("[State]", "Unpack {0}", Gun().gunInfo ? Gun().gunInfo->ID : 0);
    }
    void _OnChangeEnd()
    {
        if (!IsRunning() || !HasGun())
            return;
        const Ref<GunBase> selected = Selected() ? Selected() : _gun;
        selected->UpdateGunAIData();
        if (Owner())
            GunBattle::EndChangeGun(*Owner());
        GunCommandEx::cmd_Gun_Idle(selected, false);
        if (IsControlled()) {
            GunBattle::SwapGunEnd();
            GunBattle::SetFireAnimParam(*Gun().gunData.NowGunStat);
            GunBattle::SetGunRecoil(Gun().recoil);
        }
    }
    void OnExit() override
    {
        if (Trigger())
            Trigger()->FireTimeReset();
        if (ZantoBaseAnimator* animator = Animator())
            animator->endChangeGunCallback = {};
    }

    ENGINE_COMPONENT(UnpackGunFsmAction, GunFsmActionBase)
};

class ZoomInGunFsmAction : public LastingGunFsmAction {
protected:
    void OnEnter() override
    {
        GunBase* gun = _Enter(GUN_STATE_NEW::ZOOMIN);
        if (!gun)
            return;
        // Asked once: another player's gun zooms in with every magazine that it fires.
        const bool zooms = gun->IsEnableZoom();
        ShooterBase* owner = gun->Owner.Get();
        if (zooms && owner)
            owner->Zoom(true);
        if (BattleGunZoomEffect* effect = gun->zoomEffect.Get())
            effect->Play();
        if ((zooms || gun->IsEnableCharging()) && Drives(owner))
            GunBattle::SendZoom(*owner, true);
        if (_finishesAtOnce)
            Finish();
    }
    void OnExit() override
    {
        // Reservations made before the zoom are dropped, in the one graph that both live in.
        SetValue(checkSwap, false);
        SetValue(checkReload, false);
    }

    engine::GraphValue<bool> checkSwap;
    engine::GraphValue<bool> checkReload;
    bool _finishesAtOnce = true;

    ENGINE_COMPONENT(ZoomInGunFsmAction, LastingGunFsmAction, checkSwap, checkReload)
};

/// The manual-zoom graph's zoom lasts while the trigger is held, stepping the gun.
class ZoomInManualGunFsmAction : public ZoomInGunFsmAction {
public:
    ZoomInManualGunFsmAction() { _finishesAtOnce = false; }

    ENGINE_COMPONENT(ZoomInManualGunFsmAction, ZoomInGunFsmAction)
};

class ZoomOutGunFsmAction : public LastingGunFsmAction {
    void OnEnter() override
    {
        GunBase* gun = _Enter(GUN_STATE_NEW::ZOOMOUT);
        if (!gun)
            return;
        if (ShooterBase* owner = gun->Owner.Get(); owner && gun->IsEnableZoom())
            owner->Zoom(false);
        if (Bound(checkSwap) && ValueOf(checkSwap) && gun->OwnerManager)
            GunCommandEx::cmd_Gun_Pack(_gun, gun->OwnerManager->GetNextGunId(), false);
    }
    void CheckFrame() override
    {
        const BattleGunTriggerControllerBase* trigger = Trigger();
        if (trigger && trigger->gunTriggerState != GUN_TRIGGER_STATE::TRIGGER && trigger->CanFire())
            Finish();
    }

    engine::GraphValue<bool> checkSwap;

    ENGINE_COMPONENT(ZoomOutGunFsmAction, LastingGunFsmAction, checkSwap)
};

class ChargingStartGunFsmAction : public LastingGunFsmAction {
    void OnEnter() override
    {
        if (!_Enter(GUN_STATE_NEW::CHARGING_START))
            return;
        const float duration = Gun().gunData.NowGunStat->chargingDuration;
        if (duration > 0 && Owner())
            Owner()->StartCharging(duration);
        if (Gun().chargingEffect)
            Gun().chargingEffect->StartCharging();
        if (DrivesOwner())
            Gun().Trigger();
    }

    ENGINE_COMPONENT(ChargingStartGunFsmAction, LastingGunFsmAction)
};

class ChargingEndGunFsmAction : public GunFsmActionBase {
    void OnEnter() override
    {
        if (_Enter(GUN_STATE_NEW::CHARGING_END))
            Finish();
    }
    void OnExit() override
    {
        if (!HasGun())
            return;
        if (Owner())
            Owner()->EndCharging();
        if (Gun().chargingEffect)
            Gun().chargingEffect->EndCharging();
    }

    ENGINE_COMPONENT(ChargingEndGunFsmAction, GunFsmActionBase)
};

class CheckCanFireGunFsmAction : public GunFsmActionBase {
    void OnEnter() override
    {
        GunBase* gun = _Enter(GUN_STATE_NEW::CHECK_CAN_FIRE);
        if (!gun)
            return;
        if (const BattleGunTriggerControllerBase* trigger = gun->gunTriggerController.Get();
            trigger && trigger->CanFire())
            Finish();
        else
            GunCommandEx::cmd_Gun_Cancle_Fire(_gun, false);
    }

    ENGINE_COMPONENT(CheckCanFireGunFsmAction, GunFsmActionBase)
};

class DieGunFsmAction : public GunFsmActionBase {
    void OnEnter() override { _Enter(GUN_STATE_NEW::DIE); }

    ENGINE_COMPONENT(DieGunFsmAction, GunFsmActionBase)
};

} // namespace

ENGINE_REGISTER(GunFsmActionBase)
ENGINE_REGISTER(IdleGunFsmAction)
ENGINE_REGISTER(TriggerGunFsmAction)
ENGINE_REGISTER(FireGunFsmAction)
ENGINE_REGISTER(FireChagingGunFsmAction)
ENGINE_REGISTER(ReloadGunFsmAction)
ENGINE_REGISTER(ReloadBreakGunFsmAction)
ENGINE_REGISTER(PackGunFsmAction)
ENGINE_REGISTER(UnpackGunFsmAction)
ENGINE_REGISTER(ZoomInGunFsmAction)
ENGINE_REGISTER(ZoomInManualGunFsmAction)
ENGINE_REGISTER(ZoomOutGunFsmAction)
ENGINE_REGISTER(ChargingStartGunFsmAction)
ENGINE_REGISTER(ChargingEndGunFsmAction)
ENGINE_REGISTER(CheckCanFireGunFsmAction)
ENGINE_REGISTER(DieGunFsmAction)
