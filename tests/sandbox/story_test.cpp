#include "sandbox/handlers/story.h"
#include "sandbox/profile.h"
#include "sandbox/refusal.h"
#include "sandbox/sandbox.h"
#include "support/content_with_edited_table.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;

namespace {

// The sample story: difficulty 1, chapter 1 holds the four tutorial spots, spot 5 of dialogues and a cut-scene
// (three steps, no condition, 1 star, 500 gold, 5 gems), and spots 6 and 7 whose second step is a battle that
// must be won once. Chapter 2 has no spots yet; difficulty 2 starts at its spot 1.
constexpr uint32_t kNormal = 1;
constexpr uint32_t kHard = 2;

class SandboxStory : public testing::Test {
protected:
    SandboxStory() { servers.Account(); }

    JsonObject Complete(uint32_t difficulty = kNormal)
    {
        return AskAs(servers, servers.Account().idx, WASAPI::COMPLETE_STORY_STEP, {{"story_difficulty", difficulty}});
    }

    StoryLine Line(uint32_t difficulty = kNormal)
    {
        StoryLine line;
        servers.EditPlayer([&](World& world, Account& me) { line = StoryLinesOf(world, me).at(difficulty - 1); });
        return line;
    }

    /// Moves the normal line to the start of a spot of chapter 1.
    void StandAt(uint32_t spot)
    {
        servers.EditPlayer([&](World& world, Account& me) {
            StoryLinesOf(world, me).at(0) = {.difficulty = kNormal, .chapter = 1, .spot = spot};
        });
    }

    static uint32_t Number(const Json& record, std::string_view key) { return record.at(key).to_number<uint32_t>(); }

    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(SandboxStory, EachDifficultyBeginsAtItsFirstSpotAndAStepAtATimeMovesOn)
{
    JsonObject profile;
    servers.EditPlayer([&](World& world, Account& me) { profile = Profile(world, me); });
    const auto& story = profile.at("story").as_array();
    ASSERT_EQ(story.size(), 2u);
    for (uint32_t difficulty : {kNormal, kHard}) {
        const Json& record = story.at(difficulty - 1);
        EXPECT_EQ(Number(record, "story_difficulty"), difficulty);
        EXPECT_EQ(Number(record, "story_chapter"), 1u);
        EXPECT_EQ(Number(record, "story_spot"), 1u);
        EXPECT_EQ(Number(record, "story_step"), 1u);
    }
    EXPECT_TRUE(profile.contains("story_box") && profile.contains("story_remain_replay_count"));

    // A tutorial spot has one step, and no rewards of its own.
    const JsonObject reply = Complete();
    ASSERT_EQ(ErrorOf(reply), 0);
    const std::vector<std::string> keys = KeysOf(reply);
    const auto at = [&](const char* key) { return std::ranges::find(keys, key) - keys.begin(); };
    // The client compares the chapter before and after when it reads the rewards.
    EXPECT_LT(at("story"), at("story_spot_rewards"));
    EXPECT_LT(at("story_box"), at("story_spot_rewards"));
    EXPECT_TRUE(reply.at("story_spot_rewards").as_array().empty());
    EXPECT_EQ(Number(reply.at("story").at(0), "story_spot"), 2u);
    EXPECT_EQ(Line(kHard).spot, 1u) << "the other difficulty stays";
}

TEST_F(SandboxStory, ASpotPastItsLastStepPaysOnceAndTheStarGoesIntoTheBox)
{
    StandAt(5);
    const Account before = servers.Account();
    ASSERT_EQ(ErrorOf(Complete()), 0);
    ASSERT_EQ(ErrorOf(Complete()), 0);
    EXPECT_EQ(servers.Account().gold, before.gold) << "nothing before the last step";
    const JsonObject last = Complete();
    ASSERT_EQ(ErrorOf(last), 0);

    const Account after = servers.Account();
    EXPECT_EQ(after.gold, before.gold + 500);
    EXPECT_EQ(after.gems, before.gems + 5);
    EXPECT_EQ(after.storyStars, before.storyStars + 1);
    EXPECT_EQ(Number(last.at("story_box"), "story_box_star"), after.storyStars);
    EXPECT_FALSE(last.at("story_spot_rewards").as_array().empty());
    const StoryLine line = Line();
    EXPECT_EQ(line.spot, 6u);
    EXPECT_EQ(line.step, 1u);
}

TEST_F(SandboxStory, TheConditionIsTestedAtItsStepAndTheLastSpotLeadsToTheNextChapter)
{
    StandAt(7);
    ASSERT_EQ(ErrorOf(Complete()), 0);
    EXPECT_NE(ErrorOf(Complete()), 0) << "the battle is not won yet";
    EXPECT_EQ(Line().step, 2u) << "a refusal changes nothing";

    servers.EditPlayer([](World& world, Account& me) { WinStoryBattle(world, me, {kNormal, 1, 7, 2}); });
    ASSERT_EQ(ErrorOf(Complete()), 0);
    const StoryLine line = Line();
    EXPECT_EQ(line.chapter, 2u);
    EXPECT_EQ(line.spot, 1u);
    EXPECT_EQ(line.condition, 0u);
    // The next chapter has no spots yet: there is no step to complete.
    EXPECT_NE(ErrorOf(Complete()), 0);
}

TEST_F(SandboxStory, TheBoxNeedsAStarAndItsCoolDownAndKeepsTheStars)
{
    const auto open = [&] { return AskAs(servers, servers.Account().idx, WASAPI::OPEN_STORY_BOX); };
    EXPECT_NE(ErrorOf(open()), 0) << "no star";

    // Five stars are level 2 of the samples, which holds three rewards.
    servers.EditPlayer([](World&, Account& me) { me.storyStars = 5; });
    const JsonObject reply = open();
    ASSERT_EQ(ErrorOf(reply), 0);
    size_t drawn = 0;
    for (const Json& reward : reply.at("story_box_rewards").as_array())
        drawn += Number(reward, "type1") == 0 ? 0 : 1;
    EXPECT_GE(drawn, 1u);
    EXPECT_EQ(servers.Account().storyStars, 5u);
    EXPECT_NE(ErrorOf(open()), 0) << "cooling down";

    servers.clock.Advance(TimeSpan::FromHours(4));
    EXPECT_EQ(ErrorOf(open()), 0);
}

TEST_F(SandboxStory, OnlyTheCurrentSpotIsFoughtFirstAndReplaysAreCountedPerDay)
{
    StandAt(6);
    const auto start = [&](uint32_t spot) {
        try {
            servers.EditPlayer([&](World& world, Account& me) { StartStoryStep(world, me, {kNormal, 1, spot, 2}); });
            return true;
        } catch (const Refusal&) {
            return false;
        }
    };
    EXPECT_TRUE(start(6));
    EXPECT_FALSE(start(7)) << "still locked";
    for (int replay = 0; replay < 5; ++replay)
        EXPECT_TRUE(start(3)) << replay;
    EXPECT_FALSE(start(3)) << "the day's replays are used up";
    EXPECT_TRUE(start(6)) << "the current spot is no replay";

    servers.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_TRUE(start(3));
}

TEST_F(SandboxStory, AWonReplayPaysTheSpotsReplayRewardsAndAWinAtTheCurrentSpotCountsTowardItsCondition)
{
    StandAt(7);
    const Account before = servers.Account();
    Rewards paid;
    servers.EditPlayer([&](World& world, Account& me) { paid = WinStoryBattle(world, me, {kNormal, 1, 7, 2}); });
    EXPECT_TRUE(paid.empty()) << "the first clear pays at its completion";
    EXPECT_EQ(Line().condition, 1u);

    // Spot 6 is cleared: 180 gold and 30 experience for a replay, and the line stays where it was.
    servers.EditPlayer([&](World& world, Account& me) { paid = WinStoryBattle(world, me, {kNormal, 1, 6, 2}); });
    EXPECT_EQ(servers.Account().gold, before.gold + 180);
    EXPECT_THAT(paid, testing::Contains(testing::Field(&Reward::amount, 30u)));
    EXPECT_EQ(Line().spot, 7u);
    EXPECT_EQ(Line().condition, 1u);
}

/// Spot 6 with a sure draw from the story box's first pool on every replay.
class SureReplayDraw {
protected:
    static void Sure(const engine::CsvRow& header, engine::CsvRow& row)
    {
        if (ContentWithEditedTable::Cell(header, row, "ID") != "6")
            return;
        ContentWithEditedTable::Cell(header, row, "ReplayRewardID") = "1";
        ContentWithEditedTable::Cell(header, row, "ReplayRewardOdds") = "100";
    }

    ContentWithEditedTable content{"story_spot", Sure};
};

class SandboxStoryReplayDraw : protected SureReplayDraw, public testing::Test {
protected:
    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path(), .content = content.Path()}};
};

TEST_F(SandboxStoryReplayDraw, AReplayWithItsOddsMetDrawsOneRewardOfItsPoolOverItsGoldAndExperience)
{
    servers.EditPlayer([&](World& world, Account& me) {
        StoryLinesOf(world, me).at(0) = {.difficulty = kNormal, .chapter = 1, .spot = 7};
    });
    Rewards paid;
    servers.EditPlayer([&](World& world, Account& me) { paid = WinStoryBattle(world, me, {kNormal, 1, 6, 2}); });
    // Gold and experience, and one of pool 1's rewards, which are all worth more than nothing: a draw of gold
    // joins the replay's gold.
    const auto gold = std::ranges::find(paid, RewardType::Gold, &Reward::type);
    ASSERT_NE(gold, paid.end());
    EXPECT_TRUE(paid.size() == 3u || gold->amount > 180u) << paid.size() << " rewards, " << gold->amount << " gold";
}

} // namespace
