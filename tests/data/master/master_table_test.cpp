/*
 * Checks the lookups of the master tables, the index built over them and the constants read from
 * JSON. A test writes small CSV tables inline, loads them by table name into the one MasterTable
 * instance and asks it through Tables(). Where the index is tested, IndexMasterData runs after the
 * loads, and the index is then read through a reference that sees later rebuilds too. Many inputs
 * sit on the edge of a range or repeat an id, so the order of the CSV rows and the exact bounds
 * are part of what is tested.
 */
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/all_rows.h"
#include "support/log_capture.h"
#include "support/master_data.h"

#include <boost/json/parse.hpp>
#include <gmock/gmock.h>

namespace {

using namespace MasterData;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::Pair;

MasterTable& Tables()
{
    return *MasterTable::Instance();
}

TEST(MasterTable, ReplacesTablesByNameWhileHoldersKeepTheirRows)
{
    LogCapture log;
    // Both rows have ID 1 and the lookup answers with the first in file order, so the row held is
    // the one named Old.
    LoadMasterTable("master_agit", "ID,AgitSceneName\n1,Old\n1,Second\n");
    const Shared<MasterAgit> held = Tables().GetMasterAgit(1);

    // Loading nothing under a known name empties the table without logging an error. The held row
    // stays readable, because its Shared handle keeps it alive apart from the table.
    Tables().LoadMasterFile("master_agit", std::nullopt);
    EXPECT_FALSE(Tables().master_agit.IsLoaded());
    EXPECT_FALSE(Tables().GetMasterAgit(1));
    EXPECT_EQ(held->AgitSceneName, "Old");

    Tables().LoadMasterFile("master_extra", std::nullopt);
    // Rows of another type are refused with an exception, while the unknown name above is logged
    // and passed over.
    EXPECT_THROW(Tables().LoadMasterFile("master_agit", RecordArray::Of<MasterEmoji>(1)), engine::DataError);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("클라에 없는 테이블 입니다. master_extra"),
                                              HasSubstr("마스터데이터 파일을 로드 할 수 없습니다.")));
}

TEST(MasterTable, FallsBackToTheFirstOrLastRow)
{
    EXPECT_FALSE(Tables().GetMasterGunInfo(1));
    EXPECT_FALSE(Tables().GetMasterStoryBoxInfoByStar(1));
    EXPECT_EQ(Tables().GetMasterBattleMap(5)->Map, "Italy");
    EXPECT_EQ(Tables().GetMasterBattleMap(1)->Map, "Desert");

    LoadMasterTable("master_gun_client", "ID,GunID,Level\n11,1,1\n22,2,2\n21,2,1\n");
    // Without a level, gun 2 gives row 22, which comes before row 21 in the file. A level that the
    // gun lacks, such as 9, gives the first row of the whole table, here one of gun 1.
    EXPECT_EQ(Tables().GetMasterGunInfo(2)->ID, 22u);
    EXPECT_EQ(Tables().GetMasterGunInfo(2, 1)->ID, 21u);
    EXPECT_EQ(Tables().GetMasterGunInfo(2, 9)->ID, 11u);

    LoadMasterTable("master_story_box", "Star\n10\n20\n30\n");
    // The box is the first whose Star is at least the number asked for, so 11 goes up to 20. Past
    // the last box, 31 falls back to 30.
    for (const auto& [stars, box] : {std::pair{0u, 10u}, {10, 10}, {11, 20}, {31, 30}})
        EXPECT_EQ(Tables().GetMasterStoryBoxInfoByStar(stars)->Star, box) << stars;

    LoadMasterTable("master_attdefscore_difficulty", "Difficulty,GreaterThanEqual,LessThan\n1,0,1.5\n2,1.5,3\n3,3,4\n");
    // The lower bound belongs to a grade and the upper does not, so 1.5 is grade 2. A ratio that
    // fits no row gets the last one. NAN ends there as well, since its comparisons are false.
    for (const auto& [ratio, grade] : {std::pair{0.f, 1u}, {1.5f, 2}, {-1.f, 3}, {NAN, 3}})
        EXPECT_EQ(Tables().GetMasterAttDefScoreDifficulty(ratio)->Difficulty, grade) << ratio;
}

TEST(MasterTable, FindsRowsByRange)
{
    LoadMasterTable("master_league", "ID,StartFame,PromoteFame,RelegateFame\n1,0,100,0\n2,100,200,70\n3,200,300,70\n");
    // Fame 100 ends league 1 and starts league 2, and the higher league wins. At 300, where the
    // last range ends, there is no fallback row.
    EXPECT_EQ(Tables().GetMasterLeagueInfoByFame(100)->ID, 2u);
    EXPECT_FALSE(Tables().GetMasterLeagueInfoByFame(300));
    EXPECT_EQ(Tables().GetMasterGodFatherLeagueInfo(), 2u);

    // The mixed case of WIN and lose shows that the type is matched whatever its case. Both ends
    // of the streak count, so 2 matches and 3 does not.
    LoadMasterTable("master_leaguedummy", "ID,LeagueID,Type,StreakMin,StreakMax\n1,1,WIN,0,2\n2,1,lose,0,2\n");
    EXPECT_EQ(Tables().GetMasterLeagueDummy(1, true, 2)->ID, 1u);
    EXPECT_EQ(Tables().GetMasterLeagueDummy(1, false, 0)->ID, 2u);
    EXPECT_FALSE(Tables().GetMasterLeagueDummy(1, true, 3));

    LoadMasterTable("master_pvp_performance_grade", "RequireFrom,RequireTo,RewardCount\n0,2,5\n3,4294967295,10\n");
    // The upper bound is inclusive here. The -1 must be caught while still signed: as an unsigned
    // number it would be 4294967295 and earn the second row's 10.
    for (const auto& [badges, reward] : {std::pair{-1, 0u}, {0, 5}, {2, 5}, {3, 10}})
        EXPECT_EQ(Tables().GetMasterPerformanceRewardCount(badges), reward) << badges;
}

TEST(MasterTable, ClimbsLevelsUntilOneIsLockedOrTheCapIsReached)
{
    LoadMasterTable("master_character_client",
                    "CharacterID,Level,UnlockUserLevel\n7,1,1\n8,1,99\n7,2,5\n7,3,10\n7,4,1\n");
    GlobalValue::Instance()->character_max_level = 4;

    // The climb stops at the first level that the user has not unlocked and returns that level.
    // User level 6 passes levels 1 and 2 and stops at 3, which needs 10; level 4 would be open but
    // is not reached. At 20 the cap of 4 ends the climb.
    EXPECT_EQ(Tables().GetCharacterMaxLevel(7, 6), 3u);
    EXPECT_EQ(Tables().GetCharacterMaxLevel(7, 20), 4u);
    EXPECT_EQ(Tables().GetCharacterMaxLevel(9, 20), 1u);
    EXPECT_EQ(Tables().GetMasterCharacterInfo(7, 0)->Level, 4u);
}

TEST(MasterTable, SumsBonusesUpToALevel)
{
    LoadMasterTable("master_gun_company_friendship",
                    "GunCompanyID_TGunCompany_ID,FriendshipLevel,StatType,StatBonus\n1,1,Rate,1\n1,2,Damage,2\n2,1,"
                    "Rate,50\n1,3,Rate,4\n1,4,Rate,8\n");
    // Rate is 1 + 4 from levels 1 and 3. The 8 of level 4 and the 50 of the other company stay
    // out.
    EXPECT_THAT(Tables().GetMasterGunCompanyFriendshopBonus(1, 3), ElementsAre(Pair("Rate", 5), Pair("Damage", 2)));

    // The values are powers of two, so a row wrongly added or left out changes the sum in a way
    // that tells which one it was.
    LoadMasterTable("master_member_collection",
                    "Type,Group,Level,Value\n2,1,1,1\n2,1,2,2\n2,1,3,4\n3,1,1,8\n2,2,1,16\n");
    EXPECT_EQ(Tables().GetAccMasterMemberCollection(2, 1, 2), 3);
}

TEST(MasterTable, HandsOutShopTablesOnlyAsWhatTheyAre)
{
    LoadMasterTable("master_shop_gem", "ID,Gem\n1,80\n");
    LoadMasterTable("master_shop_gold", "ID,Price\n1,50\n");

    EXPECT_EQ(Tables().GetShopProducts("master_shop_gold").value().at(0)->Price, 50u);
    EXPECT_EQ(Tables().GetStoreProducts("master_shop_gem").value().at(0)->ProductType(), DefsReward::RewardType::GEM);
    // The gem table has just been handed out as store products and is refused as shop products.
    // The last name differs from a loaded table by case alone.
    for (const char* name : {"master_shop_gem", "master_shop_box", "master_shop_package1", "Master_Shop_Gold"})
        EXPECT_FALSE(Tables().GetShopProducts(name)) << name;
}

TEST(MasterTableClassified, GroupsGunsAndFindsWhereTheirSkillsChange)
{
    LoadMasterTable("master_gun_client",
                    "ID,GunID,Company_TGunCompany_ID,Level,SkillID_TSkill_ID\n"
                    "1,5,2,7,501\n2,5,2,1,0\n3,5,2,4,500\n4,5,2,5,500\n5,6,1,1,0\n6,7,0,1,9\n6,8,0,1,9\n");
    IndexMasterData();
    const MasterTableClassified& index = *MasterTableClassified::Instance();

    // Companies come in the order in which the file first names them, and company 0 gets no group.
    // A group holds the level 1 row of its gun, not a row for each level.
    EXPECT_THAT(index.player_gun_classified, ElementsAre(Key(2), Key(1)));
    EXPECT_THAT(index.player_gun_classified.at(2), ElementsAre(Tables().master_gun_client[1]));
    // The levels are compared in ascending order although level 7 is first in the file. Gun 5 goes
    // 0, 500, 500, 501 at levels 1, 4, 5 and 7, so its skill changes at 4 and 7.
    EXPECT_THAT(index.player_gun_skillLevel_classified,
                ElementsAre(Pair(5, ElementsAre(4, 7)), Pair(6, ElementsAre())));
    // Two rows share ID 6, and the first one keeps the entry.
    EXPECT_EQ(index.master_gun_dic.at(6)->GunID, 7u);

    Tables().LoadMasterFile("master_gun_client", std::nullopt);
    IndexMasterData();
    EXPECT_TRUE(index.player_gun_classified.empty());
    // Rebuilding without the gun table clears the groups, but the dictionary keeps its six
    // distinct ids.
    EXPECT_EQ(index.master_gun_dic.size(), 6u);
}

TEST(MasterTableClassified, GroupsAccessoriesByIdAndCostumeOffersByCharacter)
{
    LoadMasterTable("master_acc", "ID,CharacterID_TCharacter_CharacterID\n1,10\n1,20\n");
    LoadMasterTable("master_costume", "ID,CharacterID_TCharacter_CharacterID\n5,10\n");
    LoadMasterTable("master_shop_costume", "ID,ID_TCostume_ID\n1,6\n2,5\n");
    IndexMasterData();
    const MasterTableClassified& index = *MasterTableClassified::Instance();

    ASSERT_EQ(index.master_acc_classified.size(), 1u);
    // Both rows with ID 1 fall into one group, whose key takes its character from the first of
    // them.
    EXPECT_EQ(index.master_acc_classified.begin()->first.CharacterCategory, 10u);
    // The first offer names costume 6, which has no row and so no character, and is left out.
    EXPECT_THAT(index.shop_costume_classified, ElementsAre(Pair(10, ElementsAre(Tables().master_shop_costume[1]))));
}

TEST(GlobalValue, TakesOnlyMembersThatNameAConstantAndNoneWhenOneIsOutOfRange)
{
    LogCapture log;
    const Ref<GlobalValue> constants = GlobalValue::Instance();
    // The nested ssn and the constant's name used as a value must both be ignored. A number
    // written as text, "30", is accepted.
    constants->ParseJson(boost::json::parse(R"({"event": {"ssn": 9}, "note": "car_max_level",
        "master_data_version": 57, "user_max_level": "30", "lowHPScreenEffectStartRatio": 0.25})"));

    EXPECT_EQ(constants->master_data_version, 57u);
    EXPECT_EQ(constants->user_max_level, 30u);
    EXPECT_EQ(constants->lowHPScreenEffectStartRatio, 0.25f);
    EXPECT_EQ(constants->ssn + constants->car_max_level, 0u);
    EXPECT_EQ(constants->flckForceMin, 1400);

    // In each case a good user_max_level comes before the bad member, so 30 can only remain if
    // nothing is stored until the whole text has been checked.
    for (const char* outOfRange :
         {R"({"user_max_level": 99, "job_max_level": [1]})", R"({"user_max_level": 99, "job_max_level": -1})",
          R"({"user_max_level": 99, "job_max_level": 5000000000})",
          R"({"user_max_level": 99, "PVPIntroDelayTime": -3})", R"({"user_max_level": 99, "flckForceMin": 1e39})"}) {
        EXPECT_THROW(constants->ParseJson(boost::json::parse(outOfRange)), engine::DataError) << outOfRange;
        EXPECT_EQ(constants->user_max_level, 30u) << "the last good values stay: " << outOfRange;
        EXPECT_EQ(constants->flckForceMin, 1400) << outOfRange;
    }
    EXPECT_EQ(log.TakeErrors().size(), 5u);
}

TEST(GlobalValue, PricesABoxByFiveMinutesBegun)
{
    GlobalValue::Instance()->league_pvp_box_cooltime_gem_per_5min = 10;
    // Whole seconds are counted first and then rounded up to blocks of 300: 0.5 is no second yet,
    // 300.5 is still one block and 301 begins a second.
    for (const auto& [seconds, gems] : {std::pair{-900., 0u}, {0, 0}, {0.5, 0}, {1, 10}, {300.5, 10}, {301, 20}})
        EXPECT_EQ(GlobalValue::Instance()->GetPvPBoxCoolTimeGem(TimeSpan::FromSeconds(seconds)), gems) << seconds;
}

} // namespace
