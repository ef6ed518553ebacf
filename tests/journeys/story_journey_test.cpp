#include "modes/story/scenario_manager.h"
#include "net/protocol/was_api.h"
#include "net/web/records/story_records.h"
#include "sandbox/handlers/story.h"
#include "sandbox/refusal.h"
#include "support/journey.h"

#include <gmock/gmock.h>

using StoryJourney = Journey;

namespace {

constexpr uint32_t kNormal = 1;
/// The first spot after those of the tutorials.
constexpr uint32_t kFirstStorySpot = 5;

sandbox::StoryLine LineOf(sandbox::Sandbox& servers, uint32_t difficulty)
{
    sandbox::StoryLine line;
    servers.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        line = sandbox::StoryLinesOf(world, me).at(difficulty - 1);
    });
    return line;
}

} // namespace

TEST_F(StoryJourney, WithTutorialsOffTheFirstLoginBringsTheStoryPastTheTutorialSpots)
{
    player.EnterLobby();
    // Each tutorial spot has one step left: one completion each.
    EXPECT_EQ(sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size(), StoryPlayInfo::kTutorialLastSpot);
    EXPECT_EQ(LineOf(sandbox, kNormal).spot, kFirstStorySpot);
    const auto progress = ScenarioManager::Instance()->GetRecentlyPlayInfo(kNormal);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->story_spot, kFirstStorySpot);
    EXPECT_FALSE(ScenarioManager::Instance()->IsAlreadyRequestCompleteStep());
}

TEST_F(StoryJourney, AServerThatRefusesTheCompletionStillLetsTheLoginGoOn)
{
    ExpectError("did not complete story spot");
    sandbox.web.Inject(WASAPI::COMPLETE_STORY_STEP, sandbox::Fault::Refuse(sandbox::Refusal("Not now.")));
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Novice").Tap("UserNameInputPopup/LABEL_OK");
    // The refusal is shown; the title opens behind it.
    player.TapThroughUntil([&] {
        if (player.CanTap("InfoPopup/LABEL_OK"))
            player.Tap("InfoPopup/LABEL_OK");
        return player.CanTap("MainTitlePopup/Start");
    });
    EXPECT_EQ(sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size(), 1u) << "no request after the refusal";
    EXPECT_FALSE(ScenarioManager::Instance()->IsAlreadyRequestCompleteStep());
}

TEST_F(StoryJourney, TheStoryOpensOnTheEpisodeOfItsCurrentSpotAndHardStaysLocked)
{
    sandbox.Give({.level = 4});
    player.EnterLobby();
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.Wait(1.5f).Look("story-episodes");
    EXPECT_EQ(player.Reads("EpisodePanel/ChapterName"), "Who Owns the Harbour");
    EXPECT_EQ(player.Count("StoryEpisodeCard"), 2u);

    player.Tap("Difficulty2").WaitFor("SimpleInfoPopup");
    EXPECT_THAT(player.Reads("SimpleInfoPopup"), testing::HasSubstr("Normal chapter 1"));

    // The first episode holds spot 5, the first after the tutorials'.
    player.Tap("StoryEpisodeCard#0/Card").WaitFor("StoryModePopup/SpotPanel", 5);
    player.Wait(0.5f).Look("story-spots");
    EXPECT_EQ(player.Reads("SpotPanel/_EpisodeTitle"), "Home on a Wet Night");
    EXPECT_EQ(player.Count("StorySpotCell"), 1u);
    EXPECT_TRUE(player.CanTap("SpotPanel/Start"));

    // The bar's back button leads to the episodes, and from there to the lobby.
    player.WaitForGone("SimpleInfoPopup").Tap("MoneyBarPopup/Back").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
}
