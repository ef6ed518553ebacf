// Battles against faults of the network and the servers: whatever goes wrong, the client comes to the result or back
// to the lobby, with the dialog that says why, and the battle counts once.
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "core/ceo.h"
#include "data/battle/player_info.h"
#include "engine/base/text.h"
#include "engine/net/client.h"
#include "engine/scene/time.h"
#include "net/protocol/match_protocol.h"
#include "net/web/was_client.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/chat/chat_server.h"
#include "sandbox/web_server.h"
#include "sandbox/world.h"
#include "support/battle_peer.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/profile_match.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

constexpr std::string_view kWeakSignal = "The network signal is too weak";
constexpr std::string_view kUnstable = "The connection to the server is unstable";

class BattleFaultsJourney : public RecordedJourney {
protected:
    sandbox::BattleServer& Server() { return sandbox.Find<sandbox::BattleServer>(); }
    sandbox::MatchServer& Matchmaker() { return sandbox.Find<sandbox::MatchServer>(); }
    uint64_t Me() { return sandbox.Account().idx; }
    uint32_t Battles() { return sandbox.Account().wins + sandbox.Account().losses; }

    /// From wherever the fault left the client until it rests in the lobby: through the result, the OK of any dialog,
    /// and the title once more when the game starts again. Gives the texts of the dialogs on the way.
    std::vector<std::string> PlayOnToTheLobby()
    {
        constexpr std::string_view kWayOn[] = {
            "GameResultPopup/NewRecordTap", "GameResultPopup/ConfirmButton",
            "DownloadPopup/Download",       "DownloadPopup/Continue",
            "MainTitlePopup/Start",         "KexCrossPromotionPopup/Label_Promotion_Next",
            "KexNoticeBoardPopup/Close",    "Sheet/Device_Close",
        };
        std::vector<std::string> dialogs;
        const auto rested = [&] { return InZone(GAME_ZONE_TYPE::Lobby) && player.CanTap("LobbyMenuPopup/Battle"); };
        const float deadline = engine::Time::RealNow() + 90;
        while (!rested() && engine::Time::RealNow() < deadline) {
            if (player.CanTap("InfoPopup/LABEL_OK")) {
                dialogs.push_back(player.Reads("InfoPopup"));
                player.Tap("InfoPopup/LABEL_OK");
            } else if (const auto* button =
                           std::ranges::find_if(kWayOn, [&](std::string_view query) { return player.CanTap(query); });
                       button != std::end(kWayOn)) {
                player.Tap(*button);
            }
            player.Step(6);
        }
        player.WaitUntil(rested, "the lobby, at rest", 0);
        return dialogs;
    }

    /// The profile the client shows is the sandbox's, and the battle counted once at most.
    void ExpectCountedOnce(uint32_t battlesBefore)
    {
        EXPECT_THAT(ProfileDifferences(sandbox.Account()), testing::IsEmpty());
        EXPECT_LE(Battles(), battlesBefore + 1);
    }

    /// The rival leaves the duel, by the option dialog's exit or killed: this client wins, says why, counts it once.
    void RivalLeavesMidDuel(bool killed)
    {
        BattlePeer rival(sandbox, "Rival");
        player.EnterLobby();
        const uint32_t before = Battles();
        StartDuelAgainst(player, sandbox, rival);

        killed ? rival.Vanish() : rival.Exit();
        player.WaitFor("OppRetreatPopup", 30);
        EXPECT_THAT(player.Reads("OppRetreatPopup"), testing::HasSubstr("The opponent left the battle."));
        player.WaitFor("GameResultPopup", 30);
        EXPECT_THAT(player.Reads("GameResultPopup"), testing::HasSubstr("Victory"));
        PlayOnToTheLobby();
        ExpectCountedOnce(before);
        EXPECT_EQ(sandbox.Account().wins, 1u);
        if (killed) {
            uint32_t losses = 0;
            sandbox.Transact([&](sandbox::World& world) { losses = world.Load(rival.account).losses; });
            EXPECT_EQ(losses, 1u) << "a killed program does not ask for its end, and loses all the same";
        }
    }
};

bool SaysOneOf(const std::vector<std::string>& dialogs, std::string_view text)
{
    return std::ranges::any_of(dialogs, [&](const std::string& dialog) { return engine::Contains(dialog, text); });
}

} // namespace

TEST_F(BattleFaultsJourney, AConnectionCutMidDuelEndsInTheLobbyWithTheWeakSignalOrGoesOnToTheResult)
{
    player.EnterLobby();
    const uint32_t before = Battles();
    StartBattleAgainstTheComputer(player);
    player.Wait(1);
    Server().Cut(Me());
    player.Wait(3);
    const bool recovered = OpenBattleState() == BattleState::Duel && !player.Sees("InfoPopup");
    if (recovered) {
        // The connection came back: the battle goes on to its end as any other.
        const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
        Server().EndRoom(Server().LiveRooms().at(0), myTeam);
        player.WaitFor("GameResultPopup", 20);
    }
    const std::vector<std::string> dialogs = PlayOnToTheLobby();
    if (!recovered)
        EXPECT_TRUE(SaysOneOf(dialogs, kWeakSignal)) << testing::PrintToString(dialogs);
    ExpectCountedOnce(before);
    EXPECT_FALSE(OpenBattle());
}

TEST_F(BattleFaultsJourney, ABattleServerThatGoesDownMidDuelAndComesBackLeavesTheClientInTheLobby)
{
    player.EnterLobby();
    const uint32_t before = Battles();
    StartBattleAgainstTheComputer(player);
    player.Wait(1);
    Server().SetDown(true);
    player.Wait(5);
    Server().SetDown(false);
    const std::vector<std::string> dialogs = PlayOnToTheLobby();
    EXPECT_TRUE(SaysOneOf(dialogs, kWeakSignal)) << testing::PrintToString(dialogs);
    ExpectCountedOnce(before);

    // The next battle is fought as if nothing had happened.
    StartBattleAgainstTheComputer(player);
    EndBattleAndReturnToLobby(player, sandbox, true);
    EXPECT_EQ(Battles(), sandbox.Account().wins + sandbox.Account().losses);
    EXPECT_THAT(ProfileDifferences(sandbox.Account()), testing::IsEmpty());
}

TEST_F(BattleFaultsJourney, ARestartAskedForOverAWeakSignalStillComesWhenAnotherDialogLeadsToTheLobbyFirst)
{
    player.EnterLobby();
    const uint32_t before = Battles();
    StartBattleAgainstTheComputer(player);
    // The end's every attempt waits out its time while the battle server goes: the weak signal's dialog comes first,
    // and the unstable end's over it once the attempts are spent.
    sandbox.web.Inject(WASAPI::END_PVP_AI, sandbox::Fault::Hold(), 3);
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    Server().EndRoom(Server().LiveRooms().at(0), myTeam);
    player.Wait(2);
    Server().SetDown(true);
    player.WaitFor("InfoPopup/LABEL_OK", 60);
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(kWeakSignal));
    player.WaitUntil([&] { return player.Count("InfoPopup/LABEL_OK") == 2; }, "the unstable end's dialog", 150);
    Server().SetDown(false);
    sandbox.web.Release();

    // The OK on top leads to the lobby, and the restart's dialog is still there.
    player.Tap("InfoPopup/LABEL_OK");
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 60);
    player.Wait(2);
    ASSERT_EQ(player.Count("InfoPopup/LABEL_OK"), 1u) << player.Tree();
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(kWeakSignal));
    player.Look("restart-over-the-lobby");
    player.Tap("InfoPopup/LABEL_OK").WaitFor("MainTitlePopup/Start", 60);
    PlayOnToTheLobby();
    ExpectCountedOnce(before);
}

TEST_F(BattleFaultsJourney, EveryServerGoneMidDuelAsksOnceToStartAgainAndTheTitleFollows)
{
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    player.Wait(1);
    sandbox.web.SetOnline(false);
    Server().SetDown(true);
    Matchmaker().SetDown(true);
    sandbox.Find<sandbox::ChatServer>().SetDown(true);

    // Each connection finds out on its own; however many do, one dialog says so, and the rest would only cover it.
    size_t mostDialogs = 0;
    player.WaitUntil(
        [&] {
            mostDialogs = std::max(mostDialogs, player.Count("InfoPopup/LABEL_OK"));
            return mostDialogs > 0;
        },
        "a dialog", 60);
    for (int frame = 0; frame < 20 * 60; ++frame) {
        player.Step();
        mostDialogs = std::max(mostDialogs, player.Count("InfoPopup/LABEL_OK"));
    }
    EXPECT_EQ(mostDialogs, 1u) << player.Tree();

    sandbox.web.SetOnline(true);
    Server().SetDown(false);
    Matchmaker().SetDown(false);
    sandbox.Find<sandbox::ChatServer>().SetDown(false);
    player.Tap("InfoPopup/LABEL_OK");
    EXPECT_EQ(PlayOnToTheLobby(), std::vector<std::string>{}) << "no dialog waits behind the first";
}

TEST_F(BattleFaultsJourney, ABattleServerGoneFirstIsNamedThoughTheChatGivesUpSooner)
{
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    player.Wait(1);
    Server().SetDown(true);
    player.Wait(1);
    sandbox.Find<sandbox::ChatServer>().SetDown(true);

    player.WaitFor("InfoPopup/LABEL_OK", 60);
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(kWeakSignal));

    Server().SetDown(false);
    sandbox.Find<sandbox::ChatServer>().SetDown(false);
    player.Tap("InfoPopup/LABEL_OK");
    EXPECT_EQ(PlayOnToTheLobby(), std::vector<std::string>{}) << "no dialog waits behind the first";
}

TEST_F(BattleFaultsJourney, ABattleServerThatDiesMidDuelShowsItsSilenceUntilTheClientGivesUpAndThenNoRoundTrip)
{
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    player.Wait(1);
    const auto roundTrip = [&] { return std::atoi(player.Reads("Menu/Latency").c_str()); };
    EXPECT_GT(roundTrip(), 0) << "measured while the server answers";
    Server().Die();
    const double died = engine::Time::RealNow();

    // While the connection is being recovered, the duel does not look alive: the round trip shown only grows.
    std::vector<int> shown;
    constexpr float kBetweenLooks = 1.5f;
    while (!player.Sees("InfoPopup/LABEL_OK") && shown.size() < 30) {
        shown.push_back(roundTrip());
        player.Wait(kBetweenLooks);
    }
    for (size_t look = 1; look < shown.size(); ++look)
        EXPECT_GT(shown[look], shown[look - 1]) << testing::PrintToString(shown);
    ASSERT_TRUE(player.Sees("InfoPopup/LABEL_OK"));
    // The way out comes once the connection is given up, and names the weak connection.
    const double gaveUp = engine::Time::RealNow() - died;
    const double recovery = std::chrono::duration<double>(engine::net::Client::kRecoveryTimeOut).count();
    EXPECT_GE(gaveUp, recovery);
    EXPECT_LE(gaveUp, recovery + kBetweenLooks + 1);
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(kWeakSignal));
    // Behind the dialog the duel shows no round trip that it no longer has.
    player.Wait(kBetweenLooks);
    EXPECT_EQ(player.Reads("Menu/Latency"), "None");

    Server().SetDown(false);
    player.Tap("InfoPopup/LABEL_OK");
    EXPECT_EQ(PlayOnToTheLobby(), std::vector<std::string>{}) << "no dialog waits behind the first";
}

TEST_F(BattleFaultsJourney, AMatchmakerThatNeverAnswersSaysSoAndLetsThePlayerBackToTheLobby)
{
    // It takes the client in, and says nothing: no search is ever made.
    Matchmaker().withheld = {MM2CL::Common::Res_EnterMatchServer};
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("ReadyForBattlePopup/Start");
    player.WaitFor("InfoPopup", 30);
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("Could not enter the matchmaking server"));
    EXPECT_FALSE(OpenBattle()) << "no battle opens without a match";
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    player.Wait(3);
    EXPECT_FALSE(OpenBattle()) << "nor later";
    // The search screen is idle again, and its way back leads to the lobby.
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup/Battle");
    EXPECT_EQ(Battles(), 0u);

    // With the matchmaker answering again, a battle is found as ever.
    Matchmaker().withheld.clear();
    StartBattleAgainstTheComputer(player);
    EndBattleAndReturnToLobby(player, sandbox, true);
    EXPECT_EQ(Battles(), 1u);
}

TEST_F(BattleFaultsJourney, AnEndWhoseReplyIsLostIsCountedOnceAndTheClientComesBack)
{
    player.EnterLobby();
    const uint32_t before = Battles();
    StartBattleAgainstTheComputer(player);
    sandbox.web.Inject(WASAPI::END_PVP_AI, sandbox::Fault::Drop());
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    Server().EndRoom(Server().LiveRooms().at(0), myTeam);
    const std::vector<std::string> dialogs = PlayOnToTheLobby();
    EXPECT_EQ(Battles(), before + 1) << "the server counted the end it handled";
    ExpectCountedOnce(before);
    if (!dialogs.empty())
        EXPECT_TRUE(SaysOneOf(dialogs, kUnstable)) << testing::PrintToString(dialogs);
}

TEST_F(BattleFaultsJourney, ARivalWhoLeavesMidDuelHandsThisClientTheResultAndItIsToldWhy)
{
    RivalLeavesMidDuel(false);
}

TEST_F(BattleFaultsJourney, ARivalWhoseProgramIsKilledMidDuelHandsThisClientTheResultAndItIsToldWhy)
{
    // No exit reaches the server: it learns of the leave from the lost connection.
    RivalLeavesMidDuel(true);
}

TEST_F(BattleFaultsJourney, ServersThatAnswerUpToASecondLateStillGiveABattleFromTheSearchToTheResult)
{
    player.EnterLobby();
    const uint32_t before = Battles();
    Server().HoldBack(std::chrono::seconds(1));
    Matchmaker().HoldBack(std::chrono::seconds(1));
    StartBattleAgainstTheComputer(player);
    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(2).Release().Wait(1);
    EndBattleAndReturnToLobby(player, sandbox, true);
    EXPECT_EQ(Battles(), before + 1);
    EXPECT_THAT(ProfileDifferences(sandbox.Account()), testing::IsEmpty());
}

TEST_F(BattleFaultsJourney, AWonEndThatTheServerNeverHeardOrWhoseEveryReplyWasLostIsSentAgainAndCountsOnce)
{
    // Every attempt refused before the server acts, or held until the client has given it up and acted on then; or
    // refused, and the game started again from the title before the server answered.
    struct Case {
        const char* name;
        sandbox::Fault fault;
        bool restarted;
    };
    const Case cases[] = {{"unheard", sandbox::Fault::Status(503), false},
                          {"late", sandbox::Fault::Hold(), false},
                          {"restarted", sandbox::Fault::Status(503), true}};
    player.EnterLobby();
    for (const auto& [name, fault, restarted] : cases) {
        SCOPED_TRACE(name);
        const uint32_t before = Battles();
        StartBattleAgainstTheComputer(player);
        sandbox.web.Inject(WASAPI::END_PVP_AI, fault, 3);
        const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
        Server().EndRoom(Server().LiveRooms().at(0), myTeam);
        // Three attempts, each given up after 30 s.
        player.WaitFor("InfoPopup/LABEL_OK", 100);
        const std::vector<std::string> dialogs = PlayOnToTheLobby();
        EXPECT_TRUE(SaysOneOf(dialogs, kUnstable)) << testing::PrintToString(dialogs);
        sandbox.web.Release();
        EXPECT_EQ(WASClient::Instance()->KeptCalls(), 1u);
        if (restarted) {
            sandbox.web.SetOnline(false);
            player.Wait(WASClient::kKeptCallPause + 1);
            sandbox.web.SetOnline(true);
            // Not through the player's input: the replay ends here.
            StopRecording();
            CEO::Instance()->RestartGame();
            player.WaitFor("MainTitlePopup/Start", 60);
            PlayOnToTheLobby();
        }

        player.Wait(WASClient::kKeptCallPause + 1);
        EXPECT_EQ(WASClient::Instance()->KeptCalls(), 0u);
        // What the answer brought shows as a reply's news does: a level reached, say.
        while (player.CanTap("NotificationPopup/OK"))
            player.Tap("NotificationPopup/OK").Wait(1);
        EXPECT_EQ(sandbox.Account().wins, before + 1);
        ExpectCountedOnce(before);
        EXPECT_EQ(Battles(), before + 1);
    }
}

TEST_F(BattleFaultsJourney, AWonEndThatTheClientNeverSentBeforeItWasClosedCountsOnceAtTheNextStart)
{
    player.EnterLobby();
    const uint32_t before = Battles();
    StartBattleAgainstTheComputer(player);
    sandbox.web.Inject(WASAPI::END_PVP_AI, sandbox::Fault::Status(503), 3);
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    Server().EndRoom(Server().LiveRooms().at(0), myTeam);
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::END_PVP_AI).size() == 3; }, "the end's attempts", 10);
    // Closed before the end could be sent again: what it kept in memory goes with it.
    Relaunch();
    player.EnterLobby();
    EXPECT_EQ(sandbox.Account().wins, 1u);
    ExpectCountedOnce(before);
    EXPECT_EQ(Battles(), before + 1);
}

TEST_F(BattleFaultsJourney, AnEndAnsweredWithoutItsResultOrWithAWrongOneIsToldAndLeadsBackToTheLobby)
{
    const std::pair<const char*, const char*> answers[] = {
        {"without its result", R"({"user":{"user_gold":1}})"},
        {"Was Exception", R"({"battle_result":{"result":"won","reward_fame":"many"}})"},
    };
    player.EnterLobby();
    for (const auto& [error, answer] : answers) {
        SCOPED_TRACE(answer);
        ExpectError(error);
        StartBattleAgainstTheComputer(player);
        sandbox.web.Inject(WASAPI::END_PVP_AI, sandbox::Fault::Answer(answer));
        const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
        Server().EndRoom(Server().LiveRooms().at(0), myTeam);
        const std::vector<std::string> dialogs = PlayOnToTheLobby();
        EXPECT_TRUE(SaysOneOf(dialogs, kUnstable)) << testing::PrintToString(dialogs);
        EXPECT_FALSE(OpenBattle());
    }
}
