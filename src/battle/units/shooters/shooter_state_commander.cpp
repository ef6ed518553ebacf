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

/// A posture's command, made only when another command of the graph is in flight.
using MakePosture = Shared<CommandBase> (*)(const Ref<CommandManager>& owner, bool force);

template <class Command>
Shared<CommandBase> MakeCommand(const Ref<CommandManager>& owner, bool force)
{
    return Make<Command>(owner, force);
}

/// The commander as a shooter's, which keeps the posture's handles, without a reference of its own: once a shooter is
/// set up, its commander is its own posture commander and the sub commander that one's sub, so the identities tell
/// without asking the type. Another commander is cast as `As` does.
[[gnu::always_inline]] inline const ShooterStateCommander*
AsShooterCommander(const ShooterBase& shooter, const Ref<StateCommanderBase>& commander, bool sub)
{
    const Ref<ShooterStateCommander>& own = shooter.shooterCommander;
    if (!sub && own == commander)
        return own.Get();
    if (sub && own && own->subShooterCommander == commander)
        return own->subShooterCommander.Get();
    StateCommanderBase* base = commander.Get();
    return base && base->Type().Derives(ShooterStateCommander::StaticType())
               ? static_cast<const ShooterStateCommander*>(base)
               : nullptr;
}

/// Gives a shooter's main graph, or its sub graph, a posture. A posture command ends as it starts, so with no other
/// command of the graph in flight, which adding one would step, its graph is told at once, as the command would tell
/// it, and none is made: a gunner who moves between cover and standing, or a rival whose moves are relayed, gives a
/// command each time. One body serves all five postures: a relayed dive into cover and the rise after it run the same
/// code, which the frames between them have pushed out of the processor's cache. The commanders are read where the
/// shooter holds them, without copies of their references: nothing here replaces them.
[[gnu::noinline]] void Issue(const Ref<ShooterBase>& shooter, bool sub, const Posture& posture, bool force,
                             MakePosture make)
{
    if (!shooter || !shooter->commander)
        return;
    const Ref<StateCommanderBase>& commander = sub ? shooter->commander->subCommander : shooter->commander;
    if (!commander || !commander->commandManager)
        return;
    CommandManager& manager = *commander->commandManager;
    if (manager.ImmediateCount() > 0) {
        manager.AddCommand(make(commander->commandManager, force));
        return;
    }
    engine::StateGraph* graph = manager.FSM().Get();
    if (!graph)
        return;
    try {
        const ShooterStateCommander* kept = AsShooterCommander(*shooter, commander, sub);
        if (ShooterStateData* data = kept ? kept->shooterStateData.Get() : nullptr)
            posture.Tell(*graph, force, *data);
        else
            posture.Tell(*graph, force);
    } catch (...) {
        engine::LogCaughtException(manager.Describe());
    }
}

template <class Command>
void Issue(const Ref<ShooterBase>& shooter, bool sub, bool force)
{
    Issue(shooter, sub, Command::kPosture, force, &MakeCommand<Command>);
}

} // namespace

void ShooterCommandEx::cmd_Shooter_Crouch(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Crouch>(_shooter, false, force);
}

void ShooterCommandEx::cmd_Shooter_Stand(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Stand>(_shooter, false, force);
}

void ShooterCommandEx::cmd_Shooter_Die(const Ref<ShooterBase>& _shooter)
{
    Issue<::cmd_Shooter_Die>(_shooter, false, false);
}

void ShooterCommandEx::cmd_Shooter_Idle(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Idle>(_shooter, true, force);
}

void ShooterCommandEx::cmd_Shooter_Skill(const Ref<ShooterBase>& _shooter, bool force)
{
    Issue<::cmd_Shooter_Skill>(_shooter, true, force);
}
