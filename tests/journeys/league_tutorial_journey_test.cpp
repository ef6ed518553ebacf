#include "engine/ui/widget.h"
#include "modes/story/scenario_manager.h"
#include "net/protocol/was_api.h"
#include "net/web/records/story_records.h"
#include "sandbox/account.h"
#include "sandbox/handlers/story.h"
#include "support/journey.h"
#include "support/tutorial_chain.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

using LeagueTutorialJourney = Journey;

namespace {

constexpr uint32_t kThirdBattleSpot = 3;
constexpr uint32_t kFourthBattleSpot = 4;

sandbox::StoryLine LineOf(sandbox::Sandbox& servers)
{
    sandbox::StoryLine line;
    servers.EditPlayer(
        [&](sandbox::World& world, sandbox::Account& me) { line = sandbox::StoryLinesOf(world, me).at(0); });
    return line;
}

size_t Sent(sandbox::Sandbox& servers, WASAPI api)
{
    return servers.web.Received(api).size();
}

} // namespace

TEST_F(LeagueTutorialJourney, TheFirstLeagueBattleIsWonAgainstTheRivalAndItsBoxOpensAtOnceBeforeTheArmory)
{
    AsDeveloper(); // the search's developer buttons are dimmed with the rest
    TurnTutorialsOn();
    StandAtLeagueBattle(sandbox, kThirdBattleSpot, TutorialID::BATTLE_03);
    TutorialChain tutorial{player, sandbox, "battle-03"};

    // Resumed at the start, the tutorial opens on a black screen with the rival's challenge, tapped through.
    player.TapThroughUntil([&] { return player.Sees("StoryDialoguePopup/_text"); });
    EXPECT_EQ(PlayingTutorial(), TutorialID::BATTLE_03);
    EXPECT_TRUE(PopupManager::IsOpendPopup("BlackScreenPopup"));
    EXPECT_NE(player.Reads("StoryDialoguePopup").find("Jack"), std::string::npos);
    tutorial.Converse(true, "challenge");

    tutorial.ToTheSearch(true);
    tutorial.WinTheDuel();
    EXPECT_EQ(PlayingTutorial(), TutorialID::BATTLE_03);
    const auto story = ScenarioManager::Instance()->GetRecentlyPlayInfo(1);
    ASSERT_TRUE(story);
    EXPECT_EQ(story->story_spot, kFourthBattleSpot) << "the duel was the spot's last step";

    tutorial.OpenTheBox(true);
    tutorial.BackToTheLobby(TutorialID::BATTLE_03);

    // The armory follows.
    player.WaitUntil([] { return PlayingTutorial() == TutorialID::ARMORY; }, "the armory's tutorial", 20);
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_TUTORIAL).back().at("tutorial_master_id").to_number<uint32_t>(),
              uint32_t(TutorialID::ARMORY));
}

TEST_F(LeagueTutorialJourney, TheRematchAfterTheArmoryEndsTheChainAndTheStoryGoesOnPastItsSpot)
{
    TurnTutorialsOn();
    StandAtLeagueBattle(sandbox, kFourthBattleSpot, TutorialID::BATTLE_04);
    TutorialChain tutorial{player, sandbox, "battle-04"};

    player.TapThroughUntil(
        [&] { return PlayingTutorial() == TutorialID::BATTLE_04 && player.Sees("StoryDialoguePopup"); });
    tutorial.Converse(false, "challenge");
    tutorial.ToTheSearch(false);
    tutorial.WinTheDuel();
    tutorial.OpenTheBox(false);
    tutorial.BackToTheLobby(TutorialID::BATTLE_04);

    // Nothing follows: the screen is as it was before the tutorials, and the story stands past their spots.
    player.WaitUntil([] { return !TutorialManager::Instance()->isPlaying(); }, "the chain's end", 20);
    player.Wait(1);
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    EXPECT_FALSE(actions->_dimmedObject && actions->_dimmedObject->IsActive());
    EXPECT_TRUE(actions->focusUI.empty());
    EXPECT_EQ(actions->CurrentDepth(), TutorialActions::kStartDepth);
    // What the lobby held back while the tutorials played comes now, and answers as the rest of the lobby does.
    player.WaitUntil(
        [&] { return player.CanTap("ContentsLeagueUnlockPopup/See") || player.CanTap("LobbyMenuPopup/Gun"); },
        "the lobby answering again", 10);
    const auto story = ScenarioManager::Instance()->GetRecentlyPlayInfo(1);
    ASSERT_TRUE(story);
    EXPECT_GT(story->story_spot, kFourthBattleSpot);
    EXPECT_EQ(Sent(sandbox, WASAPI::START_TUTORIAL), 1u);
    player.Look("battle-04-lobby-after");
}

TEST_F(LeagueTutorialJourney, AFirstLeagueBattleLeftOnItsResultResumesAtTheNextLoginPastItsDuel)
{
    TurnTutorialsOn();
    StandAtLeagueBattle(sandbox, kThirdBattleSpot, TutorialID::BATTLE_03);
    TutorialChain tutorial{player, sandbox, "battle-03-resumed"};
    tutorial.ChallengedToTheSearch();
    tutorial.WinTheDuelUpToItsResult();
    ASSERT_EQ(LineOf(sandbox).spot, kFourthBattleSpot);

    // The client closes on the result.
    const size_t started = Sent(sandbox, WASAPI::START_TUTORIAL);
    Relaunch();
    TurnTutorialsOn();
    // Nothing is challenged again: the lobby leads to the search, where the box that the duel won is opened.
    player.TapThroughUntil(
        [&] { return PlayingTutorial() == TutorialID::BATTLE_03 && player.CanTap("LobbyMenuPopup/Battle"); });
    EXPECT_EQ(Sent(sandbox, WASAPI::START_TUTORIAL), started) << "resumed as it was left";
    EXPECT_FALSE(player.Sees("StoryDialoguePopup"));
    EXPECT_FALSE(player.CanTap("LobbyMenuPopup/Gun")) << "under the dimmed layer";
    EXPECT_FALSE(PopupManager::IsOpendPopup("BlackScreenPopup"));
    player.Wait(0.5f).Look("battle-03-resumed-lobby").Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup");
    tutorial.OpenTheBox(true);
    tutorial.BackToTheLobby(TutorialID::BATTLE_03);
    EXPECT_EQ(Sent(sandbox, WASAPI::START_STORY_BATTLE), 1u) << "the duel is not fought twice";
    EXPECT_EQ(LineOf(sandbox).spot, kFourthBattleSpot);

    // And the chain goes on with the armory.
    player.WaitUntil([] { return PlayingTutorial() == TutorialID::ARMORY; }, "the armory's tutorial", 20);
}

TEST_F(LeagueTutorialJourney, ALostFirstLeagueBattleCompletesNothingAndIsFoughtAgainFromTheSearch)
{
    TurnTutorialsOn();
    StandAtLeagueBattle(sandbox, kThirdBattleSpot, TutorialID::BATTLE_03);
    TutorialChain tutorial{player, sandbox, "battle-03-lost"};
    tutorial.ChallengedToTheSearch();
    tutorial.SearchTheDuel();
    tutorial.EndTheDuel(false);
    player.Wait(1.5f).Look("battle-03-lost-result");
    tutorial.LeaveTheResult("Defeat");

    // The spot stands where it stood, nothing was won, and the tutorial is not over.
    EXPECT_EQ(LineOf(sandbox).spot, kThirdBattleSpot);
    EXPECT_TRUE(sandbox.Account().pvpBoxes.empty());
    EXPECT_EQ(Sent(sandbox, WASAPI::GET_TUTORIAL_BATTLE_PVP_BOX), 0u);
    const sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::BATTLE_03))->status, sandbox::Tutorial::kPlaying);
    EXPECT_EQ(PlayingTutorial(), TutorialID::BATTLE_03);

    // The search's start is lifted again, and the rematch is won as the first duel would have been.
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    player.WaitUntil([&] { return actions->focusUI.contains(10); }, "the start lifted again", 20);
    EXPECT_TRUE(player.CanTap("ReadyForBattlePopup/Start"));
    EXPECT_FALSE(player.CanTap("ReadyForBattlePopup/Equip")) << "under the dimmed layer";
    player.Wait(0.5f).Look("battle-03-lost-again");
    tutorial.WinTheDuel();
    EXPECT_EQ(Sent(sandbox, WASAPI::START_STORY_BATTLE), 2u);
    EXPECT_EQ(LineOf(sandbox).spot, kFourthBattleSpot);
    tutorial.OpenTheBox(true);
    tutorial.BackToTheLobby(TutorialID::BATTLE_03);
}

TEST_F(LeagueTutorialJourney, ARematchLeftOnItsResultResumesAtLoginAndEndsTheChain)
{
    TurnTutorialsOn();
    StandAtLeagueBattle(sandbox, kFourthBattleSpot + 1, TutorialID::BATTLE_04);
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        sandbox::Find(me.tutorials, uint32_t(TutorialID::BATTLE_04))->status = sandbox::Tutorial::kPlaying;
    });
    TutorialChain tutorial{player, sandbox, "battle-04-resumed"};

    player.TapThroughUntil(
        [&] { return PlayingTutorial() == TutorialID::BATTLE_04 && player.CanTap("LobbyMenuPopup/Battle"); });
    player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup");
    // The box that the duel won was opened before the client closed: nothing is left but the last word.
    tutorial.Converse(false, "box-talk");
    tutorial.BackToTheLobby(TutorialID::BATTLE_04);
    player.WaitUntil([] { return !TutorialManager::Instance()->isPlaying(); }, "the chain's end", 20);
    EXPECT_EQ(Sent(sandbox, WASAPI::START_STORY_BATTLE), 0u);
    EXPECT_EQ(Sent(sandbox, WASAPI::START_TUTORIAL), 0u);
}

/// A player who starts the first box and then leaves the phone for longer than the box takes: the box is ready when
/// they come back, and opening it, whichever way, ends the step as opening it at once does.
TEST_F(LeagueTutorialJourney, AFirstBoxLeftToUnlockByItselfOpensFromItsSlotAndTheChainGoesOn)
{
    AsDeveloper();
    TurnTutorialsOn();
    StandAtLeagueBattle(sandbox, kThirdBattleSpot, TutorialID::BATTLE_03);
    TutorialChain tutorial{player, sandbox, "battle-03-left"};
    tutorial.ChallengedToTheSearch();
    tutorial.WinTheDuel();
    tutorial.Converse(true, "box-talk");

    const Ref<TutorialActions> actions = TutorialActions::Instance();
    const auto tapLifted = [&](int id) {
        player.WaitUntil([&] { return actions->focusUI.contains(id); }, "the box's slot lifted", 20);
        const Ref<SceneObject> lifted = actions->focusUI.at(id).target;
        ASSERT_TRUE(lifted);
        player.TapAt(engine::Widget::Of(*lifted)->ScreenBounds().Center());
    };
    tapLifted(20);
    player.WaitUntil([&] { return player.CanTap("PvPBoxInfoPopup/StartUnlock"); }, "the lifted start", 20);
    player.Tap("PvPBoxInfoPopup/StartUnlock").WaitForGone("PvPBoxInfoPopup");
    constexpr float kLongerThanTheBox = 6 * 60;
    player.Wait(kLongerThanTheBox);

    tapLifted(40);
    player.WaitFor("GachaPopup", 20).Wait(1).Look("battle-03-left-gacha");
    player.TapThrough("GachaPopup", "GachaPopup/TapArea", 0.5f);
    EXPECT_TRUE(sandbox.Account().pvpBoxes.empty());
    tutorial.BackToTheLobby(TutorialID::BATTLE_03);
}
