/*
 * Checks what is concluded from the master tables and the player's state together: whether a story
 * spot is open, a guide is available or finished, a reward is a first one and a collection is
 * complete. A case first puts its rows and the player's state in place, then asks.
 */
#include "data/assets/zanto_player_prefs.h"
#include "data/master/base_reward.h"
#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"
#include "data/master/rows/crew.h"
#include "data/master/rows/lobby.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "support/master_data.h"
#include "tutorials/tutorial_manager.h"

#include <gtest/gtest.h>

namespace {

using namespace MasterData;
using namespace MasterDataExtension;
using enum DefsScenario::EpisodeStatus;

TEST(MasterDataExtension, JudgesSpotsByTheStoryProgress)
{
    LoadMasterTable("master_story_chapter", "Difficulty,Chapter,GroupID\n1,1,10\n1,2,20\n1,3,30\n2,1,40\n");
    LoadMasterTable("master_story_spot",
                    "ID,GroupID,Spot,LevelRequired\n1,10,9\n2,20,3\n3,20,4,50\n4,20,5\n5,30,1\n6,40,1\n");
    IndexMasterData();
    ScenarioManager::Instance()->InitStoryInfo(
        {Make<WASObject_Story>({.story_difficulty = 1, .story_chapter = 2, .story_spot = 4})});
    const auto spot = [](uint32_t id) { return MasterTable::Instance()->GetMasterSpotInfo(id); };

    // Progress stands at chapter 2, spot 4, and group 20 is chapter 2. Row 1 counts as rewarded
    // although its spot number is 9, because its chapter comes earlier; row 6 is locked because
    // its difficulty is higher.
    for (uint32_t id = 1; const auto status : {REWARDED, REWARDED, PLAYING, LOCK_BY_EPISODE_STEP, LOCK_BY_EPISODE_STEP,
                                               LOCK_BY_EPISODE_STEP})
        EXPECT_EQ(GetStatus(*spot(id++)), status) << id;
    // By progress alone this spot is being played; asked through the play info, its required level
    // of 50 counts too.
    EXPECT_EQ(GetStatus(StoryPlayInfo{spot(3)}), LOCK_BY_LEVEL);
    // The condition needs a rewarded spot: the one being played does not meet it, nor does an ID
    // that is in no table.
    EXPECT_TRUE(CheckCondition("Spot", 2, 0));
    EXPECT_FALSE(CheckCondition("Spot", 3, 0));
    EXPECT_FALSE(CheckCondition("Spot", 99, 0));
}

TEST(MasterDataExtension, GuidesFollowTheirConditionsWhileTutorialsAreOn)
{
    const auto guide =
        Make<MasterContentsGuide>({.ID = 7, .ConditionType = "Misspelt", .CompleteType = "Count", .CompleteValue = 2});
    TutorialManager::Instance()->TutorialActive = false;
    EXPECT_FALSE(IsGuideAvailable(guide));
    EXPECT_TRUE(IsClear(guide));

    TutorialManager::Instance()->TutorialActive = true;
    EXPECT_TRUE(IsGuideAvailable(guide));
    EXPECT_FALSE(IsClear(guide));
    // The key ends in the guide's ID, and the count of 2 reaches its CompleteValue.
    ZantoPlayerPrefs::SetInt("ContentsGuideCount_7", 2);
    EXPECT_TRUE(IsClear(guide));
    EXPECT_FALSE(CheckCondition("Invaild", 0, 7));
}

TEST(MasterDataExtension, RewardsAndCollectionsAreJudgedByWhatIsOwned)
{
    using DefsReward::RewardType;
    // Member 1 is at level 1 and member 2 at level 2, with three owned of each.
    for (const uint32_t id : {1, 2}) {
        const auto member = Make<Member>();
        member->member_master_id = member->member_level = id;
        member->member_count = 3;
        LocalUserData::Instance()->members.push_back(member);
    }

    // Three owned and three just given means there were none before. Giving two leaves one from
    // earlier, and member 2 is already past level 1.
    EXPECT_TRUE(BaseReward(RewardType::MEMBER, 1, 3).IsFirstEarn());
    EXPECT_FALSE(BaseReward(RewardType::MEMBER, 1, 2).IsFirstEarn());
    EXPECT_FALSE(BaseReward(RewardType::MEMBER, 2, 3).IsFirstEarn());
    EXPECT_FALSE(BaseReward(RewardType::MEMBER, 3, 3).IsFirstEarn());

    // Slots without an ID ask for nothing, and slot 3 asks for level 0, which even the unowned
    // member 9 meets.
    EXPECT_TRUE((MasterMemberCollection{.MemberID1 = 2, .MemberLevel1 = 2, .MemberID3 = 9}.IsClear()));
    EXPECT_FALSE((MasterMemberCollection{.MemberID5 = 1, .MemberLevel5 = 2}.IsClear()));
}

} // namespace
