// Sends any run of calls, as one signed-in player's client would send them over its battle connection, to the battle
// server while a battle stands: a duel against a second player, or a story battle against the computer's waves. The
// rooms are stood up once. The first byte picks the room; then each call is a byte that picks its kind (a call to the
// battle server, or one of the calls that the clients pass one another through it), a byte that gives the length of
// its arguments and those arguments, as the call carries them after its id. The server's polls and the other client's
// pumps run after each call, on a clock that moves 20 ms a call.
//
// After each run every unit's hit points are a number from 0 to its most, the magazines and skill charges of the
// sender's units are within their bounds, nothing of the other player but its hit points and the effects laid on it
// has changed, and the room's lists are bounded. Then the room is put back as it stood; one that the run ended, or
// left, is stood up again.

#include "engine/base/log.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "sandbox/battle/arena.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_peer.h"
#include "support/peer_duel.h"
#include "support/temporary_folder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace ZantoPacket;
using sandbox::battle::Arena;
using sandbox::battle::Member;
using sandbox::battle::Unit;

/// What no honest battle comes near: effects laid in a room, units in it, rounds in a magazine.
constexpr size_t kMostEffects = 512;
constexpr size_t kMostUnits = 128;
constexpr int32_t kMostRounds = 1 << 16;

void Fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

/// The kinds of call that a client sends: to the battle server, and to the other clients of its room.
struct Kind {
    uint16_t id = 0;
    bool toRoom = false;
};

std::vector<Kind> Kinds()
{
    std::vector<Kind> kinds;
    for (const auto id : C2BT::Common::kIds)
        kinds.push_back({uint16_t(id), false});
    for (const auto id : C2C::Common::kIds)
        kinds.push_back({uint16_t(id), true});
    return kinds;
}

/// One battle that the fuzzed player fights, from its start: the sender, the other client if any, and the room as it
/// stood when the battle began.
struct Battle {
    std::unique_ptr<BattlePeer> me;
    std::unique_ptr<BattlePeer> other;
    std::string room;
    Arena start;
};

sandbox::Sandbox& Servers()
{
    static const TemporaryFolder folder;
    static sandbox::Sandbox servers{sandbox::Options{.data = folder.Path()}};
    static const bool set = [] {
        engine::Log::PrintFrom(engine::LogLevel::Exception);
        auto& battles = servers.Find<sandbox::BattleServer>();
        // No battle ends by its clock while it is fuzzed: each run starts where the last one started.
        battles.battleTime = engine::TimeSpan::FromHours(10'000);
        battles.pveTimeLimitSeconds = 36'000'000;
        return true;
    }();
    (void)set;
    return servers;
}

std::string NewName(const char* kind)
{
    static int made = 0;
    return std::string(kind) + std::to_string(++made);
}

Battle StandDuel()
{
    sandbox::Sandbox& servers = Servers();
    Battle battle;
    battle.me = std::make_unique<BattlePeer>(servers, NewName("Duellist"));
    battle.other = std::make_unique<BattlePeer>(servers, NewName("Rival"));
    MeetAndStart(servers, *battle.me, *battle.other);
    battle.room = battle.me->match->room;
    return battle;
}

Battle StandStory()
{
    sandbox::Sandbox& servers = Servers();
    Battle battle;
    battle.me = std::make_unique<BattlePeer>(servers, NewName("Storyteller"));
    battle.room = battle.me->StartStoryBattle().room;
    return battle;
}

void Settle(Battle& battle, int pumps)
{
    for (int pump = 0; pump < pumps; ++pump) {
        Servers().Poll();
        battle.me->Pump();
        if (battle.other)
            battle.other->Pump();
    }
}

/// Whether the battle still stands as it began: the room fought, every member in it and connected.
bool Stands(const Arena* arena)
{
    return arena && arena->state == sandbox::RoomState::Started && !arena->decided &&
           std::ranges::none_of(arena->members, [](const Member& m) { return m.out || m.gone || m.disconnected; });
}

void CheckBounds(const Arena& arena, const Arena& start, int32_t sender)
{
    if (arena.units.size() > kMostUnits || arena.effects.size() > kMostEffects || arena.members.size() > kMostUnits ||
        arena.tallies.size() > kMostUnits || arena.backgroundSince.size() > arena.members.size())
        Fail("the room's lists grew past every bound: " + std::to_string(arena.units.size()) + " units, " +
             std::to_string(arena.effects.size()) + " effects, " + std::to_string(arena.members.size()) + " members");
    for (const auto& [id, unit] : arena.units) {
        const auto was = start.units.find(id);
        const float most = was != start.units.end() ? was->second.maxHp : unit.maxHp;
        if (!std::isfinite(unit.hp) || unit.hp < 0 || unit.hp > std::max(most, 0.0f))
            Fail("unit " + std::to_string(id) + " has " + std::to_string(unit.hp) + " hit points of " +
                 std::to_string(most));
        if (unit.player != sender)
            continue;
        for (const auto& [gun, state] : unit.rounds) {
            if (state.rounds && (*state.rounds < 0 || *state.rounds > kMostRounds))
                Fail("gun " + std::to_string(gun) + " of unit " + std::to_string(id) + " holds " +
                     std::to_string(*state.rounds) + " rounds");
        }
    }
    for (const Member& member : arena.members) {
        for (const auto& [skill, state] : member.casts) {
            const auto rules = member.loadout.skills.find(skill);
            const int32_t charges = rules == member.loadout.skills.end() ? 0 : rules->second.charges;
            if (int32_t(state.returning.size()) > std::max(charges, 1))
                Fail("skill " + std::to_string(skill) + " of player " + std::to_string(member.player) + " used " +
                     std::to_string(state.returning.size()) + " of " + std::to_string(charges) + " charges");
        }
    }
}

/// Nothing of another player's but the hit points of its units and the effects on them changes by what the sender
/// says: its loading, readiness, skills, guns, magazines and stances are its own client's to tell.
void CheckOthers(const Arena& arena, const Arena& start, int32_t sender)
{
    const engine::net::HostId senders = start.PlayerOf(sender)->host;
    for (const Member& was : start.members) {
        // The room's host plays the computer's crews.
        if (start.ActorOf(was) == senders)
            continue;
        const Member* now = arena.PlayerOf(was.player);
        if (!now || now->loading != was.loading || now->ready != was.ready || now->casts.size() != was.casts.size() ||
            now->refills.size() != was.refills.size() || now->guns != was.guns)
            Fail("player " + std::to_string(was.player) + " was changed by another's calls");
        if (arena.backgroundSince.contains(now->host) != start.backgroundSince.contains(was.host))
            Fail("player " + std::to_string(was.player) + " was sent to the background by another's calls");
        for (const auto& [id, before] : start.units) {
            if (before.player != was.player)
                continue;
            const Unit& unit = arena.units.at(id);
            if (unit.gun != before.gun || unit.stance != before.stance || unit.swappedAt != before.swappedAt ||
                unit.rounds.size() != before.rounds.size())
                Fail("unit " + std::to_string(id) + " of player " + std::to_string(was.player) +
                     " was moved by another's calls");
            for (const auto& [gun, state] : before.rounds) {
                const auto after = unit.rounds.find(gun);
                if (after == unit.rounds.end() || after->second.rounds != state.rounds ||
                    after->second.lastShot != state.lastShot)
                    Fail("a gun of unit " + std::to_string(id) + " was fired by another's calls");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<Kind> kinds = Kinds();
    static std::array<std::optional<Battle>, 2> battles;
    if (size == 0)
        return 0;
    std::optional<Battle>& slot = battles[data[0] % battles.size()];
    sandbox::Sandbox& servers = Servers();
    auto& server = servers.Find<sandbox::BattleServer>();
    if (!slot) {
        slot = data[0] % battles.size() == 0 ? StandDuel() : StandStory();
        slot->start = *server.KeptRoom(slot->room);
    }
    Battle& battle = *slot;
    const int32_t sender = battle.me->player;

    for (size_t at = 1; at + 1 < size;) {
        const Kind kind = kinds[data[at] % kinds.size()];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        engine::net::Bytes call(sizeof kind.id + length);
        std::memcpy(call.data(), &kind.id, sizeof kind.id);
        std::memcpy(call.data() + sizeof kind.id, data + at + 2, length);
        at += 2 + length;
        battle.me->SendAsIs(call, kind.toRoom);
        servers.clock.Advance(engine::TimeSpan::FromSeconds(0.02));
        Settle(battle, 1);
    }
    Settle(battle, 3);

    // What holds while the battle stands holds after it ends too: nothing that a client says then is taken.
    const Arena* arena = server.KeptRoom(battle.room);
    if (arena) {
        CheckBounds(*arena, battle.start, sender);
        CheckOthers(*arena, battle.start, sender);
    }

    // Set back: what the clients heard is let go, and the room stands as it began, or a new one does.
    battle.me->heard.clear();
    battle.me->hitPoints.clear();
    battle.me->effectsStarted.clear();
    battle.me->battleData.clear();
    battle.me->warnings.clear();
    if (battle.other) {
        battle.other->heard.clear();
        battle.other->hitPoints.clear();
        battle.other->effectsStarted.clear();
        battle.other->battleData.clear();
        battle.other->warnings.clear();
    }
    if (Stands(arena))
        server.PutBack(battle.start);
    else
        slot.reset();
    return 0;
}
