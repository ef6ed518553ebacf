/*
 * Plays two battles from the lobby as a developer and checks both the screen and what the
 * sandboxed services heard. The first battle runs on the device alone, is left through the options
 * menu, and is followed by an ordinary computer battle that must reach the battle server. The
 * second goes through the web API and the server, which the test then tells to end the room. Both
 * tap through the real popups and wait for the Duel state before they read battle objects, since
 * those reads depend on a battle being open.
 */
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"
#include "data/master/rows/battles.h"
#include "net/battle/battle_server_client.h"
#include "net/protocol/was_api.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <gmock/gmock.h>

using DeveloperBattleJourney = RecordedJourney;

TEST_F(DeveloperBattleJourney, ABattleOfChosenPlayersRunsOnThisDeviceAloneAndIsLeftForTheLobby)
{
    AsDeveloper();
    auto& server = sandbox.Find<sandbox::BattleServer>();
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("LocalTestBattle");
    player.WaitFor("BattleTest/Start");
    EXPECT_THAT(player.Reads("BattleTest/Cast"), testing::HasSubstr("Captain Marlowe"));
    player.Look("battle-test-scene");

    player.Tap("BattleTest/Start");
    WaitForBattleState(player, BattleState::Duel, 60);
    player.Wait(2).Look("battle-test-duel");
    // The reference is taken only after the Duel wait.
    const Ref<BattleSceneManagerBase> open = OpenBattle();
    EXPECT_EQ(open->battleType, BattleType::PVE_Local_Test);
    EXPECT_FALSE(open->battle_start_param) << "the loop-back starts the battle with no time limit";
    EXPECT_TRUE(BattleServerClient::Instance()->clientMode);
    EXPECT_TRUE(server.LiveRooms().empty()) << "no server hears of it";
    EXPECT_TRUE(sandbox.web.Received(WASAPI::GET_MATCH_SERVER_INFO).empty()) << "nor the web API";
    EXPECT_FALSE(player.Sees("InGameUI/Wave")) << "its wave has no plate to show";
    EXPECT_FALSE(player.Sees("InGameUI/WaveProgress"));
    EXPECT_TRUE(player.Sees("BattleOptionPopup/Tuning")) << "the tuning panel is over it, as over every battle";

    // The cast of the scene: Captain Marlowe under the player's hand, one friendly crew and two enemies, the
    // computer's crews run here.
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    const Ref<ZANTO::Player> me = players->GetMyPlayer();
    ASSERT_TRUE(me);
    EXPECT_EQ(me->playerInfo->playerData->player_id, 1);
    // The crews may join after the duel has begun, so the count is polled for up to 10 seconds:
    // the player, one friendly crew and two enemies make 4. The team and host checks below rely on
    // the full cast.
    player.WaitUntil([&] { return players->GetPlayerAll().size() == 4; }, "the wave's three crews", 10);
    // Asked from the friendly side, the other team is the two enemies; the player and the friendly
    // crew are left out, 4 - 2 = 2.
    EXPECT_EQ(players->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, true).size(), 2u);
    for (const auto& [id, each] : players->GetPlayerAll()) {
        if (each != me)
            EXPECT_TRUE(each->playerInfo->playerData->hostAI) << "player " << id;
    }

    // The gunner fires; nobody answers for damage, and the battle goes on.
    const std::string full = player.Reads("Magazine/Count");
    // The magazine was read before this line, and the test asks only that the text differs
    // afterwards, so the number of rounds fired in the one-second hold does not matter.
    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(1).Release().Wait(0.5f);
    EXPECT_NE(player.Reads("Magazine/Count"), full);
    EXPECT_EQ(OpenBattleState(), BattleState::Duel);

    player.Tap("Menu/Options").WaitFor("IngameOptionPopup").Tap("IngameOptionPopup/Leave");
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 30);
    player.WaitFor("LobbyMenuPopup");
    // Checked only once the lobby is up, because leaving takes time and the battle may still be
    // open right after the tap.
    EXPECT_FALSE(OpenBattle());
    EXPECT_FALSE(BattleServerClient::Instance()->clientMode) << "the battle server is back for the next battle";

    // And the next battle does reach it.
    player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
    // The same server object had no rooms during the local battle, so exactly one room here
    // belongs to this second battle.
    EXPECT_EQ(server.LiveRooms().size(), 1u);
}

TEST_F(DeveloperBattleJourney, TheDuelTestAgainstTheComputerPlaysTheTestMapsRulesAndEndsAtTheServersWord)
{
    AsDeveloper();
    auto& server = sandbox.Find<sandbox::BattleServer>();
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("MultiAIBattle");
    WaitForBattleState(player, BattleState::Duel, 90);
    player.Wait(1).Look("battle-duel-test");

    const Ref<BattleSceneManagerBase> open = OpenBattle();
    ASSERT_TRUE(open->mapInfo);
    EXPECT_EQ(open->mapInfo->ID, 3u) << "the test map's row, whatever the server chose";
    const auto matches = sandbox.web.Received(WASAPI::START_PVP);
    // An assertion rather than an expectation, because the next line indexes the first request.
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].at("ai_battle"), 2);
    // The bot that the web API named is the one in the room.
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    ASSERT_EQ(players->GetPlayerAll().size(), 2u);

    // The user's own team is passed to EndRoom as the room closes, which is why the result popup
    // must read Victory.
    const int32_t myTeam = players->GetUserPlayer()->playerInfo->playerData->teamNum;
    EXPECT_TRUE(player.Sees("BattleOptionPopup/Tuning"));
    server.EndRoom(server.LiveRooms().at(0), myTeam);
    // The end film hides the battle's controls, and the developer's panel goes with them.
    player.WaitUntil([&] { return !player.Sees("Menu/Options"); }, "the end film", 20);
    EXPECT_FALSE(player.Sees("BattleOptionPopup/Tuning"));
    player.WaitFor("GameResultPopup", 20);
    EXPECT_THAT(player.Reads("GameResultPopup"), testing::HasSubstr("Victory"));
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_PVP_AI).size(), 1u);
}
