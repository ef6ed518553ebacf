/*
 * Exercises a networking client and server end to end, largely over TLS sockets on the loopback
 * and at the end over an in-memory transport. Server and clients run on the test's own thread and
 * make progress when pumped, which the fixture does in a loop until a condition holds. What they
 * report is noted in plain vectors that the tests compare afterwards. Their clock is a variable
 * that the tests advance by hand, so that a time-out of many seconds passes at once, while real
 * time merely bounds how long a test waits for the sockets.
 */
#include "engine/base/patience.h"
#include "engine/net/client.h"
#include "engine/net/memory_transport.h"
#include "engine/net/protocol.h"
#include "engine/net/server.h"
#include "engine/net/tls_transport.h"

#include <gmock/gmock.h>

#include <netinet/in.h>
#include <numeric>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Counting {
#define COUNTING_MESSAGES(MESSAGE) MESSAGE(1, Number, std::int32_t value) MESSAGE(2, Text, std::string text)
ENGINE_PROTOCOL(COUNTING_MESSAGES, engine::net::Marshaler, AnyHost, Named)
} // namespace Counting
ENGINE_DEFINE_PROTOCOL(Counting)

namespace Ruling {
// The id differs from those of Counting because one client has both protocols attached in the
// group test. ServerOnly is what makes that client refuse a Verdict sent by a peer.
#define RULING_MESSAGES(MESSAGE) MESSAGE(3, Verdict)
ENGINE_PROTOCOL(RULING_MESSAGES, engine::net::Marshaler, ServerOnly, Named)
} // namespace Ruling
ENGINE_DEFINE_PROTOCOL(Ruling)

/// Calls that the server has no protocol for.
namespace Stray {
// The test of bad calls finds its warnings by the text "Message 99", so this id and that text have
// to change together.
#define STRAY_MESSAGES(MESSAGE) MESSAGE(99, Unheard, std::int32_t value)
ENGINE_PROTOCOL(STRAY_MESSAGES, engine::net::Marshaler, AnyHost, Named)
} // namespace Stray
ENGINE_DEFINE_PROTOCOL(Stray)

namespace {

using namespace engine::net;
using namespace std::chrono_literals;
using engine::Unowned;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Delivery kSecure = Delivery::SecureReliable;
constexpr HostId kServer = HostId::Server;

const Identity& LoopbackIdentity()
{
    static const Identity identity = Identity::Generate("DNS:localhost,IP:127.0.0.1");
    return identity;
}

/// A port of the loopback that is bound but listened on by no one, so that a connection to it is refused. It stays
/// bound for as long as this lives: a port that was only listened on for a moment and let go could be taken meanwhile
/// by a server of any other test running beside this one.
class RefusingPort {
public:
    RefusingPort() : _socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        // Zeroing leaves the port at 0, which asks the system for any free one; getsockname then
        // tells which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: a failed socket() ends the condition before bind is tried, and the
        // port is known to getsockname only after bind. There is no listen(), which is what makes
        // connections be refused.
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // Kept before close(), which may overwrite errno. The socket has to be closed here
            // because the destructor does not run for an object whose constructor throws.
            const int error = errno;
            if (_socket >= 0)
                ::close(_socket);
            throw std::system_error(error, std::generic_category(), "No port of the loopback could be bound");
        }
        _port = ntohs(address.sin_port);
    }
    // A copy would close the same descriptor a second time, by when it could belong to something
    // else.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    ~RefusingPort() { ::close(_socket); }

    std::uint16_t Port() const { return _port; }

private:
    int _socket;
    std::uint16_t _port = 0;
};

/// Both halves of the test protocol on one host, and a note of all that they heard.
struct Talker {
    // The handlers capture this, so a Talker must stay where it is for as long as the host can
    // call them. Warnings go into the same list as a Player's other events, so a test that expects
    // an exact list of events also proves that there was no further warning.
    void AttachTo(Host& host)
    {
        host.Attach(send);
        host.Attach(stub);
        host.onWarning = Unowned([this](const std::string& warning) { events.push_back(warning); });
        stub.Number.Add(Unowned([this](HostId, const CallContext& context, std::int32_t value) {
            numbers.push_back(value);
            lastContext = context;
            return true;
        }));
    }

    Counting::Proxy send;
    Counting::Stub stub;
    std::vector<int> numbers;
    CallContext lastContext;
    std::vector<std::string> events;
};

// Adds a client to the notes of a Talker. As a base, the Talker is constructed before the client
// and destroyed after it, so the notes that the client's callbacks write to outlive it.
struct Player : Talker {
    explicit Player(Network network) : client(std::move(network))
    {
        AttachTo(client);
        // Makes a callback that notes a fixed word. Only the pointer is captured, so the text must
        // outlive the client, as a string literal does.
        const auto note = [this](const char* what) { return Unowned([this, what] { events.emplace_back(what); }); };
        client.onJoinCompleted = Unowned([this](const Error& error) { joins.push_back(error.type); });
        // The prefix keeps apart a leave that the client asked for and one that befell it, for
        // example "asked: User called Disconnect()." and "left: The server does not answer".
        client.onServerLeft = Unowned([this](const Error& error, bool asked) {
            events.push_back((asked ? "asked: " : "left: ") + error.comment);
        });
        client.onServerOffline = note("offline");
        client.onServerOnline = note("online");
        client.onError = note("error");
        // Holds just the latest group, which a test compares with the id that CreateGroup
        // returned.
        client.onPeerJoined = Unowned([this](HostId, HostId joined) { group = joined; });
        client.onPeerLeft = note("peer left");
    }

    Client client;
    std::vector<ErrorType> joins;
    HostId group = HostId::None;
};

/// A server and its clients over real sockets, on a clock that only the test moves.
class Connection : public testing::Test {
protected:
    Connection() { StartServer(); }

    // Can be called again to replace the server. Passing the port of the old one lets clients that
    // are recovering find the new one at the same address.
    void StartServer(std::uint16_t port = 0)
    {
        // emplace destroys the old server before it constructs the new one, so the two never exist
        // side by side on one port. The clock reads now at each call and therefore follows the
        // test.
        server.emplace(*listening, ServerOptions{port, "v1", [this] { return now + kServerAhead; }});
        // Add keeps the handlers that are already there. Without clearing, a second StartServer
        // would leave two of them, and each number would be noted twice.
        host.stub.Number.Clear();
        host.AttachTo(*server);
    }

    // Gives each client a transport of its own. The reference stays valid when further players are
    // added, because a std::list does not move its elements.
    Player& Add(const std::string& trusted = LoopbackIdentity().certificate)
    {
        return players.emplace_back(
            Network{.transport = std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = trusted}),
                    .clock = [this] { return now; }});
    }

    ConnectOptions Address(bool autoRecover = false) const { return {"127.0.0.1", server->Port(), "v1", autoRecover}; }

    // Waits for the first measured ping rather than for the join alone, so that a test starts with
    // that exchange behind it. The check is an EXPECT since an ASSERT cannot be used in a function
    // that returns a value.
    Player& Join(bool autoRecover = false)
    {
        Player& player = Add();
        player.client.Connect(Address(autoRecover));
        EXPECT_TRUE(Until([&] { return player.client.LastPing() > 0ms; }));
        return player;
    }

    // Runs everything in turn until the condition holds or time is up, and says which it was. It
    // does not move now, so nothing times out on the test's clock while it waits. It pumps every
    // player in the list; a test that needs one of them or the server to stay idle has to pump the
    // others by hand.
    bool Until(const std::function<bool()>& condition)
    {
        // Measured in real time, because the test's clock stands still in here and would never
        // reach a deadline.
        const Milliseconds deadline = SteadyTime() + engine::Patient(Milliseconds{20s});
        while (!condition() && SteadyTime() < deadline) {
            listening->Poll(1ms);
            // Some tests destroy the server and go on pumping the clients.
            if (server)
                server->Pump();
            for (Player& player : players)
                player.client.Pump();
        }
        // Asked once more, so that what the last round brought still counts when the deadline has
        // passed. A condition may thus run again after it held, and those that pump a server of
        // their own must bear that.
        return condition();
    }

    // Far from the clients' clock, so that a client that confused its own time with the server's
    // would show: at 100 s here the server's time is 5100 s.
    static constexpr Milliseconds kServerAhead = 5000s;
    Milliseconds now = 100s;
    // Declared before the server, which refers to it, and so destroyed after it. Whoever replaces
    // it must reset the server first.
    std::unique_ptr<Transport> listening = std::make_unique<TlsTransport>(TlsOptions{.identity = LoopbackIdentity()});
    Talker host;
    std::optional<Server> server;
    std::list<Player> players;
};

TEST_F(Connection, JoinsTalksAndLeaves)
{
    Player& player = Add();
    // Before Connect there is nobody to send to, and the call says so by its result.
    EXPECT_FALSE(player.send.Number(kServer, kSecure, 0));
    EXPECT_TRUE(player.client.Connect({"localhost", server->Port(), "v1"}));
    // A second Connect is refused while the first is under way and leaves that one untouched.
    EXPECT_FALSE(player.client.Connect(Address()));
    EXPECT_EQ(player.client.State(), ConnectionState::Connecting);
    EXPECT_EQ(player.client.LastPing(), 0ms);

    ASSERT_TRUE(Until([&] { return player.client.LastPing() > 0ms; }));
    EXPECT_THAT(player.joins, ElementsAre(ErrorType::Ok));
    // An exact match is possible because now has not moved since the test began.
    EXPECT_EQ(player.client.ServerTime(), now + kServerAhead);

    // The handler's last word goes out, and what came after the message is never delivered.
    player.stub.Number.Add(Unowned([&] {
        player.send.Number(kServer, kSecure, 7);
        player.client.Disconnect();
        return player.client.State() == ConnectionState::Disconnecting;
    }));
    // Both messages are sent before anything is pumped, so the second is already on its way when
    // the first one's handler disconnects.
    host.send.Number(server->Clients(), kSecure, 1);
    host.send.Number(server->Clients(), kSecure, 2);
    ASSERT_TRUE(Until([&] { return server->Clients().empty(); }));

    EXPECT_THAT(player.numbers, ElementsAre(1));
    EXPECT_THAT(player.events, ElementsAre("asked: User called Disconnect()."));
    EXPECT_THAT(host.numbers, ElementsAre(7));
    EXPECT_EQ(host.lastContext.sender, player.client.LocalId());
    EXPECT_EQ(host.lastContext.encryption, Encryption::Secure);
}

TEST_F(Connection, JoinsByTheNameThatTheCertificateGivesAndNotByAnother)
{
    Player& named = Add();
    named.client.Connect({"localhost", server->Port(), "v1"});
    ASSERT_TRUE(Until([&] { return named.client.LastPing() > 0ms; }));
    EXPECT_THAT(named.joins, ElementsAre(ErrorType::Ok));

    // The same server under a name that its certificate does not give.
    const Identity elsewhere = Identity::Generate("DNS:elsewhere.example");
    TlsTransport otherTransport({.identity = elsewhere});
    Server other(otherTransport, {.version = "v1"});
    // This client accepts the very certificate that the server shows, so the name it connected by
    // is the only thing left to refuse.
    Player& misled = Add(elsewhere.certificate);
    misled.client.Connect({"localhost", other.Port(), "v1"});
    // The fixture knows only its own server, so the condition has to pump this one.
    ASSERT_TRUE(Until([&] {
        other.Pump();
        return !misled.joins.empty();
    }));
    EXPECT_THAT(misled.joins, ElementsAre(ErrorType::UntrustedServer));
}

TEST_F(Connection, AFailedJoinSaysWhyOnce)
{
    const Identity stranger = Identity::Generate("DNS:elsewhere.example");
    TlsTransport impostorTransport({.identity = stranger});
    Server impostor(impostorTransport, {.version = "v1"});
    const RefusingPort dead;

    // Holds a reference to its player, which stays good although the later entries add more
    // players to the list.
    struct Case {
        Player& player;
        ConnectOptions address;
        ErrorType expected;
    };
    const Case cases[] = {
        {Add(), {"127.0.0.1", dead.Port(), "v1"}, ErrorType::ConnectFailed},
        {Add(), {"127.0.0.1", server->Port(), "v2"}, ErrorType::VersionMismatch},
        {Add(stranger.certificate), Address(), ErrorType::UntrustedServer},
        {Add(stranger.certificate), {"127.0.0.1", impostor.Port(), "v1"}, ErrorType::UntrustedServer},
    };
    // The third case accepts another certificate than the server shows; the fourth accepts the
    // right one, but it does not give the address 127.0.0.1.
    for (const Case& each : cases) {
        each.player.client.Connect(each.address);
        ASSERT_TRUE(Until([&] {
            impostor.Pump();
            return !each.player.joins.empty();
        }));
    }
    // Checked only after all attempts are over: the earlier players were pumped on during the
    // later attempts, so a failure that was reported twice would show here.
    for (const Case& each : cases) {
        EXPECT_THAT(each.player.joins, ElementsAre(each.expected));
        EXPECT_EQ(each.player.client.State(), ConnectionState::Disconnected);
        EXPECT_THAT(each.player.events, IsEmpty());
    }
    EXPECT_THAT(server->Clients(), IsEmpty());
}

TEST_F(Connection, ASilentServerTimesOut)
{
    Player& joined = Join();
    Player& joining = Add();
    joining.client.Connect(Address());

    // The server is not pumped from here on. Each round checks before it pumps: the pump in round
    // 10, ten seconds after Connect, reports the time-out, so round 10 still finds no result and
    // round 11 finds one.
    for (int second = 0; second <= 11; ++second, now += 1s) {
        EXPECT_EQ(joining.joins.empty(), second <= 10);
        joined.client.Pump();
        joining.client.Pump();
    }
    EXPECT_THAT(joining.joins, ElementsAre(ErrorType::TimedOut));
    // Joined without recovery, so the silence ends in a leave at once, with no "offline" before
    // it.
    EXPECT_THAT(joined.events, ElementsAre("left: The server does not answer"));
}

TEST_F(Connection, FramesMayBeSplitAndJoinedAnywhere)
{
    const Bytes conversation = {
        24, 0, 0, 0, 1, 2, 0, 0, 0, 'v', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // Hello
        16, 0, 0, 0, 6, 0, 1, 0, 0, 0,   1,   0, 0, 0, 1, 0, 5, 0, 0, 0,                         // Number(5)
        16, 0, 0, 0, 6, 0, 1, 0, 0, 0,   1,   0, 0, 0, 1, 0, 6, 0, 0, 0,                         // Number(6)
    };
    // Writes to a bare stream without a client, so that the test decides where the bytes are
    // divided.
    TlsTransport raw({.trustedCertificates = LoopbackIdentity().certificate});
    // Goes from single bytes to the whole conversation in one write, so that frames are cut at
    // every place and also arrive several at a time. Each size uses a new connection, which begins
    // with its own Hello.
    for (std::size_t piece = 1; piece <= conversation.size(); ++piece) {
        host.numbers.clear();
        const std::unique_ptr<Stream> stream = raw.Connect("127.0.0.1", server->Port());
        // Lets the handshake finish, so that each piece travels by itself.
        while (raw.Poll(2ms) || listening->Poll(2ms)) {
        }
        // The last piece may be shorter than the others. The minimum keeps first and subspan
        // within what is left, as going past the end is undefined.
        for (ByteView rest = conversation; !rest.empty(); rest = rest.subspan(std::min(piece, rest.size()))) {
            stream->Write(rest.first(std::min(piece, rest.size())));
            // Pumping after each piece lets the server meet frames that are still incomplete.
            server->Pump();
        }
        ASSERT_TRUE(Until([&] {
            // This transport belongs to no player, so Until would not poll it.
            raw.Poll();
            return host.numbers.size() == 2;
        }));
        EXPECT_THAT(host.numbers, ElementsAre(5, 6)) << "in pieces of " << piece;
    }
}

TEST_F(Connection, MessagesAreLimitedInSize)
{
    Player& player = Join();
    std::size_t received = 0;
    host.stub.Text.Add(
        Unowned([&](HostId, const CallContext&, const std::string& text) { return (received = text.size()) > 0; }));

    // The text alone is as long as a whole frame may be, so with anything around it the message is
    // too large. The send fails on the spot and gives the one "error" noted below, while the
    // connection lives on and carries the next text.
    EXPECT_FALSE(player.send.Text(kServer, kSecure, std::string(Channel::kMaxFrameSize, 'x')));
    EXPECT_TRUE(player.send.Text(kServer, kSecure, std::string(1'000'000, 'x')));
    EXPECT_TRUE(Until([&] { return received == 1'000'000; }));
    EXPECT_THAT(player.events, ElementsAre("error"));

    TlsTransport raw({.trustedCertificates = LoopbackIdentity().certificate});
    const std::unique_ptr<Stream> stream = raw.Connect("127.0.0.1", server->Port());
    // Nothing follows these four bytes, so the server has to give the connection up on their
    // account alone, without waiting for more.
    stream->Write(Bytes{0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_TRUE(Until([&] {
        raw.Poll();
        return static_cast<bool>(stream->Failure());
    }));
}

TEST_F(Connection, APeerThatNeverReadsIsCutOffWithAWarningAndOneThatReadsKeepsUp)
{
    // A small bound, so that the socket buffers fill and the queue reaches it soon.
    constexpr std::size_t kBound = 256 * 1024;
    // The server refers to the transport and must be gone before that is replaced.
    server.reset();
    listening = std::make_unique<TlsTransport>(TlsOptions{.identity = LoopbackIdentity(), .maxUnsentBytes = kBound});
    StartServer();
    Player& reader = Join();
    // Only the reader has joined so far, so it is the first entry; the idle client joins after it
    // and is the last.
    const HostId readerId = server->Clients().at(0);
    Join();
    const HostId idleId = server->Clients().back();

    // Far more than the bound and the buffers of both ends: only the peer that reads gets all of it.
    const std::string chunk(64 * 1024, 'x');
    // 2000 chunks of 64 KiB are 125 MiB for each peer, against a bound of 256 KiB, which is four
    // chunks.
    constexpr int kChunks = 2000;
    std::size_t read = 0;
    reader.stub.Text.Add(Unowned([&](HostId, const CallContext&, const std::string& text) {
        read += text.size();
        return true;
    }));
    int sent = 0;
    // Pumps by hand, since Until would pump the idle client too and so make it read. The loop ends
    // as soon as the server no longer lists that client.
    for (; sent < kChunks && std::ranges::count(server->Clients(), idleId) > 0; ++sent) {
        host.send.Text(std::vector{idleId, readerId}, kSecure, chunk);
        listening->Poll(1ms);
        server->Pump();
        reader.client.Pump();
    }
    EXPECT_LT(sent, kChunks) << "the idle peer was never given up";
    EXPECT_THAT(server->Clients(), ElementsAre(readerId));
    EXPECT_THAT(host.events, testing::Contains(HasSubstr("is cut off: The peer reads too slowly")));
    // Every chunk that was counted went to the reader as well, so it must get all of them,
    // including those sent while the other was being cut off.
    ASSERT_TRUE(Until([&] { return read == std::size_t(sent) * chunk.size(); }));
    EXPECT_EQ(reader.client.State(), ConnectionState::Connected);
}

TEST_F(Connection, AFloodIsHeardAShareATurnWhileAnotherClientIsHeardAtOnce)
{
    Player& flooder = Join();
    Player& other = Join();
    constexpr int kFlood = 1000;
    for (int value = 0; value < kFlood; ++value)
        flooder.send.Number(kServer, kSecure, value);
    // The flood is written out before the other client's message, so that it is ahead when the
    // server takes its turn.
    flooder.client.Pump();
    other.send.Number(kServer, kSecure, -1);
    other.client.Pump();

    // Exactly one turn. The checks below would prove nothing after Until, which gives the server
    // as many turns as it takes.
    server->Pump();
    const auto flooded = [&] { return std::ranges::count_if(host.numbers, [](int value) { return value >= 0; }); };
    EXPECT_THAT(host.numbers, testing::Contains(-1)) << "the other client waits for no flood";
    EXPECT_GT(flooded(), 0);
    EXPECT_LE(flooded(), Server::kFramesPerTurn);

    // The rest comes in later turns, all of it and in order.
    ASSERT_TRUE(Until([&] { return flooded() == kFlood; }));
    std::vector<int> heard;
    std::ranges::copy_if(host.numbers, std::back_inserter(heard), [](int value) { return value >= 0; });
    std::vector<int> sent(kFlood);
    std::iota(sent.begin(), sent.end(), 0);
    EXPECT_EQ(heard, sent);
}

TEST_F(Connection, BadCallsAreToldOnceAnIntervalForEachClientWithHowManyWereNot)
{
    Player& flooder = Join();
    Player& other = Join();
    Stray::Proxy fromFlooder;
    Stray::Proxy fromOther;
    flooder.client.Attach(fromFlooder);
    other.client.Attach(fromOther);
    std::vector<std::string> told;
    // Each sender's marker comes after its bad calls, so that once it is heard they have all been.
    const auto sendAndHear = [&](int flood, int fromOtherToo) {
        for (int call = 0; call < flood; ++call)
            fromFlooder.Unheard(kServer, kSecure, call);
        flooder.send.Number(kServer, kSecure, 1);
        for (int call = 0; call < fromOtherToo; ++call)
            fromOther.Unheard(kServer, kSecure, call);
        other.send.Number(kServer, kSecure, 2);
        // Taken after the sends but before any pumping, so neither marker can have been heard yet.
        const std::size_t markers = host.numbers.size() + 2;
        EXPECT_TRUE(Until([&] { return host.numbers.size() == markers; }));
        std::ranges::copy_if(std::exchange(host.events, {}), std::back_inserter(told),
                             [](const std::string& event) { return event.find("Message 99") != std::string::npos; });
    };

    // Of the flooder's 100 calls the first is told and 99 are kept back. The other client's single
    // call is told as well, because the interval is counted for each client.
    sendAndHear(100, 1);
    EXPECT_THAT(told, ElementsAre(HasSubstr("belongs to no attached protocol"), HasSubstr("no attached protocol")))
        << "the first of each client's, whatever the other sends";

    told.clear();
    // One millisecond short of the interval, so these 3 calls are kept back too, which makes 102.
    // The next call comes when the interval is full and is told together with that number.
    now += Server::kWarningInterval - 1ms;
    sendAndHear(3, 0);
    EXPECT_THAT(told, IsEmpty());
    now += 1ms;
    sendAndHear(1, 0);
    EXPECT_THAT(told, ElementsAre(HasSubstr("and 102 more about client")));

    told.clear();
    // These 5 fall into the new interval and are kept back. The client then leaves, and its
    // leaving brings the count out without another bad call.
    sendAndHear(5, 0);
    flooder.client.Disconnect();
    EXPECT_TRUE(Until([&] { return server->Clients().size() == 1; }));
    EXPECT_THAT(host.events, testing::Contains(HasSubstr("5 more warnings about client")));
}

// Sends 0 to 299 both ways while the connection is cut at 23, 73 and so on to 273, which is six
// times. Each side must end up with exactly that sequence.
TEST_F(Connection, RecoveryLosesDoublesAndReordersNothing)
{
    Player& player = Join(true);
    const HostId id = player.client.LocalId();
    std::vector<int> expected(300);
    std::iota(expected.begin(), expected.end(), 0);

    for (const int number : expected) {
        // Sending has to succeed between a cut and the recovery as well, when there is no
        // connection to carry the message.
        EXPECT_TRUE(player.send.Number(kServer, kSecure, number));
        EXPECT_TRUE(host.send.Number(id, kSecure, number));
        if (number % 50 == 23)
            server->Cut(id);
        // The two sides run at different rates, so that each cut finds messages on their way in both directions.
        if (number % 7 == 0)
            server->Pump();
        if (number % 5 == 0)
            player.client.Pump();
        // Lets each recovery finish before the next cut: at 40 both sides must have 41 messages, 0
        // to 40. Otherwise two cuts could merge into one, and the six "offline" and "online" would
        // not come out.
        if (number % 50 == 40) {
            ASSERT_TRUE(
                Until([&] { return std::ssize(player.numbers) > number && std::ssize(host.numbers) > number; }));
            now += Client::kPingInterval;
        }
    }
    // At least, not exactly, so that a doubled message ends the wait and is then caught by the
    // comparison.
    ASSERT_TRUE(
        Until([&] { return player.numbers.size() >= expected.size() && host.numbers.size() >= expected.size(); }));

    EXPECT_EQ(player.numbers, expected);
    EXPECT_EQ(host.numbers, expected);
    EXPECT_EQ(std::ranges::count(player.events, "offline"), 6);
    EXPECT_EQ(std::ranges::count(player.events, "online"), 6);
    // A recovery is no new join: there is still one result, and the server knows the client by the
    // same id.
    EXPECT_THAT(player.joins, ElementsAre(ErrorType::Ok));
    EXPECT_THAT(server->Clients(), ElementsAre(id));
}

TEST_F(Connection, ARecoveryThatCannotSucceedEndsInALeave)
{
    Player& forgotten = Join(true);
    Player& plain = Join(false);
    const std::uint16_t port = server->Port();
    // The new server is at the old address but has no memory of the clients. One tries to recover
    // and is turned away; the other, without recovery, leaves at once.
    StartServer(port);
    ASSERT_TRUE(Until([&] { return forgotten.events.size() == 2 && !plain.events.empty(); }));
    EXPECT_THAT(forgotten.events, ElementsAre("offline", "left: The server has given this client up"));
    EXPECT_THAT(plain.events, ElementsAre(HasSubstr("left: ")));

    Player& stranded = Join(true);
    EXPECT_EQ(stranded.client.OfflineFor(), 0ms);
    server.reset();
    ASSERT_TRUE(Until([&] { return !stranded.events.empty(); }));
    // The clock stands still during Until, so the two halves added below make up the whole
    // time-out, and the pump after them is the one that gives up.
    const Milliseconds before = stranded.client.OfflineFor();
    now += Client::kRecoveryTimeOut / 2;
    EXPECT_TRUE(stranded.client.IsRecovering());
    EXPECT_EQ(stranded.client.OfflineFor(), before + Client::kRecoveryTimeOut / 2) << "counted while it recovers";
    EXPECT_EQ(stranded.client.Silence(), stranded.client.OfflineFor());
    now += Client::kRecoveryTimeOut / 2;
    stranded.client.Pump();
    EXPECT_THAT(stranded.events, ElementsAre("offline", "left: The connection could not be recovered"));
    EXPECT_FALSE(stranded.client.IsRecovering());
    EXPECT_EQ(stranded.client.OfflineFor(), 0ms) << "and no longer once it has given up";
}

TEST_F(Connection, AServerThatFallsSilentIsSilentForEverLongerThroughTheRecoveryUntilTheClientGivesUp)
{
    Player& player = Join(true);
    // From here on the server is never pumped: it answers nothing, and its connections stay open.
    std::vector<Milliseconds> silences;
    int seconds = 0;
    // The bound of 60 rounds only keeps a client that never gives up from hanging the test.
    // Nothing but the client is pumped.
    for (; seconds < 60 && player.events.size() < 2; ++seconds) {
        now += 1s;
        player.client.Pump();
        silences.push_back(player.client.Silence());
    }
    EXPECT_THAT(player.events, ElementsAre("offline", "left: The connection could not be recovered"));
    // The ping that went out first is never answered: it times out, and the recovery gives up in its own time.
    EXPECT_EQ(Milliseconds{seconds * 1s}, 1s + Client::kPingTimeOut + Client::kRecoveryTimeOut);
    // The last value was taken after the client had given up, when it no longer counts the
    // silence. The others must grow by one second each, also where the client goes from waiting
    // for a ping to recovering.
    silences.pop_back();
    for (size_t second = 1; second < silences.size(); ++second)
        EXPECT_EQ(silences[second], silences[second - 1] + 1s) << "after " << second + 1 << " s";
}

// A client pumped once a frame reads the answer to its ping in the frame after the ping went out: timed by the clock,
// the round trip is then the frame's length, and nothing when the answer happens to be read in the same frame. Where
// the stream measures the round trip itself, the ping is that.
TEST_F(Connection, APingAnsweredAFrameLaterIsTheStreamsRoundTripWhereItMeasuresOne)
{
    constexpr Milliseconds kFrame = 80ms;
    for (const bool streamRoundTrips : {false, true}) {
        SCOPED_TRACE(streamRoundTrips);
        Player& player = players.emplace_back(Network{.transport = std::make_shared<TlsTransport>(TlsOptions{
                                                          .trustedCertificates = LoopbackIdentity().certificate}),
                                                      .clock = [this] { return now; },
                                                      .streamRoundTrips = streamRoundTrips});
        player.client.Connect(Address());
        ASSERT_TRUE(Until([&] { return player.client.LastPing() > 0ms; }));
        // Makes the next ping due, so that the pump below sends it and the 80 ms are counted from
        // there.
        now += Client::kPingInterval;
        player.client.Pump();
        now += kFrame;
        ASSERT_EQ(player.client.Silence(), kFrame) << "the ping went out a frame ago";
        // now stays put while the answer comes in. A round trip timed by the clock is therefore
        // exactly 80 ms, while one measured by the stream is the real one of the loopback and far
        // shorter.
        ASSERT_TRUE(Until([&] { return player.client.Silence() == 0ms; }));
        if (streamRoundTrips)
            EXPECT_LT(player.client.LastPing(), kFrame);
        else
            EXPECT_EQ(player.client.LastPing(), kFrame);
        player.client.Disconnect();
    }
}

TEST_F(Connection, AGroupHearsItsMembersAndNobodyCanPoseAsTheServer)
{
    Player& first = Join();
    Player& second = Join();
    Player& outsider = Join();
    const HostId group = server->CreateGroup(std::array{first.client.LocalId(), second.client.LocalId()});
    ASSERT_TRUE(Until([&] { return first.group == group && second.group == group; }));

    Ruling::Proxy forger;
    Ruling::Stub victim;
    first.client.Attach(forger);
    second.client.Attach(victim);
    victim.Verdict.Add(Unowned([] {
        ADD_FAILURE() << "A peer's verdict was accepted";
        return true;
    }));

    // Sent to the group, to a member and to the server, of which the server alone may hear it: 99
    // turns up in no player's numbers. Once the server has it, this message has been dealt with
    // before the members talk.
    outsider.send.Number(std::array{group, second.client.LocalId(), kServer}, kSecure, 99);
    ASSERT_TRUE(Until([&] { return !host.numbers.empty(); }));
    forger.Verdict(second.client.LocalId(), kSecure);
    first.send.Number(group, Delivery::Reliable, 1);
    // The second client is addressed twice, as a member and by its own id, yet must hear the
    // message once. The sender is a member too and hears itself.
    first.send.Number(std::array{group, second.client.LocalId()}, Delivery::Reliable, 2);
    ASSERT_TRUE(Until([&] { return first.numbers.size() == 2 && second.numbers.size() == 2; }));

    EXPECT_THAT(second.numbers, ElementsAre(1, 2));
    EXPECT_EQ(second.lastContext.sender, first.client.LocalId());
    EXPECT_TRUE(second.lastContext.relayed);
    EXPECT_THAT(second.events, ElementsAre(HasSubstr("only the server may send it")));

    second.client.Disconnect();
    ASSERT_TRUE(Until([&] { return !first.events.empty(); }));
    // The group goes on with the one member that is left.
    first.send.Number(group, Delivery::Reliable, 3);
    ASSERT_TRUE(Until([&] { return first.numbers.size() == 3; }));
    EXPECT_THAT(first.events, ElementsAre("peer left"));
    EXPECT_THAT(outsider.numbers, IsEmpty());
}

// In lock step a single Pump sends and waits for the answer, running whileWaiting meanwhile. The
// server sleeps 3 ms before each turn, so an answer is never there already and the pump really has
// to wait. Even the join takes just one pump.
TEST_F(Connection, InLockStepEachAnswerIsThereAfterOnePump)
{
    host.stub.Number.Add(Unowned(
        [&](HostId sender, const CallContext&, int value) { return host.send.Number(sender, kSecure, -value); }));
    const auto slowServer = [this] {
        std::this_thread::sleep_for(3ms);
        server->Pump();
    };
    Player player(
        {.transport = std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = LoopbackIdentity().certificate}),
         .clock = [this] { return now; },
         .lockStep = true,
         .whileWaiting = slowServer});

    player.client.Connect(Address());
    player.client.Pump();
    ASSERT_THAT(player.joins, ElementsAre(ErrorType::Ok));
    for (int value = 1; value <= 3; ++value) {
        player.send.Number(kServer, kSecure, value);
        player.client.Pump();
        ASSERT_EQ(std::ssize(player.numbers), value);
    }
}

TEST_F(Connection, InLockStepAnAnswerThatTheServerHoldsBackComesWithALaterPumpWithoutStallingThisOne)
{
    host.stub.Number.Add(Unowned(
        [&](HostId sender, const CallContext&, int value) { return host.send.Number(sender, kSecure, -value); }));
    // A server that holds back all it writes, as the sandbox does when a test slows it: until it lets go, it is not
    // even run, so that nothing can arrive.
    bool holding = false;
    int turns = 0;
    Player player(
        {.transport = std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = LoopbackIdentity().certificate}),
         .clock = [this] { return now; },
         .lockStep = true,
         .whileWaiting =
             [&] {
                 ++turns;
                 if (!holding)
                     server->Pump();
             },
         .holdsBack = [&] { return holding; }});
    player.client.Connect(Address());
    player.client.Pump();
    ASSERT_THAT(player.joins, ElementsAre(ErrorType::Ok));

    holding = true;
    player.send.Number(kServer, kSecure, 7);
    // The join has used up turns of its own, so the count starts afresh for the pump in question.
    turns = 0;
    player.client.Pump();
    EXPECT_EQ(turns, 1) << "the pump waited for what cannot come within it";
    EXPECT_THAT(player.numbers, IsEmpty());

    holding = false;
    // This player is not in the fixture's list, so Until would not pump it and the test needs its
    // own loop.
    const Milliseconds deadline = SteadyTime() + engine::Patient(Milliseconds{20s});
    while (player.numbers.empty() && SteadyTime() < deadline) {
        server->Pump();
        player.client.Pump();
    }
    EXPECT_THAT(player.numbers, ElementsAre(-7));
    EXPECT_THAT(player.events, IsEmpty()) << "a held answer is no lost connection";
}

TEST(TlsNetwork, AListenedConnectionDecryptsNoMoreThanItsReadAheadUntilItIsRead)
{
    // Five records of 10 bytes never come near 1024 bytes, so the limit of two records is the one
    // that counts: the reads give 20, 20, 10 and then nothing.
    TlsTransport listening({.identity = LoopbackIdentity(), .readAhead = {.records = 2, .bytes = 1024}});
    TlsTransport connecting({.trustedCertificates = LoopbackIdentity().certificate});
    const std::unique_ptr<Listener> door = listening.Listen(0);
    const std::unique_ptr<Stream> client = connecting.Connect("127.0.0.1", door->Port());
    std::unique_ptr<Stream> server;
    // Polls until neither side has anything more to do, and accepts the connection when it turns
    // up. Called before each read, it gives the transport every chance to decrypt more than it
    // may.
    const auto settle = [&] {
        while (listening.Poll(5ms) || connecting.Poll(5ms)) {
            if (!server)
                server = door->Accept();
        }
    };
    settle();
    ASSERT_TRUE(server);

    // Each write is a record of its own, since the handshake is over.
    for (std::uint8_t record = 1; record <= 5; ++record)
        client->Write(Bytes(10, record));
    std::vector<std::size_t> taken;
    for (int read = 0; read < 4; ++read) {
        settle();
        Bytes got;
        // The buffer is new for each read, so its size is what this read alone gave.
        server->ReadInto(got);
        taken.push_back(got.size());
    }
    EXPECT_THAT(taken, ElementsAre(20, 20, 10, 0));
    EXPECT_FALSE(server->Failure());
}

TEST(TlsNetwork, AWaitForSocketsEndsWhenAnotherThreadWakesIt)
{
    TlsTransport transport({.identity = LoopbackIdentity()});
    const std::unique_ptr<Listener> door = transport.Listen(0);
    // The wake may come before or during the wait, and it must end the wait in both cases.
    std::thread waker([&] { transport.Wake(); });
    EXPECT_TRUE(transport.Poll(Milliseconds{60s}));
    // Joined first, so that no wake can still be under way; the last check then shows that the
    // first Poll used it up.
    waker.join();
    EXPECT_FALSE(transport.Poll());
}

TEST(MemoryNetwork, MeasuresPingAndDropsACancelledAttemptSilently)
{
    Milliseconds now = 0ms;
    const auto transport = std::make_shared<MemoryTransport>();
    Server server(*transport, {.clock = [&] { return now + 1h; }});
    Player player({.transport = transport, .clock = [&] { return now; }});
    int synchronisations = 0;
    player.client.onClockSynchronized = Unowned([&] { ++synchronisations; });
    // One round is 40 ms: the client is pumped, the server 20 ms later, and the client again after
    // another 20 ms. A ping is therefore answered halfway and measured as exactly 40 ms.
    const auto run = [&](Milliseconds length) {
        for (const Milliseconds end = now + length; now < end; now += 20ms) {
            player.client.Pump();
            now += 20ms;
            server.Pump();
        }
    };

    player.client.Connect({.port = server.Port()});
    // The server has already seen the attempt when the client withdraws it, yet neither a join
    // result nor a client may remain of it.
    server.Pump();
    player.client.Disconnect();
    run(1s);
    EXPECT_THAT(player.joins, IsEmpty());
    EXPECT_THAT(server.Clients(), IsEmpty());

    player.client.Connect({.port = server.Port()});
    run(5s);
    EXPECT_EQ(player.client.LastPing(), 40ms);
    EXPECT_EQ(player.client.ServerTime(), now + 1h);
    EXPECT_EQ(synchronisations, 1);
}

} // namespace
