/*
 * Builds one hit-point sync for forty registered units, captures the message from a server proxy
 * through a recording host, and feeds copies of it to the client's stub. Each timed call
 * dispatches a copy and steps the world one frame; health is put back between calls, off the
 * clock. The same frame without a message is then timed in the same way, and the figure is the
 * quotient of the two.
 */
#include "bench/bench.h"

#include "battle/roster/battle_player_manager.h"
#include "battle/units/health_system.h"
#include "battle/units/unit.h"
#include "engine/scene/world.h"
#include "net/battle/battle_server_client.h"
#include "net/protocol/battle_protocol.h"
#include "support/battle_players.h"
#include "support/gunners.h"
#include "support/recording_host.h"

#include <chrono>
#include <limits>
#include <stdexcept>

using namespace engine;
using namespace engine::net;
using namespace ZantoPacket;

namespace {

constexpr int kRuns = 600;

constexpr int kSyncedUnits = 40;
constexpr int32_t kFirstUnit = 201;
constexpr float kFullHealth = 100;
constexpr float kFrame = 1.0f / 60;

/// Forty gunners of other players, each a unit that the server's sync names.
std::vector<Ref<Unit>> StandTheUnits()
{
    BattlePlayers::OpenBattle(BattleState::Duel);
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    std::vector<Ref<Unit>> units;
    for (int i = 0; i < kSyncedUnits; ++i) {
        // Rows of eight, two apart: i = 13 gives row 1 and the place x = 5 * 2 = 10, z = 5 + 1 * 2
        // = 7.
        const int row = i / 8;
        const Ref<Unit> unit = gunners::MakeTarget(10 + i, {float(i % 8) * 2, 0, 5 + float(row) * 2});
        // Ids 201 to 240, which the records of the sync must repeat.
        registry->battleUnits.Add(kFirstUnit + i, unit);
        units.push_back(unit);
    }
    return units;
}

} // namespace

/// A frame in which one server sync of forty units' hit points arrives and is shown, over an empty frame.
BENCH("hp-sync")
{
    const std::vector<Ref<Unit>> units = StandTheUnits();
    RecordingHost recorded;
    BT2C::Proxy server;
    recorded.Attach(server);
    HPInfo sync{.hpinfo_unit_count = kSyncedUnits};
    for (int i = 0; i < kSyncedUnits; ++i)
        sync.hpinfo_unit_list.push_back({.unit_info = {.unit_id = kFirstUnit + i},
                                         .damage_type_list_count = 1,
                                         .damage_type_list = {{.hp = 60,
                                                               .hp_regen_max = 60,
                                                               .attack_type = AttackTypeEnum::AtkNormal,
                                                               .defense_type = DefenseTypeEnum::DefShooterBody}}});
    server.HPSync(HostId::Server, Delivery::SecureReliable, "room", sync);
    // Throws if the proxy sent nothing.
    const Message message{recorded.sent.at(0)};

    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    const CallContext context{.sender = HostId::Server};
    // Each sync meets the units at full health, so that every record is a loss to show.
    const auto heal = [&] {
        for (const Ref<Unit>& unit : units)
            unit->health->SetCurrentHP(kFullHealth);
    };
    const double synced = bench::SecondsBetween(
        [&] {
            // A fresh copy for each call, so that the one recorded message serves every run.
            Message copy = message;
            if (!client->S2CStub().Dispatch(copy, context))
                throw std::runtime_error("the hit-point sync found no receiver");
            World::Step(kFrame);
        },
        heal, kRuns);
    // With the same healing between calls, so that the two times differ by the dispatch and what
    // it sets off.
    const double empty = bench::SecondsBetween([] { World::Step(kFrame); }, heal, kRuns);
    return synced / empty;
}
