// What tests and the sandbox's own pages may ask of the battle server: ends, hits and waves by hand, and what it
// holds and has heard of its rooms.

#include "sandbox/battle/battle_server.h"

#include <algorithm>

namespace sandbox {

using namespace ZantoPacket;
using namespace battle;

size_t BattleServer::CountHeard(uint64_t account, int id) const
{
    return static_cast<size_t>(
        std::ranges::count_if(heard, [&](const Heard& each) { return each.account == account && each.id == id; }));
}

size_t BattleServer::CountRelayed(uint64_t account, int id) const
{
    return static_cast<size_t>(
        std::ranges::count_if(relayed, [&](const Heard& each) { return each.account == account && each.id == id; }));
}

void BattleServer::EndRoom(const std::string& room, int32_t winnerTeam)
{
    // A room that isn't kept is passed over silently. The end takes effect within this call,
    // whereas `EndBattleOf` only queues a request.
    if (const auto arena = _arenas.find(room); arena != _arenas.end())
        _End(*arena->second, winnerTeam, BattleEndState::Normal);
}

void BattleServer::EndBattleOf(uint64_t account, bool won)
{
    // Under the lock only the queue is touched, never `_arenas`, which is what lets another thread
    // call this while the rooms are being worked on.
    const std::scoped_lock lock(_askedMutex);
    _askedEnds.push_back({account, won});
}

void BattleServer::_EndAskedBattles()
{
    std::vector<AskedEnd> asked;
    {
        // The swap keeps the lock short: `_End` runs without the mutex held, so a request made
        // meanwhile waits in the emptied queue for the next round.
        const std::scoped_lock lock(_askedMutex);
        asked.swap(_askedEnds);
    }
    for (const AskedEnd& end : asked) {
        const Playing playing = _StartedBattleOf(end.account);
        // A request for an account without a started battle is dropped here, not kept until one
        // starts.
        if (!playing.arena)
            continue;
        const int32_t team = playing.member->team;
        // `_End` wants the winning team, so a loss asked for by a member of `kFriendlyTeam`
        // becomes a win for `kEnemyTeam`, and the other way round.
        _End(*playing.arena, end.won ? team : (team == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam),
             BattleEndState::Normal);
    }
}

// Bots are skipped even if they carry the same account, and a kept room that has ended doesn't
// hide a newer one that has started. The returned pointers reach into `_arenas` and the arena's
// members, so use them before either container changes.
BattleServer::Playing BattleServer::_StartedBattleOf(uint64_t account)
{
    for (auto& [room, arena] : _arenas) {
        const auto member =
            std::ranges::find_if(arena->members, [&](const Member& m) { return m.account == account && !m.bot; });
        if (member != arena->members.end() && arena->state == RoomState::Started)
            return {&room, arena.get(), &*member};
    }
    return {};
}

void BattleServer::HitUnitOf(uint64_t account, bool ownSide, Aimed unit, float share)
{
    const std::scoped_lock lock(_askedMutex);
    _askedHits.push_back({account, ownSide, unit, share});
}

void BattleServer::_HitAskedUnits()
{
    std::vector<AskedHit> asked;
    {
        const std::scoped_lock lock(_askedMutex);
        asked.swap(_askedHits);
    }
    for (const AskedHit& hit : asked) {
        const auto [room, arena, asking] = _StartedBattleOf(hit.account);
        if (!arena)
            continue;
        // The asked unit of the first member on that side whose unit still stands: a wave's fallen cars stay members
        // of the room, and the newer wave is the one to be struck.
        const auto AskedOf = [&](const Member& m) {
            // The lookup may fail, as a member can name an id that has no unit in the arena. The
            // whole map entry is returned because the caller needs the id as well as the hit
            // points.
            const auto found = arena->units.find(hit.unit == Aimed::Car ? m.units.car_id : m.units.shooter_id);
            return found != arena->units.end() ? &*found : nullptr;
        };
        const auto target = std::ranges::find_if(arena->members, [&](const Member& m) {
            const auto* unit = AskedOf(m);
            // The first comparison picks the side: with `ownSide` false, a member of the other
            // team gives false == false and matches. A member without a car is passed over even
            // when the gunner is asked for.
            return (m.team == asking->team) == hit.ownSide && m.units.car_id != 0 && unit && unit->second.hp > 0;
        });
        if (target == arena->members.end())
            continue;
        const auto& [unit, held] = *AskedOf(*target);
        // The share is of the full hit points, not of those left: 0.25 for a unit with a maximum
        // of 800 asks for 200, whatever it has now.
        SetHitPoints(*room, unit, held.maxHp * std::clamp(hit.share, 0.0f, 1.0f));
    }
}

void BattleServer::SendNextWave(const std::string& room)
{
    // A room that is unknown or of a type without waves is left as it is.
    if (const auto arena = _arenas.find(room); arena != _arenas.end() && HasWaves(arena->second->type))
        _NextWave(*arena->second);
}

void BattleServer::Cut(uint64_t account)
{
    for (const auto& [room, arena] : _arenas) {
        for (const Member& member : arena->members) {
            // A member already marked as disconnected doesn't stop the search, so an older kept
            // room can't hide the connection that the account still has elsewhere. The first match
            // ends both loops.
            if (member.account == account && !member.bot && !member.disconnected)
                return server.Cut(member.host);
        }
    }
}

bool BattleServer::SetHitPoints(const std::string& room, int32_t unitId, float hp, DamageTypeUnit entry)
{
    const auto arena = _arenas.find(room);
    if (arena == _arenas.end())
        return false;
    const auto unit = arena->second->units.find(unitId);
    if (unit == arena->second->units.end() || unit->second.maxHp < 0)
        return false;
    // Unless told otherwise, the record reads as a plain hit where the unit is hit most.
    if (entry.attack_type == AttackTypeEnum::AtkInitial)
        entry.attack_type = AttackTypeEnum::AtkNormal;
    if (entry.defense_type == DefenseTypeEnum::DefInitial)
        entry.defense_type = unit->second.body;
    HPInfo sync;
    const float target = std::clamp(hp, 0.0f, unit->second.maxHp);
    // `_Damage` takes the loss, not the new value: a unit at 900 that is to have 300 is passed
    // 600.
    _Damage(*arena->second, sync, unitId, unit->second.hp - target, entry);
    // The new hit points go out before the death check, ahead of whatever a fall sets off.
    _SendHitPoints(*arena->second, sync);
    _CheckDeaths(*arena->second);
    return true;
}

std::optional<float> BattleServer::HitPoints(const std::string& room, int32_t unit) const
{
    const auto arena = _arenas.find(room);
    // An empty result means an unknown room or unit; a known unit without hit points left gives 0
    // instead.
    if (arena == _arenas.end() || !arena->second->units.contains(unit))
        return std::nullopt;
    return arena->second->units.at(unit).hp;
}

// The arena stays owned by `_arenas`, so the pointer is good only while the room is kept.
const Arena* BattleServer::KeptRoom(const std::string& room) const
{
    const auto arena = _arenas.find(room);
    return arena == _arenas.end() ? nullptr : arena->second.get();
}

bool BattleServer::PutBack(const Arena& copy)
{
    // The copy is assigned into the arena that the map already owns, so a pointer from `KeptRoom`
    // stays valid while the contents under it change.
    const auto arena = _arenas.find(copy.room);
    if (arena == _arenas.end())
        return false;
    *arena->second = copy;
    return true;
}

std::optional<BattleServer::Shots> BattleServer::ReportedShots(const std::string& room, int32_t player) const
{
    const auto arena = _arenas.find(room);
    const Member* member = arena == _arenas.end() ? nullptr : arena->second->PlayerOf(player);
    if (!member)
        return std::nullopt;
    Shots shots;
    // Tallies are kept by account, hence the way through the member. A known player without a
    // tally gets zeros, not an empty result. Aims of 10 fired with 4 hits and 5 fired with 1 hit
    // add up to 15 and 5.
    if (const auto tally = arena->second->tallies.find(member->account); tally != arena->second->tallies.end()) {
        for (const Aim& aim : tally->second.aims) {
            shots.fired += aim.fired;
            shots.hits += aim.hits;
        }
    }
    return shots;
}

std::optional<Refusals> BattleServer::RefusedIn(const std::string& room) const
{
    const auto arena = _arenas.find(room);
    // The optional is spelled out because `std::nullopt` and a plain `Refusals` have no common
    // type for the conditional. The caller gets a copy that later reports don't change.
    return arena == _arenas.end() ? std::nullopt : std::optional<Refusals>(arena->second->refused);
}

std::vector<std::string> BattleServer::LiveRooms() const
{
    std::vector<std::string> rooms;
    for (const auto& [room, arena] : _arenas) {
        // Every state but `Ended` counts, so a room that has not started yet is listed too, unlike
        // in `_StartedBattleOf`.
        if (arena->state != RoomState::Ended)
            rooms.push_back(room);
    }
    return rooms;
}

} // namespace sandbox
