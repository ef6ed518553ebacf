#pragma once

#include "net/protocol/battle_records.h"
#include "sandbox/world.h"

#include <array>
#include <vector>

// The end record of a battle: where each account's damage came from, how well it aimed, which skills it used, and
// the badges that its play earned.

namespace sandbox::battle {

struct Arena;
struct Member;

bool HitsACar(ZantoPacket::DefenseTypeEnum part);

/// The shooters' and the cars' shares of one source of damage. Hits take parts of a point, so the shares add them up
/// as the hit points took them and are whole only where the end record counts them.
struct DamageSplit {
    double shooters = 0;
    double cars = 0;

    void Add(ZantoPacket::DefenseTypeEnum part, float amount) { (HitsACar(part) ? cars : shooters) += amount; }
    int32_t Shooters() const;
    int32_t Cars() const;
};

/// One gun's shots: the pellets fired, those that hit a target and those that hit a head.
struct Aim {
    int32_t fired = 0;
    int32_t hits = 0;
    int32_t heads = 0;

    float HitRate() const { return fired == 0 ? 0.0f : float(hits) / float(fired); }
    float HeadRate() const { return hits == 0 ? 0.0f : float(heads) / float(hits); }
};

/// The skill whose damage counts as the grenades'.
constexpr int32_t kGrenadeSkill = 1;

/// What one account's damage is made of, as the end record breaks it down.
struct DamageTally {
    std::array<DamageSplit, 2> guns{};
    std::array<Aim, 2> aims{};
    /// The skills on the gunner's two skill buttons, named whether or not they were used; a slot that its loadout
    /// leaves free takes the first other skill used, and any further skill counts with the second.
    std::array<int32_t, 2> skillIds{};
    std::array<DamageSplit, 2> skills{};
    DamageSplit grenades, driver;

    DamageSplit& Skill(int32_t id);
    /// Fills the record's breakdown, and its total as the sum of the breakdown's rows, so that they add up.
    void Fill(ZantoPacket::BattleHistory& record) const;
};

/// The skills that the gunner brings on the gun's and the character's buttons, in that order: its character's at its
/// level, then those of the two guns in its hands (the first two of `guns`) at theirs, each skill once.
std::array<int32_t, 2> ButtonSkills(World& world, const Account& account, const std::vector<uint32_t>& guns);

/// The badges that the member earned in the arena's battle, ended at `now`, by their rows of the performance table.
std::vector<uint32_t> Badges(const World& world, const Arena& arena, const Member& member, bool won,
                             engine::DateTime now);

} // namespace sandbox::battle
