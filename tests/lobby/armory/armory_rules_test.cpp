/*
 * Checks the rules behind the armory's lists and bars on plain data, with no screen shown: the
 * order guns sort in, the stretch a friendship bar fills, and the state of skill levels and tiers.
 * Each test walks a table of cases and names the failing case in its message. The sort test puts
 * owned guns into the shared LocalUserData profile and the friendship test loads a master table of
 * its own, while the skill and tier tests need neither.
 */
#include "data/master/rows/guns.h"
#include "lobby/armory/companies/gun_company.h"
#include "lobby/armory/guns/gun_list.h"
#include "lobby/armory/guns/gun_skill_ui.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "support/master_data.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using LevelType = GunSkillLevelUpInfoGridCellData::GunSkillLevelType;
using TierState = GunSkillTierCellData::GunSkillTierCellState;
using Tier = DefsGun::GunSkillTier;

Shared<MasterData::MasterGunInfo> Row(uint32_t gunID, uint32_t rarity)
{
    return Make<MasterData::MasterGunInfo>({.GunID = gunID, .Rarity_TGunRarity_ID = rarity});
}

// The cell records below are made from a master row alone, so this entry in the profile is what
// makes a gun count as owned. It appends without looking for an earlier entry, so give each gun ID
// once.
void Own(uint32_t gunID, uint32_t level)
{
    auto gun = Make<MasterData::WAS_GunInfo>();
    gun->gun_master_id = gunID;
    gun->gun_level = level;
    LocalUserData::Instance()->gun.push_back(gun);
}

// The points and their maximum belong to the level given here, which is the level reached after a
// gain and not the one before it.
MasterData::GunCompanyFriendshipInfo Friendship(uint32_t level, uint32_t point, uint32_t maxPoint)
{
    return {.gun_company_master_id = 1,
            .gun_company_friendship_level = level,
            .gun_company_friendship_point = point,
            .gun_company_friendship_max_point = maxPoint};
}

} // namespace

TEST(ArmoryRules, EachSortOrderHasItsOwnTieBreak)
{
    // 1: common, owned at level 5. 2: rare, owned at level 3. 3: common, not owned. 4: epic, not owned.
    Own(1, 5);
    Own(2, 3);
    const GunCellRecords records = {
        Make<GunListGridCellData>(Row(1, 1), GunCellSelect{}), Make<GunListGridCellData>(Row(2, 2), GunCellSelect{}),
        Make<GunListGridCellData>(Row(3, 1), GunCellSelect{}), Make<GunListGridCellData>(Row(4, 3), GunCellSelect{})};
    // The four guns are chosen so that each tie break decides something. Guns 1 and 3 are both
    // common, so only ownership parts them; guns 3 and 4 both lack a level, so only rarity does.
    const std::pair<GunListSort, std::vector<uint32_t>> cases[] = {
        {GunListSort::Rarity, {1, 3, 2, 4}},        // rarest last; owned before unowned
        {GunListSort::RarityInverse, {4, 2, 1, 3}}, // rarest first; owned before unowned
        {GunListSort::Level, {3, 4, 2, 1}},         // unowned first, by rarity; then the lower level
        {GunListSort::LevelInverse, {1, 2, 4, 3}},  // the higher level first; unowned last, rarest first
    };
    for (const auto& [order, expected] : cases) {
        // Each order sorts a fresh copy, so no case starts from the result of the one before.
        GunCellRecords sorted = records;
        // Compare answers below, at or above zero. Taking only "below zero" as "comes first" gives
        // the strict order that sort requires, since equal guns then precede each other in neither
        // direction.
        std::ranges::sort(sorted,
                          [order](const auto& a, const auto& b) { return GunListGrid::Compare(order, *a, *b) < 0; });
        std::vector<uint32_t> ids;
        for (const auto& record : sorted)
            ids.push_back(record->masterGunInfo->GunID);
        EXPECT_EQ(ids, expected) << EnumName(order);
    }
}

TEST(ArmoryRules, AFriendshipGainFillsTheBarFromWhereItWas)
{
    // Level 2 needs 30 points, which is the divisor when a gain began in level 2. Level 3 needs no
    // row, because the record carries its own maximum.
    LoadMasterTable("master_gun_company_friendship",
                    "GunCompanyID_TGunCompany_ID,FriendshipLevel,NeedFriendshipPoint,StatType,StatBonus,Desc\n"
                    "1,1,20,Damage,1,Friendship_Damage\n1,2,30,Damage,1,Friendship_Damage\n");
    struct Case {
        const char* what;
        MasterData::GunCompanyFriendshipInfo record;
        uint32_t gain;
        bool levelUp;
        float start;
        float end;
    };
    // The start is worked out backwards from the record. Inside the level it is (20 - 10) / 40 =
    // 0.25 and the end 20 / 40 = 0.5. Across one level, 5 of the 14 points fell in level 3, so 9
    // came from level 2: it stood at 30 - 9 = 21 of 30, and the bar fills to 1. With a gain of 100
    // the same sum gives 30 - 95, which is held at 0.
    const Case cases[] = {
        {"inside the level", Friendship(2, 20, 40), 10, false, 0.25f, 0.5f},
        {"across one level", Friendship(3, 5, 45), 14, true, 21 / 30.0f, 1},
        // The points of the level before cannot go below nothing, however far the gain reached.
        {"across several levels", Friendship(3, 5, 45), 100, true, 0, 1},
        {"a level that fills with nothing", Friendship(2, 0, 0), 0, false, 1, 1},
    };
    for (const Case& each : cases) {
        const GunCompanyFriendship::Change change = GunCompanyFriendship::ChangeOf(each.record, each.gain);
        EXPECT_EQ(change.levelUp, each.levelUp) << each.what;
        EXPECT_FLOAT_EQ(change.start, each.start) << each.what;
        EXPECT_FLOAT_EQ(change.end, each.end) << each.what;
    }
}

TEST(ArmoryRules, SkillLevelsArePassedCurrentOrToCome)
{
    // These are the gun levels at which the skill improves. The highest one reached is current,
    // and reaching it exactly is enough, so levels 10 and 15 give the same answer.
    const std::vector<uint32_t> levels = {1, 10, 20};
    const std::pair<uint32_t, std::vector<LevelType>> cases[] = {
        {15, {LevelType::Old, LevelType::Current, LevelType::NotYet}},
        {10, {LevelType::Old, LevelType::Current, LevelType::NotYet}},
        {20, {LevelType::Old, LevelType::Old, LevelType::Current}},
        {0, {LevelType::NotYet, LevelType::NotYet, LevelType::NotYet}},
    };
    for (const auto& [level, expected] : cases) {
        // LevelCells reports the index of the current cell through its last argument. Starting
        // from -1, which no case expects, shows that it was really written.
        int current = -1;
        std::vector<LevelType> types;
        for (const auto& cell : GunSkillLevelUpInfoGrid::LevelCells(7, levels, level, current))
            types.push_back(cell.levelType);
        EXPECT_EQ(types, expected) << "at level " << level;
        // At level 0 no cell is of the Current type, yet the index is still 0, the first cell.
        EXPECT_EQ(current, level == 20 ? 2 : level == 0 ? 0 : 1) << "at level " << level;
    }
}

TEST(ArmoryRules, TiersBelowTheGunsAreUnlockedAndThoseAboveLocked)
{
    // One cell serves all the cases, so SetTier must also replace the state left by the tier
    // before.
    GunSkillTierCellData cell;
    const std::pair<Tier, TierState> cases[] = {
        {Tier::Tier1, TierState::UnlockState},
        {Tier::Tier2, TierState::CurState},
        {Tier::Tier3, TierState::LockState},
    };
    for (const auto& [tier, state] : cases) {
        cell.SetTier(tier, Tier::Tier2);
        EXPECT_EQ(cell.State, state) << EnumName(tier);
    }
}
