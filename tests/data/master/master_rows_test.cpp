/*
 * Checks the values and texts that rows work out from their own cells, from other tables and from
 * the localized texts. A case loads small tables, and the texts it needs, and then asks a row for
 * a score, name, description or order. References to rows or texts that do not exist are mixed in,
 * to pin down the fallback values and some of the errors logged.
 */
#include "data/master/master_table.h"
#include "data/master/rows/all_rows.h"
#include "engine/ui/localization.h"
#include "support/log_capture.h"
#include "support/master_data.h"

#include <gmock/gmock.h>

namespace {

using namespace MasterData;
using testing::ElementsAre;
using testing::HasSubstr;

void LoadTexts(const std::string& rows)
{
    engine::Localization::Load("key,English\n" + rows);
}

TEST(MasterRows, ScoresGrowGeometricallyWithTheLevel)
{
    LogCapture log;
    LoadMasterTable(
        "master_attdefscore",
        "Field,Value\nMaxLv,5\nGrowthFactor,2\nGunScoreMulti,10\nDefScoreMulti,100\nCarMaxLv,3\nCharMaxLv,9\n");
    LoadMasterTable("master_gun_score", "Rarity_TGunRarity_ID,RarityWeight,LevelWeight\n1,3,2\n");
    LoadMasterTable("master_gun_score_league_score", "UnlockLeague_TLeague_ID,UnlockLevel\n1,3\n");
    const auto gunScore = [](uint32_t level, uint32_t league) {
        MasterGunInfo gun;
        std::tie(gun.Rarity_TGunRarity_ID, gun.UnlockLeague, gun.Level) = std::tuple{1u, league, level};
        return gun.GetBaseGunScore();
    };

    // GrowthFactor is 2, so one more level doubles the score.
    EXPECT_FLOAT_EQ(gunScore(1, 1), 120);
    EXPECT_FLOAT_EQ(gunScore(2, 1), 240);
    EXPECT_FLOAT_EQ(gunScore(3, 1), 480);
    // League 2 has no row in the league table, which gives a score of 0 and the one logged error.
    EXPECT_EQ(gunScore(1, 2), 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("leagueScore is Null")));

    MasterCarInfo car;
    MasterCharacterInfo character;
    car.Level = character.Level = 3;
    // Both results fit 100 times a power of 2, whose exponent is the progress through the row's
    // own levels stretched over the four steps of MaxLv 5. Level 3 of 3 is the whole way, 100 x
    // 16; level 3 of 9 is a quarter of it, 100 x 2.
    EXPECT_FLOAT_EQ(car.GetCarScore(), 1600);
    EXPECT_FLOAT_EQ(character.GetCharacterScore(), 200);
}

TEST(MasterRows, AccessoryEffectsComeInUnlockOrderAndTiesKeepTheirOwnTexts)
{
    using enum CharacterAccessorySkillNumber;
    LoadTexts("Label_ToolTip_Title_Desc_Skill,{0}: {1}\nHaste,Haste\nPlate,Plate\nStat_2,{0} "
              "+{1}\nLabel_Acc_Effect_Target_Car,Car\n");
    LoadMasterTable("master_skill_status_effect", "StatusEffectID,Name\n7,Haste\n");
    LoadMasterTable("master_acc_effects", "ID,Name,Desc,StatEnum,Value,Target\n8,Plate,Stat,2,1.5,Car\n");
    // In the first row effect 99 has the first slot but unlocks at level 5, so it comes last.
    // Effects 7 and 8 both unlock at 1 and keep the order of their slots, although one is a status
    // effect and the other a stat.
    LoadMasterTable("master_acc", "Level,UnlockLevel_1,StatusEffectID_1,UnlockLevel_3,StatusEffectID_3,UnlockLevel_6,"
                                  "StatEffectID_3\n2,5,99,1,7,1,8\n1,0,0,0,0,1,8\n");
    const MasterAcc& accessory = *MasterTable::Instance()->master_acc[0];

    EXPECT_EQ(accessory.GetEffectName(Skill1), "Haste");
    // Desc and StatEnum form the key Stat_2, whose text takes the target and the value; the title
    // text then puts the name before it.
    EXPECT_EQ(accessory.GetEffectDesc(Skill2), "Plate: Car +1.5");
    EXPECT_EQ(accessory.GetEffectName(Skill3), "Invalid Status Effect ID : 99");
    EXPECT_FALSE(accessory.IsEmptyStat(Skill2));
    EXPECT_TRUE(accessory.IsEmptyStat(Skill3));
    EXPECT_EQ(MasterTable::Instance()->master_acc[1]->GetEffectName(Skill2), "");
}

TEST(MasterRows, AddOnsShowTheSizeOfAStatAndSortRarestFirst)
{
    LoadTexts("Label_Add_On_Stat_Value_Reload,-{0}%\n");
    LoadMasterTable("master_gunaddon", "ID,Rarity_TGunAddonRarity_ID,Stat2,Value2\n1,1,Reload,-5\n2,3\n3,3\n");
    const auto& addOns = MasterTable::Instance()->master_gunaddon;

    // The text brings its own minus sign, so -5 is passed as 5; otherwise this would read "--5%".
    EXPECT_EQ(addOns[0]->GetStatValueString(GunAddOnStatNumber::Stat2), "-5%");
    EXPECT_TRUE(addOns[0]->IsEmptyStat(GunAddOnStatNumber::Stat1));
    EXPECT_EQ(addOns[0]->GetStatName(GunAddOnStatNumber{0}), "Invalid Stat Number");
    // A positive result puts the first add-on after the second, as rarity 1 comes after rarity 3.
    // The next pair is equally rare, and there the lower ID goes first.
    EXPECT_GT(addOns[0]->CompareAddOn(*addOns[1]), 0);
    EXPECT_LT(addOns[1]->CompareAddOn(*addOns[2]), 0);
}

TEST(MasterRows, SkillDescriptionsAreBuiltFromTheirEffects)
{
    LogCapture log;
    LoadTexts("Skill,{0}|{1}|{2}|{3}\nBlast,{0} and {1}\nTimed,{3} for {5}s\nShifted,{0} for "
              "<{4}>\nLabel_Skill_CoolTime,every {0}s\n");
    // The damage of 0 takes no place in the text and the signs are dropped, so {1} is the 40 of
    // the car.
    LoadMasterTable("master_skill_damage", "ID,LocalDesc,ShooterDamage,DriverDamage,CarDamage\n7,Blast,-120,0,40\n");
    LoadMasterTable("master_skill_condition", "ConditionID,Condition,Value1\n1,6,99\n2,6,5\n3,2,0\n");
    // In effect 9 What is 0 and is left out, so its values move up one place and {0} is 8. The
    // seconds come from the update condition alone: 5 for effect 3, but nothing for effect 9,
    // although its end condition holds 5.
    LoadMasterTable("master_skill_status_effect",
                    "StatusEffectID,Desc,What,Value1,Value3,StartConditionID,UpdateConditionID,EndConditionID\n3,Timed,"
                    "1,2,-0.5,1,2,3\n9,Shifted,0,-8,0,1,3,2\n");
    LoadMasterTable("master_skill", "ID,LocalDesc,CoolTime,DamageEffectID_1,DamageEffectID_2,StatusEffectID_1,"
                                    "StatusEffectID_3\n1,Skill,12,6,7,3,9\n");

    // The missing damage effect 6 keeps its place as an empty text before the first bar, while the
    // unset second status effect takes no place at all.
    EXPECT_EQ(MasterTable::Instance()->GetMasterSkill(1)->SkillDesc(), "|120 and 40|0.5 for 5s|8 for <>\nevery 12s");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Invalid SkillDamage 6")));
}

TEST(MasterRows, MissionsNameWhatTheyAskFor)
{
    LoadTexts(
        "Lable_BMission_Condition_204_0,any skill\nLable_BMission_Condition_201_0,any "
        "maker\nLable_BMission_Condition_201_3,maker 3\nLable_BMission_Condition_Etc_Skill,the {0}\nGrenade,grenade\n");
    LoadMasterTable("master_skill", "ID,LocalName\n4,Grenade\n");
    // For kind 204 the value is a skill's ID, and for 201 it is part of the text's key. A value
    // that is empty or no number falls back to the key ending in 0, and a kind without any text is
    // called invalid.
    const std::tuple<uint32_t, std::string, std::string> cases[] = {
        {204, "4", "the grenade"}, {204, "x", "any skill"},        {201, "3", "maker 3"},
        {201, "", "any maker"},    {205, "", "Invalid Condition"},
    };
    for (const auto& [kind, value, text] : cases) {
        MasterLeaguePvPMissionCondition condition;
        std::tie(condition.Condition1, condition.Condition2) = std::tie(kind, value);
        EXPECT_EQ(condition.LocalConditionName(), text);
    }
}

TEST(MasterRows, ARewardKeepsItsOrderAndUnknownKindsGoLast)
{
    LogCapture log;
    LoadMasterTable("master_reward_type", "Type1,Type2,Order\n10,1,5\n10,2,6\n");
    const BaseReward gun{DefsReward::RewardType::GUN, 2, 1};
    // Asked before the table is replaced, because the reward looks its order up here and keeps it.
    EXPECT_EQ(gun.Order(), 6u);

    LoadMasterTable("master_reward_type", "Type1\n");
    EXPECT_EQ(gun.Order(), 6u);
    // A new reward of the same kind finds no row any more and gets the largest order, which sorts
    // it last.
    EXPECT_EQ(BaseReward(10, 2, 1).Order(), 0xFFFFFFFFu);
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

} // namespace
