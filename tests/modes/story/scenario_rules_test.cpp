/*
 * Checks how the story decides what comes next: which step a spot's id list yields, whether the
 * final spot is reached, whether a spot's condition is met, and how a box's waiting time reads.
 * Steps, conditions and wait text are tested as plain functions over case tables. The final-spot
 * test goes through the ScenarioManager singleton, which gets its progress from Progress() and its
 * chapters from the sample master data. Conditions also read the player's level, guns and league
 * from LocalUserData, so those are set first.
 */
#include "data/assets/zanto_player_prefs.h"
#include "data/master/master_table.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_box_level.h"
#include "net/web/local_user_data.h"
#include "net/web/records/league_records.h"
#include "net/web/records/story_records.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

#include <gmock/gmock.h>

using MasterData::MasterStorySpotInfo;
using MasterData::WASObject_Story;

namespace {

class ScenarioRules : public WidgetTest {
protected:
    ScenarioRules() { LoadSampleMasterData(); }

    /// Both difficulties' progress, and the difficulty played last.
    void Progress(uint32_t normalChapter, uint32_t hardChapter, uint32_t lastPlayed)
    {
        // Just the first of the four fields varies: a last difficulty of 2 is stored as "2/1/1/1".
        ZantoPlayerPrefs::SetString(ZantoPlayerPrefs::StoryModePlayRecord, Format("{0}/1/1/1", lastPlayed));
        ScenarioManager::Instance()->InitStoryInfo(
            {Make<WASObject_Story>({.story_difficulty = 1, .story_chapter = normalChapter, .story_spot = 1}),
             Make<WASObject_Story>({.story_difficulty = 2, .story_chapter = hardChapter, .story_spot = 1})});
    }
};

TEST_F(ScenarioRules, AStepIsTheNthIdOfItsSpotAndEmptyPiecesDoNotCount)
{
    struct Case {
        const char* ids;
        uint32_t step;
        uint32_t expected; ///< 0 for none
    };
    // The sample steps 1 to 5 and 101 to 106 exist.
    const Case cases[] = {{"1/101/2", 1, 1}, {"1/101/2", 3, 2}, {"1/101/2", 4, 0}, {"1//101", 2, 101},
                          {"1/x/2", 2, 0},   {"1/999", 2, 0},   {"1", 0, 0}};
    for (const Case& each : cases) {
        // Steps count from 1, so step 0 finds nothing. In "1//101" the empty piece is dropped and
        // 101 becomes the second step, but in "1/x/2" the unreadable piece keeps its place, so
        // step 2 is none and not 2. An id missing from the table, like 999, is none as well.
        const auto found = ScenarioManager::TryFindStep(MasterStorySpotInfo{.StepIDs = each.ids}, each.step);
        EXPECT_EQ(found ? found->ID : 0, each.expected) << each.ids << " step " << each.step;
    }
}

TEST_F(ScenarioRules, TheEndOfAChapterOpensTheNextDifficultysOrElseTheStoryIsAllPlayed)
{
    // Normal chapter 1 done: hard chapter 1 is out, so there is something to announce.
    Progress(2, 1, 1);
    EXPECT_FALSE(ScenarioManager::Instance()->IsFinalSpot());
    // Hard chapter 1 done, and no hard chapter 2: nothing is left.
    Progress(2, 2, 2);
    // The manager is the same singleton as above, so this answer relies on InitStoryInfo replacing
    // the earlier progress.
    EXPECT_TRUE(ScenarioManager::Instance()->IsFinalSpot());
}

TEST_F(ScenarioRules, TheSpotsConditionIsMetByItsOwnCounter)
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // Without a league there is no fame to compare, so the "Fame" case must fail even for a value
    // of 1.
    me->league = nullptr;
    me->user_level = 4;
    const auto gunAt = [](uint32_t level) {
        auto gun = Make<MasterData::WAS_GunInfo>();
        gun->gun_level = level;
        return gun;
    };
    // The stronger gun comes second, so looking at the first gun alone would miss level 10.
    me->gun = {gunAt(3), gunAt(10)};
    const auto progress = Make<WASObject_Story>({.story_condition = 2});
    struct Case {
        const char* type;
        uint32_t value;
        bool expected;
    };
    // Limits are inclusive: level 4 meets 4. An empty, "Tutorial" or unknown type is met whatever
    // its value. "Battle" and "JoinSponsor" are held against the story_condition of 2.
    const Case cases[] = {
        {"", 5, true},           {"Tutorial", 5, true},    {"Fame", 1, false},      {"UserLevel", 4, true},
        {"UserLevel", 5, false}, {"GunLevel", 10, true},   {"GunLevel", 11, false}, {"Battle", 2, true},
        {"Battle", 3, false},    {"JoinSponsor", 2, true}, {"Something", 9, true}};
    for (const Case& each : cases) {
        const MasterStorySpotInfo spot{.CompleteType = each.type, .CompleteValue = each.value};
        EXPECT_EQ(ScenarioManager::IsConditionMet(spot, progress), each.expected) << each.type << " " << each.value;
    }
    EXPECT_FALSE(ScenarioManager::IsConditionMet({.CompleteType = "Battle", .CompleteValue = 1}, nullptr))
        << "no progress at that difficulty";
    me->league = Make<MasterData::WASObjectLeague>();
    me->league->user_fame = 300;
    EXPECT_TRUE(ScenarioManager::IsConditionMet({.CompleteType = "Fame", .CompleteValue = 300}, progress));
}

TEST_F(ScenarioRules, TheBoxsWaitReadsAllOfItsHours)
{
    struct Case {
        int seconds;
        const char* text;
        float next;
    };
    // 26 hours must not wrap into a day and 2 hours. `next` is the time until the text changes: 30
    // seconds to the next minute, a full 60 on an exact minute, and 1 once seconds are shown.
    const Case cases[] = {{26 * 3600 + 5 * 60 + 30, "26h 5m", 30},
                          {2 * 3600 + 5 * 60 + 30, "2h 5m", 30},
                          {4 * 60, "4m", 60},
                          {45, "45s", 1}};
    for (const Case& each : cases) {
        const StoryBoxWait wait = StoryBoxWaitText(TimeSpan::FromSeconds(each.seconds));
        EXPECT_EQ(wait.text, each.text) << each.seconds;
        EXPECT_EQ(wait.nextPassSeconds, each.next) << each.seconds;
    }
}

} // namespace
