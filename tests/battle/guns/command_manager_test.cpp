/*
 * Checks when a command manager enters, updates and leaves its commands, and how states are set
 * and looked up. Traced commands write each call into one shared string, so the order across
 * several commands can be compared as text. Immediate commands are entered inside AddCommand,
 * deferred ones wait for the frames. A command may send an event to the graph as it leaves, and
 * the state entered by that event may issue a further command while the first call is still
 * running.
 */
#include "battle/guns/command/state_commander_base.h"

#include "engine/graph/state_graph.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// The calls of all traced commands in order: + for entered, ~ for updated, - for left, and ! when
// the command still counts as started while it is left.
Global<std::string> trace;

/// Sends `event` when it leaves; waits `frames` passes first when it is a waiting command.
class Traced : public CommandBase {
public:
    Traced(const Ref<CommandManager>& owner, std::string name, int frames = 0, bool immediate = true,
           std::string event = {})
        : CommandBase{owner, false, immediate}, _name{std::move(name)}, _event{std::move(event)}, _frames{frames}
    {
    }

    void OnEnter() override
    {
        *trace += "+" + _name + " ";
        // With no frames to wait it finishes here and is never updated.
        if (_frames == 0)
            _Finish();
    }
    void OnUpdate() override
    {
        *trace += "~" + _name + " ";
        // Each update uses up one frame, so a command made with 2 writes ~ twice before it is
        // over.
        if (--_frames == 0)
            _Finish();
    }
    void OnLeave() override
    {
        *trace += "-" + _name + (IsStarted() ? "!" : "") + " ";
        // The event goes out after the mark is written, so whatever it sets off appears later in
        // the trace.
        if (!_event.empty())
            _fsm->SendEvent(_event);
    }

private:
    std::string _name, _event;
    int _frames;
};

/// A state action that issues a command as soon as its state is entered, as the gun's actions do.
class IssuesCommand : public engine::GraphAction {
    void OnEnter() override
    {
        // The action knows only its graph and gets from there to the commander and its manager.
        // When a leaving command's event led here, that command's AddCommand has not yet returned.
        const Ref<StateCommanderBase> commander = CommanderOf(Graph());
        commander->commandManager->AddCommand(Make<Traced>(commander->commandManager, "inner"));
    }

    ENGINE_COMPONENT(IssuesCommand, engine::GraphAction)
};
ENGINE_REGISTER(IssuesCommand)

class CommandManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The events Go and Nest lead out of Idle. Nested holds the action that issues another
        // command, and Busy holds none.
        engine::Templates::Add(R"(<Template name="Commanded">
          <Object with="StateCommanderBase CommandManager" bind="commandManager">
            <StateGraph name="Graph" bind="mainState">
              <GraphVariable name="StateData" type="Object"/>
              <GraphState name="Idle" on="Go:Busy Nest:Nested"/>
              <GraphState name="Busy" on="Back:Idle"/>
              <GraphState name="Nested" on="Back:Idle"><IssuesCommand/></GraphState>
            </StateGraph>
          </Object></Template>)");
        // The fields read below are filled by the bind attributes of the template.
        commander = engine::Templates::Instantiate("Commanded")->GetComponent<StateCommanderBase>();
        commander->Init();
        manager = commander->commandManager;
        graph = commander->mainState;
    }

    Shared<Traced> Command(std::string name, int frames = 0, bool immediate = true, std::string event = {})
    {
        return Make<Traced>(manager, std::move(name), frames, immediate, std::move(event));
    }

    Ref<StateCommanderBase> commander;
    Ref<CommandManager> manager;
    Ref<engine::StateGraph> graph;
};

TEST_F(CommandManagerTest, AnImmediateOneShotIsOverWhenAddCommandReturns)
{
    manager->AddCommand(Command("a", 0, true, "Go"));
    EXPECT_EQ(*trace, "+a -a ") << "the flags are cleared before it is left";
    EXPECT_EQ(graph->CurrentState(), "Busy");
    EXPECT_EQ(manager->ImmediateCount(), 0u);
    RunFrames(2);
    EXPECT_EQ(*trace, "+a -a ");
}

TEST_F(CommandManagerTest, WaitingImmediateCommandsRunSideBySideAndDoNotBlock)
{
    manager->AddCommand(Command("a", 1));
    // Adding b first updates a, whose single frame is then used up, and only after that enters b.
    // The next frame leaves a and updates b for the first time, and adding c gives b its second
    // and last update. The frame after that leaves b.
    manager->AddCommand(Command("b", 2));
    EXPECT_EQ(*trace, "+a ~a +b ") << "adding a command is a pass for those waiting";
    RunFrames(1);
    EXPECT_EQ(*trace, "+a ~a +b -a! ~b ") << "one that ended in an update is left on the next pass";
    manager->AddCommand(Command("c"));
    EXPECT_EQ(*trace, "+a ~a +b -a! ~b ~b +c -c ");
    RunFrames(1);
    EXPECT_EQ(*trace, "+a ~a +b -a! ~b ~b +c -c -b! ");
    EXPECT_EQ(manager->ImmediateCount(), 0u);
}

// More commands at once than the manager makes room for, twice over: each runs, and each is let go once it is over.
TEST_F(CommandManagerTest, MoreCommandsThanItsRoomRunAndAreLetGo)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::weak_ptr<CommandBase>> issued;
        for (int i = 0; i < 12; ++i) {
            // Waits of 0, 1 and 2 frames alternate, and commands 0, 4 and 8 are deferred, which
            // makes nine immediate and three deferred ones a round.
            const Shared<Traced> command = Command("c", i % 3, i % 4 != 0);
            // Only a weak pointer is kept. The local one ends with each turn of the loop, so an
            // expired pointer shows that the manager has let go too.
            issued.emplace_back(command.Pointer());
            manager->AddCommand(command);
        }
        // Deferred commands run one after another, each needing its waits and two frames more. The
        // three here take 2, 3 and 4 frames, well within 40.
        RunFrames(40);
        EXPECT_EQ(manager->ImmediateCount(), 0u);
        EXPECT_EQ(manager->StackCount(), 0u);
        EXPECT_TRUE(std::ranges::all_of(issued, &std::weak_ptr<CommandBase>::expired));
    }
}

TEST_F(CommandManagerTest, DeferredCommandsRunOneAtATimeNewestFirst)
{
    manager->AddCommand(Command("a", 0, false));
    manager->AddCommand(Command("b", 1, false));
    EXPECT_EQ(*trace, "");
    // The command b was added last and runs first. Its single wait makes it take three frames, and
    // a is entered only in the frame after b has been left.
    const std::vector<std::string> frames{"+b ", "~b ", "-b! ", "+a ", "-a! "};
    for (const std::string& expected : frames) {
        trace->clear();
        RunFrames(1);
        EXPECT_EQ(*trace, expected);
    }
    EXPECT_EQ(manager->StackCount(), 0u);
}

TEST_F(CommandManagerTest, ACommandIssuedByTheStateItsEventEntersRunsInsideTheSameCall)
{
    manager->AddCommand(Command("waits", 3));
    manager->AddCommand(Command("outer", 0, true, "Nest"));
    EXPECT_EQ(graph->CurrentState(), "Nested");
    // Adding outer and adding inner each give the waiting command an update, so two of its three
    // are spent before the outer call returns.
    EXPECT_EQ(*trace, "+waits ~waits +outer -outer ~waits +inner -inner ");
    EXPECT_EQ(manager->ImmediateCount(), 1u) << "only the waiting one is left";
    // The third update finishes the waiting command, but leaving it would take one more pass, so
    // no - is seen yet.
    RunFrames(1);
    EXPECT_EQ(*trace, "+waits ~waits +outer -outer ~waits +inner -inner ~waits ");
}

TEST_F(CommandManagerTest, ACommandThatThrowsIsDroppedAndTheOthersGoOn)
{
    struct Throws : CommandBase {
        using CommandBase::CommandBase;
        // The exception must not come out of AddCommand, or the test would end here and the next
        // command would not be added.
        void OnEnter() override { throw std::runtime_error("broken"); }
    };
    manager->AddCommand(Make<Throws>(manager, false, true));
    manager->AddCommand(Command("a"));
    EXPECT_EQ(*trace, "+a -a ");
    EXPECT_EQ(manager->ImmediateCount(), 0u);
}

TEST_F(CommandManagerTest, TheCommanderPointsItsGraphAtItself)
{
    EXPECT_EQ(CommanderOf(*graph), commander);
    // No state has been set on this commander, so there is none to return.
    EXPECT_EQ(commander->GetState(), nullptr);
}

struct Colour : STATE_BASE {
    using STATE_BASE::STATE_BASE;
    // States are told apart by address, not by value, which is why two of them can carry 2.
    static const Colour RED, GREEN, ALSO_GREEN;
    static const std::vector<const Colour*>& states()
    {
        // The order matters: a search by value stops at the first match, so GREEN hides
        // ALSO_GREEN.
        static const std::vector<const Colour*> all{&RED, &GREEN, &ALSO_GREEN};
        return all;
    }
};
const Colour Colour::RED{1}, Colour::GREEN{2}, Colour::ALSO_GREEN{2};

TEST(StateData, ASetIsAChangeEvenToTheSameStateAndStatesConvertByValue)
{
    struct Listener : engine::Object {
        void Heard(const STATE_BASE* state) { heard.push_back(state); }
        std::vector<const STATE_BASE*> heard;
    } listener;
    StateDataBase data;
    data.ChangeStateCallback.Add(&listener, &Listener::Heard);
    data.state(&Colour::RED);
    // Setting the same state again calls the listener a second time and moves RED into stateOld.
    // Listeners cannot take a call to mean that the state is a different one.
    data.state(&Colour::RED);
    EXPECT_EQ(data.stateOld(), &Colour::RED);
    EXPECT_EQ(listener.heard, (std::vector<const STATE_BASE*>{&Colour::RED, &Colour::RED}));

    EXPECT_EQ(FirstStateOf(Colour::states(), 2), &Colour::GREEN) << "the first that carries it";
    EXPECT_EQ(FirstStateOf(Colour::states(), 7), nullptr);
    // The base class has no states of its own to search, so even 1, the value RED carries, gives
    // null.
    EXPECT_EQ(STATE_BASE::FromInt(1), nullptr);
}

} // namespace
