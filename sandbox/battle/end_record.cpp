/*
 * Sorts one account's damage by its source and, at the battle's end, turns it into the figures and
 * badges of its record. The splits gather fractions of points, and `Fill` rounds them as it writes
 * them out. `ButtonSkills` gives the ids that name the tally's two skill slots; they have to be in
 * place before `Skill` is first asked for a slot, since it hands free slots to whichever skill
 * comes first. `Badges` only reads the arena: its tallies, its units' hit points and its start
 * time.
 */
#include "sandbox/battle/end_record.h"

#include "engine/base/numbers.h"
#include "sandbox/battle/arena.h"

#include <algorithm>

namespace sandbox::battle {

using ZantoPacket::DefenseTypeEnum;

namespace {

// The skill buttons of the HUD, by the skill table's button positions: the gun's and the character's.
constexpr uint32_t kGunButton = 1;
constexpr uint32_t kCharacterButton = 2;

// The badges of how a duel was played, by their rows of the performance table, and what earns each.
constexpr uint32_t kHeadhunter = 1;
constexpr uint32_t kWrecker = 2;
constexpr uint32_t kUntouched = 3;
constexpr uint32_t kQuick = 4;
// Counts head hits, not kills, with both guns together: 3 with one and 2 with the other are
// enough.
constexpr int32_t kHeadhunterHeads = 5;
constexpr float kUntouchedHealth = 0.7f;
constexpr double kQuickWinSeconds = 60;

} // namespace

// Every part but these two falls to the shooters' share, as a split has no third one.
bool HitsACar(DefenseTypeEnum part)
{
    return part == DefenseTypeEnum::DefCarEngine || part == DefenseTypeEnum::DefCarBody;
}

// Rounding waits until the sum is read, so that small hits are not lost: ten hits of 0.4 make 4,
// where rounding each by itself would make 0.
int32_t DamageSplit::Shooters() const
{
    return engine::RoundToInt<int32_t>(shooters);
}

int32_t DamageSplit::Cars() const
{
    return engine::RoundToInt<int32_t>(cars);
}

DamageSplit& DamageTally::Skill(int32_t id)
{
    for (size_t slot = 0; slot < skillIds.size(); ++slot) {
        if (skillIds[slot] == id)
            return skills[slot];
    }
    // A free slot is claimed only once no slot bears the id, so that a skill is never named in
    // both. With ids {7, 0}, skill 9 takes the second slot, and skill 4 after it is counted there
    // too, under 9's name.
    for (size_t slot = 0; slot < skillIds.size(); ++slot) {
        if (skillIds[slot] == 0) {
            skillIds[slot] = id;
            return skills[slot];
        }
    }
    return skills.back();
}

void DamageTally::Fill(ZantoPacket::BattleHistory& record) const
{
    record.nTotalDmg = 0;
    // Sums the shares as rounded, not the raw ones: 10.4 to shooters and 10.4 to cars give 20, as
    // the rows show, and not 21. A source that gets rows of its own below has to be in this list
    // as well.
    for (const DamageSplit* source : {&guns[0], &guns[1], &skills[0], &skills[1], &grenades, &driver})
        record.nTotalDmg += source->Shooters() + source->Cars();
    record.nSkillId_1 = skillIds[0];
    record.nSkillId_2 = skillIds[1];
    record.fAccuracy_rate_1 = aims[0].HitRate();
    record.fAccuracy_rate_2 = aims[1].HitRate();
    record.fHeadAccuracy_rate_1 = aims[0].HeadRate();
    record.fHeadAccuracy_rate_2 = aims[1].HeadRate();
    record.nTotalDmg_Shooter_1 = guns[0].Shooters();
    record.nTotalDmg_Shooter_2 = guns[1].Shooters();
    record.nTotalDmg_Car_1 = guns[0].Cars();
    record.nTotalDmg_Car_2 = guns[1].Cars();
    record.nTotal_Skill_dmg_Shooter_1 = skills[0].Shooters();
    record.nTotal_Skill_dmg_Shooter_2 = skills[1].Shooters();
    record.nTotal_Skill_dmg_Car_1 = skills[0].Cars();
    record.nTotal_Skill_dmg_Car_2 = skills[1].Cars();
    record.nTotal_GrenadeDmg_Shooter = grenades.Shooters();
    record.nTotal_GrenadeDmg_Car = grenades.Cars();
    record.nTotal_DriverDmg_Shooter = driver.Shooters();
    record.nTotal_DriverDmg_Car = driver.Cars();
}

std::array<int32_t, 2> ButtonSkills(World& world, const Account& account, const std::vector<uint32_t>& guns)
{
    std::vector<std::pair<uint32_t, int32_t>> found;
    const auto consider = [&](uint32_t id) {
        const Row* skill = id == 0 ? nullptr : world.tables["skill"].Find({{"ID", id}});
        const uint32_t button = skill ? skill->Number("BTNPosition") : 0;
        // A skill on neither button, or one that the table lacks, is passed over, and one that
        // both guns bring is taken once.
        if ((button == kGunButton || button == kCharacterButton) &&
            std::ranges::none_of(found, [&](const auto& f) { return f.second == int32_t(id); }))
            found.emplace_back(button, int32_t(id));
    };
    if (const Character* shooter = Find(account.characters, account.shooter)) {
        const Row& row =
            world.tables["character_client"].Get({{"CharacterID", shooter->id}, {"Level", shooter->level}});
        for (const uint32_t id : RowSkills(row))
            consider(id);
    }
    // Only the first two guns are the gunner's; a third in the list is the driver's.
    for (size_t slot = 0; slot < 2 && slot < guns.size(); ++slot) {
        const Gun* gun = Find(account.guns, guns[slot]);
        const Row* row = gun ? world.tables["gun_client"].Find({{"GunID", gun->id}, {"Level", gun->level}}) : nullptr;
        if (row)
            consider(row->Number("SkillID_TSkill_ID"));
    }
    // The order within a button stays as found, the character's skills before the guns'. The slots
    // are then filled from the front and not tied to a button: a lone character skill lands in the
    // first, and two different skills on the gun's button leave no room for the character's.
    std::ranges::stable_sort(found, {}, &std::pair<uint32_t, int32_t>::first);
    std::array<int32_t, 2> skills{};
    for (size_t slot = 0; slot < skills.size() && slot < found.size(); ++slot)
        skills[slot] = found[slot].second;
    return skills;
}

std::vector<uint32_t> Badges(const World& world, const Arena& arena, const Member& member, bool won,
                             engine::DateTime now)
{
    const auto tally = arena.tallies.find(member.account);
    const int32_t heads = tally == arena.tallies.end() ? 0 : tally->second.aims[0].heads + tally->second.aims[1].heads;
    // Any rival's car with no hit points left will do, whoever brought it down; a member whose car
    // is not among the units is passed over.
    const bool wrecked = std::ranges::any_of(arena.members, [&](const Member& other) {
        const auto car = arena.units.find(other.units.car_id);
        return other.team != member.team && car != arena.units.end() && car->second.hp <= 0;
    });
    // A fallen gunner's hit points are marked as told; it has none left either way.
    const auto shooter = arena.units.find(member.units.shooter_id);
    // Looks at the gunner alone, not at its driver or car: with 200 hit points at most, 150 left
    // earns the badge and 130 does not.
    const bool untouched = shooter != arena.units.end() && shooter->second.maxHp > 0 &&
                           shooter->second.hp >= shooter->second.maxHp * kUntouchedHealth;
    const bool quick = arena.startedAt + engine::TimeSpan::FromSeconds(kQuickWinSeconds) >= now;

    std::vector<uint32_t> badges;
    // A badge without a row in the performance table is left out, even when its condition is met.
    const auto earn = [&](uint32_t badge, bool earned) {
        if (earned && world.tables["pvp_performance"].Find({{"ID", badge}}))
            badges.push_back(badge);
    };
    earn(kHeadhunter, heads >= kHeadhunterHeads);
    earn(kWrecker, wrecked);
    // This badge and the next take a win as well; the two above can be earned in a lost battle.
    earn(kUntouched, won && untouched);
    earn(kQuick, won && quick);
    return badges;
}

} // namespace sandbox::battle
