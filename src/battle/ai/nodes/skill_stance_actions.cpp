// The tree actions that make a computer gunner use its skills, take cover and rise, pick a target and ask about the
// battle's players.

#include "battle/ai/ai_units.h"
#include "battle/ai/bt_binder_shooter_ai.h"
#include "battle/ai/driver_ai.h"
#include "battle/ai/nodes/ai_node_support.h"
#include "battle/ai/shooter_ai.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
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

/// Asks for the stance `Wanted`, then waits until the gunner is in it, asking again whenever it finds the gunner back
/// in the stance `Left`: the request turned round or never heard, a gunner could otherwise stay where it was for good.
///
/// It starts afresh whenever it is entered: a tree stopped while it waits (set up again, switched off, its gunner put
/// away) leaves it halfway, and it would otherwise wait for a change it never asked for. `AI` is the AI that the
/// gunner must have for it to act, or void.
template <const SHOOTER_STATE& Wanted, const SHOOTER_STATE& Left, class AI>
class StanceChangeNode : public engine::BehaviourNode, protected AINodes::BodyUnitNode<Shooter, AI> {
protected:
    virtual void Ask() const = 0;

private:
    void Start(BehaviourAgent& /*ai*/) override { _asked = false; }

    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!this->FindUnit(ai))
            return BehaviourResult::FAILURE;
        if (!_asked) {
            Ask();
            _asked = true;
            return BehaviourResult::RUNNING;
        }
        if (AIUnits::IsIn(*this->myUnit, Left))
            Ask();
        if (!AIUnits::IsIn(*this->myUnit, Wanted))
            return BehaviourResult::RUNNING;
        _asked = false;
        return BehaviourResult::SUCCESS;
    }

    bool _asked = false;
};

/// Releases the trigger and crouches, then waits until crouched.
class ShooterSitDownAction : public StanceChangeNode<SHOOTER_STATE::CROUCH, SHOOTER_STATE::STAND, void> {
    void Ask() const override
    {
        if (!myUnit->inputController)
            return;
        myUnit->inputController->FireDetrigger();
        myUnit->inputController->CrouchPressed();
    }

    ENGINE_BEHAVIOUR_NODE(ShooterSitDownAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterSitDownAction);

/// Stands up, then waits until standing.
class ShooterStandUpAction : public StanceChangeNode<SHOOTER_STATE::STAND, SHOOTER_STATE::CROUCH, ShooterAI> {
    void Ask() const override { ShooterCommandEx::cmd_Shooter_Stand(myUnit, false); }

    ENGINE_BEHAVIOUR_NODE(ShooterStandUpAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(ShooterStandUpAction);

/// Answers success while the unit on the body is in the stance, and `Otherwise` while it is not or there is none.
template <class U, const SHOOTER_STATE& State, BehaviourResult Otherwise>
class StanceIsNode : public engine::BehaviourNode, AINodes::BodyUnitNode<U> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        this->FindUnit(ai);
        return this->myUnit && AIUnits::IsIn(*this->myUnit, State) ? BehaviourResult::SUCCESS : Otherwise;
    }

    ENGINE_BEHAVIOUR_NODE(StanceIsNode, BehaviourNode);
};

using ShooterWaitStandAction = StanceIsNode<Shooter, SHOOTER_STATE::STAND, BehaviourResult::RUNNING>;
using ShooterCheckStandAction = StanceIsNode<Shooter, SHOOTER_STATE::STAND, BehaviourResult::FAILURE>;
using ShooterIsStand = StanceIsNode<ShooterBase, SHOOTER_STATE::STAND, BehaviourResult::FAILURE>;
using ShooterIsCrouch = StanceIsNode<ShooterBase, SHOOTER_STATE::CROUCH, BehaviourResult::FAILURE>;
ENGINE_REGISTER_NODE(ShooterWaitStandAction);
ENGINE_REGISTER_NODE(ShooterCheckStandAction);
ENGINE_REGISTER_NODE(ShooterIsStand);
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
