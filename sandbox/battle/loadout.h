#pragma once

#include "sandbox/battle/damage_rules.h"
#include "sandbox/world.h"

#include <map>
#include <optional>
#include <set>

// What each side brings into a battle, read once from the server's own rows when the battle loads: the records that
// the rules of damage_rules.h work on.

namespace sandbox::battle {

/// One of the three conditions of an effect's row: its kind ("Condition") and values, by the condition table.
struct EffectCondition {
    uint32_t kind = 0;
    float value1 = 0;
    float value2 = 0;
    float value3 = 0;
};

/// What an effect's action does: its kind ("What"), whether its amount is a share in hundredths of the stat's own
/// value, the stat or utility that it names, and its amount.
struct EffectAction {
    uint32_t what = 0;
    bool share = false;
    uint32_t stat = 0;
    float amount = 0;
};

/// What an effect's row says of it: whom it may go on, what it does, when it acts and ends, and what it leads on to.
struct EffectRules {
    uint32_t id = 0;
    /// A bane goes on the other side; a boon on the layer's own.
    bool bane = false;
    /// Its kind by its "Type": none, a boon or a bane, as a cleansing effect names the kind that it takes away.
    uint32_t kind = 0;
    EffectAction action;
    /// When it starts to act, when its action is on, and when it ends; a condition that its table lacks never holds.
    EffectCondition start;
    EffectCondition update;
    EffectCondition end;
    /// The effects that it leads on to.
    std::vector<uint32_t> next;
};

/// The skills that a player's crew and guns give it in a battle, the unit that owns each, and every effect that those
/// skills can lay.
struct Loadout {
    std::map<int32_t, SkillRules> skills;
    /// A character's skills and those of the guns in its hands belong to the unit that it fills, a car's to the car.
    std::map<int32_t, std::set<int32_t>> owners;
    std::set<int32_t> effects;
    /// The effects that the other players can lay on its units, which count in its boosts as its own effects do.
    std::set<int32_t> borne;

    /// The most that its effects, all at once, add to a gun: fire rate, pellets and critical odds as shares of the
    /// gun's own and as amounts, bonus rounds, whether one makes the magazine endless, and the largest share of each
    /// reload that one makes critical.
    struct Boosts {
        float fireRateShare = 0;
        float fireRate = 0;
        float pelletShare = 0;
        float pellets = 0;
        float roundShare = 0;
        float rounds = 0;
        bool infiniteMagazine = false;
        /// The most that they cut the reload's time, as shares and as amounts of the gun's reload ratio.
        float reloadCutShare = 0;
        float reloadCut = 0;
        float criticalOddsShare = 0;
        float criticalOdds = 0;
        float criticalReloadShare = 0;
    } boosts;

    /// Whether the skill is one that the unit brings and that the skill table has.
    bool Owns(int32_t unit, int32_t skill) const;
    bool MayLay(int32_t effect) const { return effects.contains(effect); }
    /// Whether a passive skill that the unit brings lays the effect: what a client may ask for by itself, as an
    /// active skill's effects come only with the reports of its use.
    bool AsksFor(int32_t unit, int32_t effect) const;
};

/// The skill ids that a character's or a car's row names, 0s left out.
std::vector<uint32_t> RowSkills(const Row& character);

/// The skills that each unit of a player brings, by the unit's id.
using UnitSkills = std::map<int32_t, std::vector<uint32_t>>;

/// A loadout of those skills: the rules of each that the skill table has, its owners, and the effects that they lay
/// and lead on to.
Loadout LoadoutOf(const Tables& tables, const UnitSkills& units);

/// Counts in the loadout's boosts the effects that another player's skills can lay on its units, boons of a teammate
/// and banes of a rival, which raise its guns as its own effects do; one that the loadout lays itself counts once.
void TakeEffectsOf(const Tables& tables, Loadout& loadout, const Loadout& other, bool teammate);

/// What a player's account brings to those units: the skills of its gunner and the two guns in its hands, of its
/// driver and the driver's gun (`guns`, in those three places), and of its car, at their levels.
Loadout AccountLoadout(World& world, const Account& account, const ZantoPacket::UnitIDInfo& units,
                       const std::vector<uint32_t>& guns);

/// The stats of a gun of the account, with its bonuses and the loadout's boosts.
GunStats AccountGun(World& world, const Account& account, uint32_t gunId, const Loadout& loadout);
/// The stats of a computer's gun by its row.
GunStats NpcGun(const Tables& tables, uint32_t row, const Loadout& loadout);

/// The rows of skills, damage and effects, or nothing for an id that no row has.
std::optional<SkillRules> SkillRulesOf(const Tables& tables, uint32_t skill);
std::optional<SkillDamageRow> SkillDamageOf(const Tables& tables, uint32_t row);
std::optional<EffectRules> EffectRulesOf(const Tables& tables, uint32_t effect);

} // namespace sandbox::battle
