#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/unit.h"
#include "core/ceo.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

#include <algorithm>

using BattleJourney = RecordedJourney;
/// The story's battles here are opened by a call on a chosen map rather than by taps, which a replay could not repeat.
using StoryBattleByCallJourney = Journey;

namespace {

/// The map group of two waves.
constexpr uint32_t kTwoWaves = 103;

} // namespace

TEST_F(BattleJourney, ABattleAgainstTheComputerRunsFromTheSearchToTheResultAndBackToTheLobby)
{
    AsDeveloper();
    std::vector<BattleState> states;
    bool coverBeforeTheDuel = false;
    player.afterFrame = [&](double) {
        if (states.empty() || states.back() != OpenBattleState())
            states.push_back(OpenBattleState());
        const BattleState state = OpenBattleState();
        if (state == BattleState::Wating || state == BattleState::EndIntro)
            coverBeforeTheDuel |= player.Sees("FirePanel/Cover");
    };
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
    player.Wait(2).Look("battle-duel");
    EXPECT_FALSE(coverBeforeTheDuel) << "the cover button waits with the other controls for the duel";
    // The battle server's round trip, measured by the connection's pings.
    EXPECT_THAT(player.Reads("Menu/Latency"), testing::MatchesRegex("[0-9]+ms"));

    // The gunner starts in cover: it stands up, and then the fire button fires its gun.
    const std::string full = player.Reads("Magazine/Count");
    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(0.5f).Release().Wait(0.2f);
    EXPECT_NE(player.Reads("Magazine/Count"), full);

    // The computer's car drives ahead in the gunner's sights: held fire hits it, and the server takes the hits.
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = server.LiveRooms().at(0);
    const Ref<ZANTO::Player> rival =
        BattlePlayerManager::Instance()
            ->GetOtherPlayers(BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum, true)
            .at(0);
    const auto hitPoints = [&] { return HitPointsOnTheServer(sandbox, room, *rival); };
    const float before = hitPoints();
    // Its car wanders inside its zone and keeps to the road as it goes.
    for (int second = 0; second < 3; ++second) {
        player.Wait(1);
        EXPECT_LT(std::abs(rival->GetObject().Position().x), 7.0f) << "the rival's car is on the road";
    }
    player.Hold("FirePanel/Fire").Wait(3).Release().Wait(0.5f);
    EXPECT_LT(hitPoints(), before) << "the rival is hit";

    // A duel against the computer cannot be left from the options; its end comes from the battle server.
    player.Tap("Menu/Options").WaitFor("IngameOptionPopup");
    EXPECT_FALSE(player.Sees("IngameOptionPopup/Leave"));
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    server.EndRoom(server.LiveRooms().at(0), myTeam);

    player.WaitFor("GameResultPopup", 20).Look("battle-result");
    EXPECT_FALSE(CEO::Instance()->popupManager->IsOpenedPopup("IngameOptionPopup")) << "the options left open go";
    EXPECT_THAT(player.Reads("GameResultPopup"), testing::HasSubstr("Victory"));
    // A step may be shorter than a frame (the sandbox answers the load at once), so the states seen are in order
    // with none skipped from the intro on.
    EXPECT_TRUE(std::ranges::is_sorted(states)) << testing::PrintToString(states);
    EXPECT_THAT(states, testing::IsSupersetOf(
                            {BattleState::EndIntro, BattleState::Ready, BattleState::Duel, BattleState::End}));

    // A first win is a new highest fame, which waits for a tap before the way out shows.
    player.WaitFor("GameResultPopup/NewRecordTap", 20).Tap("GameResultPopup/NewRecordTap");
    player.Tap("GameResultPopup/ConfirmButton");
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 30);
    player.WaitFor("LobbyMenuPopup");
    EXPECT_FALSE(OpenBattle()) << "the battle is cleared on the way out";
}

TEST_F(BattleJourney, AnEndMidDuelLeavesNothingBehindForTheNextBattle)
{
    AsDeveloper();
    auto& server = sandbox.Find<sandbox::BattleServer>();
    player.EnterLobby();
    for (int battle = 0; battle < 2; ++battle) {
        player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
        WaitForBattleState(player, BattleState::Duel, 60);
        EXPECT_EQ(BattlePlayerManager::Instance()->GetPlayerAll().size(), 2u) << "battle " << battle;
        // The computer wins this time.
        const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
        server.EndRoom(server.LiveRooms().at(0), myTeam + 1);
        player.WaitFor("GameResultPopup", 20);
        EXPECT_THAT(player.Reads("GameResultPopup"), testing::Not(testing::HasSubstr("Victory"))) << battle;
        player.Tap("GameResultPopup/ConfirmButton");
        player.WaitForZone(GAME_ZONE_TYPE::Lobby, 30);
        player.WaitFor("LobbyMenuPopup");

        EXPECT_FALSE(OpenBattle());
        EXPECT_TRUE(BattlePlayerManager::Instance()->GetPlayerAll().empty());
        EXPECT_TRUE(BattlePlayerLoader::Instance()->QueuedRequests().empty());
        EXPECT_FALSE(GameManager::Instance()->recievedGameResult) << "the next battle waits for its own result";
        EXPECT_TRUE(server.LiveRooms().empty());
    }
}

// The server ends a duel while its count-down runs, as when the other side leaves before it: the result comes with
// the count-down gone and no HUD behind it, and the battle stays ended after the count-down's time.
TEST_F(BattleJourney, ABattleEndedDuringItsCountDownShowsItsResultWithNoHudBehindIt)
{
    AsDeveloper();
    auto& server = sandbox.Find<sandbox::BattleServer>();
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Ready, 60);
    player.Wait(0.5f);
    ASSERT_TRUE(player.Sees("CountDown"));
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    server.EndRoom(server.LiveRooms().at(0), myTeam + 1);
    player.WaitFor("GameResultPopup", 20);
    EXPECT_FALSE(player.Sees("CountDown")) << "the count-down goes on behind the result";
    // Past the three seconds that the count-down would have run.
    player.Wait(4).Look("battle-result-after-count-down");
    EXPECT_EQ(OpenBattleState(), BattleState::End);
    for (const char* part : {"FirePanel/Fire", "FirePanel/Cover", "GunSwap"})
        EXPECT_FALSE(player.Sees(part)) << part << " behind the result";
    player.Tap("GameResultPopup/ConfirmButton");
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 30);
}

TEST_F(StoryBattleByCallJourney, AStoryBattleThatRunsOutOfTimeIsEndedByTheServer)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.pveTimeLimitSeconds = 3;
    StartStoryBattleOnMap(player, kTwoWaves);
    const Ref<BattleSceneManagerBase> open = OpenBattle();
    ASSERT_TRUE(open->battle_start_param && open->battle_start_param->is_time_limited);
    EXPECT_FALSE(BattlePlayerManager::Instance()->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, true).empty())
        << "the first wave is awake at load";
    // The first wave's plate announces it, and the progress plate keeps its number.
    player.Wait(0.5f).Look("story-duel");
    EXPECT_THAT(player.Reads("InGameUI/Wave"), testing::HasSubstr("Company Ahead"));
    EXPECT_THAT(player.Reads("InGameUI/WaveProgress"), testing::HasSubstr("/ 2"));
    // The computer's crew is built as the computer's, so the HUD's enemy panel names the crew that the gunner aims at.
    EXPECT_THAT(player.Reads("RightHP"), testing::HasSubstr("Harbour Lookouts"));
    EXPECT_THAT(player.Reads("LeftHP"), testing::HasSubstr("Tester"));

    // Nobody is hurt, so when the time is up the server ends the battle and the result follows.
    WaitForBattleState(player, BattleState::End, 20);
    player.WaitFor("GameResultPopup", 20);
}

TEST_F(StoryBattleByCallJourney, AStoryBattleLeftFromTheOptionsIsLostAndLeadsBackToTheStory)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    StartStoryBattleOnMap(player, kTwoWaves);

    // A story battle, unlike a duel, can be left: it counts as lost.
    player.Tap("Menu/Options").WaitFor("IngameOptionPopup/Leave").Look("story-options");
    player.Tap("IngameOptionPopup/Leave");
    player.WaitFor("GameResultPopup", 20).Look("story-left");
    EXPECT_THAT(player.Reads("GameResultPopup"), testing::HasSubstr("Defeat"));
    player.WaitUntil([&] { return server.LiveRooms().empty(); }, "the room closed", 20);

    // A lost story battle offers only to play again, which goes back to the story.
    player.WaitFor("GameResultPopup/RetryButton", 20).Look("story-lost");
    EXPECT_FALSE(player.Sees("GameResultPopup/ConfirmButton"));
    player.Tap("GameResultPopup/RetryButton");
    player.WaitUntil([] { return !OpenBattle(); }, "the battle closed", 30);
    player.WaitForZone(GAME_ZONE_TYPE::Story, 30);
    EXPECT_TRUE(BattlePlayerManager::Instance()->GetPlayerAll().empty());
}

TEST_F(StoryBattleByCallJourney, AStoryBattleWhoseFirstWaveFallsAnnouncesTheSecond)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    StartStoryBattleOnMap(player, kTwoWaves);
    player.Wait(0.5f);
    EXPECT_THAT(player.Reads("InGameUI/WaveProgress"), testing::HasSubstr("1 / 2"));

    // The server brings every unit of the first wave down.
    const std::string room = server.LiveRooms().at(0);
    for (const auto& enemy : BattlePlayerManager::Instance()->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, true))
        enemy->RunFunctionAllUnit([&](Unit& unit) { server.SetHitPoints(room, unit.GetIDs().unit_id, 0); });

    player.WaitUntil([&] { return player.Reads("InGameUI/WaveProgress").find("2 / 2") != std::string::npos; },
                     "the second wave", 30);
    player.Wait(0.3f).Look("story-second-wave");
    EXPECT_THAT(player.Reads("InGameUI/Wave"), testing::HasSubstr("Company Ahead"));
    EXPECT_THAT(player.Reads("InGameUI/Wave"), testing::HasSubstr("2 / 2"));
    EXPECT_FALSE(BattlePlayerManager::Instance()->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, true).empty())
        << "the second wave is in play";
}

TEST_F(StoryBattleByCallJourney, AWaveWhoseCarsAreWreckedIsOverThoughTheirGunnersStillStand)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    StartStoryBattleOnMap(player, kTwoWaves);
    player.Wait(0.5f);
    const std::string room = server.LiveRooms().at(0);
    for (const auto& enemy : BattlePlayerManager::Instance()->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, true))
        server.SetHitPoints(room, enemy->GetCar()->GetIDs().unit_id, 0);

    player.WaitUntil([&] { return player.Reads("InGameUI/WaveProgress").find("2 / 2") != std::string::npos; },
                     "the second wave", 30);
}

TEST_F(StoryBattleByCallJourney, TheHitControlStrikesAWaveStillStandingNotOneThatFell)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    StartStoryBattleOnMap(player, kTwoWaves);
    player.Wait(0.5f);
    const std::string room = server.LiveRooms().at(0);
    const auto EnemyCars = [] {
        std::vector<int32_t> cars;
        for (const auto& enemy : BattlePlayerManager::Instance()->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, true))
            cars.push_back(enemy->GetCar()->GetIDs().unit_id);
        return cars;
    };
    const std::vector<int32_t> firstWave = EnemyCars();
    for (const int32_t car : firstWave)
        server.SetHitPoints(room, car, 0);
    player.WaitUntil([&] { return player.Reads("InGameUI/WaveProgress").find("2 / 2") != std::string::npos; },
                     "the second wave", 30);
    std::vector<int32_t> secondWave;
    player.WaitUntil(
        [&] {
            secondWave.clear();
            for (const int32_t car : EnemyCars())
                if (std::ranges::find(firstWave, car) == firstWave.end())
                    secondWave.push_back(car);
            return !secondWave.empty();
        },
        "the second wave's cars", 10);
    const float full = server.HitPoints(room, secondWave.front()).value_or(0);
    ASSERT_GT(full, 0);

    // The first wave's cars are still the room's first members; the control passes them by.
    server.HitUnitOf(sandbox.Account().idx, false, sandbox::BattleServer::Aimed::Car, 0.5f);
    player.WaitUntil([&] { return server.HitPoints(room, secondWave.front()) == full / 2; },
                     "the second wave's car at half", 10);
    for (const int32_t car : firstWave)
        EXPECT_EQ(server.HitPoints(room, car), 0) << "a fallen car is left as it fell";
}
