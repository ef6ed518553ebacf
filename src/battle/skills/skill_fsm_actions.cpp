// The actions of a skill's graph, one per state. Only the graph names them, so they need no header. Each records its
// state, drives the button and the cooler, and asks for the next state by a command.

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/skill_behaviour.h"
#include "battle/skills/skill_commands.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/graph/state_graph.h"

namespace {

using ButtonState = BaseSkillButton::ButtonState;
using CHARGE_TYPE = SkillCooler::CHARGE_TYPE;

/// A hit is worth one shot interval of this many seconds when the gun's rate is unknown.
constexpr float kUnknownShotInterval = 1;
constexpr float kSecondsPerMinute = 60;

/// What the four actions share: the skill behind the graph's commander, and its button.
class SkillFsmActionBase : public engine::GraphAction {
protected:
    /// False when the graph leads to no skill.
    bool _Enter(const SKILL_STATE& state)
    {
        // The commander is looked up on the first entry and then kept; the button is fetched only
        // together with it.
        if (!_commander) {
            const Ref<SceneObject> object = ValueOf(obj);
            _commander = object ? object->GetComponent<SkillStateCommander>() : nullptr;
            if (_commander && _commander->skillStateData)
                _button =
                    _commander->skillStateData->skill ? _commander->skillStateData->skill->GetSkillIButton() : nullptr;
        }
        // Leaves before any state is recorded, so the actions can give up on a false result
        // without undoing anything.
        if (!HasSkill())
            return false;
        _commander->skillStateData->state(&state);
        return true;
    }

    bool HasSkill() const { return _commander && _commander->skillStateData && _commander->skillStateData->skill; }
    // Dereferences without a check: call it only after HasSkill, or after HasCooler, which
    // includes that test.
    zqSkillBase& Skill() const { return *_commander->skillStateData->skill; }
    // Valid only after HasCooler has returned true.
    SkillCooler& Cooler() const { return *Skill().coolTimer; }
    bool HasCooler() const { return HasSkill() && Skill().coolTimer; }
    // Needs skillData to be set, which neither HasSkill nor HasCooler tests.
    float CoolTime() const { return Skill().skillData->coolTime; }
    bool IsHitCharge() const { return Skill().skillData->skillCoolType == SKILL_COOL_TYPE::HIT_CHARGE; }

    /// Each frame: the usability, the display state, the gauge and the count.
    void ShowButton(bool checkState, ButtonState state, float cur, float max) const
    {
        if (!_button)
            return;
        // CanUse is asked anew on each call, so the button follows changes that happen while the
        // state stays the same.
        _button->SetDisable(!Skill().CanUse(checkState));
        _button->SetExtenalState(state);
        _button->SetCoolTime(cur, max);
        if (HasCooler())
            _button->SetSkillCount(Cooler().GetNowChargeCount());
    }

    /// Every hit on one of the shooter's guns takes one shot interval of the selected gun off the cool.
    void ListenToHits(bool listen)
    {
        // Skills of another cool type never subscribe, so hits leave their cool alone.
        if (!HasSkill() || !IsHitCharge() || !Skill().OwnerShooter || !Skill().OwnerShooter->gunManager)
            return;
        for (const Ref<GunBase>& gun : Skill().OwnerShooter->gunManager->Guns()) {
            if (!gun)
                continue;
            // Built from the same object and method for both directions, so that the handler
            // erased matches the one added.
            const Callback<float> handler{this, &SkillFsmActionBase::_ReduceCoolTime};
            if (listen)
                gun->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::HIT_DAMAGE_FOR_SKILL, handler);
            else
                gun->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::HIT_DAMAGE_FOR_SKILL, handler);
        }
    }

    // The size of the damage plays no part; a weak hit shortens the cool as much as a strong one.
    void _ReduceCoolTime(float /*damage*/)
    {
        if (!HasSkill() || !Skill().OwnerShooter || !Skill().OwnerShooter->gunManager)
            return;
        const Ref<GunBase> gun = Skill().OwnerShooter->gunManager->selectedGun();
        const float perMinute = gun ? gun->gunData.NowGunStat->fireRate : 0;
        // A fire rate of 600 shots a minute gives 60 / 600 = 0.1 seconds off per hit. No selected
        // gun, or a rate of 0, takes off 1 second instead.
        Skill().ReduceSkillCoolTime(perMinute > 0 ? kSecondsPerMinute / perMinute : kUnknownShotInterval);
    }

    // A click does not start the skill from here; it goes to the shooter's input controller, which
    // receives the skill to start.
    void _OnClickSkillBtn()
    {
        if (HasSkill() && Skill().OwnerShooter && Skill().OwnerShooter->inputController)
            Skill().OwnerShooter->inputController->StartSkill(Ref<zqSkillBase>{&Skill()});
    }

    // The graph's scene object that carries the SkillStateCommander; it is read only until a
    // commander has been found.
    engine::GraphValue<Ref<SceneObject>> obj;
    Ref<SkillStateCommander> _commander;
    Ref<BaseSkillButton> _button;

    ENGINE_COMPONENT(SkillFsmActionBase, engine::GraphAction, obj)
};

/// Recharging without a charge.
class CoolSkillFsmAction : public SkillFsmActionBase {
    void OnEnter() override
    {
        if (!_Enter(SKILL_STATE::COOL) || !HasCooler())
            return;
        // Runs before the listener is added, so a READY report raised by an already full cooler is
        // not heard here. The _StateChoice call at the end of this method covers that case.
        Cooler().ResumeCool(CoolTime());
        Cooler().OnCoolCallBack.Add(this, &CoolSkillFsmAction::_NextState);
        ListenToHits(true);
        if (_button)
            _button->SetExtenalState(ButtonState::Cooling);
        // Charges may already be present on entry, and then no report need come; without this
        // check the skill could stay in COOL.
        _StateChoice();
    }
    void OnUpdate() override
    {
        if (!HasCooler())
            return;
        // Stepped before the button is drawn. A cool that ends here calls _NextState within this
        // call, and the button then shows the new count.
        Cooler().Update();
        // The gauge fills up as time passes: with a cool of 8 seconds and 3 remaining, it is given
        // 5 of 8.
        ShowButton(false, ButtonState::Cooling, CoolTime() - Cooler().RemainTime(), CoolTime());
    }
    void OnExit() override
    {
        if (!HasCooler())
            return;
        // The cooler belongs to the skill and serves its other states too, so a listener left
        // behind would go on asking for state changes after this state has ended.
        Cooler().OnCoolCallBack.Remove(this, &CoolSkillFsmAction::_NextState);
        ListenToHits(false);
    }

    void _NextState(CHARGE_TYPE type)
    {
        // Only a charge gained ends the button's cool-down display; a READY report goes straight
        // to the choice of state.
        if (type == CHARGE_TYPE::CHARGED && _button)
            _button->OnEndCooltime();
        _StateChoice();
    }
    void _StateChoice()
    {
        // The count can be below zero, because spending a charge has no lower bound; the skill
        // then stays here until it has climbed back to 1.
        if (Cooler().GetNowChargeCount() <= 0)
            return;
        // With one charge of a possible 3 the skill becomes usable while it recharges, in
        // COOLREADY. With a maximum of 1, the first charge is also the last, so it goes to READY.
        if (Cooler().GetMaxChargeCount() > 1)
            SkillCommandEx::cmd_Skill_CoolReady(&Skill(), false);
        else
            SkillCommandEx::cmd_Skill_Ready(&Skill(), false);
    }

    ENGINE_COMPONENT(CoolSkillFsmAction, SkillFsmActionBase)
};

/// At least one charge, and recharging further.
class CoolReadySkillFsmAction : public SkillFsmActionBase {
    void OnEnter() override
    {
        if (!_Enter(SKILL_STATE::COOLREADY) || !HasCooler())
            return;
        // Added before the cooler is resumed, unlike in COOL, so the READY report of a full cooler
        // already reaches _AddCargeCount.
        Cooler().OnCoolCallBack.Add(this, &CoolReadySkillFsmAction::_AddCargeCount);
        Cooler().ResumeCool(CoolTime());
        // Clicks and hits are both hooked up only when there is a button; OnExit undoes them under
        // the same condition, and the two must stay matched.
        if (_button) {
            _button->SetDisable(!Skill().CanUse(true));
            _button->SetExtenalState(ButtonState::CoolingAndInput);
            _button->onRunSkillCallback1 = {this, &CoolReadySkillFsmAction::_OnClickSkillBtn};
            ListenToHits(true);
        }
        // Shows the count at once, or asks for READY if nothing is left to recharge.
        _NextState();
    }
    void OnUpdate() override
    {
        if (!HasCooler())
            return;
        // May raise a charge report and so queue the READY command before the button is refreshed
        // below.
        Cooler().Update();
        ShowButton(true, ButtonState::CoolingAndInput, CoolTime() - Cooler().RemainTime(), CoolTime());
    }
    void OnExit() override
    {
        if (!HasCooler())
            return;
        Cooler().OnCoolCallBack.Remove(this, &CoolReadySkillFsmAction::_AddCargeCount);
        if (_button) {
            _button->onRunSkillCallback1 = nullptr;
            ListenToHits(false);
        }
    }

    void _AddCargeCount(CHARGE_TYPE type)
    {
        if (type == CHARGE_TYPE::CHARGED && _button)
            _button->OnEndCooltime();
        _NextState();
    }
    void _NextState()
    {
        const int32_t charges = Cooler().GetNowChargeCount();
        // With a maximum of 3, a count of 3 asks for READY, while 2 only updates the number on the
        // button and the skill stays here.
        if (charges >= 0 && charges == Cooler().GetMaxChargeCount())
            SkillCommandEx::cmd_Skill_Ready(&Skill(), false);
        else if (_button)
            _button->SetSkillCount(charges);
    }

    ENGINE_COMPONENT(CoolReadySkillFsmAction, SkillFsmActionBase)
};

/// Every charge present.
class ReadySkillFsmAction : public SkillFsmActionBase {
    void OnEnter() override
    {
        // No cooler is needed to be ready, so this state checks only for the skill.
        if (!_Enter(SKILL_STATE::READY))
            return;
        if (_button) {
            _button->SetDisable(!Skill().CanUse(true));
            _button->SetExtenalState(ButtonState::Input1);
            _button->onRunSkillCallback1 = {this, &ReadySkillFsmAction::_OnClickSkillBtn};
        }
    }
    void OnUpdate() override
    {
        // The cooler is not stepped in this state; its remaining time and count are only shown.
        if (HasCooler())
            ShowButton(true, ButtonState::Input1, Cooler().RemainTime(), CoolTime());
    }
    void OnExit() override
    {
        if (_button)
            _button->onRunSkillCallback1 = nullptr;
    }

    ENGINE_COMPONENT(ReadySkillFsmAction, SkillFsmActionBase)
};

/// The skill runs; the cooler waits.
class DoSkillSkillFsmAction : public SkillFsmActionBase {
    void OnEnter() override
    {
        if (!_Enter(SKILL_STATE::DOSKILL))
            return;
        if (_button) {
            _button->SetExtenalState(ButtonState::Activating);
            if (HasCooler())
                _button->SetSkillCount(Cooler().GetNowChargeCount());
        }
        // The end callbacks are in place before RunSkill is called below, so a skill that ends
        // within that call is still noticed.
        Skill().endCompleteCallback.Add(this, &DoSkillSkillFsmAction::_OnEndSkill);
        Skill().endReqCallback.Add(this, &DoSkillSkillFsmAction::_OnReqEndSkill);
        _commander->ReqSlideBtnCallBack = {this, &DoSkillSkillFsmAction::ReadyCursorInput};
        if (_button)
            _button->onRunSkillCallback2 = {this, &DoSkillSkillFsmAction::_OnInputSlideBtn};
        // No charge comes back while the skill runs; OnExit resumes the cooler from here.
        if (HasCooler())
            Cooler().Pause();
        // The shooter is asked to enter its skill state before the skill itself starts.
        ShooterCommandEx::cmd_Shooter_Skill(Skill().OwnerShooter, false);
        Skill().RunSkill();
    }
    void OnUpdate() override
    {
        // Polled each frame, so a reason to cancel that arises in the middle of the skill is acted
        // on at the next update.
        if (!HasSkill() || !Skill().NeedCancleSkill())
            return;
        // A behaviour with both flags set is exempt: the skill is left running although a cancel
        // is wanted.
        const Ref<SkillBehaviour> behaviour = Skill().skillBehaviour;
        if (behaviour && behaviour->immediatelyCool && behaviour->forceCoolTimeRun)
            return;
        // Cancels first, then asks for the state that suits the skill's charge capacity. No End
        // command is sent from here.
        Skill().CancleSkill();
        SkillCommandEx::cmd_Skill_Cancle_Auto(&Skill(), false);
    }
    void OnExit() override
    {
        if (!HasSkill())
            return;
        // Takes back what OnEnter added; otherwise the next use of the skill would have its end
        // reported twice.
        Skill().endCompleteCallback.Remove(this, &DoSkillSkillFsmAction::_OnEndSkill);
        Skill().endReqCallback.Remove(this, &DoSkillSkillFsmAction::_OnReqEndSkill);
        _commander->ReqSlideBtnCallBack = nullptr;
        if (_button)
            _button->onRunSkillCallback2 = nullptr;
        if (HasCooler())
            Cooler().Resume();
    }

    // A request to end only asks the shooter to go idle. The skill's graph moves on when
    // endCompleteCallback fires and _OnEndSkill queues the End command.
    void _OnReqEndSkill() { ShooterCommandEx::cmd_Shooter_Idle(Skill().OwnerShooter, false); }
    void _OnEndSkill() { SkillCommandEx::cmd_Skill_End(&Skill(), false); }
    // Reached through the commander's ReqSlideBtnCallBack when the running skill wants a slide
    // input; the button shows Input2 until _OnInputSlideBtn delivers the value.
    void ReadyCursorInput()
    {
        if (_button)
            _button->SetExtenalState(ButtonState::Input2);
    }
    void _OnInputSlideBtn(float value)
    {
        // The value goes to the commander before the button returns to its Activating look.
        _commander->InputSlideBtn(value);
        if (_button)
            _button->SetExtenalState(ButtonState::Activating);
    }

    ENGINE_COMPONENT(DoSkillSkillFsmAction, SkillFsmActionBase)
};

} // namespace

ENGINE_REGISTER(SkillFsmActionBase)
ENGINE_REGISTER(CoolSkillFsmAction)
ENGINE_REGISTER(CoolReadySkillFsmAction)
ENGINE_REGISTER(ReadySkillFsmAction)
ENGINE_REGISTER(DoSkillSkillFsmAction)
