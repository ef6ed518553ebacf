/*
 * Checks that Event, Callback and HandlerChain hold up when handlers change them, destroy them,
 * throw or lose their owner during a call. Small listener types count what reaches them, and the
 * tests compare those sums after one or more raises. Handlers are tied to an Object owner, whose
 * death silences them, or wrapped in Unowned when they have none.
 */
#include "engine/base/event.h"
#include "engine/base/handler_chain.h"

#include "engine/base/shared.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

struct Listener : Object {
    void Hear(int value) { heard += value; }
    void Other() {}
    int heard = 0;
};

TEST(Event, RaisesOverASnapshotAndSkipsTheDead)
{
    // Held by pointer so that a handler can destroy the event in the middle of its own raise.
    auto event = std::make_unique<Event<int>>();
    Listener unsubscribed, added;
    auto dying = std::make_unique<Listener>();

    // Added first, so its changes come before the other handlers are reached. The removed listener
    // still hears 3, the new one hears nothing, and the dead one must not be touched.
    event->Add(Unowned{[&] {
        event->Remove(&unsubscribed, &Listener::Hear);
        event->Add(&added, &Listener::Hear);
        dying.reset();
        event.reset();
    }});
    event->Add(dying.get(), &Listener::Hear);
    event->Add(&unsubscribed, &Listener::Hear);
    event->Raise(3);

    EXPECT_EQ(unsubscribed.heard, 3);
    EXPECT_EQ(added.heard, 0);
}

TEST(Event, RemovesByOwnerAndMethod)
{
    Event<int> event;
    Listener first, second;
    event.Add(&first, &Listener::Hear);
    // The same method is added twice and Remove takes away one of the two, so first hears a single
    // call.
    event.Add(&first, &Listener::Hear);
    event.Add(&second, &Listener::Hear);
    event.Remove(&first, &Listener::Hear);
    // Other was never added, so this must leave the Hear of the same owner in place.
    event.Remove(&second, &Listener::Other);
    event.Raise(1);

    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 1);
}

TEST(Event, ClearedWhileRaisedTheRaiseStillReachesEveryoneAndLaterOnesNone)
{
    Event<int> event;
    Listener first, second;
    event.Add(Unowned{[&] { event.Clear(); }});
    event.Add(&first, &Listener::Hear);
    event.Raise(1);
    EXPECT_EQ(first.heard, 1);

    event.Raise(1);
    EXPECT_EQ(first.heard, 1);
    event.Add(&second, &Listener::Hear);
    event.Clear(); // nothing holds the list now
    event.Raise(1);
    event.Add(&second, &Listener::Hear);
    event.Raise(1);
    EXPECT_EQ(second.heard, 1);
}

TEST(Event, AHandlerThatThrowsIsLoggedAndTheRestAreCalled)
{
    LogCapture log;
    Listener listener;
    Event<int> event;
    // Reading through an empty Shared throws, which makes this handler fail. The log must name
    // both that type and the handler's owner.
    event.Add(&listener, [] { return *Shared<int>{}; });
    event.Add(&listener, &Listener::Hear);
    event.Raise(1);

    EXPECT_EQ(listener.heard, 1);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(testing::HasSubstr("Shared<int>"), testing::HasSubstr("Listener"))));
}

TEST(Callback, MayReplaceItselfWhileItRuns)
{
    Callback<> callback;
    std::string seen;
    // Setting the callback to null lets go of the running handler, yet its captured string is read
    // on the next line. The handler must therefore live until its call returns.
    callback = Unowned{[&, captured = std::string(100, 'x')] {
        callback = nullptr;
        seen = captured;
    }};
    callback();
    EXPECT_EQ(seen.size(), 100);
}

struct Answerer : Object {
    bool Take(int value)
    {
        taken += value;
        return value > 0;
    }
    bool Refuse() { return ++refused, false; }
    int taken = 0;
    int refused = 0;
};

TEST(HandlerChain, AMethodNamedWhenCompilingIsCalledAnsweredAndRemovedAsItsPointerIs)
{
    HandlerChain<int> chain;
    Answerer first, second;
    auto dying = std::make_unique<Answerer>();
    // Refuse takes no argument although the chain passes an int; a handler may leave it out.
    chain.Add(&first, kMethod<&Answerer::Refuse>);
    chain.Add(dying.get(), kMethod<&Answerer::Take>);
    chain.Add(&second, kMethod<&Answerer::Take>);

    // An answer of true does not stop the chain: second is called after dying has accepted, and
    // both end at 2 - 1 = 1.
    EXPECT_TRUE(chain.Raise(2));
    EXPECT_FALSE(chain.Raise(-1));
    EXPECT_EQ(first.refused, 2);
    EXPECT_EQ(dying->taken, 1);
    EXPECT_EQ(second.taken, 1);

    dying.reset();
    // Added through kMethod but removed by plain pointer; both forms must match as the same
    // method.
    chain.Remove(&first, &Answerer::Refuse);
    // The handler of the dead owner is no longer counted, which leaves only second.
    EXPECT_EQ(chain.Count(), 1);
    EXPECT_TRUE(chain.Raise(5));
    EXPECT_EQ(first.refused, 2);
    EXPECT_EQ(second.taken, 6);

    chain.Add(&second, &Answerer::Take);
    // Takes away both entries of second, the one added through kMethod and the one added by
    // pointer, so the empty chain answers false.
    chain.RemoveAll(&second);
    EXPECT_FALSE(chain.Raise(5));
    EXPECT_EQ(second.taken, 6);
}

/// Changes the chain that calls it from inside the call, as its argument says.
struct Meddler : Object {
    // The value is also the argument that a Take handler adds up, so kNone is 10 and not 0: a call
    // with it shows in the sum.
    enum Change { kNone = 10, kAdds, kRemovesItself, kThrows };

    bool Meddle(int change)
    {
        // Counted before anything else, so a call that throws is counted too.
        ++calls;
        if (change == kAdds)
            chain->Add(&other, kMethod<&Answerer::Take>);
        if (change == kRemovesItself)
            chain->RemoveAll(this);
        if (change == kThrows)
            return *Shared<int>{};
        return true;
    }
    std::string Describe() const override { return "Meddler"; }

    HandlerChain<int>* chain = nullptr;
    Answerer other;
    int calls = 0;
};

// A chain whose only handler is a method named when compiling calls it without the list, and answers as the list would.
TEST(HandlerChain, ALoneMethodNamedWhenCompilingIsCalledAsTheListWouldCallIt)
{
    struct Case {
        Meddler::Change first;
        bool firstAnswer;
        int secondCalls, otherTaken;
    };
    // The second raise passes kNone. A handler added in the first then takes 10, one that removed
    // itself keeps its single call, and one that threw is still in the chain and called again.
    for (const Case& each : {Case{Meddler::kAdds, true, 2, 10}, Case{Meddler::kRemovesItself, true, 1, 0},
                             Case{Meddler::kThrows, false, 2, 0}, Case{Meddler::kNone, true, 2, 0}}) {
        SCOPED_TRACE(int(each.first));
        LogCapture log;
        HandlerChain<int> chain;
        Meddler meddler;
        meddler.chain = &chain;
        chain.Add(&meddler, kMethod<&Meddler::Meddle>);
        EXPECT_EQ(chain.Raise(each.first), each.firstAnswer);
        EXPECT_EQ(meddler.other.taken, 0) << "a handler added during the raise waits for the next";
        chain.Raise(Meddler::kNone);
        EXPECT_EQ(meddler.calls, each.secondCalls);
        EXPECT_EQ(meddler.other.taken, each.otherTaken);
        EXPECT_EQ(log.TakeErrors().size(), each.first == Meddler::kThrows ? 1 : 0);
    }

    HandlerChain<int> chain;
    auto gone = std::make_unique<Answerer>();
    chain.Add(gone.get(), kMethod<&Answerer::Take>);
    gone.reset();
    EXPECT_FALSE(chain.Raise(1)) << "a handler whose owner has gone";
    Answerer next;
    // Joins a chain that still had a dead owner's handler as its only entry, and must be called
    // all the same.
    chain.Add(&next, kMethod<&Answerer::Take>);
    EXPECT_TRUE(chain.Raise(3));
    EXPECT_EQ(next.taken, 3);
}

} // namespace
} // namespace engine
