#include "sandbox/battle/loadout.h"

#include "sandbox/stats.h"

#include <algorithm>
#include <cmath>

namespace sandbox::battle {

namespace {

// What an effect's row does, by its "What" column, and the stats that its "Value2" names.
constexpr uint32_t kAddsToGun = 1;
constexpr uint32_t kAddsToBullets = 2;
constexpr uint32_t kUtility = 6;
constexpr uint32_t kFireRate = 102;
/// The reload's time, always and while few rounds are left.
constexpr uint32_t kReloadTime = 104;
constexpr uint32_t kReloadTimeWhileLow = 105;
constexpr uint32_t kPellets = 110;
constexpr uint32_t kInfiniteMagazine = 113;
constexpr uint32_t kCriticalOdds = 115;
constexpr uint32_t kBonusRounds = 205;
/// Makes critical every round after so many ("Value3") of the magazine at each reload.
constexpr uint32_t kCriticalEveryFew = 617;
/// A gun's "ReloadType" that puts one round in at a time.
constexpr std::string_view kBulletByBullet = "Add_Bullet";
/// "Value1" of an amount that is a share, in hundredths, of the stat's own value.
constexpr uint32_t kShare = 2;
/// "Type" of an effect that works against its bearer.
constexpr uint32_t kBane = 2;
/// A skill whose cool is cut short by its user's hits, by its "CoolType".
constexpr uint32_t kCoolsByHits = 1;
/// A skill that lays its effects as its own conditions come, with no use that the player asks for, by its "SkillType".
constexpr uint32_t kPassive = 1;

constexpr const char* kSkillColumns[] = {"SkillID1", "SkillID2", "SkillID3", "SkillID4", "SkillID5"};
constexpr const char* kEffectColumns[] = {"StatusEffectID_1", "StatusEffectID_2", "StatusEffectID_3"};
constexpr const char* kNextColumns[] = {"NextSE1", "NextSE2", "NextSE3", "NextSE4", "NextSE5"};

uint32_t NumberOr0(const Row& row, std::string_view column)
{
    return row.Has(column) ? row.Number(column) : 0;
}

float RealOr(const Row& row, std::string_view column, float otherwise)
{
    return row.Has(column) && !row.Text(column).empty() ? row.Real(column) : otherwise;
}

/// Adds what one effect's row does to a gun, where it raises the gun's bounds.
void AddBoost(Loadout::Boosts& boosts, const Row& effect)
{
    const uint32_t what = effect.Number("What");
    const uint32_t stat = effect.Number("Value2");
    const bool share = effect.Number("Value1") == kShare;
    const float amount = std::max(0.0f, effect.Real("Value3"));
    const auto add = [&](float& shares, float& amounts) { (share ? shares : amounts) += amount; };
    if (what == kAddsToGun && stat == kFireRate)
        add(boosts.fireRateShare, boosts.fireRate);
    else if (what == kAddsToGun && stat == kPellets)
        add(boosts.pelletShare, boosts.pellets);
    else if (what == kAddsToGun && stat == kInfiniteMagazine)
        boosts.infiniteMagazine = true;
    else if (what == kAddsToGun && (stat == kReloadTime || stat == kReloadTimeWhileLow)) {
        // Only a cut shortens the reload; every one of them may hold at once.
        const float cut = std::max(0.0f, -effect.Real("Value3"));
        (share ? boosts.reloadCutShare : boosts.reloadCut) += cut;
    } else if (what == kAddsToBullets && stat == kBonusRounds)
        add(boosts.roundShare, boosts.rounds);
    else if (what == kAddsToGun && stat == kCriticalOdds)
        add(boosts.criticalOddsShare, boosts.criticalOdds);
    else if (what == kUtility && stat == kCriticalEveryFew) {
        // Every (gap + 1)-th round; a gap of none makes them all critical.
        const int32_t gap = int32_t(std::max(0.0f, effect.Real("Value3")));
        boosts.criticalReloadShare = std::max(boosts.criticalReloadShare, 1.0f / float(gap + 1));
    }
}

float Boosted(float own, float share, float amount)
{
    return own + own * share / 100 + amount;
}

/// What a gun's rows say of its reload: its frames, its ratio, and whether it puts the rounds in one at a time.
struct ReloadRows {
    float frames = 0;
    float ratio = 0;
    bool bulletByBullet = false;
};

/// A gun's bounds from its stats, with the loadout's boosts.
GunStats Bounded(GunStats gun, float perMinute, float pellets, float magazine, const ReloadRows& reload,
                 const Loadout& loadout)
{
    const bool bulletByBullet = reload.bulletByBullet;
    // A reload takes its frames at the gun's ratio, less what the effects cut of that ratio.
    constexpr double kReloadFramesPerSecond = 30;
    const double ratio = std::max(0.0, double(reload.ratio) * (1 - double(loadout.boosts.reloadCutShare) / 100) -
                                           double(loadout.boosts.reloadCut));
    gun.reloadSeconds = std::max(0.0, double(reload.frames)) / kReloadFramesPerSecond * ratio;
    gun.roundByRound = bulletByBullet;
    const Loadout::Boosts& boosts = loadout.boosts;
    const float fastest = Boosted(perMinute, boosts.fireRateShare, boosts.fireRate);
    // A gun's rate is shots a minute; none is a shot a second, as the guns fire it.
    gun.shotInterval = fastest > 0 ? 60.0 / fastest : 1.0;
    gun.pellets = std::max(1, int32_t(pellets));
    gun.mostPellets =
        std::max(gun.pellets, int32_t(std::floor(Boosted(float(gun.pellets), boosts.pelletShare, boosts.pellets))));
    gun.magazine = std::max(0, int32_t(std::floor(Boosted(magazine, boosts.roundShare, boosts.rounds))));
    gun.infiniteMagazine = boosts.infiniteMagazine;
    const float odds = std::clamp(Boosted(gun.criticalOdds, boosts.criticalOddsShare, boosts.criticalOdds), 0.0f, 1.0f);
    // Critical rounds laid at each reload are laid again from the top of the magazine after every round that goes in,
    // which can make nearly all of a magazine reloaded a round at a time critical.
    const float laid = bulletByBullet && boosts.criticalReloadShare > 0 ? 1.0f : boosts.criticalReloadShare;
    gun.criticalOdds = odds + (1 - odds) * std::clamp(laid, 0.0f, 1.0f);
    return gun;
}

/// A swap's animation plays for the gun's swap time, or for a second where its rows give none.
double SwapSeconds(float rows)
{
    return rows > 0 ? double(rows) : 1.0;
}

bool ReloadsBulletByBullet(const Row& gun)
{
    return gun.Has("ReloadType") && gun.Text("ReloadType") == kBulletByBullet;
}

} // namespace

std::vector<uint32_t> RowSkills(const Row& character)
{
    std::vector<uint32_t> skills;
    for (const char* column : kSkillColumns) {
        if (const uint32_t id = NumberOr0(character, column); id != 0)
            skills.push_back(id);
    }
    return skills;
}

std::optional<SkillRules> SkillRulesOf(const Tables& tables, uint32_t id)
{
    const Row* row = id == 0 ? nullptr : tables["skill"].Find({{"ID", id}});
    if (!row)
        return std::nullopt;
    SkillRules skill{.id = int32_t(id),
                     .behaviour = row->Has("BehaviourName") ? row->Text("BehaviourName") : std::string(),
                     .passive = NumberOr0(*row, "SkillType") == kPassive,
                     .coolTime = row->Real("CoolTime"),
                     .charges = std::max(1, int32_t(row->Number("StackMax"))),
                     .coolsByHits = row->Number("CoolType") == kCoolsByHits};
    for (const char* column : {"DamageEffectID_1", "DamageEffectID_2"}) {
        if (const uint32_t damage = NumberOr0(*row, column); damage != 0)
            skill.damageRows.push_back(damage);
    }
    for (const char* column : kEffectColumns) {
        if (const uint32_t effect = NumberOr0(*row, column); effect != 0)
            skill.effects.push_back(effect);
    }
    for (const char* column : {"SpawnEffectID_1", "SpawnEffectID_2", "SpawnEffectID_3"}) {
        if (const uint32_t spawn = NumberOr0(*row, column); spawn != 0)
            skill.spawns.push_back(spawn);
    }
    return skill;
}

std::optional<SkillDamageRow> SkillDamageOf(const Tables& tables, uint32_t id)
{
    const Row* row = id == 0 ? nullptr : tables["skill_damage"].Find({{"ID", id}});
    if (!row)
        return std::nullopt;
    return SkillDamageRow{
        .shooter = row->Real("ShooterDamage"), .driver = row->Real("DriverDamage"), .car = row->Real("CarDamage")};
}

std::optional<EffectRules> EffectRulesOf(const Tables& tables, uint32_t id)
{
    const Row* row = id == 0 ? nullptr : tables["skill_status_effect"].Find({{"StatusEffectID", id}});
    if (!row)
        return std::nullopt;
    const auto condition = [&](std::string_view column) {
        const Row* found = tables["skill_condition"].Find({{"ConditionID", NumberOr0(*row, column)}});
        return found ? EffectCondition{.kind = found->Number("Condition"),
                                       .value1 = RealOr(*found, "Value1", 0),
                                       .value2 = RealOr(*found, "Value2", 0),
                                       .value3 = RealOr(*found, "Value3", 0)}
                     : EffectCondition{};
    };
    EffectRules effect{.id = id,
                       .bane = row->Number("Type") == kBane,
                       .kind = row->Number("Type"),
                       .action = {.what = NumberOr0(*row, "What"),
                                  .share = NumberOr0(*row, "Value1") == kShare,
                                  .stat = NumberOr0(*row, "Value2"),
                                  .amount = RealOr(*row, "Value3", 0)},
                       .start = condition("StartConditionID"),
                       .update = condition("UpdateConditionID"),
                       .end = condition("EndConditionID")};
    for (const char* column : kNextColumns) {
        if (const uint32_t next = NumberOr0(*row, column); next != 0)
            effect.next.push_back(next);
    }
    return effect;
}

bool Loadout::Owns(int32_t unit, int32_t skill) const
{
    const auto owned = owners.find(unit);
    return skills.contains(skill) && owned != owners.end() && owned->second.contains(skill);
}

bool Loadout::AsksFor(int32_t unit, int32_t effect) const
{
    const auto owned = owners.find(unit);
    if (owned == owners.end())
        return false;
    return std::ranges::any_of(owned->second, [&](int32_t id) {
        const auto skill = skills.find(id);
        return skill != skills.end() && skill->second.passive &&
               std::ranges::find(skill->second.effects, uint32_t(effect)) != skill->second.effects.end();
    });
}

Loadout LoadoutOf(const Tables& tables, const UnitSkills& units)
{
    Loadout loadout;
    std::vector<uint32_t> toLay;
    for (const auto& [unit, skills] : units) {
        for (const uint32_t id : skills) {
            std::optional<SkillRules> skill = SkillRulesOf(tables, id);
            if (!skill)
                continue;
            loadout.owners[unit].insert(skill->id);
            if (loadout.skills.contains(skill->id))
                continue;
            toLay.insert(toLay.end(), skill->effects.begin(), skill->effects.end());
            loadout.skills.emplace(skill->id, std::move(*skill));
        }
    }
    // The effects that the skills lay, and those that they lead on to, each once.
    while (!toLay.empty()) {
        const uint32_t id = toLay.back();
        toLay.pop_back();
        if (loadout.effects.contains(int32_t(id)))
            continue;
        const Row* row = tables["skill_status_effect"].Find({{"StatusEffectID", id}});
        if (!row)
            continue;
        loadout.effects.insert(int32_t(id));
        AddBoost(loadout.boosts, *row);
        for (const char* column : kNextColumns) {
            if (const uint32_t next = NumberOr0(*row, column); next != 0)
                toLay.push_back(next);
        }
    }
    return loadout;
}

void TakeEffectsOf(const Tables& tables, Loadout& loadout, const Loadout& other, bool teammate)
{
    for (const int32_t id : other.effects) {
        if (loadout.effects.contains(id) || loadout.borne.contains(id))
            continue;
        const Row* row = tables["skill_status_effect"].Find({{"StatusEffectID", uint32_t(id)}});
        if (!row || (row->Number("Type") == kBane) == teammate)
            continue;
        loadout.borne.insert(id);
        AddBoost(loadout.boosts, *row);
    }
}

Loadout AccountLoadout(World& world, const Account& account, const ZantoPacket::UnitIDInfo& units,
                       const std::vector<uint32_t>& guns)
{
    UnitSkills skills;
    const auto characterSkills = [&](int32_t unit, uint32_t id) {
        if (const Character* character = Find(account.characters, id)) {
            const Row& row =
                world.tables["character_client"].Get({{"CharacterID", character->id}, {"Level", character->level}});
            const std::vector<uint32_t> own = RowSkills(row);
            skills[unit].insert(skills[unit].end(), own.begin(), own.end());
        }
    };
    const auto gunSkill = [&](int32_t unit, size_t slot) {
        const Gun* gun = slot < guns.size() ? Find(account.guns, guns[slot]) : nullptr;
        const Row* row = gun ? world.tables["gun_client"].Find({{"GunID", gun->id}, {"Level", gun->level}}) : nullptr;
        if (row && NumberOr0(*row, "SkillID_TSkill_ID") != 0)
            skills[unit].push_back(row->Number("SkillID_TSkill_ID"));
    };
    characterSkills(units.shooter_id, account.shooter);
    gunSkill(units.shooter_id, 0);
    gunSkill(units.shooter_id, 1);
    characterSkills(units.driver_id, account.driver);
    gunSkill(units.driver_id, 2);
    if (const Car* car = Find(account.cars, account.car))
        skills[units.car_id] = RowSkills(world.tables["car_client"].Get({{"CarID", car->id}, {"Level", car->level}}));
    return LoadoutOf(world.tables, skills);
}

GunStats AccountGun(World& world, const Account& account, uint32_t gunId, const Loadout& loadout)
{
    const Gun* owned = Find(account.guns, gunId);
    if (!owned)
        return {};
    const JsonObject stats = sandbox::GunStats(world, account, *owned);
    const Row& row = world.tables["gun_client"].Get({{"GunID", owned->id}, {"Level", owned->level}});
    GunStats gun{.damage = StatTotal(stats, "damage"),
                 .roundsPerShot = std::max(1, int32_t(NumberOr0(row, "UsageBulletCountAtOnce"))),
                 .piercing = StatTotal(stats, "piercing"),
                 .head = StatTotal(stats, "head_multiplier"),
                 .body = StatTotal(stats, "char_multiplier"),
                 .criticalBody = StatTotal(stats, "cri_multiplier"),
                 .driver = StatTotal(stats, "driver_multiplier"),
                 .engine = StatTotal(stats, "engine_multiplier"),
                 .car = StatTotal(stats, "car_multiplier"),
                 .critical = StatTotal(stats, "cri_multiplier"),
                 .criticalOdds = StatTotal(stats, "cri_bullet_odds")};
    gun.swapSeconds = SwapSeconds(StatTotal(stats, "swap_time"));
    return Bounded(gun, StatTotal(stats, "firerate"), RealOr(row, "BulletAtOnce", 1), StatTotal(stats, "magazine_size"),
                   {RealOr(row, "ReloadFrame", 0), StatTotal(stats, "reload_ratio"), ReloadsBulletByBullet(row)},
                   loadout);
}

GunStats NpcGun(const Tables& tables, uint32_t id, const Loadout& loadout)
{
    const Row* row = tables["gun_npc_client"].Find({{"ID", id}});
    if (!row)
        return {};
    GunStats gun{.damage = row->Real("Damage"),
                 .roundsPerShot = std::max(1, int32_t(NumberOr0(*row, "UsageBulletCountAtOnce"))),
                 .piercing = RealOr(*row, "Piercing", 0),
                 .head = row->Real("HeadMultiplier"),
                 .body = row->Real("CharMultiplier"),
                 .criticalBody = row->Real("CriMultiplier"),
                 .driver = row->Real("DriverMultiplier"),
                 .engine = row->Real("EngineMultiplier"),
                 .car = row->Real("CarMultiplier"),
                 .critical = row->Real("CriMultiplier"),
                 .criticalOdds = RealOr(*row, "CriBulletOdds", 0)};
    gun.swapSeconds = SwapSeconds(RealOr(*row, "SwapTime", 0));
    return Bounded(gun, RealOr(*row, "Firerate", 0), RealOr(*row, "BulletAtOnce", 1), RealOr(*row, "MagazineSize", 0),
                   {RealOr(*row, "ReloadFrame", 0), RealOr(*row, "ReloadRatio", 0), ReloadsBulletByBullet(*row)},
                   loadout);
}

} // namespace sandbox::battle
