// Holds the sample tables in content/ to what the game expects of any master data.
#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"
#include "data/master/rows/all_rows.h"
#include "data/master/update/master_data_parser.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/assets/packer.h"
#include "engine/base/csv.h"
#include "engine/base/text.h"
#include "engine/base/zip.h"
#include "engine/ui/localization.h"
#include "support/log_capture.h"
#include "support/master_data.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using engine::Words;
using testing::ElementsAre;

/// The columns that hold ids of another table, and the column that they refer to. 0 or nothing means "none".
const std::pair<const char*, const char*> kReferences[] = {
    {"gun_company.ID", "gun_client.Company_TGunCompany_ID gun_company_friendship.GunCompanyID_TGunCompany_ID "
                       "sponsor_company.ID sponsor_event.GunCompanyID gacha_option_company._TID_Gun_Company"},
    {"gun_rarity.ID",
     "gun_client.Rarity_TGunRarity_ID gun_score.Rarity_TGunRarity_ID shop_wildcard.GunRarity_TGunRarity_ID"},
    {"gun_client.GunID", "gun_tier.GunID gun_stats_ui.GunID gunaddon_slot.GunID_TGun_ID"},
    {"gun_tier.GunID", "gun_client.GunID"},
    {"gunaddon_slot.GunID_TGun_ID", "gun_client.GunID"},
    {"gun_level.GunLevel", "gun_client.Level"},
    {"gun_score_league_score.UnlockLeague_TLeague_ID", "gun_client.UnlockLeague"},
    {"gunai.ID", "gun_client.FireAI_TGunAI_ID gun_npc_client.FireAI_TGunAI_ID"},
    {"gunaddon_level.Level", "gunaddon.Level"},
    {"gunaddon_rarity.ID", "gunaddon.Rarity_TGunAddonRarity_ID"},
    {"skill.ID", "gun_client.SkillID* gun_npc_client.SkillID* gun_tier.SkillID* character_client.SkillID* "
                 "character_npc_client.SkillID* car_client.SkillID* car_npc_client.SkillID*"},
    {"skill_damage.ID", "skill.DamageEffectID*"},
    {"skill_status_effect.StatusEffectID", "skill.StatusEffectID* acc.StatusEffectID* skill_status_effect.NextSE1"},
    {"skill_condition.ConditionID",
     "skill_status_effect.StartConditionID skill_status_effect.UpdateConditionID skill_status_effect.EndConditionID"},
    {"character_client.CharacterID",
     "costume.CharacterID* acc.CharacterID* acc_slot.CharacterID* shop_character.CharacterID* emoji.CharacterID "
     "pvp_result_desc.ChraID* loadingpage_character.ID"},
    {"costume.ID", "character_client.HeadCostumeID character_client.BodyCostumeID character_npc_client.HeadCostumeID "
                   "character_npc_client.BodyCostumeID shop_costume.ID shop_costume.ID_TCostume_ID"},
    {"acc_effects.ID", "acc.StatEffectID*"},
    {"acc_level.Level", "acc.Level"},
    {"car_client.CarID", "car_skin.CarID* shop_car.CarID* shop_car_skin.CarID*"},
    {"car_skin.ID",
     "car_client.DefaultSkin* car_npc_client.DefaultSkin* shop_car.DefaultSkin* shop_car_skin.CarSkinID*"},
    {"member.ID", "member_collection.MemberID*"},
    {"bingo_card.ID", "member.Card*"},
    {"league.ID", "gun_client.UnlockLeague agit.UnlockLeague shop.UnlockLeague shop_car.UnlockLeague "
                  "shop_car_skin.UnlockLeague shop_costume.UnlockLeague league_pvp_box.LeagueID "
                  "league_pvp_mission.LeagueID league_season_reward.LeagueID leaguedummy.LeagueID"},
    {"league_star_box_reward.LeagueID", "league.ID"},
    {"family_gun_request.LeagueID", "league.ID"},
    {"league_pvp_mission_condition.ID", "league_pvp_mission.ConditionID"},
    {"shop_product_android.ID", "shop_gem.ProductID* shop_package.ProductID*"},
    {"shop_item.ID", "shop_package.ItemId"},
    {"login_reward_schedule.ID", "login_reward.ScheduleID"},
    {"ai_pool.ID", "character_client.AIID character_npc_client.AIID"},
    {"ai_pool.PoolID", "leaguedummy.PoolID"},
    {"gun_npc_client.ID", "character_npc_client.GunID*"},
    {"character_npc_client.ID", "player.Driver player.Passenger*"},
    {"car_npc_client.ID", "player.CarID"},
    {"player.ID", "spawn.Player* map.Special*"},
    {"spawn.ID", "battle_wave.M* battle_wave.F*"},
    {"bgm.Name", "map.BGM*"},
    {"loadingpage.Scene", "map.SceneName agit.AgitSceneName"},
    {"loadingpageimage.ID", "loadingpage.LoadingImage*"},
    {"loadingpagetip.ID", "loadingpage.PvP* loadingpage.Story* loadingpage.Sponsor* loadingpage.Agit*"},
    {"map.MapPathGroupID", "story_step.StoryMapPathGroupID"},
    {"story_chapter.GroupID", "story_episodes.GroupID story_spot.GroupID"},
    {"story_dialog.GroupID", "story_step.StoryDialogueID"},
    {"story_cutscene.ID", "story_step.CutSceneID"},
    {"story_box_pool.PoolID", "story_box.PoolID"},
    {"sponsor_reward.ID", "sponsor_event.RewardID"},
    {"tutorial.ID", "tutorial.NextID"},
};

// Columns whose cells are keys of texts, separated by spaces; a star at the end takes in the
// columns that start with what precedes it. The pieces of the string are joined as they stand, so
// each needs its space at the end, or two names run together.
constexpr char kTextColumns[] =
    "gun_client.LocalName gun_client.Gun_Desc gun_client.FireType gun_company.LocalName gun_company_friendship.Desc "
    "gunaddon.LocalName attdefscore_difficulty.Label character_client.Name character_client.Description "
    "character_npc_client.Name costume.Name costume.Description acc.Local* acc_effects.Name car_client.LocalName "
    "skill.Local* skill_damage.LocalDesc skill_status_effect.Desc* skill_status_effect.Name member.Name member.Desc "
    "member_collection.Name talent.Name job_background.Title league.LeagueName* league_group_name.P* "
    "league_group_name.Color league_pvp_mission_condition.Local* reward_type.Name* shop.Name shop.TabName "
    "shop.Description shop.LockDesc shop.NoProductDesc shop_box.Name shop_box.Description shop_gold.Name shop_gem.Name "
    "shop_wildcard.Name shop_car.Name shop_car_skin.Name shop_character.Name shop_costume.Name shop_package.Name "
    "shop_package.Local* story_chapter.Name story_episodes.Name story_episodes.Desc story_dialog.NameID "
    "story_dialog.DescriptionID sponsor_company.Name sponsor_company.SponsorInfo_* sponsor_event.Difficulty map.Name "
    "battle_wave.WaveLocal* battle_wave.WaveGoal* pvp_performance.Name pvp_performance.Description "
    "pvp_result_desc.Desc agit.LocalName agit.AgitDesc system_alarm.Local* family_buff.LocalDesc "
    "local_push_message_client.TitleID local_push_message_client.DescID contents_guide.DescID "
    "loadingpage.SceneNameLocalKey";

// Keeps the sample tables as plain text cells, next to the typed rows that some tests load as
// well. References can then be checked by column name, with no need for a field in a row type, and
// in the form in which they were written.
class SampleTables : public testing::Test {
protected:
    SampleTables()
    {
        // The key is the file's name without its ending, such as gun_client. The game's own tables
        // add "master_" in front of it.
        for (const engine::ZipEntry& file : engine::ReadZip(SampleMasterArchive()))
            tables[engine::Path{file.name}.stem()] = engine::ParseCsv(file.bytes);
    }

    /// The cells of "table.Column", or of all the columns that "table.Prefix*" matches.
    std::vector<std::string> Cells(const std::string& path) const
    {
        // The path is split into table and column. An unknown table makes at() throw, so a wrong
        // name in the lists above cannot go unnoticed.
        const std::vector<std::string> names = engine::Split(path, '.');
        const std::vector<engine::CsvRow>& rows = tables.at(names[0]);
        std::vector<std::string> cells;
        // The outer loop runs over the columns, so cells come out column by column and in row
        // order within each. The reward test relies on this to pair two columns by position.
        for (size_t column = 0; column < rows[0].size(); ++column) {
            const std::string& name = rows[0][column];
            // With a star the name must start with the prefix, so skill.DamageEffectID* takes in
            // each numbered column; without one it must be equal.
            if (path.ends_with('*') ? !name.starts_with(engine::Replace(names[1], "*", "")) : name != names[1])
                continue;
            // Row 0 is the header. The other rows are read by the header's positions and so must
            // be as long as it is.
            for (size_t row = 1; row < rows.size(); ++row)
                cells.push_back(rows[row][column]);
        }
        // A misspelt column, or a table without rows, would otherwise give an empty list, and the
        // loops over it would pass without checking anything.
        EXPECT_FALSE(cells.empty()) << path;
        return cells;
    }

    // Holds the rows of each table, header first, under the name of its file.
    std::map<std::string, std::vector<engine::CsvRow>> tables;
};

TEST_F(SampleTables, FillEveryTableAndSurviveTheCache)
{
    LogCapture log;
    // The same count is asked of the game's names and of the archive's files. As each file must
    // also have a row type below, a table left out or added on one side shows up.
    ASSERT_EQ(MasterTable::TableNames().size(), 108u);
    EXPECT_EQ(tables.size(), 108u);
    for (const engine::ZipEntry& file : engine::ReadZip(SampleMasterArchive())) {
        SCOPED_TRACE(file.name);
        const std::string name = engine::Path{file.name}.stem();
        const RecordArray::Type type = MasterTable::RowTypeOf("master_" + name);
        ASSERT_TRUE(type);
        std::string image;
        // Parsing gives the rows and, through the last argument, their packed image. The image
        // must be the same as packing the rows afresh, because a cache would be read back from it.
        const RecordArray rows = MasterObject::MasterDataParser::ParseCsv(file.bytes, type, &image).value();
        EXPECT_EQ(image, rows.Pack());
        // Unpacking gives a second set of rows, which is compared with the parsed ones field by
        // field.
        const RecordArray cached = RecordArray::Unpack(image, type);
        ASSERT_GT(rows.Count(), 0u);

        engine::CsvRow header;
        for (const engine::Field& field : rows.RowType().fields()) {
            header.push_back(field.name);
            // Fields are compared as printed text, which works for any field type without naming
            // it here.
            for (size_t i = 0; i < rows.Count(); ++i)
                ASSERT_EQ(field.type().Print(field.In(cached.At(i))), field.type().Print(field.In(rows.At(i))));
        }
        // The header must have the names of the row type's fields in the same order, so a renamed,
        // missing or moved column fails even where its values could be read.
        EXPECT_EQ(tables[name][0], header);
    }
    EXPECT_THAT(log.TakeErrors(), ElementsAre());
}

TEST_F(SampleTables, ReferOnlyToRowsThatExist)
{
    // Some pairs appear in both directions, such as gun_client.GunID and gun_tier.GunID. Each
    // table must then cover the other, and not just point into it.
    for (const auto& [target, sources] : kReferences) {
        const std::vector<std::string> keys = Cells(target);
        for (const std::string& source : Words(sources)) {
            // Cells are compared as text, so an id must be written the same way in both tables: 07
            // would not match 7.
            for (const std::string& cell : Cells(source))
                EXPECT_TRUE(cell.empty() || cell == "0" || std::ranges::count(keys, cell)) << source << ": " << cell;
        }
    }

    // The typed tables are needed for columns that pack several ids into one cell, which the
    // comparison of whole cells above cannot follow.
    LoadSampleMasterData();
    const MasterTable& master = *MasterTable::Instance();
    // A map names its waves in a list, and WaveIDs takes it apart.
    for (const auto& map : master.master_map) {
        for (const uint32_t wave : map->WaveIDs())
            EXPECT_TRUE(master.master_battle_wave.First(&MasterData::MasterBattleWaveInfo::ID, wave)) << wave;
    }
    // A cell such as 3/4/5 stands for three steps. A piece without a number makes std::stoul
    // throw, which fails the test as well.
    for (const std::string& steps : Cells("story_spot.StepIDs")) {
        for (const std::string& step : engine::Split(steps, '/'))
            EXPECT_TRUE(master.GetMasterStoryStepInfo(std::stoul(step))) << step;
    }
    // These values are looked up by name and not by id, so no reference above covers them. A value
    // of 0 fails too.
    for (const std::string& name : Words("MaxLv CarMaxLv CharMaxLv GrowthFactor DefScoreMulti GunScoreMulti "
                                         "GunScoreRatioHigh GunScoreRatioLow DriverSlotMulti"))
        EXPECT_GT(master.GetMasterAttDefScoreValue(name), 0) << name;
}

TEST_F(SampleTables, OfferReplayRewardsOnlyAtSpotsThatCanBeReplayed)
{
    using DefsScenario::StepType;
    using MasterDataExtension::IsContainStep;
    // The spot's steps are looked up through the loaded tables, so these must be in place before
    // IsContainStep is asked.
    LoadSampleMasterData();
    for (const auto& spot : MasterTable::Instance()->master_story_spot) {
        // As the spot's screen offers a replay: a fight, and no tutorial.
        const bool replayable =
            (IsContainStep(*spot, StepType::Battle) || IsContainStep(*spot, StepType::BossBattle)) &&
            !IsContainStep(*spot, StepType::Tutorial);
        // The check goes one way: a spot that can be replayed may still offer nothing. The three
        // amounts are unsigned, so a sum of 0 means that none of them is set.
        if (!replayable)
            EXPECT_EQ(spot->ReplayRewardGold + spot->ReplayRewardExp + spot->ReplayRewardID, 0u) << spot->ID;
    }
}

TEST_F(SampleTables, ListEachGunsSkillTiersAsTheSkillsTheGunHasAtTheirLevels)
{
    // The armory's tier list reads the tier table; the battle reads the gun's row of each level.
    LoadSampleMasterData();
    const MasterTable& master = *MasterTable::Instance();
    for (const auto& tiers : master.master_gun_tier) {
        // Puts the three numbered column pairs of a gun into one list of skill and unlock level,
        // so that one loop can check them alike.
        const std::pair<uint32_t, uint32_t> each[] = {{tiers->SkillID_Tier1, tiers->UnlockLevel_Tier1},
                                                      {tiers->SkillID_Tier2, tiers->UnlockLevel_Tier2},
                                                      {tiers->SkillID_Tier3, tiers->UnlockLevel_Tier3}};
        for (const auto& [skill, level] : each) {
            // A level that the gun lacks is answered with the first row of the table and not with
            // null. Such a gap would therefore show in the skill compared below, while the
            // assertion guards against an empty table.
            const auto gun = master.GetMasterGunInfo(tiers->GunID, level);
            ASSERT_TRUE(gun) << tiers->GunID << " at level " << level;
            EXPECT_EQ(skill, gun->SkillID_TSkill_ID) << tiers->GunID << " at level " << level;
        }
    }
}

TEST_F(SampleTables, ShowEachBattleRoadOnAPictureOfItsOwnWhileItLoads)
{
    // The loading page is chosen by the scene's name, and its picture is that road's: the desert's is not the city's.
    LoadSampleMasterData();
    const MasterTable& master = *MasterTable::Instance();
    // Remembers, for each picture, the scene that used it first.
    std::map<uint32_t, std::string> roadOfPicture;
    for (const auto& map : master.master_map) {
        const auto page = master.GetMasterLoadingPage(map->SceneName);
        ASSERT_TRUE(page) << map->SceneName;
        ASSERT_FALSE(master.GetMasterLoadingPageImage(page->LoadingImage_TloadingPageImage_ID).empty())
            << map->SceneName;
        // emplace leaves an existing entry alone and returns it. A second map with the same scene
        // therefore agrees with the entry, while another scene with the same picture finds the
        // first scene's name and fails.
        const auto [shown, added] = roadOfPicture.emplace(page->LoadingImage_TloadingPageImage_ID, map->SceneName);
        EXPECT_EQ(shown->second, map->SceneName) << "one picture for two roads";
    }
    // As no picture serves two scenes, three pictures also mean three scenes, however many maps
    // share them.
    EXPECT_EQ(roadOfPicture.size(), 3u) << "the harbour, downtown and the desert highway";
}

TEST_F(SampleTables, DescribeEveryRewardThatCanBeGiven)
{
    LoadSampleMasterData();
    // A type of 0 means no reward and passes before the numbers are read, so its id may be
    // anything. Otherwise both cells must be numbers, and the pair must have a description.
    const auto expectKind = [](const std::string& type, const std::string& id) {
        EXPECT_TRUE(type == "0" || MasterTable::Instance()->GetMasterRewardInfo(std::stoul(type), std::stoul(id)))
            << type << "/" << id;
    };
    // The column name is the prefix plus Type1 or Type2, so the entry "shop_item." ends in its dot
    // to give shop_item.Type1.
    for (const std::string& prefix : Words("league.LeagueReward league_pvp_mission.Reward league_season_reward.Reward "
                                           "login_reward.Reward shop_item. story_spot.Reward story_box_pool.Reward")) {
        // Type1 holds the kind of reward and Type2 the id within that kind. The two lists match by
        // position, since both come from one table in row order.
        const std::vector<std::string> ids = Cells(prefix + "Type2");
        for (size_t i = 0; const std::string& type : Cells(prefix + "Type1"))
            expectKind(type, ids[i++]);
    }
    // Pairs a reward type with the column that lists what it can give. Here each listed thing
    // needs a description, even if no reward in the sample tables hands it out.
    const std::pair<const char*, const char*> collectables[] = {
        {"10", "gun_client.GunID"},  {"11", "member.ID"},    {"12", "car_client.CarID"},
        {"13", "car_skin.ID"},       {"14", "costume.ID"},   {"15", "character_client.CharacterID"},
        {"17", "bingo_card.ID"},     {"19", "acc.ID"},       {"20", "gunaddon.ID"},
        {"21", "league_pvp_box.ID"}, {"27", "story_box.ID"},
    };
    for (const auto& [type, column] : collectables) {
        for (const std::string& id : Cells(column))
            expectKind(type, id);
    }
}

TEST_F(SampleTables, NameOnlyTextsThatExist)
{
    // The packed assets must be mounted first, since the texts are found through them.
    engine::Assets::MountPacked();
    // Both sets of texts are loaded before the first key is looked up, as a table may use keys
    // from either.
    for (const char* texts : {engine::kBuiltInTexts, engine::kDownloadedTexts})
        engine::Localization::Load(engine::Assets::FindEntry("Text", texts)->Bytes());
    for (const std::string& column : Words(kTextColumns)) {
        // An empty cell means that there is no text to show; any other must be a known key.
        for (const std::string& key : Cells(column))
            EXPECT_TRUE(key.empty() || engine::Localization::Has(key)) << column << ": " << key;
    }
}

} // namespace
