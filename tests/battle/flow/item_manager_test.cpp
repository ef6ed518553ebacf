/*
 * Checks which assets a battle asks to have loaded beforehand. One list is the same for every
 * battle, and the other is built from the wave ids in a story map's text, looked up in the sample
 * master data. Both are filled into a vector passed by the caller and compared here as bundle and
 * asset names.
 */
#include "battle/flow/item_manager.h"

#include "data/assets/prepare_asset.h"
#include "support/log_capture.h"
#include "support/master_data.h"

#include <gmock/gmock.h>

namespace {

std::vector<std::string> Names(const std::vector<PrepareAsset>& list)
{
    std::vector<std::string> names;
    for (const PrepareAsset& entry : list)
        names.push_back(entry.assetKey.assetBundleName + "/" + entry.assetKey.assetName);
    return names;
}

} // namespace

TEST(BattlePreload, EveryBattleKeepsItsBodiesPartsAndRigsLoaded)
{
    std::vector<PrepareAsset> list;
    ItemManager::Instance()->GetPrepareList(list);
    // ElementsAre fixes the order and the number of entries as well as their names.
    EXPECT_THAT(Names(list),
                testing::ElementsAre("battle_player/Shooter", "battle_player/Driver", "battle_skill/SkillBasePrefab",
                                     "battle_statuseffect/StatusEffectBase", "battle_statuseffect/StatusEffectAction",
                                     "battle_statuseffect/StatusEffectCondition", "battle_ai/CAR_AI_NORMAL",
                                     "battle_ai/EMPTY_AI", "battle_ai/SHOOTER_AI_NORMAL", "battle_ai/DRIVER_AI_NORMAL",
                                     "battle_ai/DRIVER_USER_AI_NORMAL"));
    for (const PrepareAsset& entry : list)
        EXPECT_EQ(entry.assetType, LoadedAssetType::MaintainAsset);
}

TEST(BattlePreload, AStoryMapPreloadsTheSpawnsOfTheWavesItNamesAndLogsAnUnknownOne)
{
    LoadSampleMasterData();
    // Each call starts from a new list, so the result belongs to one wave text alone.
    const auto assetsOf = [](std::string_view waves) {
        std::vector<PrepareAsset> list;
        ItemManager::Instance()->GetStoryBattlePrepareList(waves, list);
        return Names(list);
    };
    const std::vector<std::string> one = assetsOf("[1]");
    ASSERT_FALSE(one.empty()) << "the first wave has a spawn";
    const std::vector<std::string> both = assetsOf("[1,,2]");
    EXPECT_GT(both.size(), one.size()) << "an empty piece is skipped, the next wave read";
    EXPECT_TRUE(assetsOf("[]").empty());
    EXPECT_TRUE(assetsOf("").empty());

    LogCapture log;
    // The unknown id adds nothing and does not undo what wave 1 brought, so the list equals that
    // of [1].
    EXPECT_EQ(assetsOf("[1,9999]"), one);
    EXPECT_TRUE(log.Has("GetStoryBattlePrepareList - Invalid Wave ID : 9999"));
}
