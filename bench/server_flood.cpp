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

#include <chrono>
#include <cstdio>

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
constexpr int kRoundTrips = 1000;
/// What the flood sends before each of the bystander's round trips: 10,000 spawns, 1,000 enters and 1,000 match
/// requests in all.
constexpr int kSpawnsPerRound = 10;
constexpr int kEntersPerRound = 1;
constexpr int kRequestsPerRound = 1;
constexpr int kPatience = 200'000;

/// A client that starts a story battle of its own and then floods: spawns in its room, enters and match requests at
/// the matchmaker, while it reads nothing more of what the servers send it.
class Flooder {
public:
    explicit Flooder(sandbox::Sandbox& sandbox)
        : _sandbox(sandbox),
          _account(sandbox_peer::NewAccount(sandbox, "Flooder")),
          _matchRelay(sandbox.Find<sandbox::MatchServer>().Port()),
          _battleRelay(sandbox.Find<sandbox::BattleServer>().Port()),
          _match(_Network(sandbox.Find<sandbox::MatchServer>())),
          _battle(_Network(sandbox.Find<sandbox::BattleServer>()))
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
        _match.Dispose();
        _battle.Dispose();
    }

    /// Up to the start of its battle, reading as any client does.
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
    }

    void Flood()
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

    /// Moves its bytes on: what it sends goes out, and what the servers send stops at the relays once muted.
    void Pump()
    {
        _matchRelay.Poll();
        _battleRelay.Poll();
        _match.Pump();
        _battle.Pump();
    }

private:
    static Network _Network(const sandbox::RealtimeService& service)
    {
        return {.transport = std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = service.Certificate()}),
                .recorded = false};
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
            Pump();
            _sandbox.Poll();
        }
        if (!condition())
            throw std::runtime_error("The flooder waited in vain");
    }

    sandbox::Sandbox& _sandbox;
    const uint64_t _account;
    MutingRelay _matchRelay;
    MutingRelay _battleRelay;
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
};

/// A player in a story battle of its own, which only asks the battle server for round trips.
void StartBystander(BattlePeer& bystander)
{
    bystander.EnterMatchServer();
    bystander.Search(BattleType::PVE_Story);
    const BattlePeer::Match match = bystander.WaitForMatch();
    bystander.Ask(WASAPI::START_STORY_BATTLE, kFirstStep);
    bystander.Join(match, GameMode::PVE, kStoryMap);
    bystander.WaitFor(BT2C::Common::StartLoading);
    bystander.SendLoading(100);
    bystander.WaitFor(BT2C::Common::FinishLoadingAllUser);
    bystander.Ready();
    bystander.WaitFor(BT2C::Common::BattleStart);
}

/// A round trip's wall seconds: in all, and less the flooder's own turns, whose client and relays stand for another
/// machine and the network between, and share this thread only because the benchmark runs on one.
struct RoundTripSeconds {
    double whole = 0;
    double servers = 0;
};

/// From the bystander's question to the battle server's answer, the flood's bytes moving meanwhile.
RoundTripSeconds RoundTrip(sandbox::Sandbox& sandbox, BattlePeer& bystander, Flooder& flooder)
{
    using Clock = std::chrono::steady_clock;
    // What it heard before is let go, so that looking for the answer costs the same in every round.
    bystander.heard.clear();
    Clock::duration flooders{};
    const auto started = Clock::now();
    bystander.CheckRoundTrip();
    for (int pump = 0; pump < kPatience && !bystander.Heard(BT2C::Common::ReRTTCheck); ++pump) {
        const auto before = Clock::now();
        flooder.Pump();
        flooders += Clock::now() - before;
        sandbox.Poll();
        bystander.Pump();
    }
    if (!bystander.Heard(BT2C::Common::ReRTTCheck))
        throw std::runtime_error("The battle server never answered the bystander");
    const Clock::duration whole = Clock::now() - started;
    return {.whole = std::chrono::duration<double>(whole).count(),
            .servers = std::chrono::duration<double>(whole - flooders).count()};
}

} // namespace

/// The 99th percentile of a bystander's battle round trip while another client floods spawns, never reads, and
/// sends 1,000 enters and 1,000 match requests, over the same with no flood; the flooder's own turns are left out.
BENCH("server-flood")
{
    TemporaryFolder data;
    sandbox::Sandbox sandbox(sandbox::Options{.data = data.Path()});
    BattlePeer bystander(sandbox, "Bystander");
    StartBystander(bystander);
    Flooder flooder(sandbox);
    flooder.StartBattle();

    std::vector<double> quiet;
    std::vector<double> flooded;
    std::vector<double> quietWhole;
    std::vector<double> floodedWhole;
    for (int round = 0; round < kRoundTrips; ++round) {
        const RoundTripSeconds seconds = RoundTrip(sandbox, bystander, flooder);
        quiet.push_back(seconds.servers);
        quietWhole.push_back(seconds.whole);
    }
    for (int round = 0; round < kRoundTrips; ++round) {
        flooder.Flood();
        const RoundTripSeconds seconds = RoundTrip(sandbox, bystander, flooder);
        flooded.push_back(seconds.servers);
        floodedWhole.push_back(seconds.whole);
    }
    const double quietP99 = bench::Percentile(quiet, 99);
    const double floodedP99 = bench::Percentile(flooded, 99);
    std::fprintf(stderr,
                 "server-flood: round trip p99 %.3f ms quiet, %.3f ms flooded; p50 %.3f ms, %.3f ms; with the "
                 "flooder's own turns p99 %.3f ms, %.3f ms\n",
                 quietP99 * 1e3, floodedP99 * 1e3, bench::Percentile(quiet, 50) * 1e3,
                 bench::Percentile(flooded, 50) * 1e3, bench::Percentile(quietWhole, 99) * 1e3,
                 bench::Percentile(floodedWhole, 99) * 1e3);
    return floodedP99 / quietP99;
}
