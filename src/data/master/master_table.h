#pragma once

#include "data/master/master_array.h"
#include "data/master/rows/row_types.h"
#include "data/master/update/record_array.h"
#include "engine/base/files.h"

namespace DefsLeague {
enum class LeagueGrade : int32_t;
}
namespace DefsShop {
enum class CASH_SHOP_TYPE : int32_t;
}

/// The definitions of everything in the game: one table for each file of the master-data archive.
///
/// A lookup walks its table in row order. It gives the first row that matches, or none, or a list of all that match.
/// Screens that need whole groups of rows use `MasterTableClassified`, and battles `CSVManager`.
class MasterTable {
public:
    /// It outlives a restart of the game.
    static MasterTable* Instance();

    /// Reads a file as rows of the named table. An unknown name is logged and gives nothing; a file that cannot be
    /// parsed at all is logged and thrown.
    /// `text` is the table's file, as the archive holds it. Given `image`, the rows' `Pack()` is made there as they are
    /// read.
    static std::optional<RecordArray> GetParsedMasterData(std::string_view fieldName, std::string_view text,
                                                          std::string* image = nullptr);
    /// Replaces a table; nothing makes it absent. An unknown name is logged; rows of another type are logged and
    /// thrown.
    void LoadMasterFile(std::string_view fieldName, const std::optional<RecordArray>& parsedData);

    /// The row type of a table; null when there is no such table.
    static RecordArray::Type RowTypeOf(std::string_view fieldName);
    static std::vector<std::string> TableNames();

    // Characters, costumes and accessories.

    MasterArray<MasterData::MasterCharacterInfo> master_character_client;
    MasterArray<MasterData::MasterCharacterInfo> master_character_npc_client;
    MasterArray<MasterData::MasterCharacterCostumeInfo> master_costume;
    MasterArray<MasterData::MasterAcc> master_acc;
    MasterArray<MasterData::MasterAccLevel> master_acc_level;
    MasterArray<MasterData::MasterAccRarity> master_acc_rarity;
    MasterArray<MasterData::MasterAccSlot> master_acc_slot;
    MasterArray<MasterData::MasterAccEffect> master_acc_effects;
    MasterArray<MasterData::MasterDriver> master_driver;
    MasterArray<MasterData::MasterCharacterPortrait> master_loadingpage_character;

    /// Level 0 stands for the highest level.
    Shared<MasterData::MasterCharacterInfo> GetMasterCharacterInfo(uint32_t id, uint32_t level) const;
    Shared<MasterData::MasterCharacterCostumeInfo> GetMasterCostumeInfo(uint32_t id) const;
    Shared<MasterData::MasterAcc> GetMasterAccessory(uint32_t accID, uint32_t level) const;
    Shared<MasterData::MasterAccSlot> GetMasterAccessorySlot(uint32_t characterID) const;
    Shared<MasterData::MasterAccLevel> GetMasterAccessoryLevel(uint32_t level) const;
    Shared<MasterData::MasterAccRarity> GetMasterAccessoryRarity(uint32_t rarity) const;
    Shared<MasterData::MasterAccEffect> GetMasterAccessoryEffect(uint32_t id) const;
    Shared<MasterData::MasterCharacterPortrait> GetMasterCharacterPortrait(uint32_t characterID) const;
    /// The highest level to which a player of that level may raise the character.
    uint32_t GetCharacterMaxLevel(uint32_t id, uint32_t userLevel) const;

    // Guns and add-ons.

    MasterArray<MasterData::MasterGunInfo> master_gun_client;
    MasterArray<MasterData::MasterGunInfo> master_gun_npc_client;
    MasterArray<MasterData::MasterGunLevelInfo> master_gun_level;
    MasterArray<MasterData::MasterGunRarity> master_gun_rarity;
    MasterArray<MasterData::MasterGunTier> master_gun_tier;
    MasterArray<MasterData::MasterGunStatsUI> master_gun_stats_ui;
    MasterArray<MasterData::MasterGunScoreInfo> master_gun_score;
    MasterArray<MasterData::MasterGunScoreLeagueScoreInfo> master_gun_score_league_score;
    MasterArray<MasterData::MasterGunCompany> master_gun_company;
    MasterArray<MasterData::MasterGunCompanyFriendShip> master_gun_company_friendship;
    MasterArray<MasterData::MasterGunAddOn> master_gunaddon;
    MasterArray<MasterData::MasterGunAddOnLevel> master_gunaddon_level;
    MasterArray<MasterData::MasterGunAddOnRarity> master_gunaddon_rarity;
    MasterArray<MasterData::MasterGunAddOnSlot> master_gunaddon_slot;
    MasterArray<MasterData::MasterGunAIInfo> master_gunai;

    /// An unknown gun or level gives the first row of the table.
    Shared<MasterData::MasterGunInfo> GetMasterGunInfo(uint32_t id) const;
    Shared<MasterData::MasterGunInfo> GetMasterGunInfo(uint32_t id, uint32_t level) const;
    Shared<MasterData::MasterGunLevelInfo> GetMasterGunLevelInfo(uint32_t gunLevel) const;
    Shared<MasterData::MasterGunRarity> GetMasterGunRarity(uint32_t rarityID) const;
    Shared<MasterData::MasterGunTier> GetMasterGunTier(uint32_t gunID) const;
    Shared<MasterData::MasterGunStatsUI> GetGunStatUIInfo(uint32_t gunID) const;
    Shared<MasterData::MasterGunScoreInfo> GetMasterGunScoreInfo(uint32_t gunRarityID) const;
    Shared<MasterData::MasterGunScoreLeagueScoreInfo> GetMasterGunScoreLeagueScore(uint32_t unlockLeagueID) const;
    Shared<MasterData::MasterGunCompany> GetMasterGunCompany(uint32_t companyID) const;
    Shared<MasterData::MasterGunCompanyFriendShip> GetMasterGunCompanyFriendship(uint32_t companyID,
                                                                                 uint32_t level) const;
    Shared<MasterData::MasterGunAddOn> GetMasterGunAddOn(uint32_t addonID, uint32_t level) const;
    Shared<MasterData::MasterGunAddOnLevel> GetMasterGunAddOnLevel(uint32_t level) const;
    Shared<MasterData::MasterGunAddOnRarity> GetMasterGunAddOnRarity(uint32_t rarity) const;
    Shared<MasterData::MasterGunAddOnSlot> GetMasterGunAddOnSlot(uint32_t gunID) const;
    /// The bonus per stat, summed over a company's friendship levels up to `level`.
    OrderedMap<std::string, float> GetMasterGunCompanyFriendshopBonus(uint32_t compayID, uint32_t level) const;

    // Cars.

    MasterArray<MasterData::MasterCarInfo> master_car_client;
    MasterArray<MasterData::MasterCarInfo> master_car_npc_client;
    MasterArray<MasterData::MasterCarSkinInfo> master_car_skin;

    Shared<MasterData::MasterCarInfo> GetMasterCarInfo(uint32_t carId, uint32_t level) const;
    Shared<MasterData::MasterCarSkinInfo> GetMasterCarSkinInfo(uint32_t id) const;
    /// The highest level to which a player of that level may raise the car.
    uint32_t GetCarMaxLevel(uint32_t id, uint32_t userLevel) const;

    // Battle.

    MasterArray<MasterData::MasterPlayerInfo> master_player;
    MasterArray<MasterData::MasterMapInfo> master_map;
    MasterArray<MasterData::MasterBattleMap> master_battle_map;
    MasterArray<MasterData::MasterBattleWaveInfo> master_battle_wave;
    MasterArray<MasterData::MasterSpawnInfo> master_spawn;
    MasterArray<MasterData::MasterSpawnTypeInfo> master_spawn_type;
    MasterArray<MasterData::MasterAIPoolInfo> master_ai_pool;
    MasterArray<MasterData::MasterSkill> master_skill;
    MasterArray<MasterData::MasterSkillDamage> master_skill_damage;
    MasterArray<MasterData::MasterSkillStatusEffect> master_skill_status_effect;
    MasterArray<MasterData::MasterSkillStatusEffectCondition> master_skill_condition;
    MasterArray<MasterData::MasterBGMlData> master_bgm;
    MasterArray<MasterData::MasterEmoji> master_emoji;
    MasterArray<MasterData::MasterCutSceneDialogueInfo> master_dialogue;
    MasterArray<MasterData::MasterGameResult> master_game_result;
    MasterArray<MasterData::MasterPerformanceIcon> master_pvp_performance;
    MasterArray<MasterData::MasterPerformanceGrade> master_pvp_performance_grade;
    MasterArray<MasterData::MasterDefeatDialogue> master_pvp_result_desc;

    /// An unknown id gives the first row. An empty table is first filled with two default maps.
    Shared<MasterData::MasterBattleMap> GetMasterBattleMap(int32_t id);
    Shared<MasterData::MasterSkill> GetMasterSkill(uint32_t id) const;
    Shared<MasterData::MasterSkillDamage> GetMasterSkillDamage(uint32_t id) const;
    Shared<MasterData::MasterSkillStatusEffect> GetMasterSkillStatusEffet(uint32_t id) const;
    Shared<MasterData::MasterSkillStatusEffectCondition> GetMasterSkillCondition(uint32_t id) const;
    Shared<MasterData::MasterGameResult> GetMasterGameResult(uint32_t id) const;
    Shared<MasterData::MasterPerformanceIcon> GetMasterPerformanceIcon(uint32_t id) const;
    MasterRows<MasterData::MasterDefeatDialogue> GetMasterDefeatDalouge(uint32_t charID) const;
    /// The reward for so many performance badges; 0 outside every band.
    uint32_t GetMasterPerformanceRewardCount(int32_t count) const;

    // Scores.

    MasterArray<MasterData::MasterAttDefScore> master_attdefscore;
    MasterArray<MasterData::MasterAttDefScoreBuff> master_attdefscore_buff;
    MasterArray<MasterData::MasterAttDefScoreDifficulty> master_attdefscore_difficulty;

    Shared<MasterData::MasterAttDefScoreBuff> GetMasterAttDefScoreBuff(uint32_t level) const;
    /// The band that holds the value, else the last band.
    Shared<MasterData::MasterAttDefScoreDifficulty> GetMasterAttDefScoreDifficulty(float difficulty) const;
    /// A score constant by name. This and the ratios are 0 when the row is missing.
    float GetMasterAttDefScoreValue(std::string_view fieldName) const;
    float GetMasterAttDefScoreBuff_AddOnRatio(uint32_t level) const;
    float GetMasterAttDefScoreBuff_FriendshipRatio(uint32_t level) const;
    float GetMasterAttDefScoreBuff_FamilyRatio(uint32_t level) const;
    float GetMasterAttDefScoreBuff_MemberRatio(uint32_t level) const;
    float GetMasterAttDefScoreBuff_AttTalentRatio(uint32_t level) const;
    float GetMasterAttDefScoreBuff_DefTalentRatio(uint32_t level) const;

    // League.

    MasterArray<MasterData::MasterLeagueInfo> master_league;
    MasterArray<MasterData::MasterLeagueGroupName> master_league_group_name;
    MasterArray<MasterData::MasterLeaguePvPBox> master_league_pvp_box;
    MasterArray<MasterData::MasterLeaguePvPMission> master_league_pvp_mission;
    MasterArray<MasterData::MasterLeaguePvPMissionCondition> master_league_pvp_mission_condition;
    MasterArray<MasterData::MasterLeagueSeasonReward> master_league_season_reward;
    MasterArray<MasterData::MasterLeagueStarBoxReward> master_league_star_box_reward;
    MasterArray<MasterData::MasterLeagueDummy> master_leaguedummy;
    MasterArray<MasterData::MasterLeaderboard> master_leaderboard;

    Shared<MasterData::MasterLeagueInfo> GetMasterLeagueInfo(uint32_t id) const;
    Shared<MasterData::MasterLeagueInfo> GetMasterLeagueInfoByFame(uint32_t fame) const;
    Shared<MasterData::MasterLeaguePvPBox> GetMasterLeaguePvPBox(uint32_t id) const;
    Shared<MasterData::MasterLeaguePvPBox> GetMasterLeaguePvPBoxByLeagueAndGrade(uint32_t leagueID,
                                                                                 uint32_t grade) const;
    Shared<MasterData::MasterLeaguePvPMission> GetMasterLeaguePvPMission(uint32_t id) const;
    Shared<MasterData::MasterLeaguePvPMissionCondition> GetMasterLeaguePvPMissionCondition(uint32_t id) const;
    MasterRows<MasterData::MasterLeagueSeasonReward>
    GetMasterLeagueSeasonRewards(DefsLeague::LeagueGrade leagueGrade) const;
    Shared<MasterData::MasterLeagueStarBoxReward> GetMasterLeagueStarBoxReward(uint32_t leagueID) const;
    Shared<MasterData::MasterLeagueDummy> GetMasterLeagueDummy(uint32_t leagueId, bool winType, uint32_t streak) const;
    Shared<MasterData::MasterLeaderboard> GetMasterLeaderboard(std::string_view leaderboard) const;
    /// The id of the top league.
    uint32_t GetMasterGodFatherLeagueInfo() const;
    /// The name of a ranking group, which takes one word from each of three rows.
    std::string GetMasterLeagueGroupNameInfo(uint32_t id1, uint32_t id2, uint32_t id3) const;

    // Story and sponsor battles.

    MasterArray<MasterData::MasterStoryChapterInfo> master_story_chapter;
    MasterArray<MasterData::MasterStoryEpisodeInfo> master_story_episodes;
    MasterArray<MasterData::MasterStorySpotInfo> master_story_spot;
    MasterArray<MasterData::MasterStoryStepInfo> master_story_step;
    MasterArray<MasterData::MasterStoryCutSceneInfo> master_story_cutscene;
    MasterArray<MasterData::MasterDialogueData> master_story_dialog;
    MasterArray<MasterData::MasterStoryBoxInfo> master_story_box;
    MasterArray<MasterData::MasterStoryBoxPoolInfo> master_story_box_pool;
    MasterArray<MasterData::MasterSponsorCompany> master_sponsor_company;
    MasterArray<MasterData::MasterSponsorEvent> master_sponsor_event;
    MasterArray<MasterData::MasterSponsorReward> master_sponsor_reward;

    Shared<MasterData::MasterStoryChapterInfo> GetMasterStoryChapterInfo(uint32_t id) const;
    Shared<MasterData::MasterStoryChapterInfo> GetMasterChapterInfo(uint32_t groupID) const;
    Shared<MasterData::MasterStoryEpisodeInfo> GetMasterEpisodeInfo(uint32_t groupID, uint32_t episode) const;
    Shared<MasterData::MasterStorySpotInfo> GetMasterSpotInfo(uint32_t id) const;
    Shared<MasterData::MasterStoryStepInfo> GetMasterStoryStepInfo(uint32_t id) const;
    Shared<MasterData::MasterStoryCutSceneInfo> GetMasterStoryCutSceneInfo(uint32_t id) const;
    Shared<MasterData::MasterStoryBoxInfo> GetMasterStoryBoxInfoByID(uint32_t id) const;
    /// The first box with room for so many stars, else the last box.
    Shared<MasterData::MasterStoryBoxInfo> GetMasterStoryBoxInfoByStar(uint32_t starCount) const;
    MasterRows<MasterData::MasterStoryBoxPoolInfo> GetMasterStoryBoxPools(uint32_t poolID) const;
    Shared<MasterData::MasterSponsorCompany> GetMasterSponsorCompany(uint32_t companyID) const;
    Shared<MasterData::MasterSponsorEvent> GetMasterSponsorEvent(std::string_view day, uint32_t challengeId) const;
    Shared<MasterData::MasterSponsorReward> GetMasterSponsorReward(uint32_t challengeID) const;

    // Crew, talents, jobs and bingo.

    MasterArray<MasterData::MasterMember> master_member;
    MasterArray<MasterData::MasterMemberLevel> master_member_level;
    MasterArray<MasterData::MasterMemberCollection> master_member_collection;
    MasterArray<MasterData::MasterTalent> master_talent;
    MasterArray<MasterData::MasterJobBackground> master_job_background;
    MasterArray<MasterData::MasterBingoCard> master_bingo_card;

    Shared<MasterData::MasterMember> GetMasterMember(uint32_t memberID) const;
    Shared<MasterData::MasterMemberLevel> GetMasterMemberLevelInfo(uint32_t level) const;
    Shared<MasterData::MasterMemberCollection> GetMasterMemberCollection(uint32_t collectionID) const;
    Shared<MasterData::MasterMemberCollection> GetMasterMemberCollection(uint32_t group, uint32_t level) const;
    /// The levels of a collection up to `curLevel`.
    MasterRows<MasterData::MasterMemberCollection> GetMasterMemberCollections(uint32_t group, uint32_t curLevel) const;
    Shared<MasterData::MasterTalent> GetMasterTalent(uint32_t id) const;
    Shared<MasterData::MasterJobBackground> GetMasterJobBackgroundInfo(uint32_t id) const;
    Shared<MasterData::MasterBingoCard> GetMasterBingoCard(uint32_t id) const;
    /// The bonus of a collection, summed over its levels up to `curLevel`.
    float GetAccMasterMemberCollection(uint32_t type, uint32_t group, uint32_t curLevel) const;
    /// The members that the player does not own.
    MasterRows<MasterData::MasterMember> GetDontHaveMember() const;

    // Family.

    MasterArray<MasterData::MasterFamilyBuff> master_family_buff;
    MasterArray<MasterData::MasterFamilyMark> master_family_mark;
    MasterArray<MasterData::MasterDonationCapacity> master_family_gun_request;

    MasterRows<MasterData::MasterFamilyBuff> GetMasterFamilyBuff(uint32_t level) const;
    Shared<MasterData::MasterFamilyMark> GetMasterFamilyMark(uint32_t id) const;
    Shared<MasterData::MasterDonationCapacity> GetMasterDonationCapacity(uint32_t leagueID) const;

    // Shop, rewards and mail.

    MasterArray<MasterData::MasterShopInfo> master_shop;
    MasterArray<MasterData::MasterShop_Box> master_shop_box;
    MasterArray<MasterData::MasterShop_Gold> master_shop_gold;
    MasterArray<MasterData::MasterShop_Gem> master_shop_gem;
    MasterArray<MasterData::MasterShop_GunWildCard> master_shop_wildcard;
    MasterArray<MasterData::MasterShop_Car> master_shop_car;
    MasterArray<MasterData::MasterShop_CarSkin> master_shop_car_skin;
    MasterArray<MasterData::MasterShop_Character> master_shop_character;
    MasterArray<MasterData::MasterShop_Costume> master_shop_costume;
    MasterArray<MasterData::MasterShopPackageBase> master_shop_package;
    MasterArray<MasterData::MasterShopPackageItem> master_shop_item;
    MasterArray<MasterData::MasterShopProduct_Android> master_shop_product_android;
    MasterArray<MasterData::MasterShopProduct_iOS> master_shop_product_ios;
    MasterArray<MasterData::MasterGachaOption> master_gacha_option;
    MasterArray<MasterData::MasterGachaOptionCompany> master_gacha_option_company;
    MasterArray<MasterData::MasterRewardTable> master_reward_type;
    MasterArray<MasterData::MasterLoginReward> master_login_reward;
    MasterArray<MasterData::MasterLoginRewardSchedule> master_login_reward_schedule;
    MasterArray<MasterData::MasterMailCategory> master_reward_mail_category;

    Shared<MasterData::MasterShop_Car> GetMasterShopCar(uint32_t carID) const;
    Shared<MasterData::MasterShop_CarSkin> GetMasterShopCarSkin(uint32_t carSkinID) const;
    Shared<MasterData::MasterShopPackageBase> GetMasterShopPackage(uint32_t id) const;
    MasterRows<MasterData::MasterShopPackageItem> GetMasterShopPackageItem(uint32_t id) const;
    Shared<MasterData::MasterShopProduct_Android> GetMasterShopProduct(uint32_t productID) const;
    Shared<MasterData::MasterGachaOption> GetMasterGachaOption(uint32_t shopProductID) const;
    Shared<MasterData::MasterGachaOptionCompany> GetMasterGachaOptionCompany(uint32_t shopProductID) const;
    Shared<MasterData::MasterRewardTable> GetMasterRewardInfo(uint32_t type1, uint32_t type2) const;
    MasterRows<MasterData::MasterLoginReward> GetMasterLoginRewardArray(uint32_t scheduleID) const;
    Shared<MasterData::MasterLoginRewardSchedule> GetMasterLoginRewardSchedule(uint32_t id) const;
    Shared<MasterData::MasterMailCategory> GetMasterMailCategory(uint32_t id) const;
    /// The table of that name, if it holds products paid for in game currency.
    std::optional<MasterRows<MasterData::MasterShopProduct_Base>> GetShopProducts(std::string_view fieldName) const;
    /// The table of that name, if it holds products paid for through the platform's store.
    std::optional<MasterRows<MasterData::MasterShopStoreProduct_Base>>
    GetStoreProducts(std::string_view fieldName) const;
    const MasterArray<MasterData::MasterShopProduct_Android>& GetMasterShopProductList() const
    {
        return master_shop_product_android;
    }
    bool CheckShopOpen(DefsShop::CASH_SHOP_TYPE shopType) const;
    /// The character's place in the shop's list; 0 also when it is not on sale.
    int GetCharacterShopIdx(uint32_t characterID) const;
    int GetCarShopIdx(uint32_t carID) const;

    // Player, lobby and system.

    MasterArray<MasterData::MasterUserLevelExp> master_user_level_exp;
    MasterArray<MasterData::MasterAgit> master_agit;
    MasterArray<MasterData::MasterAchievement> master_achievement;
    MasterArray<MasterData::MasterQuestFunc> master_quest_func;
    MasterArray<MasterData::MasterContentsGuide> master_contents_guide;
    MasterArray<MasterData::MasterTutorialData> master_tutorial;
    MasterArray<MasterData::MasterSystemAlarm> master_system_alarm;
    MasterArray<MasterData::MasterLocalPushMessage> master_local_push_message_client;
    MasterArray<MasterData::MasterLoadingPage> master_loadingpage;
    MasterArray<MasterData::MasterLoadingPageImage> master_loadingpageimage;
    MasterArray<MasterData::MasterLoadingPageTip> master_loadingpagetip;

    Shared<MasterData::MasterUserLevelExp> GetMasterUserLevelExp(uint32_t level) const;
    Shared<MasterData::MasterAgit> GetMasterAgit(uint32_t id) const;
    Shared<MasterData::MasterQuestFunc> GetMasterQuestFunc(uint32_t id) const;
    Shared<MasterData::MasterContentsGuide> GetMasterContentGuide(std::string_view completeType,
                                                                  uint32_t completeValue) const;
    Shared<MasterData::MasterSystemAlarm> GetMasterSystemAlarm(uint32_t type1, uint32_t type2) const;
    Shared<MasterData::MasterLoadingPage> GetMasterLoadingPage(std::string_view sceneName) const;
    MasterRows<MasterData::MasterLoadingPageImage> GetMasterLoadingPageImage(uint32_t id) const;
    MasterRows<MasterData::MasterLoadingPageTip> GetMasterLoadingPageTip(uint32_t id) const;

private:
    Shared<MasterData::MasterLeagueGroupName> GetMasterLeagueGroupNameInfo(uint32_t id) const;
};
