#include "bench/bench.h"
#include "engine/net/client.h"
#include "engine/net/tls_transport.h"
#include "net/protocol/protocol_version.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "support/battle_peer.h"
#include "support/muting_relay.h"
#include "support/sandbox_peer.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace engine::net;
using namespace ZantoPacket;

constexpr Delivery kSecure = Delivery::SecureReliable;
constexpr HostId kServer = HostId::Server;
/// The first step of a new account's story, and a map group of it.
const boost::json::object kFirstStep{
    {"story_difficulty", 1}, {"story_chapter", 1}, {"story_spot", 1}, {"story_step", 1}};
constexpr int32_t kStoryMap = 103;
constexpr int32_t kEnemyTeam = 2;
/// Round trips of each kind, quiet and flooded, in blocks that take turns, so that both kinds meet the machine as it
/// is at the time: on a shared machine the load comes and goes within a run.
constexpr int kRoundTrips = 1000;
constexpr int kBlocks = 20;
/// Unmeasured round trips after each flooded block, in which the servers hear what is left of its flood, so that none
/// of it falls into the quiet block that follows.
constexpr int kDrainingRoundTrips = 5;
/// What the flood sends before each of the bystander's round trips: 10,000 spawns, 1,000 enters and 1,000 match
/// requests in all.
constexpr int kSpawnsPerRound = 10;
constexpr int kEntersPerRound = 1;
constexpr int kRequestsPerRound = 1;
constexpr int kPatience = 200'000;

/// A client that starts a story battle of its own and then floods: spawns in its room, enters and match requests at
/// the matchmaker, while it reads nothing more of what the servers send it. It stands for another machine: once its
/// battle has started it floods from a thread of its own.
class Flooder {
public:
    explicit Flooder(sandbox::Sandbox& sandbox)
        : _sandbox(sandbox),
          _account(sandbox_peer::NewAccount(sandbox, "Flooder")),
          _matchRelay(sandbox.Find<sandbox::MatchServer>().Port()),
          _battleRelay(sandbox.Find<sandbox::BattleServer>().Port()),
          // Both servers trust the sandbox's one certificate; one transport lets the thread wait on both sockets.
          _transport(std::make_shared<TlsTransport>(
              TlsOptions{.trustedCertificates = sandbox.Find<sandbox::MatchServer>().Certificate()})),
          _match({.transport = _transport, .recorded = false}),
          _battle({.transport = _transport, .recorded = false})
    {
        _match.Attach(_toMatch);
        _match.Attach(_fromMatch);
        _battle.Attach(_toBattle);
        _battle.Attach(_fromBattle);
        _match.onWarning = [] {};
        _battle.onWarning = [] {};
        _fromMatch.Res_EnterMatchServer.Add(engine::Unowned([this] { return _entered = true; }));
        _fromMatch.MatchReply.Add(
            engine::Unowned([this](HostId, const CallContext&, uint64_t, uint64_t, const std::string& room, int32_t,
                                   const std::string&, int32_t, int32_t) {
                _room = room;
                return true;
            }));
        _fromBattle.StartLoading.Add(
            engine::Unowned([this](HostId, const CallContext&, int32_t player, uint64_t, const LoadingInfo&,
                                   const PlayerSpawnInfos&, const WaveInfo&) {
                _player = player;
                return true;
            }));
        _fromBattle.FinishLoadingAllUser.Add(engine::Unowned([this] { return _loaded = true; }));
        _fromBattle.BattleStart.Add(engine::Unowned([this] { return _started = true; }));
        const sandbox::Row& spawn = sandbox.tables["spawn"].Rows().front();
        _spawnRow = int32_t(spawn.Number("ID"));
    }

    ~Flooder()
    {
        _stopping = true;
        ++_asked;
        _asked.notify_one();
        if (_thread.joinable())
            _thread.join();
        _match.Dispose();
        _battle.Dispose();
    }

    /// Up to the start of its battle, reading as any client does, on this thread; from then on, it floods from its own.
    void StartBattle()
    {
        _Connect(_match, _matchRelay);
        _toMatch.EnterMatchServer(kServer, kSecure, _account, 0, 0);
        _Until([&] { return _entered; });
        _toMatch.MatchRequest(kServer, kSecure, _account, 0, int32_t(BattleType::PVE_Story));
        _Until([&] { return !_room.empty(); });
        if (ErrorOf(AskAs(_sandbox, _account, WASAPI::START_STORY_BATTLE, kFirstStep)) != 0)
            throw std::runtime_error("The flooder could not start its story step");
        _Connect(_battle, _battleRelay);
        _toBattle.Join(kServer, kSecure, {.room_id = _room, .user_id = _account},
                       {.map_id = kStoryMap, .game_mode = GameMode::PVE});
        _Until([&] { return _player != 0; });
        _toBattle.LoadingState(kServer, kSecure, _player, 100);
        _Until([&] { return _loaded; });
        _toBattle.Ready(kServer, kSecure, {.room_id = _room, .user_id = _account});
        _Until([&] { return _started; });
        _matchRelay.Mute();
        _battleRelay.Mute();
        _thread = std::thread([this] { _Run(); });
    }

    /// Gives the flooder's thread a turn, in which it sends one round of the flood, or nothing when not `flooding`, and
    /// waits until the turn is over and the relays, which stand for the network between, have carried it to the
    /// servers. So the flooder's own work never runs beside a round trip, where on a shared machine it would slow that
    /// down as no other machine could, and a quiet round trip follows the same steps as a flooded one.
    void Turn(bool flooding)
    {
        _flooding = flooding;
        const int asked = ++_asked;
        _asked.notify_one();
        // Waiting awake keeps this thread warm for the round trip that follows, as sleeping would not; yielding lets
        // the flooder's thread have the processor when a run is pinned to one.
        while (_taken < asked)
            std::this_thread::yield();
        while (_matchRelay.Poll() + _battleRelay.Poll() > 0) {
        }
    }

    /// Whether both of its connections were still open after its last round: the servers may cut a client that never
    /// reads, which ends its flood.
    bool StillConnected() const { return _connected; }

private:
    void _Run()
    {
        for (int taken = 0;;) {
            _asked.wait(taken);
            if (_stopping)
                return;
            if (_flooding)
                _SendRound();
            // Its writes go out, as far as its sockets take them, before the turn is over.
            do {
                _match.Pump();
                _battle.Pump();
            } while (_transport->Poll());
            _connected = _match.State() == ConnectionState::Connected && _battle.State() == ConnectionState::Connected;
            _taken = ++taken;
        }
    }

    void _SendRound()
    {
        for (int spawn = 0; spawn < kSpawnsPerRound; ++spawn)
            _toBattle.Spawn(kServer, kSecure, _room, kEnemyTeam, int32_t(SpawnTypeEnum::Minion), _spawnRow);
        for (int enter = 0; enter < kEntersPerRound; ++enter)
            _toMatch.EnterMatchServer(kServer, kSecure, _account, 0, 0);
        for (int request = 0; request < kRequestsPerRound; ++request) {
            const BattleType type = ++_requests % 2 == 0 ? BattleType::PVE_Story : BattleType::PVP_AI;
            _toMatch.MatchRequest(kServer, kSecure, _account, 0, int32_t(type));
        }
    }

    void _Connect(Client& client, MutingRelay& relay)
    {
        client.Connect({.host = sandbox::RealtimeService::kHost,
                        .port = relay.Port(),
                        .version = kProtocolVersion,
                        .credential = TicketOf(_sandbox, _account)});
        _Until([&] { return client.State() != ConnectionState::Connecting; });
        if (client.State() != ConnectionState::Connected)
            throw std::runtime_error("The flooder could not connect");
    }

    void _Until(const std::function<bool()>& condition)
    {
        for (int pump = 0; pump < kPatience && !condition(); ++pump) {
            _matchRelay.Poll();
            _battleRelay.Poll();
            _match.Pump();
            _battle.Pump();
            _sandbox.Poll();
        }
        if (!condition())
            throw std::runtime_error("The flooder waited in vain");
    }

    sandbox::Sandbox& _sandbox;
    const uint64_t _account;
    MutingRelay _matchRelay;
    MutingRelay _battleRelay;
    std::shared_ptr<TlsTransport> _transport;
    Client _match;
    Client _battle;
    CL2MM::Proxy _toMatch;
    MM2CL::Stub _fromMatch;
    C2BT::Proxy _toBattle;
    BT2C::Stub _fromBattle;
    bool _entered = false;
    bool _loaded = false;
    bool _started = false;
    std::string _room;
    int32_t _player = 0;
    int32_t _spawnRow = 0;
    int _requests = 0;
    std::thread _thread;
    std::atomic<int> _asked = 0;
    std::atomic<int> _taken = 0;
    std::atomic<bool> _flooding = false;
    std::atomic<bool> _stopping = false;
    std::atomic<bool> _connected = true;
};

/// A round trip's wall seconds, and those of them in which this thread stood ready while the machine's processors ran
/// other programs: the part of it that a busy machine adds.
struct RoundTripSeconds {
    double wall = 0;
    double waitingForAProcessor = 0;
};

/// From the bystander's question to the battle server's answer.
RoundTripSeconds RoundTrip(sandbox::Sandbox& sandbox, BattlePeer& bystander)
{
    using Clock = std::chrono::steady_clock;
    // What it heard before is let go, so that looking for the answer costs the same in every round.
    bystander.heard.clear();
    // The waits are read inside the wall's span, so that none is counted that the span does not hold.
    const auto started = Clock::now();
    const double readyBefore = bench::ReadySeconds();
    bystander.CheckRoundTrip();
    for (int pump = 0; pump < kPatience && !bystander.Heard(BT2C::Common::ReRTTCheck); ++pump) {
        sandbox.Poll();
        bystander.Pump();
    }
    const double ready = bench::ReadySeconds() - readyBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    if (!bystander.Heard(BT2C::Common::ReRTTCheck))
        throw std::runtime_error("The battle server never answered the bystander");
    return {.wall = wall, .waitingForAProcessor = ready};
}

/// The 99th percentile of the rounds' wall seconds, and of the same less the waits for a processor.
struct Tail {
    double wall = 0;
    double working = 0;
};

Tail TailOf(const std::vector<RoundTripSeconds>& rounds)
{
    std::vector<double> wall;
    std::vector<double> working;
    for (const RoundTripSeconds& round : rounds) {
        wall.push_back(round.wall);
        working.push_back(round.wall - round.waitingForAProcessor);
    }
    return {.wall = bench::Percentile(wall, 99), .working = bench::Percentile(working, 99)};
}

} // namespace

/// The 99th percentile of a bystander's battle round trip while another client floods spawns, never reads, and sends
/// 1,000 enters and 1,000 match requests, over the same with no flood. The flooder stands for another machine: it
/// floods from a thread of its own, one round before each of the bystander's flooded round trips and nothing before
/// each quiet one, and the round trip is the bystander's whole wall time.
BENCH("server-flood")
{
    TemporaryFolder data;
    sandbox::Sandbox sandbox(sandbox::Options{.data = data.Path()});
    // A player in a story battle of its own, which only asks the battle server for round trips.
    BattlePeer bystander(sandbox, "Bystander");
    bystander.StartStoryBattle(kStoryMap);
    Flooder flooder(sandbox);
    flooder.StartBattle();

    std::vector<RoundTripSeconds> quiet;
    std::vector<RoundTripSeconds> flooded;
    for (int block = 0; block < kBlocks; ++block) {
        for (int round = 0; round < kRoundTrips / kBlocks; ++round) {
            flooder.Turn(false);
            quiet.push_back(RoundTrip(sandbox, bystander));
        }
        for (int round = 0; round < kRoundTrips / kBlocks; ++round) {
            flooder.Turn(true);
            flooded.push_back(RoundTrip(sandbox, bystander));
        }
        for (int round = 0; round < kDrainingRoundTrips; ++round) {
            flooder.Turn(false);
            RoundTrip(sandbox, bystander);
        }
    }
    const Tail quietTail = TailOf(quiet);
    const Tail floodedTail = TailOf(flooded);
    std::fprintf(stderr,
                 "server-flood: round trip p99 %.3f ms quiet, %.3f ms flooded; less the waits for a processor %.3f ms, "
                 "%.3f ms; %s\n",
                 quietTail.wall * 1e3, floodedTail.wall * 1e3, quietTail.working * 1e3, floodedTail.working * 1e3,
                 flooder.StillConnected() ? "the flooder was still connected" : "the servers had cut the flooder off");
    return floodedTail.wall / quietTail.wall;
}
