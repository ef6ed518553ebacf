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

/// What a posture command tells its graph as it leaves.
struct Posture {
    /// Names written in this file, which outlive every command.
    std::string_view plain, forced;
    std::optional<bool> toStand;
    /// Its place among the commands, for the handles that a shooter's state keeps.
    size_t slot = 0;

    void Tell(engine::StateGraph& graph, bool force) const
    {
        if (toStand)
            graph.Set(kToStand, *toStand);
        graph.SendEvent(Event(force));
    }
    /// The same through the handles of the shooter's state.
    void Tell(engine::StateGraph& graph, bool force, ShooterStateData& kept) const
    {
        if (toStand)
            graph.Set(kToStand, kept.toStand, *toStand);
        const bool forcedEvent = force && !forced.empty();
        graph.Send(Event(force), kept.postureEvents[2 * slot + (forcedEvent ? 1 : 0)]);
    }
    std::string_view Event(bool force) const { return force && !forced.empty() ? forced : plain; }
};

/// A posture command: it ends as it starts, and on leaving tells its graph.
class ShooterCommand : public CommandBase {
public:
    ShooterCommand(const Ref<CommandManager>& owner, bool force, Posture posture)
        : CommandBase{owner, force, true}, _posture{posture}
    {
    }

    void OnEnter() override { _Finish(); }
    void OnLeave() override
    {
        if (_fsm)
            _posture.Tell(*_fsm, isForceCommand);
    }

private:
    Posture _posture;
};

// The five commands, by the names their graphs know them by.
#define SHOOTER_COMMAND(Name, forced, toStand, slot)                                                   \
    class Name : public ShooterCommand {                                                               \
    public:                                                                                            \
        static constexpr Posture kPosture{#Name, forced, toStand, slot};                               \
        Name(const Ref<CommandManager>& owner, bool force) : ShooterCommand{owner, force, kPosture} {} \
    };
SHOOTER_COMMAND(cmd_Shooter_Crouch, "cmd_Shooter_ForceCrouch", false, 0)
SHOOTER_COMMAND(cmd_Shooter_Stand, "cmd_Shooter_ForceStand", true, 1)
SHOOTER_COMMAND(cmd_Shooter_Die, "", std::nullopt, 2)
SHOOTER_COMMAND(cmd_Shooter_Idle, "cmd_Shooter_ForceIdle", std::nullopt, 3)
SHOOTER_COMMAND(cmd_Shooter_Skill, "cmd_Shooter_ForceSkill", std::nullopt, 4)
#undef SHOOTER_COMMAND
static_assert(2 * (cmd_Shooter_Skill::kPosture.slot + 1) == ShooterStateData::kPostureEvents);

/// A posture command ends as it starts, so with no other command of the graph in flight, which adding one would step,
/// its graph is told at once, as the command would tell it, and none is made: a gunner who moves between cover and
/// standing, or a rival whose moves are relayed, gives a command each time. False when a command is in flight, and the
/// posture's command must be made. One body serves all five postures: a relayed dive into cover and the rise after it
/// run the same code, which the frames between them have pushed out of the processor's cache.
[[gnu::noinline]] bool TellAtOnce(const Ref<StateCommanderBase>& commander, CommandManager& manager,
                                  const Posture& posture, bool force)
{
    if (manager.ImmediateCount() > 0)
        return false;
    if (!manager.FSM())
        return true;
    try {
        // Cast as `As` does, without a reference of its own: nothing here reads it again once the graph has heard.
        StateCommanderBase* base = commander.Get();
        const ShooterStateCommander* shooter = base && base->Type().Derives(ShooterStateCommander::StaticType())
                                                   ? static_cast<const ShooterStateCommander*>(base)
                                                   : nullptr;
        if (shooter && shooter->shooterStateData)
            posture.Tell(*manager.FSM(), force, *shooter->shooterStateData);
        else
            posture.Tell(*manager.FSM(), force);
    } catch (...) {
        engine::LogCaughtException(manager.Describe());
    }
    return true;
}

template <class Command>
void Issue(const Ref<StateCommanderBase>& commander, bool force)
{
    if (!commander || !commander->commandManager)
        return;
    if (!TellAtOnce(commander, *commander->commandManager, Command::kPosture, force))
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
