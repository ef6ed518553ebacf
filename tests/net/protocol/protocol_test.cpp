/*
 * Sends messages through the protocols' proxies into a recording host and delivers the recorded
 * bytes to stubs, whose slots hand the decoded arguments to small lambdas. The family macros
 * repeat this for the messages that a family's list names, and compare the arguments sent and
 * received as text. Several other tests deliver or expect hand-written hexadecimal, so the layout
 * of the bytes is checked apart from the code that produces it.
 */
#include "engine/base/json.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/chat_protocol.h"
#include "net/protocol/match_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "support/recording_host.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using namespace engine::net;
using namespace ZantoPacket;
using engine::TypeInfo;
using engine::Unowned;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr HostId kServer = HostId::Server;
constexpr HostId kPeer{7};
constexpr Delivery kReliable = Delivery::Reliable;
constexpr std::size_t kListLength = 2;

// Spaces only group the digits. Each word is cut into pairs from its start, so it needs an even
// number of digits: "a411 01" becomes the bytes a4, 11 and 01.
Bytes FromHex(std::string_view text)
{
    Bytes bytes;
    std::istringstream digits{std::string(text)};
    for (std::string word; digits >> word;) {
        for (std::size_t i = 0; i < word.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(word.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Tells fields that hold a list's length from plain numbers. spend_count has the suffix but
// measures no list: one test sends 6 there beside a single unit.
bool IsCountField(std::string_view name)
{
    const bool isCount = name.ends_with("_count") || name.ends_with("_count_") || name.ends_with("_Count");
    return isCount && name != "spend_count";
}

/// Gives every value inside `value` a number of its own, so that none can be dropped or swapped unseen.
void Fill(const TypeInfo& type, void* value, int& next)
{
    switch (type.kind) {
    case TypeInfo::Kind::Record:
        for (const engine::Field& field : type.fields()) {
            // A count gets the length its list is resized to, because a running number here would
            // not match the length that is written and would come back changed. Starting from next
            // = 0, a record of a count, a list of ints and a bool becomes 2, {1, 2} and true.
            if (IsCountField(field.name))
                field.type().StoreSigned(kListLength, field.In(value));
            else
                Fill(field.type(), field.In(value), next);
        }
        break;
    case TypeInfo::Kind::List:
    case TypeInfo::Kind::Optional:
        type.resize(value, type.kind == TypeInfo::Kind::List ? kListLength : 1);
        for (std::size_t i = 0; i < type.count(value); ++i)
            Fill(type.element(), type.at(value, i), next);
        break;
    // Numbering starts at 1, so a dropped value that reads as zero differs from the one sent. A
    // failed assertion leaves only this call; the callers go on with their next field.
    default: ASSERT_TRUE(type.Parse(type.kind == TypeInfo::Kind::Bool ? "true" : std::to_string(++next), value));
    }
}

/// A message's arguments as text, to compare what was sent with what arrived.
template <class... Args>
std::string Describe(const Args&... values)
{
    // The semicolon ends each value, so 1 and 23 give "1;23;" and cannot pass for 12 and 3.
    return (std::string() + ... + (engine::ToJsonText(values) + ";"));
}

/// Sends the message to the server with every argument filled in by `Fill`; gives the arguments sent.
template <class Protocol, class... Args>
std::tuple<Args...> SendFilled(Call<Protocol, void(Args...)>& call)
{
    std::tuple<Args...> arguments;
    std::apply(
        [&](Args&... values) {
            // One counter runs on through all the arguments, so two of them cannot share a number.
            // For a message without arguments the fold is empty and the counter goes unused.
            [[maybe_unused]] int next = 0;
            (Fill(engine::TypeOf<Args>(), &values, next), ...);
            call(kServer, kReliable, values...);
        },
        arguments);
    return arguments;
}

template <class Protocol, class... Args>
void ExpectRoundTrip(RecordingHost& host, Call<Protocol, void(Args...)>& call, Slot<Protocol, void(Args...)>& slot)
{
    // Stays empty unless the handler runs, which a plain empty string could not show for a message
    // without arguments.
    std::optional<std::string> received;
    slot.Add(Unowned([&](HostId, const CallContext&, const Args&... values) {
        received = Describe(values...);
        return true;
    }));

    const std::tuple<Args...> arguments = SendFilled(call);
    host.Deliver(host.sent.back());

    EXPECT_EQ(received, std::apply([](const Args&... values) { return Describe(values...); }, arguments));
    EXPECT_THAT(host.warnings, IsEmpty());
    // The handler refers to `received`, which ends with this function, while the slot lives on in
    // the caller's loop.
    slot.Clear();
}

template <class ProxyType, class StubType>
struct Loop : RecordingHost {
    Loop()
    {
        Attach(proxy);
        Attach(stub);
    }

    ProxyType proxy;
    StubType stub;
};

// Expands once for each entry of a family's message list and relies on a variable named `loop`.
// The trace adds the message's name to a failure inside the shared helper.
#define ROUND_TRIP(id, Name, ...)                               \
    {                                                           \
        SCOPED_TRACE(#Name);                                    \
        ExpectRoundTrip(loop, loop.proxy.Name, loop.stub.Name); \
    }
// The walk covers just the messages the list names, so the count written by hand is what notices a
// stub that knows more or fewer ids.
#define TEST_FAMILY(Family, count)              \
    TEST(ProtocolRoundTrip, Family)             \
    {                                           \
        Loop<Family::Proxy, Family::Stub> loop; \
        Family##_MESSAGES(ROUND_TRIP);          \
        EXPECT_EQ(loop.stub.IdCount(), count);  \
    }

TEST_FAMILY(C2BT, 22u)
TEST_FAMILY(BT2C, 32u)
TEST_FAMILY(C2C, 7u)
TEST_FAMILY(CL2MM, 5u)
TEST_FAMILY(MM2CL, 6u)
TEST_FAMILY(C2S, 15u)
TEST_FAMILY(S2C, 17u)

/// A slot keeps its records from one message to the next: a message that holds only its id, after a full one, must
/// reach the handler as it does from a slot that never read anything.
template <class Protocol, class... Args>
void ExpectNothingLeftOver(RecordingHost& kept, RecordingHost& fresh, Call<Protocol, void(Args...)>& call,
                           Slot<Protocol, void(Args...)>& keptSlot, Slot<Protocol, void(Args...)>& freshSlot)
{
    std::vector<std::string> fromKept;
    std::vector<std::string> fromFresh;
    const auto seeInto = [](std::vector<std::string>& seen) {
        return Unowned([&seen](HostId, const CallContext&, const Args&... values) {
            seen.push_back(Describe(values...));
            return true;
        });
    };
    keptSlot.Add(seeInto(fromKept));
    freshSlot.Add(seeInto(fromFresh));

    SendFilled(call);
    const Bytes full = kept.sent.back();
    // Cutting after the id removes all argument bytes, so what the handler then sees is either a
    // default or left over. The full message must be delivered first, to put values into the kept
    // slot's records.
    const Bytes idAlone(full.begin(), full.begin() + sizeof(MessageId));
    kept.Deliver(full);
    kept.Deliver(idAlone);
    fresh.Deliver(idAlone);

    ASSERT_EQ(fromKept.size(), 2u);
    ASSERT_EQ(fromFresh.size(), 1u);
    EXPECT_EQ(fromKept[1], fromFresh[0]);
    keptSlot.Clear();
    freshSlot.Clear();
}

#define LEFT_OVER(id, Name, ...)                                                              \
    {                                                                                         \
        SCOPED_TRACE(#Name);                                                                  \
        ExpectNothingLeftOver(kept, fresh, kept.proxy.Name, kept.stub.Name, fresh.stub.Name); \
    }
#define TEST_LEFT_OVERS(Family)                  \
    TEST(ProtocolReadAgain, Family)              \
    {                                            \
        Loop<Family::Proxy, Family::Stub> kept;  \
        Loop<Family::Proxy, Family::Stub> fresh; \
        Family##_MESSAGES(LEFT_OVER);            \
    }

TEST_LEFT_OVERS(C2BT)
TEST_LEFT_OVERS(BT2C)
TEST_LEFT_OVERS(C2C)
TEST_LEFT_OVERS(MM2CL)
TEST_LEFT_OVERS(S2C)

TEST(Protocol, AShorterListAfterALongerOneAndADamagedMessageLeaveNothingStale)
{
    Loop<BT2C::Proxy, BT2C::Stub> loop;
    std::vector<std::string> seen;
    loop.stub.HPSync.Add(Unowned([&](HostId, const CallContext&, const std::string& room, const HPInfo& info) {
        std::string line = room;
        for (const HPInfoUnit& unit : info.hpinfo_unit_list) {
            line += fmt::format(" {}:", unit.unit_info.unit_id);
            for (const DamageTypeUnit& damage : unit.damage_type_list)
                line += fmt::format("{},", damage.hp);
        }
        seen.push_back(line);
        return true;
    }));
    const auto unit = [](int id, std::vector<float> hps) {
        HPInfoUnit result{.unit_info = {.unit_id = id}, .damage_type_list_count = int(hps.size())};
        for (float hp : hps)
            result.damage_type_list.push_back({.hp = hp});
        return result;
    };
    const auto sync = [&](std::string room, std::vector<HPInfoUnit> units) {
        loop.proxy.HPSync(kServer, kReliable, room,
                          {.hpinfo_unit_count = int(units.size()), .hpinfo_unit_list = units});
        loop.Deliver(loop.sent.back());
    };

    sync("long", {unit(1, {10, 11, 12}), unit(2, {20, 21}), unit(3, {30})});
    sync("short", {unit(4, {40})});
    // Counts that the bytes cannot hold: of the units, then of the second unit's hits.
    loop.Deliver(FromHex("a411 01000000 78 ffffff7f 08000000"));
    // Unit 8 and the id 9 come before the impossible count 0x7fffffff, so part of the message can
    // be read before it is refused. The next line in `seen` must show nothing of it.
    loop.Deliver(FromHex("a411 01000000 78 02000000 08000000 00000000 09000000 ffffff7f"));
    EXPECT_THAT(loop.warnings, ElementsAre(HasSubstr("malformed"), HasSubstr("malformed")));
    // Grows the lists again over places used before: unit 6 has no hits where unit 2 had two, and
    // unit 7 has four where unit 3 had one.
    sync("longer", {unit(5, {50, 51}), unit(6, {}), unit(7, {70, 71, 72, 73})});
    sync("none", {});

    EXPECT_THAT(seen, ElementsAre("long 1:10,11,12, 2:20,21, 3:30,", "short 4:40,", "longer 5:50,51, 6: 7:70,71,72,73,",
                                  "none"));
}

TEST(Protocol, WritesTheBytesThatServersExpect)
{
    RecordingHost host;
    C2BT::Proxy battle;
    BT2C::Proxy server;
    C2C::Proxy peer;
    S2C::Proxy chat;
    for (Sender* sender : std::initializer_list<Sender*>{&battle, &server, &peer, &chat})
        host.Attach(*sender);

    const BulletUnit bullet{1, 2, AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefCarEngine, 0.5f, 0, 0, 3, 1, true, 0,
                            0, -2};
    battle.Exit(kServer, kReliable);
    battle.Join(kServer, kReliable, {"r1", 0x0102030405060708, 9}, {-1, GameMode::PVE});
    // The count is written from the list, not from the field: 99 goes out as 01000000, and ahead
    // of spend_count. In the same way the 5 passed to PVENewWave below goes out as 1.
    battle.Shoot(kServer, kReliable, {4, 5}, {.spend_count = 6, .unit_count = 99, .unit_list = {bullet}});
    peer.RelayBattleData(kServer, kReliable, {.battle_data_type = 9, .dummy_data = {0xAA, 0xBB, 0xCC}});
    server.PVENewWave(kServer, kReliable, {2, 5, {{7, true, {SpawnTypeEnum::Minion, 8, {1, 2, 3, 4, 5}}}}});
    const DamageTypeUnit hit{0.5f, 1, AttackTypeEnum::AtkCritical, DefenseTypeEnum::DefCarEngine, 4, -2, 0, 0, 0.5f};
    server.HPSync(kServer, kReliable, "r", {1, {{{3}, 1, {hit}}}});
    chat.S2C_Update_GuildUserIDxInfo(kServer, kReliable, {0x11, 0x22});

    // The messages stand in the order of the calls. Numbers go out lowest byte first, so b30f is
    // the id 0x0fb3. A text is a four-byte length and its characters: "r1" is 02000000 7231. Enums
    // take four bytes and a bool takes one.
    EXPECT_THAT(host.sent,
                ElementsAre(FromHex("b30f"),
                            FromHex("a20f 02000000 7231 0807060504030201 0900000000000000 ffffffff 05000000"),
                            FromHex("a90f 04000000 05000000 01000000 06000000 01000000 02000000 0a000000 2c010000 "
                                    "0000003f 00000000 00000000 03000000 0000803f 01 00000000 00000000 000000c0"),
                            FromHex("8a13 03000000 09000000 aabbcc"),
                            FromHex("a811 02000000 01000000 07000000 01 14000000 0800000000000000 "
                                    "01000000 02000000 03000000 04000000 05000000"),
                            FromHex("a411 01000000 72 01000000 03000000 01000000 0000003f 0000803f 14000000 2c010000 "
                                    "04000000 000000c0 00000000 00000000 0000003f"),
                            FromHex("2c25 02000000 1122")));
}

TEST(Protocol, ShortMessagesReadAsZerosButImpossibleCountsAreDropped)
{
    struct Case {
        const char* bytes;
        const char* seen;
    };
    // A number cut short reads as 0: 0300 gives wave 0, not 3. A count of -1 leaves the spawns
    // empty but stays in its field, hence "-1/0", and as a text's length it gives an empty text;
    // as the length of RelayBattleData's bytes it drops the message. A positive count must be
    // covered by the bytes after it, so one spawn with only four bytes is dropped. An empty `seen`
    // means that no handler ran.
    const Case cases[] = {
        {"a811 03000000", "wave 3 of 0/0"},
        {"a811 0300", "wave 0 of 0/0"},
        {"a811 03000000 ffffffff", "wave 3 of -1/0"},
        {"a811 03000000 ffffff7f", ""},
        {"a811 03000000 01000000 07000000", ""},
        {"8a13 01000000 09000000 aa", "1 bytes"},
        {"8a13 02000000 09000000 aa", ""},
        {"8a13 ffffffff 09000000", ""},
        {"9511 ffffffff 41", "text ''"},
        // A record of numbers alone is read whole when it is all there, and number by number when it is cut short.
        {"8c13 05000000 06000000", "reload 5/6"},
        {"8c13 05000000 0600", "reload 5/0"},
        {"8c13 0500", "reload 0/0"},
    };
    RecordingHost host;
    BT2C::Stub battle;
    C2C::Stub peer;
    host.Attach(battle);
    host.Attach(peer);
    std::string seen;
    const auto see = [&](std::string what) { return !(seen = std::move(what)).empty(); };
    battle.PVENewWave.Add(Unowned([&](HostId, const CallContext&, const WaveInfo& wave) {
        return see(fmt::format("wave {} of {}/{}", wave.wave_index, wave.spawn_count, wave.spawns.size()));
    }));
    battle.ReplyCMD_Order.Add(
        Unowned([&](HostId, const CallContext&, const std::string& text) { return see("text '" + text + "'"); }));
    peer.RelayBattleData.Add(Unowned([&](HostId, const CallContext&, const BattleData& data) {
        return see(fmt::format("{} bytes", data.dummy_data.size()));
    }));
    peer.RelayReload.Add(Unowned([&](HostId, const CallContext&, const BattleInfo& unit) {
        return see(fmt::format("reload {}/{}", unit.player_id, unit.unit_id));
    }));

    for (const Case& each : cases) {
        // Without this a dropped message would show the text of the case before it.
        seen.clear();
        host.Deliver(FromHex(each.bytes));
        EXPECT_EQ(seen, each.seen) << each.bytes;
    }
}

TEST(Protocol, OnlyTheServerMaySendTheServersMessages)
{
    RecordingHost host;
    BT2C::Stub battle;
    MM2CL::Stub match;
    S2C::Stub chat;
    int calls = 0;
    const Unowned count([&] { return ++calls > 0; });
    battle.FinishLoadingAllUser.Add(count);
    match.Res_EnterMatchServer.Add(count);
    chat.S2CReFail.Add(count);

    // The order matters: 9511 is Res_EnterMatchServer for `match` but ReplyCMD_Order for `battle`,
    // so `battle` is attached only after that message has been delivered.
    for (const auto& [receiver, bytes] :
         {std::pair<Receiver*, const char*>{&chat, "2a25 00000000"}, {&match, "9511"}, {&battle, "b311"}}) {
        calls = 0;
        host.Attach(*receiver);
        host.Deliver(FromHex(bytes), kPeer);
        host.Deliver(FromHex(bytes), HostId::None);
        EXPECT_EQ(calls, 0) << bytes;
        // The same bytes from the server get through, so the sender alone was the reason for the
        // refusals above.
        host.Deliver(FromHex(bytes), kServer);
        EXPECT_EQ(calls, 1) << bytes;
    }
}

TEST(Protocol, AForeignOrUnreadableIdIsLeftUntouched)
{
    C2C::Stub stub;
    // The first id, 0x1390, is not one of C2C's; the second is a single byte where an id takes
    // two.
    for (const char* bytes : {"00 9013 01", "00 89"}) {
        Message message(FromHex(bytes));
        // Starting at 1 tells a position that was left or put back from one that was reset to 0.
        // From there another receiver can still read the id.
        message.SetReadPosition(1);
        EXPECT_FALSE(stub.Dispatch(message, {.sender = kPeer}));
        EXPECT_EQ(message.ReadPosition(), 1u);
    }
}

// Being an engine::Object, it can be destroyed while a slot still holds its handler. The two
// methods also cover a handler without parameters and one that takes the record by value.
struct Answerer : engine::Object {
    bool Yes() { return true; }
    bool No(HostId, const CallContext&, BattleInfo) { return false; }
};

TEST(Protocol, TheLastLivingHandlerAnswersAndANoIsWarnedAbout)
{
    Loop<C2C::Proxy, C2C::Stub> loop;
    const auto isHandled = [&] {
        loop.warnings.clear();
        loop.Deliver(FromHex("8c13 01000000 02000000"), kPeer);
        return loop.warnings.empty();
    };
    EXPECT_FALSE(isHandled());
    EXPECT_THAT(loop.warnings, ElementsAre(HasSubstr("RelayReload is not implemented")));

    Answerer first;
    auto second = std::make_unique<Answerer>();
    loop.stub.RelayReload.Add(&first, &Answerer::Yes);
    loop.stub.RelayReload.Add(second.get(), &Answerer::No);
    EXPECT_FALSE(isHandled());
    // Nothing removes the handler from the slot; destroying its object is enough for the answer to
    // fall back from No to Yes.
    second.reset();
    EXPECT_TRUE(isHandled());
    loop.stub.RelayReload.Remove(&first, &Answerer::Yes);
    EXPECT_FALSE(isHandled());
}

TEST(Protocol, NotificationAndHooksRunAroundTheHandlerOnceSwitchedOn)
{
    struct Watched : CL2MM::Stub {
        void NotifyCall(MessageId id, std::string_view name, const std::string& arguments) override
        {
            steps.push_back(fmt::format("{}'{}' {}", id, name, arguments));
        }
        std::vector<std::string> steps;
    };
    Loop<CL2MM::Proxy, Watched> loop;
    std::vector<std::string>& steps = loop.stub.steps;
    loop.stub.beforeCall = Unowned([&] { steps.emplace_back("before"); });
    loop.stub.afterCall = Unowned([&] { steps.emplace_back("after"); });
    loop.stub.MatchRequest.Add(Unowned([&] { return !steps.emplace_back("handler").empty(); }));
    loop.proxy.MatchRequest(kServer, kReliable, 9, 7, -1);

    // With both flags off only the handler runs. With both on, the same bytes add the notification
    // first and then a hook on either side of the handler.
    loop.Deliver(loop.sent.back());
    loop.stub.notifiesCalls = true;
    loop.stub.profiles = true;
    loop.Deliver(loop.sent.back());

    EXPECT_THAT(steps, ElementsAre("handler", "4002'' 9,7,-1,", "before", "handler", "after"));
}

} // namespace
