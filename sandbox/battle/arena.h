#pragma once

#include "engine/net/host.h"
#include "net/protocol/battle_records.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/effects_in_force.h"
#include "sandbox/battle/end_record.h"
#include "sandbox/battle/loadout.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// One room while the battle server fights it: its members, their units and hit points, and what the server has
// counted of them.

namespace sandbox::battle {

constexpr int32_t kFriendlyTeam = 1;
constexpr int32_t kEnemyTeam = 2;
/// The winner and the loser of a battle that nobody won: no member stands in it.
constexpr int32_t kNoTeam = 0;

/// What a member of the room is.
struct Member {
    engine::net::HostId host = engine::net::HostId::None;
    uint64_t account = 0;
    bool bot = false;
    int32_t player = 0;
    int32_t team = 0;
    ZantoPacket::SpawnTypeEnum spawnType = ZantoPacket::SpawnTypeEnum::User;
    uint64_t spawnId = 0;
    uint32_t spawnRow = 0;
    /// The wave that spawned a minion.
    size_t wave = 0;
    ZantoPacket::UnitIDInfo units{};
    int32_t loading = 0;
    bool ready = false;
    bool out = false;
    /// Counted out of the battle: left it, or away or not ready for too long.
    bool gone = false;
    /// Its connection is closed; a member counted out for being away still hears the end.
    bool disconnected = false;
    std::vector<int32_t> guns{};
    /// Its skills and the effects they lay, each skill's charges and cast, and the magazines that each skill's end
    /// has refilled, on charges of their own.
    Loadout loadout{};
    std::map<int32_t, SkillState> casts{};
    std::map<int32_t, SkillState> refills{};
};

/// A gunner's stance as its cover messages tell it: standing, going down into cover, crouched in it, or getting up.
enum class Stance { Standing, Lowering, Crouched, Rising };

/// One unit's hit points and what it fires.
struct Unit {
    int32_t player = 0;
    ZantoPacket::DefenseTypeEnum body = ZantoPacket::DefenseTypeEnum::DefShooterBody;
    float hp = 0;
    float maxHp = 0;
    float armor = 0;
    /// A shooter gets back `regen` hit points a second once it has gone `regenDelay` seconds unhit, up to
    /// `regenCap`; the others do not regenerate.
    float regen = 0;
    float regenCap = 0;
    float regenDelay = 0;
    engine::DateTime lastHit{};
    /// When its hit points reached 0.
    std::optional<engine::DateTime> fellAt{};
    /// The gun in hand, and the stats and rounds of every gun that the unit may hold, by the gun's id.
    int32_t gun = 0;
    std::map<int32_t, GunStats> guns{};
    std::map<int32_t, GunState> rounds{};
    /// The clients name a gun by its row, one for each gun and level: the gun's own id of each row.
    std::map<int32_t, int32_t> gunRows{};
    /// When it last started to take up a gun.
    std::optional<engine::DateTime> swappedAt{};
    Stance stance = Stance::Standing;
    engine::DateTime stanceSince{};
};

/// What the server dropped of the reports in a room, by the bound that they went past.
struct Refusals {
    /// Pellets of shots past the gun's rate, past its magazine, and at what is no living enemy unit of the room.
    int32_t early = 0;
    int32_t empty = 0;
    int32_t targets = 0;
    /// Critical pellets past what the gun's odds and critical refills allow, which strike as plain ones.
    int32_t criticals = 0;
    /// Skill reports of a skill that the unit does not own or that is cooling down, and their targets past what
    /// the skill's rows allow.
    int32_t skills = 0;
    int32_t skillTargets = 0;
    /// Effects that the unit cannot lay or end, or that a report lays again on the same unit and gun or on a gun that
    /// the unit does not hold, and spawns that no wave or skill lists.
    int32_t effects = 0;
    int32_t spawns = 0;
    /// Pellets that name a part that their target's kind of body does not have (a car's engine on a gunner, a head
    /// on a car), or a point or time that is no finite number.
    int32_t parts = 0;
    /// Swaps to a gun that the unit does not hold, and those that start sooner after the last than the gun that it
    /// took up could have been made ready.
    int32_t swaps = 0;
    /// Calls between the clients that name a player or unit that their sender does not act for, or an aim that is no
    /// finite number, and calls to the room that are none of the clients' calls to one another.
    int32_t relays = 0;
    /// Shots of a unit that fell, or of a crew whose gunner fell, heard too long after the fall to have left before it.
    int32_t fallen = 0;
    /// A time-limited battle that the server ended as its time-up would have, as no client said that its time was up
    /// although none could still be counting.
    int32_t overtime = 0;
    /// Reloads said to have ended sooner after the gun's last shot than its quickest reload could.
    int32_t reloads = 0;
    /// Reports and calls of a client heard while it said that it was in the background, where its game stands still
    /// and sends nothing until it says that it is back.
    int32_t away = 0;

    int32_t Total() const
    {
        return early + empty + targets + criticals + skills + skillTargets + effects + spawns + parts + swaps + relays +
               fallen + overtime + reloads + away;
    }
};

struct Arena {
    using HostId = engine::net::HostId;

    std::string room;
    int32_t type = 0;
    size_t expected = 0;
    uint32_t map = 0;
    HostId group = HostId::None;
    uint64_t roomHost = 0;
    RoomState state = RoomState::Matched;
    engine::DateTime matched{};
    engine::DateTime loadingAt{};
    engine::DateTime loadedAt{};
    engine::DateTime startedAt{};
    engine::DateTime endedAt{};
    std::vector<Member> members;
    std::map<int32_t, Unit> units;
    std::map<HostId, engine::DateTime> backgroundSince;
    /// How long each client has been in the background since the duel began, up to its last return.
    std::map<HostId, engine::TimeSpan> backgroundFor;
    /// The time limit that the start told the clients, which each counts on its own clock.
    std::optional<engine::TimeSpan> timeLimit;
    int32_t nextPlayer = 1;
    /// The map's waves, and how far the battle has come through them.
    std::vector<uint32_t> waves;
    size_t wave = 0;
    /// What the current wave must lose, by unit id, to be done.
    std::vector<int32_t> waveTargets;
    /// The spawn rows that the current wave lists, as it was made: a spawn asked for is held to them without the
    /// tables being read again.
    std::vector<uint32_t> waveSpawns;
    bool finishedLoading = false;
    ZantoPacket::LastDamageInfo lastDamage{};
    /// Where each account's damage came from, as the end record tells it.
    std::map<uint64_t, DamageTally> tallies;
    /// The effects laid on its units, live and lately ended, in the order they were laid.
    std::vector<LaidEffect> effects;
    /// When the shooters last got hit points back.
    engine::DateTime regeneratedAt{};
    /// The winner that a fall has decided, and when the battle ends.
    std::optional<std::pair<int32_t, engine::DateTime>> decided;
    Refusals refused;

    Member* MemberOf(HostId host);
    Member* PlayerOf(int32_t player);
    const Member* PlayerOf(int32_t player) const;
    std::vector<HostId> Hosts() const;
    /// Every host but the one that told.
    std::vector<HostId> HostsBut(HostId sender) const;
    /// The host that acts for a player: its own user's, or the room host's for bots and minions.
    HostId ActorOf(const Member& member) const;
    size_t Users() const;
    /// The team of the player that owns the unit, or 0 for a unit that the room does not have.
    int32_t TeamOf(int32_t unit) const;
    /// A unit of the room that still stands, or null.
    Unit* Living(int32_t unit);
};

bool IsPvE(int32_t type);
bool HasWaves(int32_t type);

} // namespace sandbox::battle
