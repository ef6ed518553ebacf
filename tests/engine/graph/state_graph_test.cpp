#include "engine/graph/state_graph.h"

#include "engine/assets/content_check.h"

#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

Global<std::string> trace;

struct TestStep : GraphAction {
    void OnEnter() override
    {
        *trace += "+" + word;
        SendEvent(sends);
        if (switchesOff)
            Graph().SetActive(false);
        if (adds)
            SceneObject::Create("Added", GetObject().Parent());
        if (addsFirst) {
            const Ref<SceneObject> added = SceneObject::Create("First", Graph().GetObject());
            added->AddComponent<GraphState>();
            added->SetSiblingIndex(0);
            Graph().FindVariable("Any");
        }
        *trace += ". ";
        if (finishes)
            Finish();
    }
    void OnExit() override { *trace += "-" + word + " "; }

    std::string word, sends;
    bool finishes = false;
    bool switchesOff = false;
    /// Adds an object below its state, which changes the tree below the graph.
    bool adds = false;
    /// Adds a state ahead of the others, which moves every state's place, and has the graph look at its tree at once.
    bool addsFirst = false;

    ENGINE_COMPONENT(TestStep, GraphAction, word, sends, finishes, switchesOff, adds, addsFirst)
};
ENGINE_REGISTER(TestStep)

Ref<StateGraph> MakeGraph(const std::string& body)
{
    Templates::Add("<Template name='Graph'><StateGraph on='Panic:Last'>" + body +
                   "<GraphState name='Last'/></StateGraph></Template>");
    return Templates::Instantiate("Graph")->GetComponent<StateGraph>();
}

TEST(StateGraph, AnOutsideEventActsInsideTheCallAndAnActionsWhenItReturns)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Busy"><TestStep name="Asker" word="a"/></GraphState>
        <GraphState name="Busy" on="Done:Rest"><TestStep word="b" sends="Done"/><TestStep word="never"/></GraphState>
        <GraphState name="Rest" on="Go:Idle"/>)");
    EXPECT_EQ(*trace, "");

    graph->SendEvent("Go");
    EXPECT_EQ(*trace, "+a. -a +b. -b ");
    graph->SendEvent("Unheard");
    graph->GetObject().Find("Idle/Asker")->GetComponent<TestStep>()->SendEvent("Go");
    EXPECT_EQ(graph->CurrentState(), "Rest") << "an action whose state was left has no say";
    graph->SendEvent("Panic");
    EXPECT_EQ(graph->CurrentState(), "Last");
}

TEST(StateGraph, FinishesWhenAllActionsHaveAndReadsVariables)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphVariable name="Pause" type="Float" value="9"/>
        <GraphState name="Idle" next="Last"><TestStep finishes="true"/><WaitAction seconds="=Pause"/></GraphState>)");
    graph->Set("Pause", 1.0f);
    EXPECT_THROW(graph->Set("Pause", "long"), std::invalid_argument);
    RunSeconds(0.9);
    EXPECT_EQ(graph->CurrentState(), "Idle");
    RunSeconds(0.2);
    EXPECT_EQ(graph->CurrentState(), "Last");
}

TEST(StateGraph, AnActionMaySwitchItOffAndItStartsAfresh)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Off"/>
        <GraphState name="Off" next="Last"><TestStep switchesOff="true" finishes="true"/><TestStep word="never"/></GraphState>)");
    graph->SendEvent("Go");
    EXPECT_EQ(graph->CurrentState(), "");
    EXPECT_THAT(*trace, Not(testing::HasSubstr("never")));
    graph->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Idle");
}

// A state whose one action finishes as it starts passes straight on within the call; the event that the action sends
// on the way, the graph switched off, and a tree changed below it each have their say first, as they have with more. A
// graph that lists its states anew while the action enters (a state put ahead of it moves them all) passes on to the
// state that its transition names, not to the one that now stands where that state stood.
TEST(StateGraph, AStateOfOneActionThatFinishesAsItStartsPassesStraightOn)
{
    struct Case {
        const char* step;
        const char* trace;
        const char* state;
    };
    const Case cases[] = {
        {"", "+b. -b +c. -c +d. ", "D"},
        {"sends='Jump'", "+b. -b ", "Jumped"},
        {"switchesOff='true'", "+b-b . ", ""},
        {"adds='true'", "+b. -b +c. -c +d. ", "D"},
        {"addsFirst='true'", "+b. -b +c. -c +d. ", "D"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].step);
        const std::string name = "Chain" + std::to_string(i);
        Templates::Add("<Template name='" + name +
                       "'><StateGraph>"
                       "<GraphState name='A' on='Go:B'/>"
                       "<GraphState name='B' next='C' on='Jump:Jumped'><TestStep word='b' finishes='true' " +
                       cases[i].step +
                       "/></GraphState>"
                       "<GraphState name='C' next='D'><TestStep word='c' finishes='true'/></GraphState>"
                       "<GraphState name='D'><TestStep word='d'/></GraphState>"
                       "<GraphState name='Jumped'/></StateGraph></Template>");
        const Ref<StateGraph> graph = Templates::Instantiate(name)->GetComponent<StateGraph>();
        *trace = "";
        graph->SendEvent("Go");
        EXPECT_EQ(*trace, cases[i].trace);
        EXPECT_EQ(graph->CurrentState(), cases[i].state);
    }
}

/// Stirs its graph as its state is left: sends it an event, switches it off, resets it, changes the tree below it, or
/// puts a state ahead of the others and has the graph look at its tree at once.
struct StirsAsItLeaves : GraphAction {
    void OnExit() override
    {
        *trace += "-s ";
        StateGraph& graph = Graph();
        if (does == "send")
            graph.SendEvent("Jump");
        else if (does == "switchOff")
            graph.SetActive(false);
        else if (does == "reset")
            graph.Reset();
        else if (does == "add")
            SceneObject::Create("Added", GetObject().Parent());
        else if (does == "addFirst") {
            const Ref<SceneObject> added = SceneObject::Create("First", graph.GetObject());
            added->AddComponent<GraphState>();
            added->SetSiblingIndex(0);
            graph.FindVariable("Any");
        }
    }

    std::string does;

    ENGINE_COMPONENT(StirsAsItLeaves, GraphAction, does)
};
ENGINE_REGISTER(StirsAsItLeaves)

// A lone action whose exit stirs its graph has it heard as any other: the event sent on the way leads on before the
// next state's action enters, a graph switched off enters nothing, one reset still takes the transition under way, and
// one whose tree changed finds the state that the transition names.
TEST(StateGraph, ALoneActionThatStirsItsGraphAsItIsLeftIsHeardFirst)
{
    struct Case {
        const char* does;
        const char* trace;
        const char* state;
    };
    const Case cases[] = {
        {"", "-s +b. -b +c. ", "C"},      {"send", "-s +c. ", "C"},       {"switchOff", "-s ", ""},
        {"reset", "-s +b. -b +c. ", "C"}, {"add", "-s +b. -b +c. ", "C"}, {"addFirst", "-s +b. -b +c. ", "C"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].does);
        const std::string name = "Stirred" + std::to_string(i);
        Templates::Add("<Template name='" + name +
                       "'><StateGraph><GraphState name='A' on='Go:B'><StirsAsItLeaves does='" + cases[i].does +
                       "'/></GraphState>"
                       "<GraphState name='B' next='C' on='Jump:C'><TestStep word='b' finishes='true'/></GraphState>"
                       "<GraphState name='C'><TestStep word='c'/></GraphState></StateGraph></Template>");
        const Ref<StateGraph> graph = Templates::Instantiate(name)->GetComponent<StateGraph>();
        graph->SendEvent("Wake");
        *trace = "";
        graph->SendEvent("Go");
        EXPECT_EQ(*trace, cases[i].trace);
        EXPECT_EQ(graph->CurrentState(), cases[i].state);
    }
}

struct CountsFixedSteps : GraphAction {
    void OnFixedUpdate() override { ++*fixedSteps; }
    static inline Global<int> fixedSteps;

    ENGINE_COMPONENT(CountsFixedSteps, GraphAction)
};
ENGINE_REGISTER(CountsFixedSteps)

TEST(StateGraph, ActionsGetFixedStepsOnlyWhileTheirStateLastsAndCanSetVariablesOnEitherSide)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphVariable name="Armed" type="Bool" value="true"/>
        <GraphVariable name="Count" type="Int" value="0"/>
        <GraphState name="Idle" on="Go:Busy"><CountsFixedSteps/></GraphState>
        <GraphState name="Busy" on="Back:Idle">
          <SetVariableAction variable="Count" to="3"/>
          <SetVariableAction variable="Armed" to="false" onExit="true"/>
        </GraphState>)");
    RunSeconds(0.5);
    const int inIdle = *CountsFixedSteps::fixedSteps;
    EXPECT_GT(inIdle, 0);
    graph->SendEvent("Go");
    EXPECT_EQ(graph->Get<int>("Count"), 3);
    EXPECT_TRUE(graph->Get<bool>("Armed"));
    RunSeconds(0.5);
    EXPECT_EQ(*CountsFixedSteps::fixedSteps, inIdle);
    graph->SendEvent("Back");
    EXPECT_FALSE(graph->Get<bool>("Armed"));
}

// A graph keeps what it found of its states, variables and actions only for as long as the tree below it stands.
TEST(StateGraph, FindsItsStatesVariablesAndActionsAsTheyAreNow)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphVariable name="Pause" type="Float" value="9"/>
        <GraphState name="Idle" on="Go:Busy"><TestStep word="i"/></GraphState>
        <GraphState name="Spare" on="Back:Idle"><TestStep word="s"/></GraphState>)");
    graph->SendEvent("Go");
    EXPECT_EQ(graph->CurrentState(), "") << "there is no Busy yet";

    const Ref<SceneObject> spare = graph->GetObject().Find("Spare");
    spare->name = "Busy";
    SceneObject::Create("Late", spare)->AddComponent<TestStep>()->word = "late";
    graph->GetObject().Find("Pause")->name = "Wait";
    *trace = "";
    graph->SendEvent("Go");
    EXPECT_EQ(graph->CurrentState(), "Busy");
    EXPECT_EQ(*trace, "+i. -i +s. +late. ");
    EXPECT_FALSE(graph->FindVariable("Pause"));
    EXPECT_EQ(graph->Get<float>("Wait"), 9);

    graph->SendEvent("Back");
    spare->Find("Late")->SetActive(false);
    *trace = "";
    graph->SendEvent("Go");
    EXPECT_EQ(*trace, "-i +s. ") << "a switched-off action is left out";
}

// Transitions are resolved to their states when the graph lists them, so that taking one compares no names; the graph
// lists them anew whenever its tree changes, and a transition then leads to the state that bears its name now: after a
// state has been replaced by a new one, and after states are renamed and something is added.
TEST(StateGraph, ATransitionLeadsToTheStateOfItsNameAsTheStatesChange)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Busy"><TestStep word="i"/></GraphState>
        <GraphState name="Busy" on="Back:Idle"><TestStep word="old"/></GraphState>)");
    graph->SendEvent("Go");
    graph->SendEvent("Back");
    const Ref<SceneObject> old = graph->GetObject().Find("Busy");
    old->name = "Gone";
    const Ref<SceneObject> replacement = SceneObject::Create("Busy", graph->GetObject());
    replacement->AddComponent<GraphState>()->on = {{"Back", "Idle"}};
    SceneObject::Create("Step", replacement)->AddComponent<TestStep>()->word = "new";

    *trace = "";
    graph->SendEvent("Go");
    EXPECT_EQ(*trace, "-i +new. ");
    graph->SendEvent("Back");
    replacement->name = "Spare";
    old->name = "Busy";
    SceneObject::Create("Pause", graph->GetObject())->AddComponent<GraphVariable>();
    *trace = "";
    graph->SendEvent("Go");
    EXPECT_EQ(*trace, "-i +old. ");
    EXPECT_EQ(graph->CurrentState(), "Busy");
}

/// Adds a state ahead of all the others when its own state is left, which moves every state's place in the graph.
struct AddsAStateFirst : GraphAction {
    void OnExit() override
    {
        const Ref<SceneObject> added = SceneObject::Create("First", Graph().GetObject());
        added->AddComponent<GraphState>();
        added->SetSiblingIndex(0);
    }

    ENGINE_COMPONENT(AddsAStateFirst, GraphAction)
};
ENGINE_REGISTER(AddsAStateFirst)

// A graph made from a template, reset, pooled and switched on again, or copied, takes the same transitions each time;
// a transition found before an exit changed the tree finds its state in the new listing.
TEST(StateGraph, TakesTheSameTransitionsAfterAResetAPoolAndATreeChangedOnTheWay)
{
    Templates::Add(R"(<Template name="Pooled"><StateGraph>
        <GraphState name="Idle" on="Go:Busy"><TestStep word="i"/></GraphState>
        <GraphState name="Busy" on="Back:Idle" next="Idle"><TestStep word="b" finishes="true"/></GraphState>
        <GraphState name="Last"/>
      </StateGraph></Template>)");
    const Ref<StateGraph> graph = Templates::Instantiate("Pooled")->GetComponent<StateGraph>();
    const Ref<StateGraph> copy = Instantiate(graph);
    const std::string twice = "+i. -i +b. -b +i. -i +b. -b +i. ";
    for (const Ref<StateGraph>& each : {graph, copy, graph, graph}) {
        *trace = "";
        each->SendEvent("Go");
        each->SendEvent("Go");
        EXPECT_EQ(*trace, twice);
        each->Reset();
        each->GetObject().SetActive(false);
        each->GetObject().SetActive(true);
    }

    graph->GetObject().Find("Idle")->AddComponent<AddsAStateFirst>();
    *trace = "";
    graph->SendEvent("Go");
    graph->SendEvent("Go");
    EXPECT_EQ(*trace, twice) << "each exit from Idle puts a state before Busy";
    EXPECT_EQ(graph->CurrentState(), "Idle");
}

// The content check names a transition's missing state.
TEST(StateGraph, ATransitionToAMissingStateFailsTheContentCheck)
{
    const Ref<StateGraph> graph = MakeGraph(R"(<GraphState name="Idle" on="Go:Nowhere"/>)");
    ContentCheck check;
    EXPECT_THAT([&] { graph->CheckContent(check); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr("there is no state \"Nowhere\"")));
}

struct TracesPause : GraphAction {
    void OnEnter() override { *trace += std::to_string(int(ValueOf(pause))) + " "; }

    GraphValue<float> pause;

    ENGINE_COMPONENT(TracesPause, GraphAction, pause)
};
ENGINE_REGISTER(TracesPause)

// A handle keeps the variable that it found only while the tree below its graph stands, and only for that graph.
TEST(StateGraph, AHandleReadsTheVariableOfItsNameAsTheGraphChanges)
{
    const Ref<StateGraph> graph = MakeGraph(R"(<GraphVariable name="Pause" type="Float" value="1"/>)");
    GraphVariableHandle pause, spare;
    EXPECT_EQ(graph->Get<float>("Pause", pause), 1);
    graph->Set("Pause", pause, 2.0f);
    EXPECT_EQ(graph->Get<float>("Pause"), 2);
    EXPECT_THROW(graph->Set("Pause", pause, "long"), std::invalid_argument);
    graph->Set("Spare", spare, 3.0f);
    EXPECT_THROW(graph->Get<float>("Spare", spare), EmptyReference);

    SceneObject::Create("Spare", graph->GetObject())->AddComponent<GraphVariable>()->SetText("4");
    EXPECT_EQ(graph->Get<int>("Spare", spare), 4) << "a variable added after the handle found none";

    graph->GetObject().Find("Pause")->DestroyNow();
    EXPECT_THROW(graph->Get<float>("Pause", pause), EmptyReference) << "a variable destroyed, its memory not yet freed";
    RunFrames(1);
    const Ref<SceneObject> replacement = SceneObject::Create("Pause", graph->GetObject());
    replacement->AddComponent<GraphVariable>()->SetText("5");
    EXPECT_EQ(graph->Get<int>("Pause", pause), 5) << "a variable replaced by another of its name";
    replacement->GetComponent<GraphVariable>()->DestroyComponent();
    RunFrames(1);
    replacement->AddComponent<GraphVariable>()->SetText("6");
    EXPECT_EQ(graph->Get<int>("Pause", pause), 6) << "a variable component replaced on its object";

    const Ref<StateGraph> other = SceneObject::Create("Other")->AddComponent<StateGraph>();
    SceneObject::Create("Pause", Ref<SceneObject>{other->GetObject()})->AddComponent<GraphVariable>()->SetText("7");
    EXPECT_EQ(other->Get<int>("Pause", pause), 7) << "the same handle with another graph";
    EXPECT_EQ(graph->Get<int>("Pause", pause), 6);
}

// Each graph numbers the events as it meets them, so one handle serves each graph with that graph's number.
TEST(StateGraph, AnEventHandleSendsTheEventOfItsNameToEachGraph)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Stray:Last Go:Busy"/>
        <GraphState name="Busy" on="Back:Idle"/>)");
    Templates::Add(R"(<Template name="Other"><StateGraph>
        <GraphState name="Idle" on="Back:Idle Go:Busy"/><GraphState name="Busy" on="Back:Idle"/>
      </StateGraph></Template>)");
    const Ref<StateGraph> other = Templates::Instantiate("Other")->GetComponent<StateGraph>();
    GraphEventHandle go, back;
    for (const Ref<StateGraph>& each : {other, graph, other, graph}) {
        each->Send("Go", go);
        EXPECT_EQ(each->CurrentState(), "Busy");
        each->Send("Back", back);
        EXPECT_EQ(each->CurrentState(), "Idle");
    }
}

// An action's parameter keeps its variable in the action: a graph copied while it runs, or made again from its
// template, gives its actions its own variables.
TEST(StateGraph, AnActionReadsTheVariablesOfItsOwnGraphAfterACopy)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphVariable name="Pause" type="Float" value="1"/>
        <GraphState name="Idle" on="Go:Busy"/>
        <GraphState name="Busy" on="Back:Idle"><TracesPause pause="=Pause"/></GraphState>)");
    graph->SendEvent("Go");
    graph->SendEvent("Back");
    const Ref<StateGraph> copy = Instantiate(graph);
    const Ref<StateGraph> remade = Templates::Instantiate("Graph")->GetComponent<StateGraph>();
    graph->Set("Pause", 2.0f);
    copy->Set("Pause", 3.0f);
    for (const Ref<StateGraph>& each : {graph, copy, remade}) {
        each->SendEvent("Go");
        each->SendEvent("Back");
    }
    EXPECT_EQ(*trace, "1 2 3 1 ");

    graph->SendEvent("Go");
    const Ref<TracesPause> running = graph->GetObject().GetComponentInChildren<TracesPause>();
    EXPECT_EQ(&running->Graph(), graph.Get());
    running->GetObject().SetParent(Ref<SceneObject>{copy->GetObject().Find("Busy")});
    EXPECT_EQ(&running->Graph(), copy.Get()) << "an action moved to another graph while its state runs";
}

struct AsksWhatItIgnores : GraphAction {
    void OnEnter() override { *trace += Graph().Ignores("Stray") ? "ignores " : "hears "; }

    ENGINE_COMPONENT(AsksWhatItIgnores, GraphAction)
};
ENGINE_REGISTER(AsksWhatItIgnores)

// Each answer is checked against what the event then does.
TEST(StateGraph, IgnoresOnlyAnEventThatWouldChangeNothing)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Busy"><TestStep word="i"/></GraphState>
        <GraphState name="Busy" on="Back:Idle"><TestStep word="b"/><AsksWhatItIgnores/></GraphState>)");
    EXPECT_FALSE(graph->Ignores("Stray")) << "it would start";
    graph->SendEvent("Stray");
    EXPECT_EQ(graph->CurrentState(), "Idle");

    struct Case {
        const char* event;
        bool ignored;
        const char* then;
    };
    const Case cases[] = {
        {"Stray", true, "Idle"},  {"Back", true, "Idle"},     // another state's transition
        {"Go", false, "Busy"},    {"Go", true, "Busy"},       // only the current state's transitions count
        {"Back", false, "Idle"},  {"Panic", false, "Last"},   // from any state
        {"Panic", false, "Last"}, {"FINISHED", true, "Last"}, // a state with no actions has finished already
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.event << " in " << graph->CurrentState());
        *trace = "";
        EXPECT_EQ(graph->Ignores(each.event), each.ignored);
        graph->SendEvent(each.event);
        EXPECT_EQ(graph->CurrentState(), each.then);
        if (each.ignored)
            EXPECT_EQ(*trace, "");
    }
    graph->Reset();
    graph->SendEvent("Go");
    EXPECT_THAT(*trace, testing::HasSubstr("hears ")) << "inside its own actions it hears everything later";
    graph->SetActive(false);
    EXPECT_TRUE(graph->Ignores("Back"));
}

// A larger state entered after a smaller one, and a smaller one after it, run all their actions and only theirs; so
// does a state that has gained an action since it was last entered.
TEST(StateGraph, StatesOfEverySizeRunAllTheirActionsInEitherOrder)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Big"><TestStep word="i"/></GraphState>
        <GraphState name="Big" on="Back:Idle">
          <TestStep word="1"/><TestStep word="2"/><TestStep word="3"/><TestStep word="4"/><TestStep word="5"/>
        </GraphState>)");
    graph->SendEvent("Go");
    EXPECT_EQ(*trace, "+i. -i +1. +2. +3. +4. +5. ");
    *trace = "";
    graph->SendEvent("Back");
    EXPECT_EQ(*trace, "-1 -2 -3 -4 -5 +i. ");

    SceneObject::Create("Sixth", graph->GetObject().Find("Big"))->AddComponent<TestStep>()->word = "6";
    *trace = "";
    graph->SendEvent("Go");
    EXPECT_EQ(*trace, "-i +1. +2. +3. +4. +5. +6. ") << "an action added since the state was last entered";
}

/// Overrides its entering alone; the class below it overrides what it leaves alone, out of reach of the graph.
struct EntersOnly : GraphAction {
    void OnEnter() override { *trace += "+" + word + " "; }

    std::string word;

    ENGINE_COMPONENT(EntersOnly, GraphAction, word)
};
ENGINE_REGISTER(EntersOnly)

struct LeavesBelowEntering : EntersOnly {
private:
    void OnExit() override { *trace += "-" + word + " "; }
    void OnUpdate() override { *trace += "u" + word + " "; }

    ENGINE_COMPONENT(LeavesBelowEntering, EntersOnly)
};
ENGINE_REGISTER(LeavesBelowEntering)

// A graph calls only the hooks that an action's class overrides, as its type tells: one overridden below a class
// that left it, or kept private, is called as any other.
TEST(StateGraph, CallsEveryHookThatAnActionsClassOverrides)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Busy"><LeavesBelowEntering word="a"/></GraphState>
        <GraphState name="Busy" on="Back:Idle"><EntersOnly word="b"/><LeavesBelowEntering word="c"/></GraphState>)");
    // It starts with the first frame, and gives its actions their turn from the next.
    RunFrames(2);
    EXPECT_EQ(*trace, "+a ua ");
    *trace = "";
    graph->SendEvent("Go");
    RunFrames(1);
    graph->SendEvent("Back");
    EXPECT_EQ(*trace, "-a +b +c uc -c +a ");
}

/// Changes its own state's tree as the state is left or runs, once, and has the graph look at its tree at once.
struct ChangesItsState : GraphAction {
    void OnExit() override
    {
        *trace += "-" + word + " ";
        if (!std::exchange(changed, true))
            _Change(exitChange);
    }
    void OnUpdate() override
    {
        if (!std::exchange(changed, true))
            _Change(updateChange);
    }

    std::string word, exitChange, updateChange;
    bool changed = false;

private:
    void _Change(const std::string& change)
    {
        StateGraph& graph = Graph();
        if (change == "destroy") {
            GetObject().Parent()->DestroyNow();
        } else if (change == "add") {
            SceneObject::Create("Added", GetObject().Parent())->AddComponent<TestStep>()->word = "n";
            // Its graph starts afresh, in this state, while the state is still being left.
            graph.SendEvent("Wake");
        }
        graph.FindVariable("Any");
    }

    ENGINE_COMPONENT(ChangesItsState, GraphAction, word, exitChange, updateChange)
};
ENGINE_REGISTER(ChangesItsState)

// The running state's actions are read where the state keeps them: a state that goes while its actions are told that it
// is left, or while they run, and one listed anew as it is entered again while still being left, keep the list being
// read until it is done. The sanitizer's build sees any read of a list freed on the way.
TEST(StateGraph, AStateDestroyedAsItIsLeftIsLeftWithoutItsActions)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Busy"><TestStep word="i"/></GraphState>
        <GraphState name="Busy" on="Back:Idle"><ChangesItsState word="d" exitChange="destroy"/><TestStep word="b"/></GraphState>)");
    graph->SendEvent("Go");
    *trace = "";
    graph->SendEvent("Back");
    EXPECT_EQ(*trace, "-d +i. ") << "the other actions of the state went with it";
    EXPECT_EQ(graph->CurrentState(), "Idle");
}

TEST(StateGraph, AStateDestroyedWhileItRunsStartsTheGraphAfresh)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Busy"><TestStep word="i"/></GraphState>
        <GraphState name="Busy" on="Back:Idle"><ChangesItsState word="u" updateChange="destroy"/><TestStep word="b"/></GraphState>)");
    graph->SendEvent("Go");
    *trace = "";
    RunFrames(2);
    EXPECT_EQ(*trace, "+i. ");
    EXPECT_EQ(graph->CurrentState(), "Idle");
}

TEST(StateGraph, AStateEnteredAgainFromItsOwnExitTellsTheRestOfItsOldActions)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Busy" on="Other:Idle"><ChangesItsState word="a" exitChange="add"/><TestStep word="b"/></GraphState>
        <GraphState name="Idle"/>)");
    graph->SendEvent("Wake");
    EXPECT_EQ(*trace, "+b. ");
    *trace = "";
    graph->Reset();
    EXPECT_EQ(*trace, "-a +b. +n. -b ") << "entered with an action added while the first was told of the leave";
    *trace = "";
    graph->SendEvent("Panic");
    EXPECT_EQ(*trace, "-a -n ") << "the action told of the leave after the state was entered again";
}

struct SendsAll : GraphAction {
    void OnEnter() override
    {
        for (std::string_view rest = events; !rest.empty();) {
            const size_t space = rest.find(' ');
            SendEvent(rest.substr(0, space));
            rest = space == std::string_view::npos ? "" : rest.substr(space + 1);
        }
    }

    std::string events;

    ENGINE_COMPONENT(SendsAll, GraphAction, events)
};
ENGINE_REGISTER(SendsAll)

// A few events wait inside the graph; a longer run moves to a list of its own, in the same order, and the graph goes
// on using it.
TEST(StateGraph, EventsPastTheFewItHoldsWaitInTheirOrder)
{
    const Ref<StateGraph> graph = MakeGraph(R"(
        <GraphState name="Idle" on="Go:Burst"/>
        <GraphState name="Burst" on="Out:Far Wrong:Last">
          <SendsAll events="a b c d e f g Out h i j k Wrong"/><TestStep word="never"/>
        </GraphState>
        <GraphState name="Far" on="Again:Burst"><TestStep word="far"/></GraphState>)");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        *trace = "";
        graph->SendEvent(round == 0 ? "Go" : "Again");
        EXPECT_EQ(graph->CurrentState(), "Far");
        EXPECT_EQ(*trace, round == 0 ? "+far. " : "-far +far. ")
            << "the state's next action waits behind an event that leads out";
    }
}

/// "A0:Last A1:Last ...": transitions on as many numbered events.
std::string Numbered(const std::string& event, int count, const std::string& state)
{
    std::string transitions;
    for (int i = 0; i < count; ++i)
        transitions += event + std::to_string(i) + ":" + state + " ";
    return transitions;
}

// A state finds the transition of most events in a table of its own. Those of a graph that numbers more events than
// the table holds, or that lead to a state far down the list or to none, are looked up among the transitions, with the
// same precedence.
TEST(StateGraph, ATransitionIsTakenHoweverManyEventsAndStatesTheGraphHas)
{
    const Ref<StateGraph> small = MakeGraph(R"(<GraphState name="Idle" on="Panic:Idle Lost:Nowhere"/>)");
    small->SendEvent("Lost");
    EXPECT_EQ(small->CurrentState(), "") << "a transition to no state stops the graph";
    small->SendEvent("Panic");
    EXPECT_EQ(small->CurrentState(), "Last") << "started afresh, then the transition from any state first";

    Templates::Add("<Template name='Eventful'><StateGraph on='" + Numbered("E", 45, "Last") +
                   "'><GraphState name='Idle' on='E44:Far Late:Far'/><GraphState name='Far' on='Back:Idle'/>"
                   "<GraphState name='Last' on='Back:Idle Lost:Nowhere'/></StateGraph></Template>");
    const Ref<StateGraph> eventful = Templates::Instantiate("Eventful")->GetComponent<StateGraph>();
    eventful->SendEvent("E44");
    EXPECT_EQ(eventful->CurrentState(), "Last") << "a transition from any state goes before the state's own";
    eventful->SendEvent("Back");
    eventful->SendEvent("Late");
    EXPECT_EQ(eventful->CurrentState(), "Far") << "the state's own transition on an event numbered late";
    eventful->SendEvent("E3");
    eventful->SendEvent("Lost");
    EXPECT_EQ(eventful->CurrentState(), "") << "a transition to no state stops the graph";

    std::string states;
    constexpr int kStates = 300;
    for (int i = 0; i < kStates; ++i)
        states +=
            "<GraphState name='S" + std::to_string(i) + "' on='Next:S" + std::to_string((i + 1) % kStates) + "'/>";
    Templates::Add("<Template name='Long'><StateGraph>" + states + "</StateGraph></Template>");
    const Ref<StateGraph> longGraph = Templates::Instantiate("Long")->GetComponent<StateGraph>();
    for (int i = 0; i < kStates - 1; ++i)
        longGraph->SendEvent("Next");
    EXPECT_EQ(longGraph->CurrentState(), "S299");
    longGraph->SendEvent("Next");
    EXPECT_EQ(longGraph->CurrentState(), "S0");
}

TEST(StateGraph, AnEndlessLoopIsLoggedRatherThanHanging)
{
    LogCapture log;
    MakeGraph(R"(<GraphState name="Ping" next="Pong"/><GraphState name="Pong" next="Ping"/>)");
    RunFrames(1);
    EXPECT_TRUE(log.Has("goes round in circles"));
}

} // namespace
} // namespace engine
