#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "modes/story/sponsor/sponsor_battle_cell.h"
#include "modes/story/sponsor/sponsor_battle_open_ui.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/handlers/sponsors.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <gmock/gmock.h>

using SponsorJourney = RecordedJourney;

namespace {

// Mondays are company 1's, whose guns are 101, 203 and 301; Fridays are days of any guns.
const engine::DateTime kMonday{2027, 1, 4, 12};
constexpr uint32_t kCompanyGuns[] = {101, 203, 301};
constexpr uint32_t kRefreshGems = 10;

/// A Monday, and a player of level 6 who owns the company's guns, in the lobby.
void EnterOnMondayWithTheCompanysGuns(sandbox::Sandbox& sandbox, JourneyPlayer& player)
{
    sandbox.clock.Set(kMonday);
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        for (uint32_t gun : kCompanyGuns)
            sandbox::Obtain(me.guns, gun);
        me.level = 6;
    });
    player.EnterLobby();
}

void OpenTheSponsor(JourneyPlayer& player)
{
    player.Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    player.Tap("BattleListPopup/Open#1").WaitFor("SponsorBattlePopup", 10);
}

/// Waits, on the sponsor's screen just opened, for its roulette to settle on the day's challenge.
void WaitForTheDraw(JourneyPlayer& player)
{
    player.WaitForGone("SponsorOpen", 8).WaitFor("Battle/Gun1");
    const Ref<SponsorBattleCell> cell = player.Find("Battle/cell")->GetComponent<SponsorBattleCell>();
    player.WaitUntil([&] { return !cell->IsRouletteRunning(); }, "the roulette", 5);
}

/// Starts the challenge drawn and confirms its question.
void StartTheChallenge(JourneyPlayer& player)
{
    player.Tap("Battle/Start").WaitFor("InfoPopup");
    player.Tap("InfoPopup/btn1Text");
}

/// The battle's side of the player.
int32_t MyTeam()
{
    return BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
}

/// What the sponsor's box model is playing.
std::string SponsorBoxState()
{
    for (const Ref<GachaBoxMaker>& maker : engine::World::FindComponents<GachaBoxMaker>()) {
        if (maker->LoadedBoxType() == DefsBox::BoxType::SponsorBox && maker->LoadedBox())
            return std::string(maker->LoadedBox()->GetComponentInChildren<engine::Animator>()->CurrentState().name);
    }
    return "no box";
}

} // namespace

TEST_F(SponsorJourney, TheBoxIdlesOverAWaitingCrateAndStandsStillOnALevelWithoutOneOrLocked)
{
    EnterOnMondayWithTheCompanysGuns(sandbox, player);
    OpenTheSponsor(player);
    WaitForTheDraw(player);
    player.Wait(1);
    EXPECT_EQ(SponsorBoxState(), "Empty") << "nothing won yet";
    // The third level opens at level 11.
    player.Tap("Battle/Next").Wait(0.3f).Tap("Battle/Next").Wait(1);
    EXPECT_THAT(player.Reads("SponsorBattlePopup/Battle"), testing::HasSubstr("Opens at level 11"));
    EXPECT_EQ(SponsorBoxState(), "Empty") << "a locked level";

    const auto today = LocalUserData::Instance()->CurrentSponsor();
    ASSERT_TRUE(today);
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        sandbox::WinSponsorChallenge(world, me, today->sponsor_idx);
    });
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
    OpenTheSponsor(player);
    player.WaitFor("Battle/RewardBox/redDot", 5).Wait(1);
    EXPECT_EQ(SponsorBoxState(), "Idle");
}

TEST_F(SponsorJourney, ACompanysDayOpensWithItsCutInOnceRollsItsGunsAndRedrawsThemForGems)
{
    EnterOnMondayWithTheCompanysGuns(sandbox, player);
    EXPECT_TRUE(SponsorBattleOpenUI::CheckFirstOpen()) << "a sponsor not seen yet";
    OpenTheSponsor(player);
    player.WaitFor("SponsorOpen", 5).Look("sponsor-cut-in");
    player.WaitForGone("SponsorOpen", 6).WaitFor("Battle/Gun1");
    player.Wait(1.5f).Look("sponsor");
    const Ref<SponsorBattleCell> cell = player.Find("Battle/cell")->GetComponent<SponsorBattleCell>();
    player.WaitUntil([&] { return !cell->IsRouletteRunning(); }, "the roulette", 5);
    EXPECT_FALSE(SponsorBattleOpenUI::CheckFirstOpen());
    const auto today = LocalUserData::Instance()->CurrentSponsor();
    ASSERT_TRUE(today);
    EXPECT_THAT((std::vector{today->gun_master_id1, today->gun_master_id2, today->gun_master_id3}),
                testing::UnorderedElementsAreArray(kCompanyGuns));

    // A redraw costs gems once, after a question.
    const uint32_t gems = sandbox.Account().gems;
    player.Tap("Battle/BuyButton").WaitFor("InfoPopup");
    player.DoubleTap("InfoPopup/BuyButton").WaitForGone("InfoPopup");
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::REFRESH_SPONSOR_GUN).size() == 1; }, "the redraw");
    player.Wait(2);
    EXPECT_EQ(sandbox.Account().gems, gems - kRefreshGems);
    EXPECT_EQ(sandbox.web.Received(WASAPI::REFRESH_SPONSOR_GUN).size(), 1u);

    // A won challenge leaves a crate, which the box collects.
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        sandbox::WinSponsorChallenge(world, me, today->sponsor_idx);
    });
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
    OpenTheSponsor(player);
    EXPECT_FALSE(player.Sees("SponsorOpen")) << "once a day";
    player.WaitFor("Battle/RewardBox/redDot", 5);
    player.Tap("Battle/RewardBox").WaitFor("GachaPopup", 10).Look("sponsor-crate");
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_CHALLENGE_REWARD).size(), 1u);
}

TEST_F(SponsorJourney, OnADayOfAnyGunsTheSlotsAreFilledByHandAndTheDaysEndBringsTheNextSponsor)
{
    // A Friday: any guns, and no roulette.
    sandbox.clock.Set({2027, 1, 1, 23, 58, 0});
    player.EnterLobby();
    OpenTheSponsor(player);
    player.WaitForGone("SponsorOpen", 8).WaitFor("Battle/Gun1");
    player.Tap("Battle/Start").WaitFor("SimpleInfoPopup");
    EXPECT_THAT(player.Reads("SimpleInfoPopup"), testing::HasSubstr("every slot needs a gun"));
    EXPECT_FALSE(player.Sees("Battle/BuyButton")) << "nothing to redraw on such a day";

    player.Tap("Battle/Gun1").WaitFor("GunSelectPopup").Look("sponsor-choose-gun");
    player.Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Confirm").WaitForGone("GunSelectPopup");
    player.WaitUntil([] { return LocalUserData::Instance()->CurrentSponsor()->gun_master_id1 == 101; }, "the gun set");
    EXPECT_EQ(sandbox.web.Received(WASAPI::SET_SPONSOR_GUN).size(), 1u);
    player.Wait(0.5f).Look("sponsor-any-guns");

    // At midnight the day is asked for again; Saturday is a day of any guns too, so the screen stays.
    const size_t asked = sandbox.web.Received(WASAPI::GET_SPONSOR).size();
    player.Wait(125).WaitFor("InfoPopup", 10);
    // The adventure list, kept for its next opening, asks for itself as well.
    EXPECT_GE(sandbox.web.Received(WASAPI::GET_SPONSOR).size(), asked + 1);
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    EXPECT_EQ(LocalUserData::Instance()->CurrentSponsor()->day_of_week, "Saturday");
    EXPECT_TRUE(player.Sees("SponsorBattlePopup"));
}

TEST_F(SponsorJourney, AChallengeWonWhoseEndNeverReachedTheServerBeforeTheGameClosedLeavesItsCrateAtTheNextStart)
{
    EnterOnMondayWithTheCompanysGuns(sandbox, player);
    OpenTheSponsor(player);
    WaitForTheDraw(player);
    StartTheChallenge(player);
    WaitForBattleState(player, BattleState::Duel, 60);

    sandbox.web.Inject(WASAPI::END_SPONSOR, sandbox::Fault::Status(503), 3);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t myTeam = MyTeam();
    server.EndRoom(server.LiveRooms().at(0), myTeam);
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::END_SPONSOR).size() == 3; }, "the end's attempts", 10);
    // Closed before the end could be sent again: what the client kept in memory goes with it.
    Relaunch();
    player.EnterLobby();
    OpenTheSponsor(player);
    player.WaitFor("Battle/RewardBox/redDot", 10);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_SPONSOR).size(), 3u) << "settled by the login, not by a new request";
}

TEST_F(SponsorJourney, AChallengeIsFoughtToItsWinAndLeavesItsCrateInTheBox)
{
    EnterOnMondayWithTheCompanysGuns(sandbox, player);
    OpenTheSponsor(player);
    WaitForTheDraw(player);
    EXPECT_FALSE(player.Sees("Battle/RewardBox/redDot"));
    // The bar's attack is that of the company's guns that the challenge issues, not the player's own.
    const std::string issuedPower = player.Reads("MoneyBarPopup/Power");
    const std::string ownPower = FormatValue(LocalUserData::Instance()->GetTotalATK(), "N0");
    ASSERT_THAT(issuedPower, testing::Not(testing::StartsWith(ownPower + " ")));

    StartTheChallenge(player);
    WaitForBattleState(player, BattleState::Duel, 60);
    player.Wait(0.5f).Look("sponsor-duel");
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t myTeam = MyTeam();
    server.EndRoom(server.LiveRooms().at(0), myTeam);
    player.WaitFor("GameResultPopup/Victory", 20).Wait(1.5f).Look("sponsor-result");
    EXPECT_THAT(player.Reads("GameResultPopup/Victory"), testing::HasSubstr("Challenge won"))
        << "not a story's episode";
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_SPONSOR).size(), 1u);
    for (int tap = 0; tap < 20 && !player.CanTap("GameResultPopup/ConfirmButton"); ++tap)
        player.Tap("GameResultPopup/Victory").Wait(0.5f);
    player.Tap("GameResultPopup/ConfirmButton");

    // Back on the sponsor's screen, the won challenge's crate waits in the box.
    player.WaitFor("SponsorBattlePopup/Battle/Gun1", 30);
    player.WaitFor("Battle/RewardBox/redDot", 5).Wait(1).Look("sponsor-after-win");
    EXPECT_EQ(player.Reads("MoneyBarPopup/Power"), issuedPower);
    player.Tap("Battle/RewardBox").WaitFor("GachaPopup", 10);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_CHALLENGE_REWARD).size(), 1u);
}

// The server ends a challenge as its intro ends, before the count-down has begun: the defeat comes with no count-down
// and no HUD behind it, and the battle stays ended after the count-down's time.
TEST_F(SponsorJourney, AChallengeEndedBeforeItsCountDownShowsItsResultWithNoHudBehindIt)
{
    EnterOnMondayWithTheCompanysGuns(sandbox, player);
    OpenTheSponsor(player);
    WaitForTheDraw(player);
    StartTheChallenge(player);
    WaitForBattleState(player, BattleState::EndIntro, 60);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t myTeam = MyTeam();
    server.EndRoom(server.LiveRooms().at(0), myTeam + 1);
    bool countedDown = false;
    player.afterFrame = [&](double) { countedDown |= player.Sees("CountDown"); };
    player.WaitFor("GameResultPopup", 20);
    // Past the three seconds that the count-down would have run.
    player.Wait(4).Look("sponsor-result-before-count-down");
    player.afterFrame = {};
    EXPECT_FALSE(countedDown) << "the count-down played over the end";
    EXPECT_EQ(OpenBattleState(), BattleState::End);
    for (const char* part : {"FirePanel/Fire", "FirePanel/Cover", "GunSwap"})
        EXPECT_FALSE(player.Sees(part)) << part << " behind the result";
}
