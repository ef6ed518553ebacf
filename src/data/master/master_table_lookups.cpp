/*
 * Finds rows of the master tables by id, by level or by a combination of columns. Nearly all
 * lookups are a linear walk in table order through First, which yields the earliest match or null,
 * or through All, which yields the matching rows as a list. Callers therefore have to expect null,
 * except where OrFirst or OrLast puts a row of the same table in its place; even these give null
 * when the table is empty. Only GetMasterBattleMap changes a table. Code that looks rows up often
 * is better served by the maps of MasterTableClassified.
 */
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/all_rows.h"

using namespace MasterData;

namespace {

// Replaces a missing row with the first of the table. The condition groups as (found or empty)
// before the question mark, so an empty table passes the null on and front is not called on it.
template <class Row>
Shared<Row> OrFirst(const Shared<Row>& found, const MasterArray<Row>& table)
{
    return found || table.empty() ? found : table.front();
}

// The counterpart of OrFirst for tables of ascending bands, where a value beyond the last band
// should still get a row. An empty table gives null here too.
template <class Row>
Shared<Row> OrLast(const Shared<Row>& found, const MasterArray<Row>& table)
{
    return found || table.empty() ? found : table.back();
}

} // namespace

// Characters have one row per level, so id and level together pick the row. Level 0 stands for the
// highest level, taken from GlobalValue.
Shared<MasterCharacterInfo> MasterTable::GetMasterCharacterInfo(uint32_t id, uint32_t level) const
{
    // This has to come before the search, because the lambda captures level by reference and
    // compares against the replaced value.
    if (level == 0)
        level = GlobalValue::Instance()->character_max_level;
    return master_character_client.First(
        [&](const MasterCharacterInfo& row) { return row.CharacterID == id && row.Level == level; });
}

Shared<MasterCharacterCostumeInfo> MasterTable::GetMasterCostumeInfo(uint32_t id) const
{
    return master_costume.First(&MasterCharacterCostumeInfo::ID, id);
}

// An accessory has a row for each of its levels, so the ID alone would find whichever level comes
// first in the table.
Shared<MasterAcc> MasterTable::GetMasterAccessory(uint32_t accID, uint32_t level) const
{
    return master_acc.First([&](const MasterAcc& row) { return row.ID == accID && row.Level == level; });
}

// The slot row belongs to a character, not to an accessory: it is found by the character's id.
Shared<MasterAccSlot> MasterTable::GetMasterAccessorySlot(uint32_t characterID) const
{
    return master_acc_slot.First(&MasterAccSlot::CharacterID_TCharacter_CharacterID, characterID);
}

// The row holds the costs of one level for the different rarities; MasterAccLevel picks the column
// by rarity.
Shared<MasterAccLevel> MasterTable::GetMasterAccessoryLevel(uint32_t level) const
{
    return master_acc_level.First(&MasterAccLevel::Level, level);
}

Shared<MasterAccRarity> MasterTable::GetMasterAccessoryRarity(uint32_t rarity) const
{
    return master_acc_rarity.First(&MasterAccRarity::ID, rarity);
}

Shared<MasterAccEffect> MasterTable::GetMasterAccessoryEffect(uint32_t id) const
{
    return master_acc_effects.First(&MasterAccEffect::ID, id);
}

// The portraits are rows of the loading page table, whose ID column is compared with the character
// id.
Shared<MasterCharacterPortrait> MasterTable::GetMasterCharacterPortrait(uint32_t characterID) const
{
    return master_loadingpage_character.First(&MasterCharacterPortrait::ID, characterID);
}

// Searches by GunID, which the level rows of a gun share, and not by the row id that keys
// master_gun_dic. The result is the row of that gun that stands first in the table, whatever its
// level.
Shared<MasterGunInfo> MasterTable::GetMasterGunInfo(uint32_t id) const
{
    const Shared<MasterGunInfo> gun = master_gun_client.First(&MasterGunInfo::GunID, id);
    // An unknown gun gives the first row of the whole table instead of null. A caller that must
    // know whether the gun exists has to compare the GunID of the result.
    return OrFirst(gun, master_gun_client);
}

// Both gun and level must match. If the gun exists but lacks the level, the result is the first
// row of the table and not another level of the same gun.
Shared<MasterGunInfo> MasterTable::GetMasterGunInfo(uint32_t id, uint32_t level) const
{
    const Shared<MasterGunInfo> gun =
        master_gun_client.First([&](const MasterGunInfo& row) { return row.GunID == id && row.Level == level; });
    return OrFirst(gun, master_gun_client);
}

Shared<MasterGunLevelInfo> MasterTable::GetMasterGunLevelInfo(uint32_t gunLevel) const
{
    return master_gun_level.First(&MasterGunLevelInfo::GunLevel, gunLevel);
}

Shared<MasterGunRarity> MasterTable::GetMasterGunRarity(uint32_t rarityID) const
{
    return master_gun_rarity.First(&MasterGunRarity::ID, rarityID);
}

Shared<MasterGunTier> MasterTable::GetMasterGunTier(uint32_t gunID) const
{
    return master_gun_tier.First(&MasterGunTier::GunID, gunID);
}

Shared<MasterGunStatsUI> MasterTable::GetGunStatUIInfo(uint32_t gunID) const
{
    return master_gun_stats_ui.First(&MasterGunStatsUI::GunID, gunID);
}

// The score depends on the rarity of a gun, so callers pass the rarity id and not the gun id.
Shared<MasterGunScoreInfo> MasterTable::GetMasterGunScoreInfo(uint32_t gunRarityID) const
{
    return master_gun_score.First(&MasterGunScoreInfo::Rarity_TGunRarity_ID, gunRarityID);
}

// The key is the league that unlocks a gun, as stored in UnlockLeague_TLeague_ID, which need not
// be the league the player is in.
Shared<MasterGunScoreLeagueScoreInfo> MasterTable::GetMasterGunScoreLeagueScore(uint32_t unlockLeagueID) const
{
    return master_gun_score_league_score.First(&MasterGunScoreLeagueScoreInfo::UnlockLeague_TLeague_ID, unlockLeagueID);
}

Shared<MasterGunCompany> MasterTable::GetMasterGunCompany(uint32_t companyID) const
{
    return master_gun_company.First(&MasterGunCompany::ID, companyID);
}

// Finds the row of exactly this friendship level. The bonuses gathered up to a level are summed by
// GetMasterGunCompanyFriendshopBonus.
Shared<MasterGunCompanyFriendShip> MasterTable::GetMasterGunCompanyFriendship(uint32_t companyID, uint32_t level) const
{
    return master_gun_company_friendship.First([&](const MasterGunCompanyFriendShip& row) {
        return row.GunCompanyID_TGunCompany_ID == companyID && row.FriendshipLevel == level;
    });
}

// Add-on rows repeat their ID for each level, so both columns are compared; a level the add-on
// does not have gives null.
Shared<MasterGunAddOn> MasterTable::GetMasterGunAddOn(uint32_t addonID, uint32_t level) const
{
    return master_gunaddon.First([&](const MasterGunAddOn& row) { return row.ID == addonID && row.Level == level; });
}

Shared<MasterGunAddOnLevel> MasterTable::GetMasterGunAddOnLevel(uint32_t level) const
{
    return master_gunaddon_level.First(&MasterGunAddOnLevel::Level, level);
}

Shared<MasterGunAddOnRarity> MasterTable::GetMasterGunAddOnRarity(uint32_t rarity) const
{
    return master_gunaddon_rarity.First(&MasterGunAddOnRarity::ID, rarity);
}

// Slots are stored per gun: the argument is a gun id and not the id of an add-on or a slot.
Shared<MasterGunAddOnSlot> MasterTable::GetMasterGunAddOnSlot(uint32_t gunID) const
{
    return master_gunaddon_slot.First(&MasterGunAddOnSlot::GunID_TGun_ID, gunID);
}

// Unlike the gun lookup, this has no fallback: an unknown car or level gives null. Level 0 has no
// special meaning here either, as it has for characters.
Shared<MasterCarInfo> MasterTable::GetMasterCarInfo(uint32_t carId, uint32_t level) const
{
    return master_car_client.First([&](const MasterCarInfo& row) { return row.CarID == carId && row.Level == level; });
}

Shared<MasterCarSkinInfo> MasterTable::GetMasterCarSkinInfo(uint32_t id) const
{
    return master_car_skin.First(&MasterCarSkinInfo::ID, id);
}

// Not const like the other lookups, because the first call on an empty table fills it with two
// built-in maps.
Shared<MasterBattleMap> MasterTable::GetMasterBattleMap(int32_t id)
{
    // The test is for an empty table, so rows that are already there are kept. Once filled, the
    // table is no longer empty and later calls skip this step.
    if (master_battle_map.empty())
        master_battle_map =
            MasterRows<MasterBattleMap>{Make<MasterBattleMap>({0, "Italy"}), Make<MasterBattleMap>({1, "Desert"})};
    // With the built-in rows, id 1 gives Desert, and an id such as 7 falls back to the first row,
    // Italy. As the table cannot be empty here, the result is not null.
    return OrFirst(master_battle_map.First(&MasterBattleMap::ID, id), master_battle_map);
}

Shared<MasterSkill> MasterTable::GetMasterSkill(uint32_t id) const
{
    return master_skill.First(&MasterSkill::ID, id);
}

Shared<MasterSkillDamage> MasterTable::GetMasterSkillDamage(uint32_t id) const
{
    return master_skill_damage.First(&MasterSkillDamage::ID, id);
}

// The id is compared with StatusEffectID. The accessory texts rely on null for an unknown id,
// which they turn into an error text.
Shared<MasterSkillStatusEffect> MasterTable::GetMasterSkillStatusEffet(uint32_t id) const
{
    return master_skill_status_effect.First(&MasterSkillStatusEffect::StatusEffectID, id);
}

Shared<MasterSkillStatusEffectCondition> MasterTable::GetMasterSkillCondition(uint32_t id) const
{
    return master_skill_condition.First(&MasterSkillStatusEffectCondition::ConditionID, id);
}

Shared<MasterGameResult> MasterTable::GetMasterGameResult(uint32_t id) const
{
    return master_game_result.First(&MasterGameResult::ID, id);
}

Shared<MasterPerformanceIcon> MasterTable::GetMasterPerformanceIcon(uint32_t id) const
{
    return master_pvp_performance.First(&MasterPerformanceIcon::ID, id);
}

// A character can have several lines, so this returns the whole list for the caller to choose
// from; it is empty for a character without lines.
MasterRows<MasterDefeatDialogue> MasterTable::GetMasterDefeatDalouge(uint32_t charID) const
{
    return master_pvp_result_desc.All(&MasterDefeatDialogue::ChraID_TCharacter_CharacterID, charID);
}

Shared<MasterAttDefScoreBuff> MasterTable::GetMasterAttDefScoreBuff(uint32_t level) const
{
    return master_attdefscore_buff.First(&MasterAttDefScoreBuff::Level, level);
}

// Finds the band that holds the difficulty. With bands 0 to 1 and 1 to 2, the value 1 belongs to
// the second.
Shared<MasterAttDefScoreDifficulty> MasterTable::GetMasterAttDefScoreDifficulty(float difficulty) const
{
    // The lower end is included and the upper end is not, so bands that touch share no value and
    // the order of the rows does not decide at a border.
    const auto holdsIt = [&](const MasterAttDefScoreDifficulty& row) {
        return row.GreaterThanEqual <= difficulty && difficulty < row.LessThan;
    };
    // A value that no band holds gets the last row.
    return OrLast(master_attdefscore_difficulty.First(holdsIt), master_attdefscore_difficulty);
}

Shared<MasterLeagueInfo> MasterTable::GetMasterLeagueInfo(uint32_t id) const
{
    return master_league.First(&MasterLeagueInfo::ID, id);
}

// A league covers the fame from StartFame up to, but not including, PromoteFame. With 100 and 200,
// a fame of 199 matches and 200 belongs to the next league. There is no fallback, so fame outside
// the ranges gives null.
Shared<MasterLeagueInfo> MasterTable::GetMasterLeagueInfoByFame(uint32_t fame) const
{
    return master_league.First(
        [&](const MasterLeagueInfo& row) { return row.StartFame <= fame && fame < row.PromoteFame; });
}

Shared<MasterLeagueGroupName> MasterTable::GetMasterLeagueGroupNameInfo(uint32_t id) const
{
    return master_league_group_name.First(&MasterLeagueGroupName::ID, id);
}

Shared<MasterLeaguePvPBox> MasterTable::GetMasterLeaguePvPBox(uint32_t id) const
{
    return master_league_pvp_box.First(&MasterLeaguePvPBox::ID, id);
}

// The box can be reached by its own id or, as here, by the pair of league and grade, both of which
// have to match.
Shared<MasterLeaguePvPBox> MasterTable::GetMasterLeaguePvPBoxByLeagueAndGrade(uint32_t leagueID, uint32_t grade) const
{
    return master_league_pvp_box.First(
        [&](const MasterLeaguePvPBox& row) { return row.LeagueID == leagueID && row.Grade == grade; });
}

Shared<MasterLeaguePvPMission> MasterTable::GetMasterLeaguePvPMission(uint32_t id) const
{
    return master_league_pvp_mission.First(&MasterLeaguePvPMission::ID, id);
}

Shared<MasterLeaguePvPMissionCondition> MasterTable::GetMasterLeaguePvPMissionCondition(uint32_t id) const
{
    return master_league_pvp_mission_condition.First(&MasterLeaguePvPMissionCondition::ID, id);
}

// A grade may have several reward rows; they come in table order, and a grade without rewards
// gives an empty list.
MasterRows<MasterLeagueSeasonReward>
MasterTable::GetMasterLeagueSeasonRewards(DefsLeague::LeagueGrade leagueGrade) const
{
    return master_league_season_reward.All(&MasterLeagueSeasonReward::LeagueGrade, leagueGrade);
}

Shared<MasterLeagueStarBoxReward> MasterTable::GetMasterLeagueStarBoxReward(uint32_t leagueID) const
{
    return master_league_star_box_reward.First(&MasterLeagueStarBoxReward::LeagueID, leagueID);
}

// Picks the row for a run of wins or losses in a league. WinType is a method of the row and not a
// column, hence the call.
Shared<MasterLeagueDummy> MasterTable::GetMasterLeagueDummy(uint32_t leagueId, bool winType, uint32_t streak) const
{
    return master_leaguedummy.First([&](const MasterLeagueDummy& row) {
        // Both ends of the streak range count. A range of 3 to 5 takes the streaks 3, 4 and 5, so
        // neighbouring ranges must not share an end, or the earlier row wins.
        return row.LeagueID == leagueId && row.WinType() == winType && row.StreakMin <= streak &&
               streak <= row.StreakMax;
    });
}

Shared<MasterLeaderboard> MasterTable::GetMasterLeaderboard(std::string_view leaderboard) const
{
    return master_leaderboard.First(&MasterLeaderboard::Leaderboard, leaderboard);
}

// Searches by the chapter's own ID. GetMasterChapterInfo takes the group id instead, and the two
// numbers must not be mixed up, since both are plain uint32_t.
Shared<MasterStoryChapterInfo> MasterTable::GetMasterStoryChapterInfo(uint32_t id) const
{
    return master_story_chapter.First(&MasterStoryChapterInfo::ID, id);
}

// Chapters may share a GroupID; the one that stands first in the table is returned.
Shared<MasterStoryChapterInfo> MasterTable::GetMasterChapterInfo(uint32_t groupID) const
{
    return master_story_chapter.First(&MasterStoryChapterInfo::GroupID, groupID);
}

// The episode number counts within its group, so it finds a row only together with the group id.
Shared<MasterStoryEpisodeInfo> MasterTable::GetMasterEpisodeInfo(uint32_t groupID, uint32_t episode) const
{
    return master_story_episodes.First(
        [&](const MasterStoryEpisodeInfo& row) { return row.GroupID == groupID && row.Episode == episode; });
}

Shared<MasterStorySpotInfo> MasterTable::GetMasterSpotInfo(uint32_t id) const
{
    return master_story_spot.First(&MasterStorySpotInfo::ID, id);
}

Shared<MasterStoryStepInfo> MasterTable::GetMasterStoryStepInfo(uint32_t id) const
{
    return master_story_step.First(&MasterStoryStepInfo::ID, id);
}

Shared<MasterStoryCutSceneInfo> MasterTable::GetMasterStoryCutSceneInfo(uint32_t id) const
{
    return master_story_cutscene.First(&MasterStoryCutSceneInfo::ID, id);
}

Shared<MasterStoryBoxInfo> MasterTable::GetMasterStoryBoxInfoByID(uint32_t id) const
{
    return master_story_box.First(&MasterStoryBoxInfo::ID, id);
}

// Finds the smallest box that takes the star count, provided the rows ascend by Star. With boxes
// of 3, 6 and 9 stars, a count of 4 gives the box of 6.
Shared<MasterStoryBoxInfo> MasterTable::GetMasterStoryBoxInfoByStar(uint32_t starCount) const
{
    const auto hasRoom = [&](const MasterStoryBoxInfo& row) { return row.Star >= starCount; };
    // A count above the largest box gets the last one: with the same boxes, 10 stars give the box
    // of 9.
    return OrLast(master_story_box.First(hasRoom), master_story_box);
}

// The rows that share a PoolID make up one pool, so the caller needs them together.
MasterRows<MasterStoryBoxPoolInfo> MasterTable::GetMasterStoryBoxPools(uint32_t poolID) const
{
    return master_story_box_pool.All(&MasterStoryBoxPoolInfo::PoolID, poolID);
}

Shared<MasterSponsorCompany> MasterTable::GetMasterSponsorCompany(uint32_t companyID) const
{
    return master_sponsor_company.First(&MasterSponsorCompany::ID, companyID);
}

// The day is compared as text with DayOfWeek, so it must be spelled exactly as in the table,
// including upper and lower case.
Shared<MasterSponsorEvent> MasterTable::GetMasterSponsorEvent(std::string_view day, uint32_t challengeId) const
{
    return master_sponsor_event.First(
        [&](const MasterSponsorEvent& row) { return row.ChallengeID == challengeId && row.DayOfWeek == day; });
}

// The reward has no challenge column: its ID is the challenge id itself.
Shared<MasterSponsorReward> MasterTable::GetMasterSponsorReward(uint32_t challengeID) const
{
    return master_sponsor_reward.First(&MasterSponsorReward::ID, challengeID);
}

Shared<MasterMember> MasterTable::GetMasterMember(uint32_t memberID) const
{
    return master_member.First(&MasterMember::ID, memberID);
}

Shared<MasterMemberLevel> MasterTable::GetMasterMemberLevelInfo(uint32_t level) const
{
    return master_member_level.First(&MasterMemberLevel::Level, level);
}

// Finds one step by its own id. The overload below finds it by group and level, and the argument
// count alone decides which one is called.
Shared<MasterMemberCollection> MasterTable::GetMasterMemberCollection(uint32_t collectionID) const
{
    return master_member_collection.First(&MasterMemberCollection::CollectionID, collectionID);
}

Shared<MasterMemberCollection> MasterTable::GetMasterMemberCollection(uint32_t group, uint32_t level) const
{
    return master_member_collection.First(
        [&](const MasterMemberCollection& row) { return row.Group == group && row.Level == level; });
}

// Returns the steps of a group up to and including curLevel, not just the current one. For level 3
// these are the rows of levels 1, 2 and 3, which GetAccMasterMemberCollection adds up.
MasterRows<MasterMemberCollection> MasterTable::GetMasterMemberCollections(uint32_t group, uint32_t curLevel) const
{
    return master_member_collection.All(
        [&](const MasterMemberCollection& row) { return row.Group == group && row.Level <= curLevel; });
}

Shared<MasterTalent> MasterTable::GetMasterTalent(uint32_t id) const
{
    return master_talent.First(&MasterTalent::ID, id);
}

Shared<MasterJobBackground> MasterTable::GetMasterJobBackgroundInfo(uint32_t id) const
{
    return master_job_background.First(&MasterJobBackground::BackgroundID, id);
}

Shared<MasterBingoCard> MasterTable::GetMasterBingoCard(uint32_t id) const
{
    return master_bingo_card.First(&MasterBingoCard::ID, id);
}

// One family level can carry several buffs, so the rows come as a list.
MasterRows<MasterFamilyBuff> MasterTable::GetMasterFamilyBuff(uint32_t level) const
{
    return master_family_buff.All(&MasterFamilyBuff::Level, level);
}

Shared<MasterFamilyMark> MasterTable::GetMasterFamilyMark(uint32_t id) const
{
    return master_family_mark.First(&MasterFamilyMark::ID, id);
}

// The capacity is read from the gun request table and depends on the league, so the argument is a
// league id.
Shared<MasterDonationCapacity> MasterTable::GetMasterDonationCapacity(uint32_t leagueID) const
{
    return master_family_gun_request.First(&MasterDonationCapacity::LeagueID, leagueID);
}

Shared<MasterShop_Car> MasterTable::GetMasterShopCar(uint32_t carID) const
{
    return master_shop_car.First(&MasterShop_Car::CarID_TCar_CarID, carID);
}

// Takes the id of the skin and not that of the car. The offers of one car are grouped in
// shop_car_skin_classified.
Shared<MasterShop_CarSkin> MasterTable::GetMasterShopCarSkin(uint32_t carSkinID) const
{
    return master_shop_car_skin.First(&MasterShop_CarSkin::CarSkinID_TCarSkin_ID, carSkinID);
}

Shared<MasterShopPackageBase> MasterTable::GetMasterShopPackage(uint32_t id) const
{
    return master_shop_package.First(&MasterShopPackageBase::ID, id);
}

// The items of a package repeat the package's ID, which is why the same id gives one row in
// GetMasterShopPackage and a list here.
MasterRows<MasterShopPackageItem> MasterTable::GetMasterShopPackageItem(uint32_t id) const
{
    return master_shop_item.All(&MasterShopPackageItem::ID, id);
}

// Reads the Android product table, whatever platform the caller has in mind.
Shared<MasterShopProduct_Android> MasterTable::GetMasterShopProduct(uint32_t productID) const
{
    return master_shop_product_android.First(&MasterShopProduct_Android::ID, productID);
}

// The options have no id of their own in this search; they are found by the shop product they
// belong to.
Shared<MasterGachaOption> MasterTable::GetMasterGachaOption(uint32_t shopProductID) const
{
    return master_gacha_option.First(&MasterGachaOption::_TID_Shop_Gacha, shopProductID);
}

Shared<MasterGachaOptionCompany> MasterTable::GetMasterGachaOptionCompany(uint32_t shopProductID) const
{
    return master_gacha_option_company.First(&MasterGachaOptionCompany::_TID_Shop_Gacha_Company, shopProductID);
}

// Type2 has a meaning only within its Type1, so both are compared.
Shared<MasterRewardTable> MasterTable::GetMasterRewardInfo(uint32_t type1, uint32_t type2) const
{
    return master_reward_type.First(
        [&](const MasterRewardTable& row) { return row.Type1 == type1 && row.Type2 == type2; });
}

// The rewards of one schedule share its ScheduleID and come in table order. The schedule itself is
// found by GetMasterLoginRewardSchedule with the same id.
MasterRows<MasterLoginReward> MasterTable::GetMasterLoginRewardArray(uint32_t scheduleID) const
{
    return master_login_reward.All(&MasterLoginReward::ScheduleID, scheduleID);
}

Shared<MasterLoginRewardSchedule> MasterTable::GetMasterLoginRewardSchedule(uint32_t id) const
{
    return master_login_reward_schedule.First(&MasterLoginRewardSchedule::ID, id);
}

Shared<MasterMailCategory> MasterTable::GetMasterMailCategory(uint32_t id) const
{
    return master_reward_mail_category.First(&MasterMailCategory::ID, id);
}

Shared<MasterUserLevelExp> MasterTable::GetMasterUserLevelExp(uint32_t level) const
{
    return master_user_level_exp.First(&MasterUserLevelExp::Level, level);
}

Shared<MasterAgit> MasterTable::GetMasterAgit(uint32_t id) const
{
    return master_agit.First(&MasterAgit::ID, id);
}

Shared<MasterQuestFunc> MasterTable::GetMasterQuestFunc(uint32_t id) const
{
    return master_quest_func.First(&MasterQuestFunc::ID, id);
}

// The guide is found by the condition that completes it, a type as text and a value, and not by an
// id.
Shared<MasterContentsGuide> MasterTable::GetMasterContentGuide(std::string_view completeType,
                                                               uint32_t completeValue) const
{
    return master_contents_guide.First([&](const MasterContentsGuide& row) {
        return row.CompleteType == completeType && row.CompleteValue == completeValue;
    });
}

Shared<MasterSystemAlarm> MasterTable::GetMasterSystemAlarm(uint32_t type1, uint32_t type2) const
{
    return master_system_alarm.First(
        [&](const MasterSystemAlarm& row) { return row.Type1 == type1 && row.Type2 == type2; });
}

// The scene name must match the Scene column exactly. The images and tips are looked up
// separately, by id.
Shared<MasterLoadingPage> MasterTable::GetMasterLoadingPage(std::string_view sceneName) const
{
    return master_loadingpage.First(&MasterLoadingPage::Scene, sceneName);
}

// Several images may share an id, so the caller gets a list to choose from, as with the tips
// below.
MasterRows<MasterLoadingPageImage> MasterTable::GetMasterLoadingPageImage(uint32_t id) const
{
    return master_loadingpageimage.All(&MasterLoadingPageImage::ID, id);
}

MasterRows<MasterLoadingPageTip> MasterTable::GetMasterLoadingPageTip(uint32_t id) const
{
    return master_loadingpagetip.All(&MasterLoadingPageTip::ID, id);
}
