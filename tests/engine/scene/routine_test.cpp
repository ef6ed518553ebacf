/*
 * Tests what a component can have running or called over time: coroutine routines, timed calls and
 * methods called by name. Actor leaves a trace of words and a count of ticks, and the tests step
 * frames and compare these. Its shared token is copied into a running routine, so the number of
 * owners tells whether the routine's frame was freed. Relay and Deaf serve the message tests, one
 * by sending on while it receives and the other by having nothing to receive.
 */
#include "engine/scene/component.h"

#include "support/frames.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

struct Actor : Component {
    // Adds a word after each wait, so the trace shows which wait the routine is in.
    Routine Waits()
    {
        trace += "begin ";
        co_await NextFrame();
        trace += "frame ";
        co_await Seconds(1);
        trace += "scaled ";
        co_await RealSeconds(1);
        trace += "real ";
        co_await Until([this] { return open; });
        trace += "open ";
    }

    Routine Outer(Callback<> inside)
    {
        // Lives in the coroutine's frame; while that frame exists, the token has a second owner.
        const std::shared_ptr<int> local = token;
        co_await Inner(inside);
        trace += "outer ";
    }

    // The callback is taken by value, because the frame has to keep it across the wait.
    Routine Inner(Callback<> inside)
    {
        co_await NextFrame();
        // Read again after inside(), so the frame must survive being stopped from within that
        // call.
        const std::string mine(64, 'x');
        inside();
        trace += mine.substr(0, 1) + " ";
        if (fails)
            throw std::runtime_error("flat tyre");
    }

    void Tick() { ++ticks; }

    std::string trace;
    std::shared_ptr<int> token = std::make_shared<int>();
    int ticks = 0;
    bool open = false;
    bool fails = false;

    ENGINE_COMPONENT(Actor, Component)
};
// The methods listed here are the ones that can be reached by name; any other name is answered
// with false.
ENGINE_REGISTER(Actor, Waits, Tick)

/// Counts what it hears, and passes it on below another object first.
struct Relay : Component {
    void Pass()
    {
        // Sends on before counting itself, so the inner message runs while the outer one is still
        // under way.
        if (onward)
            onward->Broadcast("Pass");
        ++heard;
    }

    Ref<SceneObject> onward;
    int heard = 0;

    ENGINE_COMPONENT(Relay, Component)
};
ENGINE_REGISTER(Relay, Pass)

/// Has no methods to call.
struct Deaf : Component {
    ENGINE_COMPONENT(Deaf, Component)
};
ENGINE_REGISTER(Deaf)

struct Routines : testing::Test {
    Ref<Actor> actor = SceneObject::Create("actor")->AddComponent<Actor>();
};

// At half speed a game second takes 120 frames and a real second 60. Starting runs to the first
// wait at once. One frame ends that wait and 119 leave the game second just short; one more ends
// it, and 59 leave the real second just short.
TEST_F(Routines, WaitOnTheRightClock)
{
    Time::SetScale(0.5f);
    const RoutineHandle handle = actor->StartRoutine(actor->Waits());
    EXPECT_EQ(actor->trace, "begin ");
    RunFrames(1 + 119);
    EXPECT_EQ(actor->trace, "begin frame ");
    RunFrames(1 + 59);
    EXPECT_EQ(actor->trace, "begin frame scaled ");
    RunFrames(10);
    EXPECT_EQ(actor->trace, "begin frame scaled real ");
    actor->open = true;
    RunFrames(1);
    EXPECT_FALSE(handle.IsRunning());
}

// The stop comes from inside Inner, which still runs to its end and writes "x ". Outer is not
// resumed, so "outer " is missing, and its copy of the token is gone.
TEST_F(Routines, StoppedFromInsideGoOnOnlyToTheNextWaitAndAreThenFreed)
{
    RoutineHandle handle;
    const std::function<void()> ways[] = {
        [&] { handle.Stop(); },
        [&] { actor->StopRoutine("named"); },
        [&] { actor->StopAllRoutines(); },
        [&] { actor->SetActive(false), actor->SetActive(true); },
    };
    for (const std::function<void()>& stop : ways) {
        actor->trace.clear();
        // Inner waits a frame before it calls inside(), so handle already holds this round's
        // routine when the first way uses it.
        handle = actor->StartRoutine(actor->Outer(Unowned{stop}), "named");
        RunFrames(3);
        EXPECT_EQ(actor->trace, "x ");
        EXPECT_EQ(actor->token.use_count(), 1);
        EXPECT_EQ(World::RoutineCount(), 0);
    }
}

TEST_F(Routines, MayDestroyTheirOwnObject)
{
    // Expires only when both the actor and the copy in Outer's frame are gone.
    const std::weak_ptr<int> token = actor->token;
    // Inner still writes to the actor's trace after DestroyNow(), so the actor's memory has to
    // last until the routine has come to rest.
    actor->StartRoutine(actor->Outer({actor, [this] { actor->GetObject().DestroyNow(); }}));
    RunFrames(1);
    EXPECT_TRUE(token.expired());
}

TEST_F(Routines, AnExceptionEndsTheWholeChainAndIsLoggedOnce)
{
    LogCapture log;
    actor->fails = true;
    const RoutineHandle handle = actor->StartRoutine(actor->Outer({}));
    // The second frame would show a second log entry or a chain that went on.
    RunFrames(2);

    EXPECT_EQ(actor->trace, "x ");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(testing::HasSubstr("flat tyre"), testing::HasSubstr("Actor on actor"))));
}

TEST_F(Routines, StartAndStopByName)
{
    // A routine called by name runs under that name, which is how StopRoutine finds it.
    EXPECT_TRUE(actor->GetObject().Send("Waits"));
    actor->StopRoutine("Waits");
    RunFrames(2);
    EXPECT_EQ(actor->trace, "begin ");
    EXPECT_FALSE(actor->CallByName("Nothing"));
}

TEST_F(Routines, TimedCallsOutlastDeactivationAndCancelByNameOrMethod)
{
    // First after 0.5 s and then every second: 0.5, 1.5 and 2.5 make three ticks.
    actor->CallEvery(0.5f, 1, "Tick");
    actor->SetActive(false);
    RunSeconds(2.5);
    EXPECT_EQ(actor->ticks, 3);

    // Set up by name and cancelled by method; the registration ties the two together.
    actor->CancelCall(&Actor::Tick);
    EXPECT_FALSE(actor->IsCallPending("Tick"));
    RunSeconds(2);
    EXPECT_EQ(actor->ticks, 3);
}

TEST_F(Routines, CancellingAllCallsReachesEveryCallStillToCome)
{
    // A call that has run, and one cancelled twice while its entry waits to be swept, are no longer to come; the
    // component's other calls still are.
    actor->CallAfter(0.1f, &Actor::Tick);
    RunSeconds(0.5);
    actor->CallAfter(1, &Actor::Tick);
    // Cancelled by method and again by name, so the second time finds nothing left to cancel.
    actor->CancelCall(&Actor::Tick);
    actor->CancelCall("Tick");
    actor->CallAfter(1, [this] { actor->ticks += 10; });
    actor->CallEvery(1, 1, [this] { actor->ticks += 100; });
    actor->CancelAllCalls();
    RunSeconds(2);
    // Only the first call ran; the 10 and the 100 of the later ones must not show.
    EXPECT_EQ(actor->ticks, 1);

    actor->CallAfter(0.5f, &Actor::Tick);
    EXPECT_TRUE(actor->IsCallPending(&Actor::Tick)) << "the count starts again from none";
    RunSeconds(1);
    EXPECT_EQ(actor->ticks, 2);

    // More calls than a component counts, less one that has run: the rest are still cancelled.
    for (int i = 0; i < 70'000; ++i)
        actor->CallAfter(1, &Actor::Tick);
    actor->CallAfter(0.1f, [this] { actor->ticks += 10; });
    RunSeconds(0.5);
    actor->CancelAllCalls();
    RunSeconds(2);
    // 2 so far and 10 from the short call; none of the 70,000 may add to it.
    EXPECT_EQ(actor->ticks, 12);
}

TEST_F(Routines, TimedCallsRunOnGameTimeOrOnRealTime)
{
    // After 61 frames the real second is over but only about half a game second; 60 more complete
    // that one.
    Time::SetScale(0.5f);
    actor->CallAfter(1, &Actor::Tick);
    actor->CallAfterRealTime(1, &Actor::Tick);
    RunFrames(1 + 60);
    EXPECT_EQ(actor->ticks, 1) << "a real second has passed, and half a second of the game";
    RunFrames(60);
    EXPECT_EQ(actor->ticks, 2);

    Time::SetScale(0);
    actor->CallAfterRealTime(0.5f, &Actor::Tick);
    RunFrames(1 + 30);
    EXPECT_EQ(actor->ticks, 3) << "a stopped game does not stop real time";
}

// Send stays on the object, while Broadcast also goes below but passes over inactive objects. One
// receiver is enough for true, so the Deaf beside the actor does no harm.
TEST_F(Routines, AMessageReachesTheComponentsThatHaveItOnTheObjectOrEveryActiveOneBelow)
{
    SceneObject& object = actor->GetObject();
    object.AddComponent<Deaf>();
    const Ref<Actor> child = SceneObject::Create("child", object)->AddComponent<Actor>();
    const Ref<SceneObject> asleep = SceneObject::Create("asleep", object);
    const Ref<Actor> hidden = asleep->AddComponent<Actor>();
    asleep->SetActive(false);
    const Ref<SceneObject> quiet = SceneObject::Create("quiet", object);
    quiet->AddComponent<Deaf>();

    EXPECT_TRUE(object.Send("Tick"));
    EXPECT_EQ(std::tuple(actor->ticks, child->ticks, hidden->ticks), std::tuple(1, 0, 0));
    EXPECT_TRUE(object.Broadcast("Tick"));
    EXPECT_EQ(std::tuple(actor->ticks, child->ticks, hidden->ticks), std::tuple(2, 1, 0));
    EXPECT_FALSE(quiet->Send("Tick")) << "nothing there has it";
    EXPECT_FALSE(quiet->Broadcast("Tick"));
}

// The first relay broadcasts to the other object before the outer message has reached the second
// relay. Each of the four must hear it once a round, so the inner message may not disturb the
// outer one's place.
TEST_F(Routines, AMessageSentByAReceiverReachesItsOwnWhileTheFirstGoesOnToTheRest)
{
    SceneObject& object = actor->GetObject();
    const Ref<Relay> first = object.AddComponent<Relay>();
    const Ref<Relay> second = object.AddComponent<Relay>();
    const Ref<SceneObject> other = SceneObject::Create("other");
    const Ref<Relay> below = SceneObject::Create("below", *other)->AddComponent<Relay>();
    const Ref<Relay> beside = other->AddComponent<Relay>();
    first->onward = other;
    for (int round = 0; round < 2; ++round)
        EXPECT_TRUE(object.Send("Pass"));
    EXPECT_EQ(std::tuple(first->heard, second->heard, beside->heard, below->heard), std::tuple(2, 2, 2, 2));
}

} // namespace
} // namespace engine
