/*
 * Checks two ways of calling listeners: EventMessenger, which finds them by a name shared across
 * the program, and FunctionHandler, an object that keeps its own lists by event type. Ears append
 * their letter to one string, so its text shows who was called and in what order. The tests cover
 * listeners that die or are erased during a call, duplicates, and names whose signature must
 * match.
 */
#include "core/event_messenger.h"
#include "core/function_handler.h"

#include <gmock/gmock.h>

namespace {

struct Ear : engine::Object {
    // Keeps a reference to the string, which therefore has to outlive the ear.
    Ear(std::string& heard, char name) : heard{heard}, name{name} {}

    void Hear(int) { heard += name; }
    int Double(int value) { return 2 * value; }
    void DestroyOther(int) { other.reset(); }

    std::string& heard;
    char name;
    std::unique_ptr<Ear> other;
};

using Messenger = EventMessenger<int>;

} // namespace

TEST(EventMessenger, CallsLivingListenersInOrder)
{
    std::string heard;
    Ear a{heard, 'a'};
    a.other = std::make_unique<Ear>(heard, 'b');
    // Adding the same listener twice gives it two calls, hence aba.
    for (Ear* ear : {&a, a.other.get(), &a})
        Messenger::AddListener("ping", ear, &Ear::Hear);
    Messenger::Broadcast("ping", 1);
    EXPECT_EQ(std::exchange(heard, ""), "aba");

    // Of a's two entries the later one goes, leaving a, b. With the two added next, the second
    // broadcast writes a and b, then destroys b, so b's last entry is passed over and the text is
    // ab, not abb.
    Messenger::RemoveListener("ping", &a, &Ear::Hear);
    Messenger::AddListener("ping", &a, &Ear::DestroyOther);
    Messenger::AddListener("ping", a.other.get(), &Ear::Hear);
    Messenger::Broadcast("ping", 1);
    EXPECT_EQ(heard, "ab");
}

TEST(EventMessenger, ANameHasOneSignatureWhileItHasListeners)
{
    std::string heard;
    Ear ear{heard, 'a'};
    EXPECT_THROW(Messenger::Broadcast("ping", 1), MessengerInternal::BroadcastException);
    Messenger::Broadcast("ping", 1, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_THROW(Messenger::RemoveListener("ping", &ear, &Ear::Hear), MessengerInternal::ListenerException);

    Messenger::AddListener("ping", &ear, &Ear::Hear);
    // Hear and Double take the same int and differ only in what they return, so the return type is
    // part of the signature too.
    EXPECT_THROW(Messenger::AddListener("ping", &ear, &Ear::Double), MessengerInternal::ListenerException);
    EXPECT_THROW(EventMessenger<float>::Broadcast("ping", 1), MessengerInternal::BroadcastException);

    // Removing the last listener frees the name, and a listener with another signature can then
    // take it.
    Messenger::RemoveListener("ping", &ear, &Ear::Hear);
    Messenger::AddListener("ping", &ear, &Ear::Double);
    int result = 0;
    Messenger::Broadcast<int>("ping", 21, {&ear, [&](int value) { result = value; }});
    EXPECT_EQ(result, 42);
    EXPECT_EQ(heard, "");
}

TEST(FunctionHandler, ErasingDuringACallTakesEffectAfterIt)
{
    std::string heard;
    Ear a{heard, 'a'};
    FunctionHandler<int, int> hub;
    hub.AddEvent(1, {&a, [&] { hub.EraseAll(); }});
    hub.AddEvent(1, {&a, &Ear::Hear});
    hub.AddEvent(1, {&a, &Ear::Hear});
    // One of the two equal entries goes. The first call of type 1 then runs EraseAll and still
    // reaches the remaining Hear; the second finds nothing, so one a is heard.
    hub.EraseEvent(1, {&a, &Ear::Hear});

    hub.CallEvent(2, 0);
    hub.CallEvent(1, 0);
    hub.CallEvent(1, 0);
    EXPECT_EQ(heard, "a");
}

TEST(FunctionHandler, ATypeWhoseLastListenerWentIsHeardAgainByTheNextOneOnly)
{
    std::string heard;
    Ear a{heard, 'a'};
    Ear b{heard, 'b'};
    FunctionHandler<int, int> hub;
    hub.AddEvent(1, {&a, &Ear::Hear});
    hub.EraseEvent(1, {&a, &Ear::Hear});
    hub.CallEvent(1, 0);
    EXPECT_EQ(heard, "") << "nobody is left to hear it";

    hub.AddEvent(1, {&b, &Ear::Hear});
    hub.EraseEvent(1, {&a, &Ear::Hear});
    hub.CallEvent(1, 0);
    EXPECT_EQ(heard, "b") << "erasing one who went before takes nobody else";
}
