// The tree actions that make a computer gunner use its skills, take cover and rise, pick a target and ask about the
// battle's players.

#include "battle/ai/ai_units.h"
#include "battle/ai/bt_binder_shooter_ai.h"
#include "battle/ai/driver_ai.h"
#include "battle/ai/nodes/ai_node_support.h"
#include "battle/ai/shooter_ai.h"
#include "battle/flow/battle_player_manager.h"
#include "battle/flow/player.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"

using engine::BehaviourAgent;
using engine::BehaviourExpression;
using engine::BehaviourResult;

namespace {

/// What every skill action finds on its first run: the gunner, its AI and the AI's binder.
struct SkillUser {
    void Find(const BehaviourAgent& ai)
    {
        if (_init)
            return;
        _init = true;
        _myUnit = AINodes::OnBody<Shooter>(ai);
        _myAI = AINodes::AIOf<ShooterAI>(_myUnit);
        _btBind = AINodes::BinderOf(_myAI);
    }

    Ref<zqSkillBase> SelectedSkill() const
    {
        return _btBind ? _btBind->GetSkill(_btBind->selectedSkillIndex) : nullptr;
    }

    bool SubStateIs(const SHOOTER_STATE& state) const { return _myUnit && AIUnits::SubStateOf(*_myUnit) == &state; }

    /// Asks the player's skill manager to use the skill, by its key.
    void Use(const Ref<zqSkillBase>& skill) const
    {
        const Ref<ZANTO::Player> player = _myUnit ? _myUnit->player() : nullptr;
        if (const Ref<zqSkillManager> manager = skill && player ? AIUnits::SkillManagerOf(*player) : nullptr)
            manager->UseSkill_Net(skill->skillKeyId);
    }

    bool _init = false;
    Ref<Shooter> _myUnit;
    Ref<ShooterAI> _myAI;
    BTBinder_ShooterAI* _btBind = nullptr;
};

class ShooterSelectSkillIndexAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!_user._init && skillIndex.IsValid())
            _skillIndex = skillIndex.Int(ai);
        _user.Find(ai);
        if (_user._btBind)
            _user._btBind->selectedSkillIndex = _skillIndex;
        return BehaviourResult::SUCCESS;
    }

    SkillUser _user;
    int _skillIndex = 0;
    BehaviourExpression skillIndex;

    ENGINE_BEHAVIOUR_NODE(ShooterSelectSkillIndexAction, BehaviourNode, skillIndex);
};
ENGINE_REGISTER_NODE(ShooterSelectSkillIndexAction);

/// An active skill in the chosen slot that can be used now, while no other skill runs.
class ShooterCheckUseSkillAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        _user.Find(ai);
        const Ref<zqSkillBase> skill = _user.SelectedSkill();
        const bool ready = skill && skill->skillData && skill->skillData->skillType == SKILL_ACTION_TYPE::ACTIVE &&
                           skill->CanUse(true) && _user.SubStateIs(SHOOTER_STATE::IDLE);
        return ready ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
    }

    SkillUser _user;

    ENGINE_BEHAVIOUR_NODE(ShooterCheckUseSkillAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterCheckUseSkillAction);

class ShooterCheckSkillCusomFlagAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        _user.Find(ai);
        const Ref<zqSkillBase> skill = _user.SelectedSkill();
        return skill && skill->customSkillFlag && skill->CanUse(true) ? BehaviourResult::SUCCESS
                                                                      : BehaviourResult::FAILURE;
    }

    SkillUser _user;

    ENGINE_BEHAVIOUR_NODE(ShooterCheckSkillCusomFlagAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterCheckSkillCusomFlagAction);

class ShooterResetSelectedSkillCusomFlagAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        _user.Find(ai);
        if (const Ref<zqSkillBase> skill = _user.SelectedSkill(); skill && skill->customSkillFlag)
            skill->customSkillFlag = false;
        return BehaviourResult::SUCCESS;
    }

    SkillUser _user;

    ENGINE_BEHAVIOUR_NODE(ShooterResetSelectedSkillCusomFlagAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterResetSelectedSkillCusomFlagAction);

/// Uses the chosen skill and waits until it has ended and the gunner is idle again.
class ShooterUseSelectedSkillAction : public engine::BehaviourNode, public engine::Object {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        _user.Find(ai);
        if (_endSkill && _user.SubStateIs(SHOOTER_STATE::IDLE)) {
            _endSkill = false;
            _ret = BehaviourResult::SUCCESS;
            return _ret;
        }
        if (!_user._btBind || !_user.SubStateIs(SHOOTER_STATE::IDLE))
            return _ret;
        _skill = _user.SelectedSkill();
        if (_ret == BehaviourResult::RUNNING || !_skill || !_skill->CanUse(true) || _skill->IsDoingSkill())
            return _ret;
        _ret = BehaviourResult::RUNNING;
        _skill->endReqCallback.Add(this, &ShooterUseSelectedSkillAction::_OnEndSkill);
        _user.Use(_skill);
        return _ret;
    }

    void _OnEndSkill()
    {
        if (_skill)
            _skill->endReqCallback.Remove(this, &ShooterUseSelectedSkillAction::_OnEndSkill);
        _endSkill = true;
    }

    SkillUser _user;
    bool _endSkill = false;
    Ref<zqSkillBase> _skill;
    BehaviourResult _ret = BehaviourResult::FAILURE;

    ENGINE_BEHAVIOUR_NODE(ShooterUseSelectedSkillAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterUseSelectedSkillAction);

/// Stands, releases the trigger and uses the chosen skill without asking whether it can.
class ShooterForceUseSkillAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        _user.Find(ai);
        if (!_user._btBind)
            return BehaviourResult::SUCCESS;
        _skill = _user.SelectedSkill();
        ShooterCommandEx::cmd_Shooter_Stand(_user._myUnit, true);
        GunCommandEx::cmd_Gun_Detrigger(_user._myUnit ? _user._myUnit->selectedGun() : nullptr, false);
        _user.Use(_skill);
        return BehaviourResult::SUCCESS;
    }

    SkillUser _user;
    Ref<zqSkillBase> _skill;
    BehaviourResult _ret = BehaviourResult::FAILURE;

    ENGINE_BEHAVIOUR_NODE(ShooterForceUseSkillAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterForceUseSkillAction);

/// RUNNING while a skill runs.
class ShooterIsSkillStateAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        _user.Find(ai);
        return _user.SubStateIs(SHOOTER_STATE::SKILL) ? BehaviourResult::RUNNING : BehaviourResult::SUCCESS;
    }

    SkillUser _user;

    ENGINE_BEHAVIOUR_NODE(ShooterIsSkillStateAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterIsSkillStateAction);

/// The user's driver may use its skills while it stands.
class DriverCheckUserSkillAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Driver, DriverAI> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        return myUnit && AIUnits::IsIn(*myUnit, SHOOTER_STATE::STAND) ? BehaviourResult::SUCCESS
                                                                      : BehaviourResult::FAILURE;
    }

    ENGINE_BEHAVIOUR_NODE(DriverCheckUserSkillAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(DriverCheckUserSkillAction);

// Stance.

ENGINE_ENUM(SitDownState, READY, HIDING);

/// Releases the trigger and crouches, then waits until crouched.
///
/// Like the stand-up below, it starts afresh whenever it is entered: a tree stopped while it waits (set up again,
/// switched off, its gunner put away) leaves it halfway, and it would otherwise wait for a crouch it never asked
/// for. A gunner found back on its feet has lost the crouch, and is asked again.
class ShooterSitDownAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter> {
    void Start(BehaviourAgent& /*ai*/) override { state = SitDownState::READY; }

    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!FindUnit(ai))
            return BehaviourResult::FAILURE;
        switch (state) {
        case SitDownState::READY:
            _Crouch();
            state = SitDownState::HIDING;
            return BehaviourResult::RUNNING;
        case SitDownState::HIDING:
            if (AIUnits::IsIn(*myUnit, SHOOTER_STATE::STAND))
                _Crouch();
            if (!AIUnits::IsIn(*myUnit, SHOOTER_STATE::CROUCH))
                return BehaviourResult::RUNNING;
            state = SitDownState::READY;
            return BehaviourResult::SUCCESS;
        default: return BehaviourResult::FAILURE;
        }
    }

    void _Crouch() const
    {
        if (!myUnit->inputController)
            return;
        myUnit->inputController->FireDetrigger();
        myUnit->inputController->CrouchPressed();
    }

    SitDownState state = SitDownState::READY;

    ENGINE_BEHAVIOUR_NODE(ShooterSitDownAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterSitDownAction);

ENGINE_ENUM(StandUpState, READY, STANDING);

/// Stands up, then waits until standing. It starts afresh whenever it is entered, and asks again when it finds the
/// gunner back in cover, the stand turned round or never heard: otherwise a gunner could stay down for good.
class ShooterStandUpAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter, ShooterAI> {
    void Start(BehaviourAgent& /*ai*/) override { state = StandUpState::READY; }

    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!FindUnit(ai))
            return BehaviourResult::FAILURE;
        switch (state) {
        case StandUpState::READY:
            ShooterCommandEx::cmd_Shooter_Stand(myUnit, false);
            state = StandUpState::STANDING;
            return BehaviourResult::RUNNING;
        case StandUpState::STANDING:
            if (AIUnits::IsIn(*myUnit, SHOOTER_STATE::CROUCH))
                ShooterCommandEx::cmd_Shooter_Stand(myUnit, false);
            if (!AIUnits::IsIn(*myUnit, SHOOTER_STATE::STAND))
                return BehaviourResult::RUNNING;
            state = StandUpState::READY;
            return BehaviourResult::SUCCESS;
        default: return BehaviourResult::FAILURE;
        }
    }

    StandUpState state = StandUpState::READY;

    ENGINE_BEHAVIOUR_NODE(ShooterStandUpAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterStandUpAction);

/// Answers whether the gunner is in a stance, with what it answers otherwise.
template <BehaviourResult Otherwise>
BehaviourResult StanceIs(const Ref<ShooterBase>& shooter, const SHOOTER_STATE& state)
{
    return shooter && AIUnits::IsIn(*shooter, state) ? BehaviourResult::SUCCESS : Otherwise;
}

class ShooterWaitStandAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        return StanceIs<BehaviourResult::RUNNING>(myUnit, SHOOTER_STATE::STAND);
    }

    ENGINE_BEHAVIOUR_NODE(ShooterWaitStandAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterWaitStandAction);

class ShooterCheckStandAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        return StanceIs<BehaviourResult::FAILURE>(myUnit, SHOOTER_STATE::STAND);
    }

    ENGINE_BEHAVIOUR_NODE(ShooterCheckStandAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterCheckStandAction);

class ShooterIsStand : public engine::BehaviourNode, AINodes::BodyUnitNode<ShooterBase> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        return StanceIs<BehaviourResult::FAILURE>(myUnit, SHOOTER_STATE::STAND);
    }

    ENGINE_BEHAVIOUR_NODE(ShooterIsStand, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterIsStand);

class ShooterIsCrouch : public engine::BehaviourNode, AINodes::BodyUnitNode<ShooterBase> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        return StanceIs<BehaviourResult::FAILURE>(myUnit, SHOOTER_STATE::CROUCH);
    }

    ENGINE_BEHAVIOUR_NODE(ShooterIsCrouch, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterIsCrouch);

/// A crouched gunner may stand once its stance urge is full, a standing one crouch once it is empty.
class ShooterIsAbleToAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter, ShooterAI> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!FindUnit(ai) || !myAI->shooterAIData)
            return BehaviourResult::FAILURE;
        const float urge = myAI->shooterAIData->crouch_stand;
        if (AIUnits::IsIn(*myUnit, SHOOTER_STATE::CROUCH))
            return urge == 1 ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
        if (AIUnits::IsIn(*myUnit, SHOOTER_STATE::STAND))
            return urge == 0 ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
        return BehaviourResult::FAILURE;
    }

    ENGINE_BEHAVIOUR_NODE(ShooterIsAbleToAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterIsAbleToAction);

// Targets and players.

/// Aims at the first listed gunner, else at a random listed unit.
class ShooterSelectTarget : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!mySensor)
            if (const Ref<Unit> unit = AINodes::OnBody<Unit>(ai); unit && unit->AI)
                mySensor = unit->AI->sensor;
        if (mySensor)
            mySensor->GetShooterTarget();
        return BehaviourResult::SUCCESS;
    }

    std::shared_ptr<UnitAISensor> mySensor;

    ENGINE_BEHAVIOUR_NODE(ShooterSelectTarget, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterSelectTarget);

/// Whether a player of that table row plays on the gunner's own team.
class ShooterIsInPlayer : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        if (sActionVariable.IsValid())
            playerTableId = sActionVariable.Int(ai);
        if (bMyTeam.IsValid())
            _myTeam = bMyTeam.Bool(ai);
        if (!_myTeam || !myUnit)
            return BehaviourResult::FAILURE;
        const std::optional<int32_t> team = AIUnits::TeamOf(*myUnit);
        const int32_t wanted = playerTableId;
        const bool found = AIUnits::AnyPlayerInPlay([&](const ZANTO::Player& player) {
            const auto& data = player.playerInfo ? player.playerInfo->playerData : nullptr;
            return data && data->playerTableId == wanted && team == data->teamNum;
        });
        return found ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
    }

    int32_t playerTableId = 0;
    bool _myTeam = false;
    BehaviourExpression sActionVariable;
    BehaviourExpression bMyTeam;

    ENGINE_BEHAVIOUR_NODE(ShooterIsInPlayer, BehaviourNode, sActionVariable, bMyTeam);
};
ENGINE_REGISTER_NODE(ShooterIsInPlayer);

class ShooterUpdateAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        return BehaviourResult::SUCCESS;
    }

    ENGINE_BEHAVIOUR_NODE(ShooterUpdateAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterUpdateAction);

/// Computer gunners carry nothing to throw.
class ShooterUseThrowableAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Shooter, ShooterAI> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        FindUnit(ai);
        return BehaviourResult::SUCCESS;
    }

    ENGINE_BEHAVIOUR_NODE(ShooterUseThrowableAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterUseThrowableAction);

} // namespace
