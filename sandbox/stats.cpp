/*
 * Turns the table row of a gun, character or car at its level into reply blocks, one of base
 * values and one for each source of bonuses. The From functions collect amounts by bonus name;
 * BonusBlock then matches those names against a list of stats and converts each amount by its
 * unit. Every bonus block is worked out from the base row alone, so bonuses add up and never
 * multiply each other.
 */
#include "sandbox/stats.h"

#include "sandbox/families.h"

#include <cmath>
#include <span>

namespace sandbox {

namespace {

/// Amounts by the names that the tables give to bonuses, such as "Damage" and "CarHP".
using Bonuses = std::map<std::string, float, std::less<>>;

/// What the amount of a bonus means.
enum class Unit { PercentOfBase, Points, Hundredths };

struct Stat {
    const char* key;
    const char* column; ///< empty when the base value is 0
    // Takes over `column` unless given, so it must be declared after it: members are initialised
    // in order of declaration.
    const char* bonus = column;
    Unit unit = Unit::PercentOfBase;
};

constexpr Stat kGunStats[] = {
    {"damage", "Damage"},
    {"driver_multiplier", "DriverMultiplier"},
    {"firerate", "Firerate"},
    {"decrement", "Decrement"},
    {"piercing", "Piercing"},
    {"accuracy", "Accuracy"},
    {"cri_odds", "CriOdds"},
    {"cri_multiplier", "CriMultiplier"},
    {"head_multiplier", "HeadMultiplier"},
    {"engine_multiplier", "EngineMultiplier"},
    {"char_multiplier", "CharMultiplier"},
    {"car_multiplier", "CarMultiplier"},
    {"reload_ratio", "ReloadRatio"},
    {"magazine_size", "MagazineSize"},
    {"sit_time", "SitTime"},
    {"stand_time", "StandTime"},
    {"swap_time", "SwapTime"},
    {"reduce_cri_multiplier", ""},
    {"reduce_head_multiplier", ""},
    {"cri_bullet_odds", "CriBulletOdds"},
    {"max_recoil_radius", "MaxRecoilRadius"},
    {"max_spread_radius", "MaxSpreadRadius"},
    {"zoom_time", "ZoomTime"},
};

// Characters and cars share column names such as HP, but talents and families give bonuses for
// both in one set, so the bonus names must differ: "CharHP" must not raise a car's hp.
constexpr Stat kCharacterStats[] = {
    {"hp", "HP", "CharHP"},
    {"hp_regen", "HPRegen", "CharHPRegen"},
    {"hp_regen_max_ratio", "HPRegenMaxRatio"},
    {"hp_regen_start_time", "HPRegenStartTime"},
    {"armor", "Armor", "CharArmor", Unit::Points},
    {"reduce_cri_multiplier", "", "ReduceCriMultiplier", Unit::Hundredths},
    {"reduce_head_multiplier", "", "ReduceHeadMultiplier", Unit::Hundredths},
};

constexpr Stat kCarStats[] = {
    {"hp", "HP", "CarHP"},
    {"armor", "Armor", "CarArmor", Unit::Points},
    {"mobility", "Mobility", "CarMobility"},
};

/// Keeps the noise of single precision out of replies.
double Rounded(double value)
{
    // Four places: a float of 0.1 widens to 0.10000000149, is scaled to 1000.0000149, rounds to
    // 1000 and comes out as 0.1.
    constexpr double kPlaces = 10'000;
    return std::round(value * kPlaces) / kPlaces;
}

double BaseValue(const Stat& stat, const Row& row)
{
    return *stat.column ? row.Real(stat.column) : 0;
}

JsonObject BaseBlock(std::span<const Stat> stats, const Row& row)
{
    JsonObject block;
    for (const Stat& stat : stats)
        block[stat.key] = Rounded(BaseValue(stat, row));
    return block;
}

/// Stats that nothing adds to are left out.
JsonObject BonusBlock(std::span<const Stat> stats, const Row& row, const Bonuses& bonuses)
{
    JsonObject block;
    for (const Stat& stat : stats) {
        // Bonuses that no stat in this list uses are passed over, so a talent for cars may sit in
        // the set handed to a gun.
        const auto bonus = bonuses.find(stat.bonus);
        if (bonus == bonuses.end())
            continue;
        // Percentages are of this row's base value: with a base of 200, a bonus of 15 gives 15 *
        // (200 / 100) = 30. Points count as they are, and hundredths turn 25 into 0.25. A
        // percentage of a zero base stays 0.
        const double scale = stat.unit == Unit::Points       ? 1
                             : stat.unit == Unit::Hundredths ? 0.01
                                                             : BaseValue(stat, row) / 100;
        block[stat.key] = Rounded(bonus->second * scale);
    }
    return block;
}

Bonuses FromTalents(World& world, const Account& account)
{
    Bonuses bonuses;
    for (const Talent& talent : account.talents) {
        const Row& row = world.tables["talent"].Get(talent.id);
        // Only the page in use counts. The value is per point: 1.5 with 4 points adds 6 to
        // whatever other talents give the same Func.
        if (talent.page == account.talentPage)
            bonuses[row.Text("Func")] += row.Real("Value") * float(talent.points);
    }
    return bonuses;
}

Bonuses FromFamily(World& world, const Account& account)
{
    Bonuses bonuses;
    if (const Family* family = FamilyOf(world, account)) {
        // Takes the rows of exactly this level and adds none from lower ones, so each level's rows
        // must hold the whole buff. Without a family the result stays empty.
        for (const Row* row : world.tables["family_buff"].Where({{"Level", family->level}}))
            bonuses[row->Text("Func")] += row->Real("Value");
    }
    return bonuses;
}

Bonuses FromCollections(World& world, const Account& account)
{
    // The collections' table has its own names for bonuses, translated here to those of the stat
    // lists. A Func missing from this map makes `at` throw std::out_of_range, so a new kind needs
    // an entry.
    static const std::map<std::string, std::string> names = {{"IncreaseCharHPPercent", "CharHP"},
                                                             {"IncreaseCharArmor", "CharArmor"},
                                                             {"IncreaseCarHPPercent", "CarHP"},
                                                             {"IncreaseCarArmor", "CarArmor"}};
    Bonuses bonuses;
    for (const uint32_t id : account.collections) {
        const Row& row = world.tables["member_collection"].Get({{"CollectionID", id}});
        bonuses[names.at(row.Text("Func"))] += row.Real("Value");
    }
    return bonuses;
}

Bonuses FromFriendship(World& world, const Account& account, uint32_t companyId)
{
    Bonuses bonuses;
    const Company* company = Find(account.companies, companyId);
    for (const Row* row : world.tables["gun_company_friendship"].Where({{"GunCompanyID_TGunCompany_ID", companyId}})) {
        // Unlike the family's buffs, these pile up: at friendship level 3 the rows of levels 1, 2
        // and 3 are all added. Without an entry for the company there are none.
        if (company && row->Number("FriendshipLevel") <= company->level)
            bonuses[row->Text("StatType")] += row->Real("StatBonus");
    }
    return bonuses;
}

Bonuses FromAddOns(World& world, const Account& account, const Gun& gun)
{
    Bonuses bonuses;
    for (const uint32_t id : gun.addOns) {
        // The gun holds only the ids of its add-ons; their levels stand in the account's list. An
        // id not found there adds nothing.
        const Collectable* addOn = Find(account.addOns, id);
        if (!addOn)
            continue;
        const Row& row = world.tables["gunaddon"].Get({{"ID", id}, {"Level", addOn->level}});
        const Row& rarity = world.tables["gunaddon_rarity"].Get(row.Number("Rarity_TGunAddonRarity_ID"));
        for (const std::string n : {"1", "2", "3"}) {
            // Each stat opens at a level set by the rarity: with unlock levels 1, 5 and 10, an
            // add-on at level 7 gives its first two. The name is tested first, so that the numbers
            // of an unused stat are not read.
            if (!row.Text("Stat" + n).empty() && addOn->level >= rarity.Number("StatUnLockLevel" + n))
                bonuses[row.Text("Stat" + n)] += row.Real("Value" + n);
        }
    }
    return bonuses;
}

JsonObject DefenceStats(World& world, const Account& account, const char* baseKey, std::span<const Stat> stats,
                        const Row& row)
{
    return {{baseKey, BaseBlock(stats, row)},
            {"member_bonus_stats", BonusBlock(stats, row, FromCollections(world, account))},
            {"talent_bonus_stats", BonusBlock(stats, row, FromTalents(world, account))},
            {"family_bonus_stats", BonusBlock(stats, row, FromFamily(world, account))}};
}

} // namespace

float StatTotal(const JsonObject& stats, std::string_view key)
{
    double total = 0;
    for (const auto& [block, values] : stats) {
        // Entries that are not objects and blocks without this stat are skipped, so a stat found
        // nowhere totals 0. A base of 200 with bonuses of 30 and 10 gives 240.
        if (const Json* value = values.is_object() ? values.as_object().if_contains(key) : nullptr)
            total += value->to_number<double>();
    }
    return static_cast<float>(total);
}

JsonObject GunStats(World& world, const Account& account, const Gun& gun)
{
    const Row& row = world.tables["gun_client"].Get({{"GunID", gun.id}, {"Level", gun.level}});
    const uint32_t company = row.Number("Company_TGunCompany_ID");
    return {{"gun_stats", BaseBlock(kGunStats, row)},
            {"gun_bonus_stats", BonusBlock(kGunStats, row, FromFriendship(world, account, company))},
            {"talent_bonus_stats", BonusBlock(kGunStats, row, FromTalents(world, account))},
            {"gun_addon_stats", BonusBlock(kGunStats, row, FromAddOns(world, account, gun))},
            {"family_bonus_stats", BonusBlock(kGunStats, row, FromFamily(world, account))}};
}

JsonObject CharacterStats(World& world, const Account& account, const Character& character)
{
    const Row& row = world.tables["character_client"].Get({{"CharacterID", character.id}, {"Level", character.level}});
    return DefenceStats(world, account, "character_stats", kCharacterStats, row);
}

JsonObject CarStats(World& world, const Account& account, const Car& car)
{
    const Row& row = world.tables["car_client"].Get({{"CarID", car.id}, {"Level", car.level}});
    return DefenceStats(world, account, "car_stats", kCarStats, row);
}

} // namespace sandbox
