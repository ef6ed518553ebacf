#include "bench/bench.h"

#include "battle/relay/battle_player_rcv_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter.h"
#include "data/battle/player_info.h"
#include "engine/scene/world.h"
#include "net/battle/battle_server_client.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "support/battle_players.h"
#include "support/gunners.h"
#include "support/recording_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace engine;
using namespace engine::net;
using namespace ZantoPacket;

namespace {

constexpr int kDeliveries = 2000;

/// An automatic gun of the sample content.
constexpr uint32_t kStitcher = 20101;
constexpr int32_t kRival = 2;
constexpr int32_t kRivalShooter = 23;
constexpr int kHitsPerShot = 8;
constexpr int kSyncedUnits = 6;
constexpr int32_t kFirstTarget = 101;
constexpr float kFrame = 1.0f / 60;

/// One frame's traffic of a duel as bytes: the rival's shot of eight pellets, the server's hit points of six units,
/// and a dozen of the rival's relays.
struct FrameTraffic {
    FrameTraffic()
    {
        fromServer.Attach(server);
        fromPeers.Attach(peers);
        const BattleInfo rival{.player_id = kRival, .unit_id = kRivalShooter};
        BulletInfo shot{.spend_count = 1, .unit_count = kHitsPerShot};
        HPInfo sync{.hpinfo_unit_count = kSyncedUnits};
        for (int i = 0; i < kHitsPerShot; ++i)
            shot.unit_list.push_back({.player_id = 1,
                                      .unit_id = kFirstTarget + i % kSyncedUnits,
                                      .attack_type = AttackTypeEnum::AtkNormal,
                                      .defense_type = DefenseTypeEnum::DefShooterBody,
                                      .shot_time = 0.05f * float(i)});
        for (int i = 0; i < kSyncedUnits; ++i)
            sync.hpinfo_unit_list.push_back({.unit_info = {.unit_id = kFirstTarget + i},
                                             .damage_type_list_count = 1,
                                             .damage_type_list = {{.hp = 60, .hp_regen_max = 60}}});
        const Kinds kept = KindsKept();
        if (kept.contains("shot"))
            server.RelayShoot(HostId::Server, Delivery::SecureReliable, "room", rival, shot);
        if (kept.contains("sync"))
            server.HPSync(HostId::Server, Delivery::SecureReliable, "room", sync);
        // What a gunner who keeps firing sends in a frame. A reload or a zoom's end waits for the replayed shots, and
        // comes once a magazine, not every frame.
        if (kept.contains("aims"))
            for (int i = 0; i < 8; ++i)
                peers.RelayAimDirection(HostId::Server, Delivery::Reliable, rival, 0.1f * float(i), 0.5f);
        if (kept.contains("emote"))
            peers.RelayEmoji(HostId::Server, Delivery::Reliable, kRival, 1);
        if (kept.contains("zoom"))
            peers.RelayZoomInfo(HostId::Server, Delivery::Reliable, rival, true);
        if (kept.contains("cover")) {
            server.RelayHideStart(HostId::Server, Delivery::SecureReliable, "room", rival);
            server.RelayStand(HostId::Server, Delivery::SecureReliable, "room", rival);
        }
    }

    using Kinds = std::set<std::string, std::less<>>;

    /// The kinds of message sent: all, or those that the environment's ZANTO_BENCH_TRAFFIC lists.
    static Kinds KindsKept()
    {
        const Kinds all{"shot", "sync", "aims", "emote", "zoom", "cover"};
        const char* listed = std::getenv("ZANTO_BENCH_TRAFFIC");
        if (!listed)
            return all;
        Kinds kept;
        for (const auto word : std::views::split(std::string_view{listed}, ',')) {
            const std::string kind(word.begin(), word.end());
            if (!all.contains(kind))
                throw std::runtime_error("ZANTO_BENCH_TRAFFIC lists no such kind of message: " + kind);
            kept.insert(kind);
        }
        return kept;
    }

    /// Offers every message to the two receivers, as the connection's pump does: each is read from the bytes kept, as
    /// the client reads a frame from its receive buffer into a message's kept room.
    static void Deliver(const RecordingHost& recorded, Receiver& receiver, bool relayed)
    {
        const CallContext context{.sender = HostId::Server, .relayed = relayed};
        for (const Bytes& bytes : recorded.sent) {
            Message copy{ByteView{bytes}};
            if (!receiver.Dispatch(copy, context))
                throw std::runtime_error("a message of the battle-frame bench found no receiver");
        }
    }

    RecordingHost fromServer;
    RecordingHost fromPeers;
    BT2C::Proxy server;
    C2C::Proxy peers;
};

/// Receivers whose handlers only take the arguments. They are reached as the battle's own are, by a method named when
/// compiling, so that the two sides differ in the handling alone and not in how a message finds its handler.
struct DecodingOnly : Object {
    DecodingOnly()
    {
        server.RelayShoot.Add(this, kMethod<&DecodingOnly::Take>);
        server.HPSync.Add(this, kMethod<&DecodingOnly::Take>);
        server.RelayHideStart.Add(this, kMethod<&DecodingOnly::Take>);
        server.RelayStand.Add(this, kMethod<&DecodingOnly::Take>);
        peers.RelayAimDirection.Add(this, kMethod<&DecodingOnly::Take>);
        peers.RelayEmoji.Add(this, kMethod<&DecodingOnly::Take>);
        peers.RelayZoomInfo.Add(this, kMethod<&DecodingOnly::Take>);
    }

    bool Take() { return true; }

    BT2C::Stub server;
    C2C::Stub peers;
};

/// The rival's gunner with a real rifle, and six units of the local side whose hit points the server syncs.
void StandTheDuel()
{
    BattlePlayers::OpenBattle(BattleState::Duel);
    const Ref<Shooter> rival = gunners::MakeGunner({kStitcher}, kRival);
    // Another client's player: its shots are replayed here and its relays followed.
    rival->player()->playerInfo->playerData->localUser = false;
    rival->player()->playerInfo->playerData->userType = BATTLE_USER_TYPE::NONE;
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    registry->battleUnits.Add(kRivalShooter, rival);
    for (int i = 0; i < kSyncedUnits; ++i)
        registry->battleUnits.Add(kFirstTarget + i, gunners::MakeTarget(10 + i, {float(i) * 2, 0, 5}));
}

} // namespace

/// The time that one frame's battle traffic takes from bytes to the units, over decoding the same bytes alone.
BENCH("battle-frame-messages")
{
    StandTheDuel();
    FrameTraffic traffic;
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    DecodingOnly decoding;
    const auto frame = [] { World::Step(kFrame); };
    const double applied = bench::SecondsBetween(
        [&] {
            FrameTraffic::Deliver(traffic.fromServer, client->S2CStub(), false);
            FrameTraffic::Deliver(traffic.fromPeers, client->C2CStub(), true);
            // What the client does once it has read a frame's messages.
            client->rcvPacketHandler->SettleRelayedAims();
        },
        frame, kDeliveries);
    const double decoded = bench::SecondsBetween(
        [&] {
            FrameTraffic::Deliver(traffic.fromServer, decoding.server, false);
            FrameTraffic::Deliver(traffic.fromPeers, decoding.peers, true);
        },
        frame, kDeliveries);
    if (std::getenv("ZANTO_BENCH_TRAFFIC"))
        std::fprintf(stderr, "battle-frame-messages: %.1f ns decoding, %.1f ns handling\n", decoded * 1e9,
                     (applied - decoded) * 1e9);
    return applied / decoded;
}
