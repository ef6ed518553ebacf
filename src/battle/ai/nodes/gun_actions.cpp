// The tree actions that make a computer gunner or driver fire, reload and swap guns.

#include "battle/ai/ai_units.h"
#include "battle/ai/driver_ai.h"
#include "battle/ai/nodes/ai_node_support.h"
#include "battle/ai/shooter_ai.h"
#include "battle/ai/track/track_math.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/magazine.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/math_util.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"

#include <charconv>

using engine::BehaviourAgent;
using engine::BehaviourExpression;
using engine::BehaviourResult;

namespace {

// Null when the shooter, its gun manager or a gun in hand is missing, so callers can pass an
// unfound unit straight in. Nodes that call it on every run follow a gun swap.
Ref<GunBase> SelectedGun(const Ref<ShooterBase>& shooter)
{
    return shooter && shooter->gunManager ? shooter->gunManager->selectedGun() : nullptr;
}

// States are shared objects, so this compares addresses, not contents. A missing gun or commander
// counts as not idle, which keeps a waiting node waiting.
bool IsIdle(const Ref<GunBase>& gun)
{
    return gun && gun->gunCommander && gun->gunCommander->GetState() == &GUN_STATE_NEW::IDLE;
}

// A missing gun or magazine reads as 0, the same as an empty magazine.
float MagazineRatio(const Ref<GunBase>& gun)
{
    return gun && gun->magazine ? gun->magazine->GetMagazineRatio() : 0;
}

// The cycle is READY, BREAKTIME, SHOOTING, END and back to READY. Execute makes the first and last
// step; the two in between come from the timer callbacks _Fire and _FireEnd.
ENGINE_ENUM(ShooterFireState, NONE, READY, BREAKTIME, END, SHOOTING);

/// Bursts: a pause drawn from the personality, then a burst drawn the same way, more often the fuller the magazine.
class ShooterFireGunAction : public engine::BehaviourNode,
                             public engine::Object,
                             AINodes::BodyUnitNode<Shooter, ShooterAI> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!FindUnit(ai))
            return BehaviourResult::FAILURE;
        if (!unitGun)
            unitGun = dynamic_cast<BulletGun*>(SelectedGun(myUnit).Get());
        // The size test keeps the division from dividing by zero, and the casts keep it from
        // truncating: 15 rounds of 30 give 0.5, not 0. When a link is missing, the ratio of an
        // earlier run stays in use.
        if (unitGun && unitGun->magazine && unitGun->gunData.NowGunStat &&
            unitGun->gunData.NowGunStat->magazineSize > 0)
            bulletRatio = static_cast<float>(unitGun->magazine->GetCurMagazineSize()) /
                          static_cast<float>(unitGun->gunData.NowGunStat->magazineSize);
        // Both timers advance before the crouch test and the switch. A pause or burst under way
        // therefore goes on counting while the gunner crouches, and a state set by a callback here
        // is the one the switch answers for.
        fireTermTimer.Update(ai.DeltaTime());
        fireSequentialTimer.Update(ai.DeltaTime());
        if (AIUnits::IsIn(*myUnit, SHOOTER_STATE::CROUCH))
            return BehaviourResult::FAILURE;
        switch (state) {
        case ShooterFireState::READY:
            // The aim test has to come first: it also proves that the personality exists, which
            // _BreakTime dereferences unchecked. A ratio of 0.5 goes in as a chance of 50. This
            // run answers SUCCESS even when it has just begun the pause; FAILURE follows from the
            // next run on.
            if (_InRange() && MathUtil::GetTrueTrialProbability(bulletRatio * 100, 2))
                _BreakTime();
            return BehaviourResult::SUCCESS;
        case ShooterFireState::BREAKTIME: return BehaviourResult::FAILURE;
        // The end of a burst is reported by one SUCCESS, and a new pause can be drawn on the run
        // after it at the earliest.
        case ShooterFireState::END: state = ShooterFireState::READY; return BehaviourResult::SUCCESS;
        default: return BehaviourResult::RUNNING;
        }
    }

    // Tells whether the current aim has come close enough to the wanted one. Without a targetter
    // or personality it is false, so no burst begins.
    bool _InRange() const
    {
        if (!myAI->targetter || !myAI->shooterAIPersonalData)
            return false;
        const Vec3 gap = myAI->targetter->GetNowAimDirection() - myAI->targetter->GetTargetAimDirection();
        const float range = myAI->shooterAIPersonalData->aimRange();
        // Compares squared lengths, which spares a square root. With a range of 0.5 the limit is
        // 0.25: a gap of (0.3, 0, 0.3) gives 0.18 and passes, (0.3, 0, 0.4) gives 0.25 and fails,
        // since the test is strict.
        return glm::dot(gap, gap) < range * range;
    }

    // Opens the pause before a burst: releases the trigger, arms fireTermTimer to call _Fire after
    // a random time, and halts the burst timer so that only one of the two is armed.
    void _BreakTime()
    {
        state = ShooterFireState::BREAKTIME;
        if (myUnit->inputController)
            myUnit->inputController->FireDetrigger();
        const ShooterAIPersonalData& personality = *myAI->shooterAIPersonalData;
        fireTermTimer.SetCallBack({this, &ShooterFireGunAction::_Fire});
        fireTermTimer.Init(engine::Random::Range(personality.fireTermSecMin, personality.fireTermSecMax));
        fireTermTimer.ResetTimer();
        fireTermTimer.StartTimer();
        _Halt(fireSequentialTimer);
    }

    // Called by fireTermTimer when the pause is over. It presses the trigger and arms the second
    // timer, whose random length is the length of the burst; _FireEnd releases the trigger again.
    void _Fire()
    {
        state = ShooterFireState::SHOOTING;
        if (myUnit->inputController)
            myUnit->inputController->FireTrigger();
        const ShooterAIPersonalData& personality = *myAI->shooterAIPersonalData;
        fireSequentialTimer.SetCallBack({this, &ShooterFireGunAction::_FireEnd});
        fireSequentialTimer.Init(engine::Random::Range(personality.fireSequentialMin, personality.fireSequentialMax));
        fireSequentialTimer.ResetTimer();
        fireSequentialTimer.StartTimer();
        _Halt(fireTermTimer);
    }

    // Releases the trigger and halts both timers, leaving nothing armed until _BreakTime runs
    // again.
    void _FireEnd()
    {
        state = ShooterFireState::END;
        if (myUnit->inputController)
            myUnit->inputController->FireDetrigger();
        _Halt(fireTermTimer);
        _Halt(fireSequentialTimer);
    }

    // Execute updates both tickers on every run whatever the state, so a ticker out of use is
    // stripped of its callback as well as stopped; a leftover callback could otherwise change the
    // state out of turn.
    static void _Halt(ZANTO::zqTicker& ticker)
    {
        ticker.SetCallBack({});
        ticker.ResetTimer();
        ticker.StopTimer();
    }

    Ref<BulletGun> unitGun;
    ShooterFireState state = ShooterFireState::READY;
    float bulletRatio = 0;
    ZANTO::zqTicker fireTermTimer;
    ZANTO::zqTicker fireSequentialTimer;

    ENGINE_BEHAVIOUR_NODE(ShooterFireGunAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterFireGunAction);

// READY starts the clocks, FIRE runs them, and END, set by _EndFire, releases the trigger and
// returns to READY, so the node can be run again.
ENGINE_ENUM(ShooterForceFireGunState, NONE, READY, FIRE, END);

/// Fires for a fixed time, pressing the trigger 0.1 s and releasing it 0.03 s in turn.
class ShooterForceFireGunAction : public engine::BehaviourNode, public engine::Object {
    static constexpr float kPress = 0.1f;
    static constexpr float kRelease = 0.03f;

    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!_init) {
            _init = true;
            _myUnit = AINodes::OnBody<Shooter>(ai);
            _myAI = AINodes::AIOf<ShooterAI>(_myUnit);
            _btBind = AINodes::BinderOf(_myAI);
            // Parses the expression's text as a number instead of evaluating it against the tree.
            // from_chars leaves its target alone when no number is found, so such text means a
            // time of 0; "1.5" gives 1.5.
            if (doingTime.IsValid())
                std::from_chars(doingTime.Text().data(), doingTime.Text().data() + doingTime.Text().size(), time);
        }
        switch (state) {
        case ShooterForceFireGunState::READY:
            // Two clocks start here: timer bounds the whole action, while tick flips the trigger
            // through _Fire.
            GunCommandEx::cmd_Gun_Trigger(SelectedGun(_myUnit), false);
            timer.Init(time);
            timer.SetCallBack({this, &ShooterForceFireGunAction::_EndFire});
            timer.StartTimer();
            state = ShooterForceFireGunState::FIRE;
            tick.Init(kPress);
            tick.SetCallBack({this, &ShooterForceFireGunAction::_Fire});
            tick.CallBackFnEveyTick();
            tick.StartTimer();
            return BehaviourResult::RUNNING;
        case ShooterForceFireGunState::FIRE:
            // The pulse clock goes before the overall one, so if both run out in the same run the
            // last flip comes first and _EndFire then stops everything. That run still answers
            // RUNNING; SUCCESS comes with the next.
            tick.Update(ai.DeltaTime());
            timer.Update(ai.DeltaTime());
            return BehaviourResult::RUNNING;
        case ShooterForceFireGunState::END:
            // The time can run out in either half of a pulse, so the trigger is released here
            // whatever _trigger says.
            GunCommandEx::cmd_Gun_Detrigger(SelectedGun(_myUnit), false);
            state = ShooterForceFireGunState::READY;
            return BehaviourResult::SUCCESS;
        default: return BehaviourResult::FAILURE;
        }
    }

    // Flips the trigger and arms tick again with the length of the phase just begun: 0.1 after a
    // press, 0.03 after a release, so a full cycle takes 0.13 s, or longer when the frames are
    // coarse.
    void _Fire()
    {
        if (_trigger) {
            _trigger = false;
            GunCommandEx::cmd_Gun_Detrigger(SelectedGun(_myUnit), false);
            tick.Init(kRelease);
        } else {
            _trigger = true;
            GunCommandEx::cmd_Gun_Trigger(SelectedGun(_myUnit), false);
            tick.Init(kPress);
        }
        tick.ResetCallback();
        tick.SetCallBack({this, &ShooterForceFireGunAction::_Fire});
        tick.StartTimer();
    }

    // Switching both clocks off keeps a further pulse from pressing the trigger after the end; the
    // release itself is left to the END case.
    void _EndFire()
    {
        state = ShooterForceFireGunState::END;
        timer.Off();
        tick.Off();
    }

    BehaviourExpression doingTime;
    float time = 0;
    bool _init = false;
    Ref<Shooter> _myUnit;
    Ref<ShooterAI> _myAI;
    BTBinder_ShooterAI* _btBind = nullptr;
    ZANTO::zqTimer timer;
    ZANTO::zqTimer tick;
    bool _trigger = false;
    ShooterForceFireGunState state = ShooterForceFireGunState::READY;

    ENGINE_BEHAVIOUR_NODE(ShooterForceFireGunAction, BehaviourNode, doingTime);
};
ENGINE_REGISTER_NODE(ShooterForceFireGunAction);

ENGINE_ENUM(DriverFireState, NONE, READY, WAIT, SHOOTING, END);

/// One aimed trigger pull of a driver at its main gunner's target.
class DriverFireGunAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Driver, DriverAI> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        const bool found = FindUnit(ai);
        if (!driverGun)
            driverGun = SelectedGun(myUnit);
        if (!found)
            return BehaviourResult::FAILURE;
        waitTimer.Update(ai.DeltaTime());
        switch (state) {
        case DriverFireState::READY:
            waitTimer.ResetTimer();
            waitTimer.StopTimer();
            // The aim snaps to the target before the trigger is pulled; in the other order the
            // shot would go out along the old direction.
            _Aim(true);
            state = DriverFireState::SHOOTING;
            GunCommandEx::cmd_Gun_Trigger(SelectedGun(myUnit), false);
            return BehaviourResult::RUNNING;
        case DriverFireState::SHOOTING:
            // From the second run on the aim follows smoothly, and the release is repeated until
            // the gun is idle or the driver has crouched. A full pull takes at least three runs:
            // READY, SHOOTING and END.
            _Aim(false);
            GunCommandEx::cmd_Gun_Detrigger(SelectedGun(myUnit), false);
            if (myUnit->crouched || IsIdle(driverGun))
                state = DriverFireState::END;
            return BehaviourResult::RUNNING;
        case DriverFireState::END: state = DriverFireState::READY; return BehaviourResult::SUCCESS;
        default: return BehaviourResult::RUNNING;
        }
    }

    // Turns the gun manager's aim towards the target, at once or smoothed. When the sensor has no
    // target now, the last transform found is kept and aimed at; with none found yet, nothing
    // changes.
    void _Aim(bool immediately)
    {
        if (myAI->sensor)
            if (const Ref<Unit> target = myAI->sensor->GetAggroTarget())
                if (const Ref<SceneObject> core = target->GetTargetCoreTranform())
                    targetTransform = core;
        const Ref<GunBase> gun = SelectedGun(myUnit);
        if (!targetTransform || !gun || !myUnit->gunManager)
            return;
        const DriverAIPersonalData& personality = *myAI->driverAIPersonalData;
        // Writes the driver's own accuracy over the value in the gun's current stats, each time it
        // aims.
        if (gun->gunData.NowGunStat)
            gun->gunData.NowGunStat->accuracy = personality.accuracy;
        const Ref<SceneObject> muzzle = gun->gunController ? gun->gunController->GetNowGunMuzzle() : nullptr;
        // Without a muzzle the direction is measured from the driver's own position. It is not
        // normalised, so its length is the distance to the target.
        const Vec3 from = muzzle ? muzzle->Position() : myUnit->GetObject().Position();
        targetAimDirection = targetTransform->Position() - from;
        BattleGunManager& guns = *myUnit->gunManager;
        // A higher aimSpeed shortens the smoothing time: 0.6 gives (1 - 0.6) * 0.5 = 0.2, and 1
        // gives 0, the same as an immediate turn. aimDirectionVelocity carries the turning speed
        // from one call to the next and must outlive the call.
        guns.SetAim(track::SmoothDamp(guns.AimDirection(), targetAimDirection, aimDirectionVelocity,
                                      immediately ? 0 : (1 - personality.aimSpeed) * 0.5f, engine::Time::Delta()));
        guns.aimDirctionUpdateTime = engine::Time::Now();
    }

    Ref<GunBase> driverGun;
    Ref<SceneObject> targetTransform;
    DriverFireState state = DriverFireState::READY;
    Vec3 targetAimDirection{1, 1, 1};
    Vec3 aimDirectionVelocity{};
    ZANTO::zqTicker waitTimer;

    ENGINE_BEHAVIOUR_NODE(DriverFireGunAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(DriverFireGunAction);

/// Gives the gun in hand a command once it is idle, then runs until the gun is idle again and the command has done
/// what it wanted; from then on it answers success until it is given the next command.
class GunCommandThenWait : public engine::BehaviourNode, protected AINodes::BodyUnitNode<ShooterBase> {
protected:
    // Called once per round, with a gun that is not null and is idle.
    virtual void Command(const Ref<GunBase>& gun) = 0;
    // An extra condition, asked only while the gun is idle; by default idleness alone is enough.
    virtual bool Done(const Ref<GunBase>& /*gun*/) const { return true; }
    virtual void Finished() {}

private:
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        // Read afresh on every run, so after a swap the wait is on the new gun. The result of
        // FindUnit can be ignored because a missing unit gives no gun here.
        const Ref<GunBase> gun = SelectedGun(myUnit);
        if (!gun)
            return BehaviourResult::FAILURE;
        if (!_commanded) {
            // A busy gun gets no command, and the previous answer is repeated: FAILURE before the
            // first command, SUCCESS after a completed one.
            if (!IsIdle(gun))
                return _ret;
            _commanded = true;
            Command(gun);
            _ret = BehaviourResult::RUNNING;
            return _ret;
        }
        if (IsIdle(gun) && Done(gun)) {
            _commanded = false;
            _ret = BehaviourResult::SUCCESS;
            Finished();
        }
        return _ret;
    }

    BehaviourResult _ret = BehaviourResult::FAILURE;
    bool _commanded = false;
};

/// Reloads and waits until the magazine holds what it wanted.
class ShooterReloadBulletAction : public GunCommandThenWait {
    void Command(const Ref<GunBase>& gun) override
    {
        GunCommandEx::cmd_Gun_Reload_Smart(gun, false);
        // Above half, only a full magazine will do; otherwise a random share is enough. At a ratio
        // of 0.7 the goal is 1; at 0.3 with a draw of 0.8, the node succeeds once the gun is idle
        // at 0.8 or more.
        _reloadBulletAmount = MagazineRatio(gun) > 0.5f ? 1 : engine::Random::Range(0.6f, 1.0f);
    }
    bool Done(const Ref<GunBase>& gun) const override { return MagazineRatio(gun) >= _reloadBulletAmount; }
    void Finished() override { _reloadBulletAmount = 0; }

    float _reloadBulletAmount = 0;

    ENGINE_BEHAVIOUR_NODE(ShooterReloadBulletAction, GunCommandThenWait);
};
ENGINE_REGISTER_NODE(ShooterReloadBulletAction);

/// Packs the gun in hand for the next one and waits until that one is ready.
class ShooterSwapAction : public GunCommandThenWait {
    void Command(const Ref<GunBase>& gun) override
    {
        // The unit and its gun manager need no test: the base class passes a gun only when
        // SelectedGun found it through both.
        GunCommandEx::cmd_Gun_Pack(gun, myUnit->gunManager->GetNextGunId(), false);
    }

    ENGINE_BEHAVIOUR_NODE(ShooterSwapAction, GunCommandThenWait);
};
ENGINE_REGISTER_NODE(ShooterSwapAction);

/// Succeeds when the gunner's reload urge has reached 1.
class ChooterCheckBullet : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter, ShooterAI> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!FindUnit(ai) || !myAI->shooterAIData)
            return BehaviourResult::FAILURE;
        // An exact comparison: 0.99 still fails, so whatever raises the urge has to land on 1
        // itself.
        return myAI->shooterAIData->reload == 1 ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
    }

    ENGINE_BEHAVIOUR_NODE(ChooterCheckBullet, BehaviourNode);
};
ENGINE_REGISTER_NODE(ChooterCheckBullet);

/// Succeeds while the gun in hand sits in the slot it names, read once.
class ShooterCheckGunSlotAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        // Unit and slot are looked up on the first run only. If the body has no ShooterBase then,
        // the node goes on answering FAILURE; without a valid expression the slot is 0.
        if (!_init) {
            _init = true;
            _shooterBase = AINodes::OnBody<ShooterBase>(ai);
            if (gunSlotId.IsValid())
                gunslot = gunSlotId.Int(ai);
        }
        // Only the gun is read on each run, so the answer changes as soon as another gun is
        // selected.
        const Ref<GunBase> gun = SelectedGun(_shooterBase);
        if (!gun)
            return BehaviourResult::FAILURE;
        return static_cast<int32_t>(gun->slot) == gunslot ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
    }

    bool _init = false;
    Ref<ShooterBase> _shooterBase;
    int32_t gunslot = 0;
    BehaviourExpression gunSlotId;

    ENGINE_BEHAVIOUR_NODE(ShooterCheckGunSlotAction, BehaviourNode, gunSlotId);
};
ENGINE_REGISTER_NODE(ShooterCheckGunSlotAction);

} // namespace
