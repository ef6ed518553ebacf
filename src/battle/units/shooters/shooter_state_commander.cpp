#include "battle/units/shooters/shooter_state_commander.h"

#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "engine/graph/state_graph.h"

ENGINE_REGISTER(ShooterStateCommander)

const SHOOTER_STATE SHOOTER_STATE::ALL{10000};
const SHOOTER_STATE SHOOTER_STATE::STAND_CROUCH{10001};
const SHOOTER_STATE SHOOTER_STATE::STAND{1};
const SHOOTER_STATE SHOOTER_STATE::CROUCH{2};
const SHOOTER_STATE SHOOTER_STATE::BUSY{3};
const SHOOTER_STATE SHOOTER_STATE::DIE{4};
const SHOOTER_STATE SHOOTER_STATE::IDLE{100};
const SHOOTER_STATE SHOOTER_STATE::SKILL{101};

const std::vector<const SHOOTER_STATE*>& SHOOTER_STATE::states()
{
    static const std::vector<const SHOOTER_STATE*> all{&ALL,  &STAND_CROUCH, &STAND, &CROUCH,
                                                       &BUSY, &DIE,          &IDLE,  &SKILL};
    return all;
}

void ShooterStateCommander::Init()
{
    StateCommanderBase::Init();
    shooterStateData = Make<ShooterStateData>();
    stateData = shooterStateData;
}

namespace {
void Fill(ShooterStateData& data, const Ref<ShooterBase>& owner, bool isMainState)
{
    data.shooter = owner;
    data.animator = owner && owner->zantoAnimator ? owner->zantoAnimator.As<ZantoShooterBaseAnimator>() : nullptr;
    data.isMainState = isMainState;
}
} // namespace

void ShooterStateCommander::InitData(const Ref<ShooterBase>& OwnerShooter)
{
    Init();
    if (subCommander) {
        subShooterCommander = subCommander.As<ShooterStateCommander>();
        if (subShooterCommander && subShooterCommander->shooterStateData)
            Fill(*subShooterCommander->shooterStateData, OwnerShooter, false);
    }
    Fill(*shooterStateData, OwnerShooter, isMain);
}

namespace {

constexpr char kToStand[] = "toStand";

/// A posture command: it ends as it starts, and on leaving tells its graph.
class ShooterCommand : public CommandBase {
public:
    ShooterCommand(const Ref<CommandManager>& owner, bool force, std::string_view plain, std::string_view forced,
                   std::optional<bool> toStand)
        : CommandBase{owner, force, true}, _plain{plain}, _forced{forced}, _toStand{toStand}
    {
    }

    void OnEnter() override { _Finish(); }
    void OnLeave() override
    {
        if (!_fsm)
            return;
        if (_toStand)
            _fsm->Set(kToStand, *_toStand);
        _fsm->SendEvent(isForceCommand && !_forced.empty() ? _forced : _plain);
    }

private:
    /// Names written in this file, which outlive every command.
    std::string_view _plain, _forced;
    std::optional<bool> _toStand;
};

// The five commands, by the names their graphs know them by.
#define SHOOTER_COMMAND(Name, forced, toStand)                                                                       \
    class Name : public ShooterCommand {                                                                             \
    public:                                                                                                          \
        Name(const Ref<CommandManager>& owner, bool force) : ShooterCommand{owner, force, #Name, forced, toStand} {} \
    };
SHOOTER_COMMAND(cmd_Shooter_Crouch, "cmd_Shooter_ForceCrouch", false)
SHOOTER_COMMAND(cmd_Shooter_Stand, "cmd_Shooter_ForceStand", true)
SHOOTER_COMMAND(cmd_Shooter_Die, "", std::nullopt)
SHOOTER_COMMAND(cmd_Shooter_Idle, "cmd_Shooter_ForceIdle", std::nullopt)
SHOOTER_COMMAND(cmd_Shooter_Skill, "cmd_Shooter_ForceSkill", std::nullopt)
#undef SHOOTER_COMMAND

template <class Command>
void Issue(const Ref<StateCommanderBase>& commander, bool force)
{
    if (!commander || !commander->commandManager)
        return;
    commander->commandManager->AddCommand(Make<Command>(commander->commandManager, force));
}

Ref<StateCommanderBase> MainOf(const Ref<ShooterBase>& shooter)
{
    return shooter ? Ref<StateCommanderBase>{shooter->commander} : nullptr;
}

Ref<StateCommanderBase> SubOf(const Ref<ShooterBase>& shooter)
{
    const Ref<StateCommanderBase> main = MainOf(shooter);
    return main ? Ref<StateCommanderBase>{main->subCommander} : nullptr;
}

} // namespace

void ShooterCommandEx::cmd_Shooter_Crouch(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Crouch>(MainOf(_shooter), force);
}

void ShooterCommandEx::cmd_Shooter_Stand(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Stand>(MainOf(_shooter), force);
}

void ShooterCommandEx::cmd_Shooter_Die(const Ref<ShooterBase>& _shooter)
{
    Issue<::cmd_Shooter_Die>(MainOf(_shooter), false);
}

void ShooterCommandEx::cmd_Shooter_Idle(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Idle>(SubOf(_shooter), force);
}

void ShooterCommandEx::cmd_Shooter_Skill(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Skill>(SubOf(_shooter), force);
}
