#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/ceo.h"
#include "data/battle/player_info.h"
#include "engine/base/random.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_spot_panel.h"
#include "net/protocol/was_api.h"
#include "net/web/records/story_records.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/handlers/story.h"
#include "sandbox/refusal.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/person_at_the_controls.h"
#include "support/study.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using StoryJourney = RecordedJourney;

namespace {

constexpr uint32_t kNormal = 1;
/// The first spot after those of the tutorials.
constexpr uint32_t kFirstStorySpot = 5;
/// The steps of the tutorials' spots: one each, and a second for the league battles' duels.
constexpr size_t kTutorialSteps = 1 + 1 + 2 + 2;

sandbox::StoryLine LineOf(sandbox::Sandbox& servers, uint32_t difficulty)
{
    sandbox::StoryLine line;
    servers.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        line = sandbox::StoryLinesOf(world, me).at(difficulty - 1);
    });
    return line;
}

/// Moves a difficulty's line to the start of a spot.
void StandAt(sandbox::Sandbox& servers, uint32_t difficulty, uint32_t chapter, uint32_t spot)
{
    servers.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        sandbox::StoryLinesOf(world, me).at(difficulty -
                                            1) = {.difficulty = difficulty, .chapter = chapter, .spot = spot};
    });
}

/// A story from its spots: the dialogues tapped through, a cut-scene held away, a battle won.
class StoryBattleJourney : public RecordedJourney {
protected:
    /// Until the path's clear of the last spot played has been shown, and the spot is chosen.
    void ChooseSpot(size_t cell)
    {
        player.WaitFor("StoryModePopup/SpotPanel", 5).Wait(1);
        player.WaitForGone("StoryModePopup/TouchLockPanel", 10);
        player.Tap(Format("StorySpotCell#{0}/Spot", cell)).Wait(0.3f);
        player.WaitUntil([&] { return player.CanTap("SpotPanel/Start"); }, "the start button", 5);
    }

    /// A player of level 4 at the sixth spot of normal's first chapter, from the lobby to that spot's battle.
    void StartTheSixthSpot()
    {
        sandbox.Give({.level = 4});
        StandAt(sandbox, kNormal, 1, 6);
        player.EnterLobby();
        player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
        player.Tap("StoryEpisodeCard#0/Card");
        ChooseSpot(1);
        player.Tap("SpotPanel/Start");
        TapThroughTheDialogue();
    }

    void TapThroughTheDialogue()
    {
        // A rival speaks from a balloon of its own.
        player.WaitUntil(
            [&] {
                return player.Sees("StoryDialoguePopup/_balloonParent/StoryBalloon") ||
                       player.Sees("StoryDialoguePopup/_balloonParent/StoryBalloon_Rival");
            },
            "a line", 10);
        for (int line = 0; line < 10 && player.Sees("StoryDialoguePopup"); ++line) {
            if (player.CanTap("StoryDialoguePopup/Next"))
                player.Tap("StoryDialoguePopup/Next");
            player.Wait(0.3f);
        }
        player.WaitForGone("StoryDialoguePopup");
    }

    void HoldTheCutSceneAway()
    {
        player.WaitFor("StoryPopup/Skip", 10).Hold("StoryPopup/Skip").Wait(3.3f).Release();
        player.WaitForGone("StoryPopup", 5);
    }

    /// From the loading page to the result, and back to the spots.
    void WinTheBattle(std::string_view shot)
    {
        WaitForBattleState(player, BattleState::Duel, 60);
        player.Wait(0.5f).Look(Format("{0}-duel", shot));
        auto& server = sandbox.Find<sandbox::BattleServer>();
        const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
        server.EndRoom(server.LiveRooms().at(0), myTeam);
        player.WaitFor("GameResultPopup/Victory", 20).Wait(1.5f).Look(Format("{0}-result", shot));
        for (int tap = 0; tap < 20 && !player.CanTap("GameResultPopup/ConfirmButton"); ++tap)
            player.Tap("GameResultPopup/Victory").Wait(0.5f);
        player.Tap("GameResultPopup/ConfirmButton");
        player.WaitForZone(GAME_ZONE_TYPE::Story, 30);
        player.WaitFor("StoryModePopup", 10);
    }
};

} // namespace

TEST_F(StoryJourney, WithTutorialsOffTheFirstLoginBringsTheStoryPastTheTutorialSpots)
{
    player.EnterLobby();
    // Each step of the tutorial spots is completed, one after the other.
    EXPECT_EQ(sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size(), kTutorialSteps);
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
    EXPECT_EQ(player.Reads("EpisodePanel/ChapterCount"), "Chapter 1");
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

TEST_F(StoryJourney, TheCoverHoldsTouchesOffTheSpotsForTheWholeOfTheClearAnimationOpenedFromTheEpisodeCard)
{
    // Spot 5 is cleared and its path has not been shown: the card's flight opens the spots on that animation.
    sandbox.Give({.level = 4});
    StandAt(sandbox, kNormal, 1, kFirstStorySpot + 1);
    player.EnterLobby();
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    int animating = 0;
    int uncovered = 0;
    player.afterFrame = [&](double) {
        for (const Ref<StorySpotPanel>& panel : engine::World::FindComponents<StorySpotPanel>()) {
            if (panel->SpotActionActivate) {
                ++animating;
                uncovered += player.Sees("StoryModePopup/TouchLockPanel") ? 0 : 1;
            }
        }
    };
    player.Tap("StoryEpisodeCard#0/Card").WaitFor("StoryModePopup/SpotPanel", 5);
    player.WaitUntil([&] { return animating > 0; }, "the clear animation", 5);
    player.WaitForGone("StoryModePopup/TouchLockPanel", 10);
    player.afterFrame = nullptr;
    EXPECT_GT(animating, 10);
    EXPECT_EQ(uncovered, 0) << "frames of the animation open to touches";
    EXPECT_TRUE(player.CanTap("SpotPanel/Start")) << "the cover goes once the animation is done";
}

TEST_F(StoryJourney, OnAScreenAsWideAsTwentyToNineASpeakerWaitingForHerLineStaysWhollyOffIt)
{
    constexpr int kWide = 1600;
    sandbox.Give({.level = 4});
    player.EnterLobby();
    engine::Screen::Resize(kWide, engine::Screen::kDefaultHeight);
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("StoryEpisodeCard#0/Card").WaitFor("StoryModePopup/SpotPanel", 5);
    player.Tap("SpotPanel/Start");
    player.WaitFor("StoryDialoguePopup/_balloonParent/StoryBalloon").Wait(0.4f);
    player.Tap("StoryDialoguePopup/Next").Wait(0.4f).Tap("StoryDialoguePopup/Next").WaitForGone("StoryDialoguePopup");
    player.WaitFor("StoryPopup/Skip", 10).Hold("StoryPopup/Skip").Wait(3.2f).Release().WaitForGone("StoryPopup", 5);

    // The next conversation opens on the other side's speaker; the left one, who spoke last time, waits for her line
    // beyond the screen's left edge.
    player.WaitFor("StoryDialoguePopup/_balloonParent/StoryBalloon", 10).Wait(0.4f).Look("story-dialogue-wide");
    const Ref<SceneObject> popup = CEO::Instance()->popupManager->GetOpenedPopupObject("StoryDialoguePopup");
    std::vector<Ref<SceneObject>> poses;
    const std::function<void(const Ref<SceneObject>&)> collect = [&](const Ref<SceneObject>& object) {
        if (object->name == "Pose")
            poses.push_back(object);
        for (const Ref<SceneObject>& child : object->Children())
            collect(child);
    };
    collect(popup);
    ASSERT_EQ(poses.size(), 2u);
    const Ref<engine::Picture> waiting = poses[0]->GetComponentInChildren<engine::Picture>(true);
    ASSERT_TRUE(waiting && waiting->GetTexture()) << "a portrait from the last conversation";
    EXPECT_LE(waiting->ScreenBounds().max.x, 0.0f);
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
    EXPECT_TRUE(player.Sees("StoryDialoguePopup/TapHint"));
    EXPECT_THAT(player.Reads("StoryBalloon/_name"), testing::HasSubstr("Dutch"));
    // A reader's finger goes to the line itself.
    player.TapAt(player.Find("StoryBalloon")->ScreenBounds().Center()).Wait(0.4f).Look("story-dialogue-answer");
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
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size() == kTutorialSteps + 3; },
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
    player.TapThrough("GachaPopup", "GachaPopup/TapArea", 0.3f);
    EXPECT_EQ(sandbox.web.Received(WASAPI::OPEN_STORY_BOX).size(), 2u);
    EXPECT_EQ(sandbox.Account().storyStars, 5u) << "the stars stay";
    player.WaitFor("EpisodePanel/StoryBox/WaitUI", 5);
    EXPECT_THAT(player.Reads("EpisodePanel/StoryBox/RemainTime"), testing::HasSubstr("h"));
}

TEST_F(StoryJourney, TheWholeStorysStarsOpenFromTheEpisodesWithTheBoxOfEachDifficulty)
{
    sandbox.Give({.level = 4});
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.storyStars = 2; });
    player.EnterLobby();
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel").Wait(1.5f);
    // Episode 2 waits for spot 6: its cover is barred.
    EXPECT_TRUE(player.Sees("StoryEpisodeCard#1/LockedCover"));
    EXPECT_FALSE(player.Sees("StoryEpisodeCard#0/LockedCover"));

    player.Tap("EpisodePanel/Stars").WaitFor("RewardBoxPopup/Box1").Wait(0.5f).Look("story-stars");
    // Two stars held of the nine that the spots of both difficulties give.
    EXPECT_EQ(player.Reads("RewardBoxPopup/StarCountTotal"), "2/9");
    // Hard opens once normal has left chapter 1; normal's spots 1 to 4 give no star.
    EXPECT_TRUE(player.Sees("RewardBoxPopup/Box2/Locked"));
    EXPECT_FALSE(player.Sees("RewardBoxPopup/Box1/Locked"));
    EXPECT_EQ(player.Reads("RewardBoxPopup/Box1/StarCount"), "x0");
    EXPECT_TRUE(player.Sees("RewardBoxPopup/Box1/Ready"));

    // A tap on the ready box opens it.
    player.Tap("RewardBoxPopup/Box1").WaitFor("GachaPopup", 10);
    EXPECT_EQ(sandbox.web.Received(WASAPI::OPEN_STORY_BOX).size(), 1u);
    player.TapThrough("GachaPopup", "GachaPopup/TapArea", 0.3f);
    player.WaitFor("RewardBoxPopup/Box1/Waiting", 5);
    EXPECT_THAT(player.Reads("RewardBoxPopup/Box1/Waiting"), testing::HasSubstr("3:59:"));
    player.Tap("RewardBoxPopup/Box1").Step(3);
    EXPECT_EQ(sandbox.web.Received(WASAPI::OPEN_STORY_BOX).size(), 1u) << "a waiting box sends nothing";
}

TEST_F(StoryBattleJourney, BattleSpotsAreWonAndTheChaptersEndAnnouncesWhatItOpened)
{
    // Spot 6: a line of talk, then a battle, whose win completes the spot.
    StartTheSixthSpot();
    WinTheBattle("story-spot-6");
    player.WaitUntil([&] { return LineOf(sandbox, kNormal).spot == 7; }, "spot 6 cleared", 10);
    EXPECT_EQ(sandbox.Account().storyStars, 1u);
    player.WaitUntil([] { return !ScenarioManager::Instance()->IsPlaying(); }, "the end of the play", 10);

    // Spot 7, the boss of episode 2 and the last of the chapter: the won battle came back to the episodes.
    player.WaitFor("StoryModePopup/EpisodePanel").Wait(1.5f);
    EXPECT_FALSE(player.Sees("StoryEpisodeCard#1/LockedCover")) << "episode 2 is open now";
    player.Tap("StoryEpisodeCard#1/Card");
    ChooseSpot(0);
    // Its gun reward stands in the row of amounts, as small as it is drawn.
    EXPECT_TRUE(player.Sees("SpotPanel/rewardTicketUI"));
    player.Look("story-spot-7-panel");
    player.Tap("SpotPanel/Start");
    TapThroughTheDialogue();
    WinTheBattle("story-spot-7");
    player.WaitUntil([&] { return LineOf(sandbox, kNormal).chapter == 2; }, "chapter 1 finished", 10);
    EXPECT_EQ(sandbox.Account().storyStars, 1u + 3u);

    // The chapter's end, and the end of normal's story: hard's first chapter opens, and nothing promises more.
    player.WaitFor("StoryUnlockInfoPopup", 20).Wait(0.5f).Look("story-unlock");
    EXPECT_TRUE(player.Sees("StoryUnlockInfoPopup/UnlockDifficultyUI"));
    EXPECT_FALSE(player.Sees("StoryUnlockInfoPopup/UnlockChapterUI"));
    EXPECT_FALSE(player.Sees("StoryUnlockInfoPopup/DifficultyUpdateLabel"));
    player.Tap("StoryUnlockInfoPopup/LABEL_OK").WaitForGone("StoryUnlockInfoPopup");
}

TEST_F(StoryBattleJourney, AWinWhoseEndNeverReachedTheServerBeforeTheGameClosedStillCountsTowardItsSpot)
{
    StartTheSixthSpot();
    WaitForBattleState(player, BattleState::Duel, 60);
    const uint32_t before = LineOf(sandbox, kNormal).condition;
    sandbox.web.Inject(WASAPI::END_STORY_BATTLE, sandbox::Fault::Status(503), 3);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    server.EndRoom(server.LiveRooms().at(0), myTeam);
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::END_STORY_BATTLE).size() == 3; }, "the end's attempts",
                     10);
    // Closed before the end could be sent again: what the client kept in memory goes with it.
    Relaunch();
    player.EnterLobby();
    EXPECT_EQ(LineOf(sandbox, kNormal).condition, before + 1);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_STORY_BATTLE).size(), 3u)
        << "settled by the login, not by a new request";
}

TEST_F(StoryBattleJourney, ALostBattleEndsThePlayAndLeavesItsSpotToBeFoughtAgain)
{
    StartTheSixthSpot();

    WaitForBattleState(player, BattleState::Duel, 60);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t rivals = BattlePlayerManager::Instance()->GetAnyEnemyPlayer(false)->playerInfo->playerData->teamNum;
    server.EndRoom(server.LiveRooms().at(0), rivals);
    // A lost story battle's only way is to play again, from the story's screen.
    player.WaitUntil([&] { return player.Sees("GameResultPopup/Defeat"); }, "the defeat", 20);
    player.WaitUntil([&] { return player.CanTap("GameResultPopup/RetryButton"); }, "the way out", 20);
    player.Wait(1).Look("story-lost-result").Tap("GameResultPopup/RetryButton");
    player.WaitFor("StoryModePopup/SpotPanel", 30).Wait(1);

    // Nothing was completed: the spot still waits at its battle, with no star given.
    const sandbox::StoryLine line = LineOf(sandbox, kNormal);
    EXPECT_EQ(line.spot, 6u);
    EXPECT_EQ(line.step, 2u);
    EXPECT_EQ(sandbox.Account().storyStars, 0u);
    EXPECT_FALSE(ScenarioManager::Instance()->IsPlaying());
    EXPECT_EQ(sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size(), 1u) << "only the talk before the battle";
    player.Look("story-lost-spot");

    // It is played again from the spot, and the win clears it.
    ChooseSpot(1);
    player.Tap("SpotPanel/Start");
    TapThroughTheDialogue();
    WinTheBattle("story-lost-again");
    player.WaitUntil([&] { return LineOf(sandbox, kNormal).spot == 7; }, "spot 6 cleared", 10);
}

TEST_F(StoryBattleJourney, AWonReplayPaysTheSpotsReplayRewardsAndUsesOneOfTheDaysReplays)
{
    sandbox.Give({.level = 4});
    StandAt(sandbox, kNormal, 1, 7);
    player.EnterLobby();
    const uint32_t gold = sandbox.Account().gold;
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("StoryEpisodeCard#0/Card");
    // Spot 6 is cleared: a replay starts at its battle.
    ChooseSpot(1);
    EXPECT_THAT(player.Reads("SpotPanel/rewardTitle"), testing::HasSubstr("Replay"));
    player.Tap("SpotPanel/Start");
    WinTheBattle("story-replay");
    EXPECT_EQ(sandbox.Account().gold, gold + 180);
    EXPECT_EQ(LineOf(sandbox, kNormal).spot, 7u) << "a replay moves nothing on";
    EXPECT_THAT(player.Reads("SpotPanel/replayCount"), testing::HasSubstr("4"));
}

TEST_F(StoryBattleJourney, AClearedSpotOfTalkOnlyOffersNoReplayAndNoEmptyRewardHeading)
{
    sandbox.Give({.level = 4});
    StandAt(sandbox, kNormal, 1, 7);
    player.EnterLobby();
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("StoryEpisodeCard#0/Card").WaitFor("StoryModePopup/SpotPanel", 5).Wait(1);
    player.WaitForGone("StoryModePopup/TouchLockPanel", 10);

    // Spot 5 is nothing but talk, and it is cleared: it pays nothing when played again, and cannot be.
    player.Tap("StorySpotCell#0/Spot").Wait(0.3f).Look("story-talk-cleared");
    EXPECT_EQ(player.Reads("SpotPanel/_EpisodeTitle"), "Home on a Wet Night");
    EXPECT_FALSE(player.Sees("SpotPanel/rewardTitle"));
    EXPECT_FALSE(player.Sees("SpotPanel/Start"));

    // Spot 6, cleared too, is a battle: it is fought again for the rewards of a replay, under their heading.
    player.Tap("StorySpotCell#1/Spot").Wait(0.3f);
    EXPECT_EQ(player.Reads("SpotPanel/rewardTitle"), "Replay rewards");
    EXPECT_TRUE(player.CanTap("SpotPanel/Start"));
}

TEST_F(StoryBattleJourney, TheLastSpotOfTheLastChapterEndsInTheAllClearToast)
{
    sandbox.Give({.level = 6});
    StandAt(sandbox, kNormal, 2, 1);
    StandAt(sandbox, 2, 1, 2);
    player.EnterLobby();
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("Difficulty2").Wait(1);
    player.Tap("StoryEpisodeCard#1/Card");
    ChooseSpot(0);
    player.Tap("SpotPanel/Start");
    TapThroughTheDialogue();
    HoldTheCutSceneAway();
    WinTheBattle("story-hard-last");
    player.WaitUntil([&] { return LineOf(sandbox, 2).chapter == 2; }, "the hard chapter finished", 10);
    player.WaitFor("SimpleInfoPopup", 20).Wait(1).Look("story-all-clear");
    EXPECT_THAT(player.Reads("SimpleInfoPopup"), testing::HasSubstr("all of the story"));
    EXPECT_FALSE(player.Sees("StoryUnlockInfoPopup"));
}

namespace {

/// The episode's time limit, which the battle server starts a story battle with.
constexpr float kStoryTimeLimit = 300;
/// A new player who aims roughly needs no more than this share of it for the three waves, on average.
constexpr float kClearedWithin = 0.7f;
constexpr uint64_t kDesertSeeds[] = {1, 2, 3};

/// The gunner that a person shoots at: the one aimed at until it falls, then the living one nearest the crosshair.
Ref<ShooterBase> WaveGunnerInSight(Ref<ShooterBase>& chosen)
{
    const auto alive = [](const Ref<ShooterBase>& gunner) {
        return gunner && gunner->health && gunner->health->currentHP() > 0;
    };
    if (alive(chosen))
        return chosen;
    chosen = nullptr;
    const Ref<engine::Camera> camera = engine::Camera::Main();
    const auto& players = *BattlePlayerManager::Instance();
    const int32_t mine = players.GetUserPlayer()->playerInfo->playerData->teamNum;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& rival : players.GetOtherPlayers(mine, true)) {
        const Ref<ShooterBase> gunner = rival->GetMainShooter();
        if (!alive(gunner) || !camera)
            continue;
        const Vec3 at = camera->WorldToScreen(gunner->GetObject().Position());
        const float away = at.z > 0 ? glm::length(Vec2{at.x, at.y} - camera->PixelSize() * 0.5f) : 1e6f;
        if (away < nearest) {
            nearest = away;
            chosen = gunner;
        }
    }
    return chosen;
}

/// The seconds that each battle won took.
void JudgeDesertBattles(const std::vector<float>& times)
{
    float sum = 0;
    for (const float time : times)
        sum += time;
    EXPECT_LT(sum / float(times.size()), kStoryTimeLimit * kClearedWithin) << "seconds taken:" << EachFigure(times);
}

Study desertBattles{"DesertHighwayJourney", {std::begin(kDesertSeeds), std::end(kDesertSeeds)}, JudgeDesertBattles};

/// The story's first battle on Desert Highway as a new player meets it, each with chance of its own. How long one
/// battle takes swings with the waves' ducking, so the battles are weighed together: a person wins each, and on
/// average with a good part of the episode's time to spare.
class DesertHighwayJourney : public StoryBattleJourney, public testing::WithParamInterface<uint64_t> {
protected:
    /// Each battle seeds the battle's chance of its own, which a replay from the launch cannot follow.
    DesertHighwayJourney() { StopRecording(); }

    static void TearDownTestSuite() { desertBattles.JudgeInThisProcess(); }
};

} // namespace

TEST_P(DesertHighwayJourney, APersonAimingRoughlyAtEachGunnerClearsTheThreeWavesWithinTheEpisodesTime)
{
    engine::Random::Seed(GetParam());
    StartTheSixthSpot();
    WaitForBattleState(player, BattleState::Duel, 60);
    const float start = engine::Time::Now();
    Ref<ShooterBase> chosen;
    PersonAtTheControls{player, GetParam()}.Fight(
        Fighting::LikeAPerson, [&] { return WaveGunnerInSight(chosen); }, kStoryTimeLimit);
    const float took = engine::Time::Now() - start;
    player.WaitUntil([&] { return player.Sees("GameResultPopup/Victory") || player.Sees("GameResultPopup/Defeat"); },
                     "the result", 30);
    const Ref<ShooterBase> mine = BattlePlayerManager::Instance()->GetUserPlayer()->GetMainShooter();
    std::cout << Format("Desert Highway, seed {0}: over after {1} s of {2}, the gunner at {3} of its hit points\n",
                        GetParam(), took, kStoryTimeLimit, mine->health->currentHP() / mine->health->maxHP);
    ASSERT_TRUE(player.Sees("GameResultPopup/Victory")) << "the three waves cleared within the episode's time";
    desertBattles.Note(GetParam(), took);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DesertHighwayJourney, testing::ValuesIn(kDesertSeeds));

TEST(Balance, DesertHighwayJourney)
{
    desertBattles.JudgeGathered();
}
