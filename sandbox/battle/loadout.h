#pragma once

#include "sandbox/battle/damage_rules.h"
#include "sandbox/world.h"

#include <map>
#include <optional>
#include <set>

// What each side brings into a battle, read once from the server's own rows when the battle loads: the records that
// the rules of damage_rules.h work on.

namespace sandbox::battle {

/// What an effect's row says of it, as far as the bounds go.
struct EffectRules {
    uint32_t id = 0;
    /// A bane goes on the other side; a boon on the layer's own.
    bool bane = false;
    /// The effects that it leads on to.
    std::vector<uint32_t> next;
};

/// The skills that a player's crew and guns give it in a battle, and every effect that those skills can lay.
struct Loadout {
    std::map<int32_t, SkillRules> skills;
    std::set<int32_t> effects;

    /// The most that its effects, all at once, add to a gun: fire rate and pellets as shares of the gun's own and as
    /// amounts, bonus rounds, and whether one makes the magazine endless.
    struct Boosts {
        float fireRateShare = 0;
        float fireRate = 0;
        float pelletShare = 0;
        float pellets = 0;
        float roundShare = 0;
        float rounds = 0;
        bool infiniteMagazine = false;
    } boosts;

    bool Owns(int32_t skill) const { return skills.contains(skill); }
    bool MayLay(int32_t effect) const { return effects.contains(effect); }
};

/// The skill ids that a character's or a car's row names, 0s left out.
std::vector<uint32_t> RowSkills(const Row& character);

/// A loadout of those skills: the rules of each that the skill table has, and the effects that they lay and lead on
/// to.
Loadout LoadoutOf(const Tables& tables, const std::vector<uint32_t>& skills);

/// What a player's account brings: the skills of its gunner, driver and car at their levels and those of its three
/// guns.
Loadout AccountLoadout(World& world, const Account& account);

/// The stats of a gun of the account, with its bonuses and the loadout's boosts.
GunStats AccountGun(World& world, const Account& account, uint32_t gunId, const Loadout& loadout);
/// The stats of a computer's gun by its row.
GunStats NpcGun(const Tables& tables, uint32_t row, const Loadout& loadout);

/// The rows of skills, damage and effects, or nothing for an id that no row has.
std::optional<SkillRules> SkillRulesOf(const Tables& tables, uint32_t skill);
std::optional<SkillDamageRow> SkillDamageOf(const Tables& tables, uint32_t row);
std::optional<EffectRules> EffectRulesOf(const Tables& tables, uint32_t effect);

} // namespace sandbox::battle
