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
    data.driver = owner && owner->GetBattleObjectType() == BATTLE_OBJECT_TYPE::DRIVER;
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

/// The five postures' events, by the names their graphs know them by: plain, then forced (empty when there is none).
constexpr std::array<std::array<std::string_view, 2>, 5> kPostureEventNames{{
    {"cmd_Shooter_Crouch", "cmd_Shooter_ForceCrouch"},
    {"cmd_Shooter_Stand", "cmd_Shooter_ForceStand"},
    {"cmd_Shooter_Die", ""},
    {"cmd_Shooter_Idle", "cmd_Shooter_ForceIdle"},
    {"cmd_Shooter_Skill", "cmd_Shooter_ForceSkill"},
}};

/// What a posture command tells its graph as it leaves. Small enough to be handed over in a register, with the name of
/// the event that it sends beside it, so that the one body that every posture runs reads nothing of either from memory.
struct Posture {
    /// Its place among the commands, for the names above and the handles that a shooter's state keeps.
    uint8_t slot = 0;
    /// What it writes to "toStand": 1 or 0, or nothing when below 0.
    int8_t toStand = -1;
    bool hasForced = false;
    /// The event that it sends, plain or forced, as its place among the handles that a shooter's state keeps.
    uint8_t event = 0;

    /// The same posture sending its forced event, where it has one, or its plain one.
    constexpr Posture Sending(bool force) const
    {
        Posture sending = *this;
        sending.event = uint8_t(2 * slot + (force && hasForced ? 1 : 0));
        return sending;
    }

    void Tell(engine::StateGraph& graph, bool force) const
    {
        if (toStand >= 0)
            graph.Set(kToStand, toStand > 0);
        graph.SendEvent(Event(force));
    }
    /// The same through the handles of the shooter's state, with the event named, which `Sending(force)` chose.
    void Tell(engine::StateGraph& graph, std::string_view name, ShooterStateData& kept) const
    {
        if (toStand >= 0)
            graph.Set(kToStand, kept.toStand, toStand > 0);
        graph.Send(name, kept.postureEvents[event]);
    }
    std::string_view Event(bool force) const { return kPostureEventNames[slot][force && hasForced ? 1 : 0]; }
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

// The five commands, as their graphs know them.
#define SHOOTER_COMMAND(Name, toStand, slot)                                                           \
    class Name : public ShooterCommand {                                                               \
    public:                                                                                            \
        static constexpr Posture kPosture{slot, toStand, !kPostureEventNames[slot][1].empty()};        \
        static_assert(kPostureEventNames[slot][0] == #Name);                                           \
        Name(const Ref<CommandManager>& owner, bool force) : ShooterCommand{owner, force, kPosture} {} \
    };
SHOOTER_COMMAND(cmd_Shooter_Crouch, 0, 0)
SHOOTER_COMMAND(cmd_Shooter_Stand, 1, 1)
SHOOTER_COMMAND(cmd_Shooter_Die, -1, 2)
SHOOTER_COMMAND(cmd_Shooter_Idle, -1, 3)
SHOOTER_COMMAND(cmd_Shooter_Skill, -1, 4)
#undef SHOOTER_COMMAND
static_assert(2 * kPostureEventNames.size() == ShooterStateData::kPostureEvents);

/// A posture's command, made only when another command of the graph is in flight.
using MakePosture = Shared<CommandBase> (*)(const Ref<CommandManager>& owner, bool force);

template <class Command>
Shared<CommandBase> MakeCommand(const Ref<CommandManager>& owner, bool force)
{
    return Make<Command>(owner, force);
}

/// Each posture's maker, at its place among the commands.
template <class... Commands>
constexpr std::array<MakePosture, sizeof...(Commands)> MakersBySlot()
{
    std::array<MakePosture, sizeof...(Commands)> makers{};
    ((makers[Commands::kPosture.slot] = &MakeCommand<Commands>), ...);
    return makers;
}
constexpr auto kMakePosture = MakersBySlot<::cmd_Shooter_Crouch, ::cmd_Shooter_Stand, ::cmd_Shooter_Die,
                                           ::cmd_Shooter_Idle, ::cmd_Shooter_Skill>();
static_assert(kMakePosture.size() == kPostureEventNames.size());

/// A commander that its shooter does not hold as its own, cast as `As` does: out of line, with the other paths below
/// that no posture of a set-up shooter takes.
[[gnu::noinline, gnu::cold]] const ShooterStateCommander* CastCommander(const Ref<StateCommanderBase>& commander)
{
    StateCommanderBase* base = commander.Get();
    return base && base->Type().Derives(ShooterStateCommander::StaticType())
               ? static_cast<const ShooterStateCommander*>(base)
               : nullptr;
}

/// The commander as a shooter's, which keeps the posture's handles, without a reference of its own: once a shooter is
/// set up, its commander is its own posture commander and the sub commander that one's sub, so the identities tell
/// without asking the type.
[[gnu::always_inline]] inline const ShooterStateCommander*
AsShooterCommander(const ShooterBase& shooter, const Ref<StateCommanderBase>& commander, bool sub)
{
    const Ref<ShooterStateCommander>& own = shooter.shooterCommander;
    if (!sub && own == commander) [[likely]]
        return own.Get();
    if (sub && own && own->subShooterCommander == commander) [[likely]]
        return own->subShooterCommander.Get();
    return CastCommander(commander);
}

/// The command made after all, when another command of the graph is in flight.
[[gnu::noinline, gnu::cold]] void IssueInFlight(const Ref<CommandManager>& manager, Posture posture, bool force)
{
    manager->AddCommand(kMakePosture[posture.slot](manager, force));
}

/// A graph told by the names alone, for a commander without a shooter's state.
[[gnu::noinline, gnu::cold]] void TellByName(engine::StateGraph& graph, Posture posture, bool force)
{
    posture.Tell(graph, force);
}

/// Gives a shooter's main graph, or its sub graph, a posture. A posture command ends as it starts, so with no other
/// command of the graph in flight, which adding one would step, its graph is told at once, as the command would tell
/// it, and none is made: a gunner who moves between cover and standing, or a rival whose moves are relayed, gives a
/// command each time. One body serves all five postures: a relayed dive into cover and the rise after it run the same
/// code, which the frames between them have pushed out of the processor's cache. The commanders are read where the
/// shooter holds them, without copies of their references: nothing here replaces them. It takes the way that every
/// posture takes in line, and is handed the event's name beside the posture, in registers; the other ways lie out of
/// line, so that the code read at every posture is that way alone.
[[gnu::noinline]] void Issue(const Ref<ShooterBase>& shooter, bool sub, Posture posture, bool force,
                             std::string_view event)
{
    if (!shooter || !shooter->commander)
        return;
    const Ref<StateCommanderBase>& commander = sub ? shooter->commander->subCommander : shooter->commander;
    if (!commander)
        return;
    // Once the commander is known as the shooter's own, the way to the graph starts where the shooter holds it, so
    // that it need not wait for the line of the shooter's commander's reference, which the frames leave cold.
    const ShooterStateCommander* kept = AsShooterCommander(*shooter, commander, sub);
    const Ref<CommandManager>& commands = kept ? kept->commandManager : commander->commandManager;
    if (!commands)
        return;
    CommandManager& manager = *commands;
    if (manager.ImmediateCount() > 0) [[unlikely]]
        return IssueInFlight(commands, posture, force);
    engine::StateGraph* graph = manager.FSM().Get();
    if (!graph)
        return;
    try {
        if (ShooterStateData* data = kept ? kept->shooterStateData.Get() : nullptr) [[likely]]
            posture.Tell(*graph, event, *data);
        else
            TellByName(*graph, posture, force);
    } catch (...) {
        engine::LogCaughtException(manager.Describe());
    }
}

template <class Command>
void Issue(const Ref<ShooterBase>& shooter, bool sub, bool force)
{
    // Both names are known here when compiling, so the one chosen is handed over as its address and length.
    constexpr Posture kPosture = Command::kPosture;
    constexpr std::string_view kPlain = kPostureEventNames[kPosture.slot][0];
    constexpr std::string_view kForced = kPostureEventNames[kPosture.slot][1];
    Issue(shooter, sub, kPosture.Sending(force), force, force && kPosture.hasForced ? kForced : kPlain);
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
