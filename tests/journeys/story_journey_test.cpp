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
    EXPECT_EQ(player.Count("StorySpotCell"), 2u);
    EXPECT_TRUE(player.CanTap("SpotPanel/Start"));

    // The bar's back button leads to the episodes, and from there to the lobby.
    player.WaitForGone("SimpleInfoPopup").Tap("MoneyBarPopup/Back").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
}

TEST_F(StoryJourney, ASpotOfTalkAndACutSceneIsPlayedToItsEndAndItsStarFliesIntoTheBox)
{
    sandbox.Give({.level = 4});
    player.EnterLobby();
    const uint32_t goldBefore = sandbox.Account().gold;
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("StoryEpisodeCard#0/Card").WaitFor("StoryModePopup/SpotPanel", 5);
    player.Tap("SpotPanel/Start");

    // Two speakers, a line each; a tap moves on.
    player.WaitFor("StoryDialoguePopup/_balloonParent/StoryBalloon").Wait(0.4f).Look("story-dialogue");
    EXPECT_THAT(player.Reads("StoryBalloon/_name"), testing::HasSubstr("Dutch"));
    player.Tap("StoryDialoguePopup/Next").Wait(0.3f);
    EXPECT_THAT(player.Reads("StoryBalloon/_name"), testing::HasSubstr("Vera"));
    player.Tap("StoryDialoguePopup/Next").WaitForGone("StoryDialoguePopup");

    // The cut-scene comes out of a fade, with its captions on the car's bone.
    player.WaitFor("StoryPopup/Skip", 10).Wait(1.2f).Look("story-cutscene");
    EXPECT_THAT(player.Reads("StoryPopup"), testing::HasSubstr("It has never stopped raining"));
    player.Hold("StoryPopup/Skip").Wait(2);
    EXPECT_TRUE(player.Sees("StoryPopup")) << "two seconds are not enough";
    player.Wait(1.2f).Release().WaitForGone("StoryPopup", 5);

    player.WaitFor("StoryDialoguePopup/_balloonParent/StoryBalloon", 10);
    player.Tap("StoryDialoguePopup/Next").Wait(0.3f).Tap("StoryDialoguePopup/Next").WaitForGone("StoryDialoguePopup");

    // Each step was completed at the server; the last one cleared the spot.
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size() == 4u + 3u; },
                     "the three completions", 10);
    const sandbox::StoryLine line = LineOf(sandbox, kNormal);
    EXPECT_EQ(line.spot, kFirstStorySpot + 1);
    EXPECT_EQ(sandbox.Account().storyStars, 1u);
    EXPECT_EQ(sandbox.Account().gold, goldBefore + 500);

    // The path shows the clear once, and the star reaches the box.
    player.WaitUntil([] { return !ScenarioManager::Instance()->IsPlaying(); }, "the end of the play", 5);
    // The spot's rewards are shown first.
    player.WaitFor("NotificationPopup/Rewards", 5).Look("story-spot-rewards");
    // The currencies, and then the star.
    for (int page = 0; page < 4 && player.Sees("NotificationPopup/Rewards"); ++page)
        player.Tap("NotificationPopup/Rewards").Wait(0.6f);
    player.WaitForGone("NotificationPopup");
    player.WaitUntil([&] { return player.Reads("SpotPanel/StoryBox/StarCount") == "1/3"; }, "the star in the box", 5);
    player.Look("story-spot-clear");
    EXPECT_TRUE(player.Sees("SpotPanel/StoryBox/Ready"));
    EXPECT_EQ(player.Count("StorySpotCell"), 2u);
}

TEST_F(StoryJourney, TheBoxOpensIntoTheGachaEvenAfterARefusalAndThenCountsDown)
{
    sandbox.Give({.level = 4});
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.storyStars = 5; });
    player.EnterLobby();
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    EXPECT_TRUE(player.Sees("EpisodePanel/StoryBox/Ready"));

    // A refusal is shown, and the box can be asked for again.
    sandbox.web.Inject(WASAPI::OPEN_STORY_BOX, sandbox::Fault::Refuse(sandbox::Refusal("Not now.")));
    player.Tap("EpisodePanel/StoryBox").WaitFor("InfoPopup");
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    EXPECT_FALSE(ScenarioManager::Instance()->IsRequestRewardBox());

    player.Tap("EpisodePanel/StoryBox").WaitFor("GachaPopup", 10).Wait(0.5f).Look("story-box-gacha");
    for (int tap = 0; tap < 40 && player.Sees("GachaPopup"); ++tap) {
        if (player.CanTap("GachaPopup/TapArea"))
            player.Tap("GachaPopup/TapArea");
        player.Wait(0.3f);
    }
    player.WaitForGone("GachaPopup", 10);
    EXPECT_EQ(sandbox.web.Received(WASAPI::OPEN_STORY_BOX).size(), 2u);
    EXPECT_EQ(sandbox.Account().storyStars, 5u) << "the stars stay";
    player.WaitFor("EpisodePanel/StoryBox/WaitUI", 5);
    EXPECT_THAT(player.Reads("EpisodePanel/StoryBox/RemainTime"), testing::HasSubstr("h"));
}
