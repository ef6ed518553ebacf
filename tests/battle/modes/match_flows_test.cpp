/*
 * Plays whole matches from the lobby against the sandbox's web, match and battle servers, and
 * checks what the client holds, what the servers received and which popup the player sees. A test
 * opens a battle through Start, runs frames until a condition holds and then steers the servers or
 * a second peer towards the result or a cancel. Client and servers live in one process, so nothing
 * moves on unless frames are stepped, and a peer has to be pumped as well. Times are read from the
 * virtual clock, which the time-out checks measure against.
 */
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/friendly_battle_info.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/friendly/net_controller_pvp_friend.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_loader.h"
#include "core/event_messenger.h"
#include "core/radio_station.h"
#include "data/battle/player_info.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "modes/story/scenario_manager.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "net/web/user_data.h"
#include "net/web/was_server_receiver.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/families.h"
#include "support/battle_peer.h"
#include "support/family_peer.h"
#include "support/frames.h"
#include "support/journey.h"
#include "support/web_asks.h"
#include "ui/info_popup.h"
#include "ui/popup_base.h"

namespace {

using namespace ZantoPacket;
using sandbox::Fault;

// Ids of the two match server answers that the time-out test withholds, one in each of its first
// two cases, so that the client waits for a reply that does not come.
constexpr int kAttachAnswer = MM2CL::Common::Res_EnterMatchServer;
constexpr int kRegistration = MM2CL::Common::Res_MatchRequest;

/// The client's match flows against the stand-in servers, from the lobby on. The loading page stays until a test
/// says that the battle scene is up, as the battle's screen would.
class MatchFlows : public Journey {
protected:
    // BeforeLogIn has to run ahead of EnterLobby, because what a derived fixture puts into the
    // sandbox must be there when the player signs in. The hook is called from SetUp and not from a
    // constructor, where a virtual call would not reach the derived class.
    void SetUp() override
    {
        BeforeLogIn();
        player.EnterLobby();
        RadioStation::OnMatchCanceled.Add(Unowned([this] { ++cancels; }));
    }

    /// What the sandbox must hold before the player signs in.
    virtual void BeforeLogIn() {}

    // Opens the battle first, since the controller is fetched from the holder for the battle just
    // opened, and then starts the match with the request to the web server. The caller gets the
    // controller back to play the battle scene's part later on, and has to run frames for the
    // match to move on.
    Ref<NetControllerBase> Start(BattleType type, const Any& sendData = {})
    {
        const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
        holder->OpenBattle(type, sendData);
        const Ref<NetControllerBase> controller = holder->GameSceneNetCtrl();
        controller->Req_WAS_Match();
        return controller;
    }

    /// Plays on until the condition holds, at most for that long on the virtual clock.
    void RunUntil(const std::function<bool()>& arrived, float seconds, std::string_view what)
    {
        player.WaitUntil(arrived, what, seconds);
    }

    // Loading counts as begun once the spawns from the server are in. The tests wait for this
    // before they read the queued players or report their own loading.
    static bool Loaded() { return !NetworkRsvDataHolder::Instance()->spawnInfos_New.spawns_.empty(); }
    static bool BattleOpen()
    {
        return static_cast<bool>(GameManager::Instance()->battleSceneManagerHolder->GetManager());
    }
    // Says only that a result has come; who won is read from the battleResult in
    // NetworkRsvDataHolder.
    static bool ResultIn() { return GameManager::Instance()->recievedGameResult; }

    // Counts the OnMatchCanceled signals. A test that plays several matches sets it back to 0
    // before each.
    int cancels = 0;
};

TEST_F(MatchFlows, TheComputersBattleGoesFromTheWebMatchToTheEndRequestsResult)
{
    Start(BattleType::PVP_AI);
    RunUntil(&Loaded, 10, "the start of loading");

    const Ref<NetworkRsvDataHolder> received = NetworkRsvDataHolder::Instance();
    EXPECT_EQ(received->battleUserPlayerId, 1);
    EXPECT_EQ(received->battleHostUserId, LocalUserData::Instance()->account_idx);
    // The bot enters with the player, and this client, the room's host, runs it.
    const auto& queued = BattlePlayerLoader::Instance()->QueuedRequests();
    // Checked with ASSERT because the lines below index the queue: with fewer than two entries,
    // queued[1] would read past its end. Entry 1 is the opponent.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1]->spawnInfo.spawn_type, SpawnTypeEnum::User_ai);
    EXPECT_EQ(queued[1]->playerInfo->playerData->userType, BATTLE_USER_TYPE::AI);
    EXPECT_TRUE(queued[1]->playerInfo->playerData->hostAI);
    ASSERT_EQ(sandbox.web.Received(WASAPI::START_PVP).size(), 1u);
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_PVP)[0].at("ai_battle"), 2);

    const std::vector<std::string> rooms = sandbox.Find<sandbox::BattleServer>().LiveRooms();
    // The room is ended by its id, so there has to be exactly one, the one this match opened.
    ASSERT_EQ(rooms.size(), 1u);
    sandbox.Find<sandbox::BattleServer>().EndRoom(rooms[0], 1);
    RunUntil(&ResultIn, 5, "the result");
    ASSERT_TRUE(received->battleResult);
    EXPECT_TRUE(received->battleResult->IsWin());
    // The result has to come from a single end request, and without a popup on the way.
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_PVP_AI).size(), 1u);
    EXPECT_FALSE(player.Sees("InfoPopup"));
}

TEST_F(MatchFlows, TheDevelopersDuelAsksForTheBotOnceTheBattleServerIsInAndJoinsThreeSecondsLater)
{
    // Holds the clock's reading at the moment the bot's profile comes. It is empty until then,
    // which makes it both the condition to wait for and the start of the three seconds.
    std::optional<float> botArrived;
    WASServerReceiver::RcvWASGetAIBotInfo.Add(Unowned([&] { botArrived = engine::Time::Now(); }));
    Start(BattleType::PVP_AI_Test);
    RunUntil([&] { return botArrived.has_value(); }, 10, "the bot's profile");
    EXPECT_TRUE(BattleServerClient::Instance()->IsConnected()) << "the bot comes after the battle server";
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_AI_BOT_INFO).size(), 1u);
    // The delay is checked from two sides. At 2.8 seconds after the profile no START_PVP may have
    // gone out, and once loading begins the clock must read at least 3.0. The 0.2 seconds between
    // them keep the first check clear of the join even if a frame overshoots the wait.
    RunUntil([&] { return engine::Time::Now() >= *botArrived + 2.8f; }, 5, "nearly three seconds");
    EXPECT_TRUE(sandbox.web.Received(WASAPI::START_PVP).empty()) << "the join waits";
    RunUntil(&Loaded, 10, "the start of loading");
    EXPECT_GE(engine::Time::Now(), *botArrived + 3.0f);
    ASSERT_EQ(sandbox.web.Received(WASAPI::START_PVP).size(), 1u);
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_PVP)[0].at("ai_battle"), 2);

    // The matchmaker's bot is the one that the web API named, so it enters with the player.
    const auto& queued = BattlePlayerLoader::Instance()->QueuedRequests();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1]->spawnInfo.spawn_type, SpawnTypeEnum::User_ai);
    // The id is cast to unsigned so that it compares with account_idx without mixing signs.
    EXPECT_EQ(static_cast<uint64_t>(queued[1]->spawnInfo.spawn_id), EnemyUserData::Instance()->account_idx);

    const std::vector<std::string> rooms = sandbox.Find<sandbox::BattleServer>().LiveRooms();
    ASSERT_EQ(rooms.size(), 1u);
    sandbox.Find<sandbox::BattleServer>().EndRoom(rooms[0], 1);
    RunUntil(&ResultIn, 5, "the result");
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_PVP_AI).size(), 1u);
    EXPECT_EQ(cancels, 0);
}

TEST_F(MatchFlows, TwoPlayersSearchingAtOnceMeetAndTheRunawayLosesOnceOverACutReply)
{
    BattlePeer rival(sandbox, "Rival");
    rival.EnterMatchServer();
    // The rival is pumped with each frame of the player, so its side of the exchange also moves on
    // while RunUntil is waiting for something on this client.
    player.eachFrame = [&rival] { rival.Pump(); };
    const Ref<NetControllerBase> controller = Start(BattleType::PVP_User);
    // The rival may search only after the server lists the player as searching. This makes the
    // order certain: the player's search is the first, and the rival's then finds it.
    RunUntil([&] { return sandbox.Find<sandbox::MatchServer>().IsSearching(LocalUserData::Instance()->account_idx); },
             5, "the search");
    rival.Search(BattleType::PVP_User);
    // Waiting for the rival must keep the player moving, so the wait is handed a step of the
    // player to run. The later waits of the rival do the same.
    const BattlePeer::Match match = rival.WaitForMatch([&] { player.Step(); });
    ASSERT_EQ(match.code, 200);
    rival.Join(match, GameMode::PVP);
    RunUntil(&Loaded, 10, "the start of loading");

    // Each side is the other's opponent; the one who joined first runs the room.
    const auto& queued = BattlePlayerLoader::Instance()->QueuedRequests();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1]->spawnInfo.spawn_id, int32_t(rival.account));
    EXPECT_EQ(queued[1]->playerInfo->playerData->team, BATTLE_TEAM::ENEMY);
    EXPECT_EQ(queued[1]->playerInfo->playerData->userType, BATTLE_USER_TYPE::USER);
    EXPECT_EQ(rival.match->vs, LocalUserData::Instance()->account_idx);

    // The rival runs away once the duel has begun; the end request's first reply is lost on the way and the second
    // brings the same answer. Its players are not made while the loading page stays, so its flight finds nobody to
    // take away.
    ExpectError("Cant find Player!");
    sandbox.web.Inject(WASAPI::END_PVP, Fault::CutOff(), 1);
    // Both sides report their loading before FinishLoadingAllUser is awaited, and both report
    // ready before BattleStart is. The rival leaves only after the start, so its exit is a flight
    // from a running duel and not a match that never began.
    controller->Req_Load_End();
    rival.SendLoading(100);
    rival.WaitFor(BT2C::Common::FinishLoadingAllUser, [&] { player.Step(); });
    controller->Req_BS_Ready();
    rival.Ready();
    rival.WaitFor(BT2C::Common::BattleStart, [&] { player.Step(); });
    rival.Exit();
    RunUntil(&ResultIn, 10, "the result");
    ASSERT_TRUE(NetworkRsvDataHolder::Instance()->battleResult);
    EXPECT_TRUE(NetworkRsvDataHolder::Instance()->battleResult->IsWin());
    // Two end requests for one battle: the one whose reply was cut off and its repeat. The result
    // is still a single win for this client.
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_PVP).size(), 2u);
    // The rival asks about the same room on its own account. It left the duel that this client
    // won, and its answer is result 1.
    const auto lost = rival.Ask(WASAPI::END_PVP, {{"room_id", match.room}});
    EXPECT_EQ(lost.at("battle_result").at("result"), 1);
}

TEST_F(MatchFlows, EachSilentStepEndsTheMatchWithItsPopupAfterItsTimeOut)
{
    // One silent step of the match: how to silence it, the localization key of the popup that must
    // follow, and the seconds after the start at which the match has to give up.
    struct Case {
        std::function<void(sandbox::Sandbox&)> fault;
        const char* error;
        double after;
    };
    // The first two cases hold back an answer of the match server and expect the end after 10
    // seconds. The third holds the web request for the match server's address and expects it after
    // 25.
    const Case cases[] = {
        {[](sandbox::Sandbox& s) { s.Find<sandbox::MatchServer>().withheld.insert(kAttachAnswer); },
         "Net_Error_MS_ENTER_FAIL", 10},
        {[](sandbox::Sandbox& s) { s.Find<sandbox::MatchServer>().withheld.insert(kRegistration); },
         "Net_Error_MS_REGISTER_FAIL", 10},
        {[](sandbox::Sandbox& s) { s.web.Inject(WASAPI::GET_MATCH_SERVER_INFO, Fault::Hold(), 1); },
         "Net_Error_WAS_MATCH_FAIL", 25},
    };
    // Nobody else searches, and the search would end in a battle against the computer before its time-out.
    sandbox.Find<sandbox::MatchServer>().pairingWait = engine::TimeSpan::FromSeconds(60);
    for (const Case& c : cases) {
        // The wait below ends when this is above 0, so a count left from the case before would end
        // it at once.
        cancels = 0;
        c.fault(sandbox);
        const float started = engine::Time::Now();
        Start(BattleType::PVP_User);
        // Five seconds of slack bound the wait from above, and the check below bounds it from
        // below. For the web case the cancel must come between 25 and 30 seconds after the start.
        RunUntil([&] { return cancels > 0; }, c.after + 5, c.error);
        // Not before the time is up, and on the first tick after it. The clock adds up frames in floats, so a time
        // that is up may read a hair short of it.
        constexpr double kRounding = 1e-3;
        EXPECT_GE(engine::Time::Now() - started + kRounding, c.after) << c.error;
        player.WaitFor("InfoPopup");
        EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(engine::Localize(c.error)));
        EXPECT_FALSE(BattleOpen());
        // The popup has to be gone before the next case, or that case would find this one and read
        // the wrong text.
        player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
        // Both kinds of fault are taken back whichever the case used. An answer still withheld
        // would stop the next match at the wrong step.
        sandbox.Find<sandbox::MatchServer>().withheld.clear();
        sandbox.web.Release();
    }
}

TEST_F(MatchFlows, ARefusedBattleServerEndsTheMatchAtOnce)
{
    // The server goes down before the match starts, so the web and match steps still work and the
    // failure comes at the connection to the battle server.
    sandbox.Find<sandbox::BattleServer>().SetDown(true);
    Start(BattleType::PVP_AI);
    // The limit of 15 seconds covers the whole way to the battle server. The popup then has to
    // name the failed connection and not a time-out.
    RunUntil([&] { return cancels > 0; }, 15, "the cancel");
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(engine::Localize("Net_Error_BS_CONNECT_FAIL")));
    EXPECT_FALSE(BattleOpen());
}

TEST_F(MatchFlows, ATableBattlesJoinThatTheBattleServerNeverAnswersEndsInTheUnstableDialog)
{
    // The battle server takes the join and never starts the loading. Past the start's time limit the table battle
    // shows the unstable connection, and its OK restarts the game, as its other faults do.
    sandbox.Find<sandbox::BattleServer>().withheld.insert(BT2C::Common::StartLoading);
    Start(BattleType::PVE_TableBattle, PVE_TableBattle_BattleInfo{.table_match_map_id = 1});
    // Looks for the join in the server's world, because the client gets no sign of it while
    // StartLoading is withheld. Until the player has a room the lookup gives null, which counts as
    // not yet joined.
    const auto joinTaken = [&] {
        bool taken = false;
        sandbox.Transact([&](sandbox::World& world) {
            const sandbox::BattleRoom* room = sandbox::LastRoomOf(world, LocalUserData::Instance()->account_idx,
                                                                  int32_t(BattleType::PVE_TableBattle));
            taken = room && room->state == sandbox::RoomState::Loading;
        });
        return taken;
    };
    RunUntil(joinTaken, 15, "the join");
    // The time limit is measured from the join and not from Start, since the steps before it take
    // time of their own that must not count towards the limit.
    const float joined = engine::Time::Now();
    RunUntil([&] { return cancels > 0; }, NetControllerBase::_WAStimOutDuration + 5, "the cancel");
    constexpr double kRounding = 1e-3;
    EXPECT_GE(engine::Time::Now() - joined + kRounding, NetControllerBase::_WAStimOutDuration);
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(engine::Localize("Info_Msg_UnstableServer")));
    EXPECT_FALSE(BattleOpen());
    // The cancel has to close the connection too, not just the battle.
    EXPECT_FALSE(BattleServerClient::Instance()->IsConnected());
}

TEST_F(MatchFlows, AStoryBattleBringsItsWavesOneAfterAnotherAndEndsWithTheStepsResult)
{
    // The step's map group 103 has two waves.
    const Ref<NetControllerBase> controller = Start(
        BattleType::PVE_Story, PVE_Story_BattleInfo{.difficulty = 1, .chapter = 1, .spot = 1, .step = 1, .mapId = 103});
    RunUntil(&Loaded, 10, "the start of loading");
    ASSERT_EQ(sandbox.web.Received(WASAPI::START_STORY_BATTLE).size(), 1u);
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_STORY_BATTLE)[0].at("story_chapter"), 1);
    // Kept as a copy, so that the first wave's spawns are still at hand for killWave whatever the
    // holder takes in later.
    const WaveInfo first = NetworkRsvDataHolder::Instance()->waveInfos_New;
    ASSERT_THAT(first.spawns, testing::Not(testing::IsEmpty()));
    EXPECT_EQ(first.wave_index, 1);

    // What the battle manager says once the scene is up and the intro has played.
    controller->Req_Load_End();
    player.Step(3);
    controller->Req_BS_Ready();
    player.Step(3);

    const std::string room = BattleServerClient::Instance()->battleStartInfo.room_id;
    // Names the sender in each report: the player's id in the battle and the id of the player's
    // own shooter.
    const BattleInfo me{.player_id = NetworkRsvDataHolder::Instance()->battleUserPlayerId,
                        .unit_id = BattlePlayerInfoHolder::Instance()->localUserIds->shooter_id};
    // Shots at each spawn's first shooter, as this client's guns would report them, until the server has it dead: one
    // a report and, on the server's clock, after longer than the gun's interval, from a magazine reloaded before each
    // target once a reload's time has passed since the last shot.
    const auto killWave = [&](const WaveInfo& wave) {
        // Takes the wave's spawns one at a time, and only their shooters are aimed at. Each spawn
        // has to be dead before the next is begun.
        for (const SpawnInfo& spawn : wave.spawns) {
            const int32_t target = spawn.spawned_context_info.unit_id_info.shooter_id;
            BulletInfo bullets{.unit_count = 1};
            bullets.unit_list.push_back({.unit_id = target,
                                         .attack_type = AttackTypeEnum::AtkNormal,
                                         .defense_type = DefenseTypeEnum::DefShooterHead});
            const auto alive = [&] {
                // A unit that the server does not know counts as having 0 hit points, so the loop
                // also ends if the server has already removed the target.
                return sandbox.Find<sandbox::BattleServer>().HitPoints(room, target).value_or(0) > 0;
            };
            constexpr int32_t kFullMagazine = 100;
            // Moves the server's clock past the reload before the reload's end is reported.
            // Without the wait the server could refuse the report, and the test demands at the end
            // that it refused none.
            sandbox.clock.Advance(engine::TimeSpan::FromSeconds(5));
            BattleServerClient::Instance()->Proxy().ReloadEnd(
                engine::net::HostId::Server, engine::net::Delivery::SecureReliable, room, me, kFullMagazine);
            // The cap keeps a target that never dies from hanging the test: 500 shots at 0.3
            // seconds are 150 seconds of the server's clock. Normally the loop stops as soon as
            // the hit points reach 0.
            for (int shot = 0; shot < 500 && alive(); ++shot) {
                sandbox.clock.Advance(engine::TimeSpan::FromSeconds(0.3));
                BattleServerClient::Instance()->Proxy().Shoot(engine::net::HostId::Server,
                                                              engine::net::Delivery::SecureReliable, room, me, bullets);
                player.Step();
            }
            // An ASSERT returns from the function it stands in, here the lambda, which therefore
            // has to return void.
            ASSERT_FALSE(alive());
        }
    };
    std::vector<WaveInfo> waves;
    // Added after the first wave has come, so the first entry in waves is the map's second wave.
    BattleServerClient::Instance()->S2CStub().PVENewWave.Add(
        Unowned([&waves](engine::net::HostId, const engine::net::CallContext&, const WaveInfo& wave) {
            waves.push_back(wave);
            return true;
        }));
    // Read before the wave is killed, so that a higher count afterwards can only come from players
    // queued since.
    const size_t queuedBefore = BattlePlayerLoader::Instance()->QueuedCount();
    killWave(first);
    RunUntil([&] { return waves.size() == 1; }, 5, "the second wave");
    // Its players are made to enter at once.
    EXPECT_GT(BattlePlayerLoader::Instance()->QueuedCount(), queuedBefore);
    // The first wave's end must not end the battle while another wave is to come.
    EXPECT_FALSE(GameManager::Instance()->recievedGameResult);

    // The battle was opened without playing a spot, so there is no spot whose condition it could meet.
    ExpectError("_playInfo is null");
    killWave(waves[0]);
    RunUntil(&ResultIn, 5, "the result");
    // Still one entry after the second wave is dead: the battle ended and no third wave was sent.
    EXPECT_EQ(waves.size(), 1u);
    ASSERT_EQ(sandbox.web.Received(WASAPI::END_STORY_BATTLE).size(), 1u);
    ASSERT_TRUE(NetworkRsvDataHolder::Instance()->battleResult);
    EXPECT_TRUE(NetworkRsvDataHolder::Instance()->battleResult->IsWin());
    EXPECT_TRUE(ScenarioManager::Instance()->PlayWin);
    const std::optional<sandbox::battle::Refusals> refused = sandbox.Find<sandbox::BattleServer>().RefusedIn(room);
    // The optional has to hold a value before the next line reads through it; the refusals are
    // looked up by the room's id.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Total(), 0) << "every report was one that an honest client sends";
}

TEST_F(MatchFlows, AWavesWreckedCarTakesItsCrewDownWithIt)
{
    const Ref<NetControllerBase> controller = Start(
        BattleType::PVE_Story, PVE_Story_BattleInfo{.difficulty = 1, .chapter = 1, .spot = 1, .step = 1, .mapId = 103});
    RunUntil(&Loaded, 10, "the start of loading");
    controller->Req_Load_End();
    player.Step(3);
    controller->Req_BS_Ready();
    player.Step(3);
    std::vector<int32_t> dead;
    // Listens before the car is wrecked, so no death message can be missed, and keeps each id as
    // it comes so that a unit reported twice would show in the counts.
    BattleServerClient::Instance()->S2CStub().PlayerDead.Add(
        Unowned([&dead](engine::net::HostId, const engine::net::CallContext&, const int32_t& unit) {
            dead.push_back(unit);
            return true;
        }));

    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = BattleServerClient::Instance()->battleStartInfo.room_id;
    // The ids of one spawn's crew: the car, the shooter and the driver. Using at(0) makes an empty
    // wave fail with an exception instead of reading past the end.
    const UnitIDInfo crew =
        NetworkRsvDataHolder::Instance()->waveInfos_New.spawns.at(0).spawned_context_info.unit_id_info;
    // The gunner has to be alive beforehand, or its fall would prove nothing.
    ASSERT_GT(server.HitPoints(room, crew.shooter_id).value_or(0), 0);
    // Only the car's hit points are set to 0. Whatever happens to the gunner and the driver has to
    // follow from that.
    ASSERT_TRUE(server.SetHitPoints(room, crew.car_id, 0));
    RunUntil([&] { return std::ranges::count(dead, crew.shooter_id) == 1; }, 5, "the gunner's fall");
    // Compared without a fallback, so the server must still know the gunner and hold it at exactly
    // 0. For the driver on the next line, a unit that is no longer known passes too.
    EXPECT_EQ(server.HitPoints(room, crew.shooter_id), 0);
    EXPECT_EQ(server.HitPoints(room, crew.driver_id).value_or(0), 0);
    EXPECT_EQ(std::ranges::count(dead, crew.car_id), 1);
}

/// A member of the player's family, who challenges or is challenged.
class FriendlyFlows : public MatchFlows {
protected:
    // The member founds the family first, since its id is needed to enter the player there. The
    // player's membership is written straight into the server's world, and all of this happens
    // before the sign-in, so the player enters the lobby already in the family.
    void BeforeLogIn() override
    {
        member.emplace(sandbox, "Owl");
        sandbox.Account();
        const uint64_t family = member->Found("Night Owls");
        sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
            sandbox::FamilyById(world, family).members.push_back({.id = me.idx});
        });
        member->Connect();
    }

    uint64_t Me() const { return LocalUserData::Instance()->account_idx; }

    // Copies the row out inside the transaction, so the caller can read it afterwards without
    // touching the server's world. If no row has the id, the result is a default-made row and not
    // an error.
    sandbox::ChatRow RowOnServer(uint64_t id)
    {
        sandbox::ChatRow found;
        sandbox.Transact([&](sandbox::World& world) {
            for (const sandbox::ChatRow& row : world.State<sandbox::ChatRows>().all)
                if (row.id == id)
                    found = row;
        });
        return found;
    }

    // Empty until BeforeLogIn fills it, which happens before the body of each test runs.
    std::optional<FamilyPeer> member;
};

TEST_F(FriendlyFlows, TheTakerOfAChallengeMeetsItsOwnerUnderTheRowAndBothEndsAreReported)
{
    const uint64_t challenge = member->Challenge("Parking lot, now.");
    // The challenge is accepted through the web API on the player's account before the battle
    // opens; error 0 means that the row was free to take.
    ASSERT_EQ(ErrorOf(AskAs(sandbox, Me(), WASAPI::FAMILY_BATTLE_ACCEPT, {{"family_chat_idx", challenge}})), 0);
    // The owner fights under the family member's account: member handles the family's side and
    // owner the battle's, and both stand for the same person.
    BattlePeer owner(sandbox, member->account);
    // Both peers are pumped at the end of each frame, so they move on in the waits below without
    // each wait having to pump them.
    engine::World::On(engine::Phase::EndOfFrame).Add(engine::Unowned([&] {
        owner.Pump();
        member->Pump();
    }));

    const Ref<NetControllerBase> controller =
        Start(BattleType::PVP_FriendlyBattle, FriendlyBattleInfo{.matchID = challenge, .matchOwner = false});
    owner.EnterMatchServer();
    owner.AskForFriendlyMatch(challenge, true);
    const BattlePeer::Match match = owner.WaitForMatch([&] { player.Step(); });
    ASSERT_EQ(match.code, 200);
    owner.Join(match, GameMode::PVP_FRIEND, 11);
    // Read just after the owner joins, as the start of the taker's delay. Loading may begin 3.0
    // seconds later at the earliest.
    const float profiled = engine::Time::Now();
    RunUntil(&Loaded, 10, "the start of loading");
    // The taker joins a few seconds after the owner's profile came.
    EXPECT_GE(engine::Time::Now() - profiled, 3.0f);
    // One room shows that the taker joined the owner's and did not open a second.
    EXPECT_EQ(sandbox.Find<sandbox::BattleServer>().LiveRooms().size(), 1u);

    ExpectError("Cant find Player!");
    controller->Req_Load_End();
    owner.SendLoading(100);
    owner.WaitFor(BT2C::Common::FinishLoadingAllUser, [&] { player.Step(); });
    // The owner leaves once the duel has begun, and the taker wins.
    owner.Ready();
    controller->Req_BS_Ready();
    owner.WaitFor(BT2C::Common::BattleStart, [&] { player.Step(); });
    owner.Exit();
    RunUntil(&ResultIn, 10, "the result");
    ASSERT_TRUE(NetworkRsvDataHolder::Instance()->battleResult);
    EXPECT_TRUE(NetworkRsvDataHolder::Instance()->battleResult->IsWin());
    // The member reports its end of the same challenge as well. After both reports the row in the
    // family's chat has turned from a challenge into a result.
    EXPECT_EQ(member->EndBattle(challenge).at("result"), 1);
    EXPECT_EQ(RowOnServer(challenge).type, sandbox::ChatRowType::BattleResult);
    EXPECT_FALSE(player.Sees("InfoPopup"));
}

TEST_F(FriendlyFlows, AChallengeThatNobodyMeetsIsWithdrawnAfterItsWait)
{
    const auto posted = AskAs(sandbox, Me(), WASAPI::FAMILY_BATTLE_REQUEST, {{"request_msg", "Anyone?"}});
    // The id of the posted row serves as the match id, which ties the wait on the match server to
    // the row that has to be withdrawn.
    const uint64_t challenge = posted.at("family_chat").at("family_chat_idx").to_number<uint64_t>();
    Start(BattleType::PVP_FriendlyBattle, FriendlyBattleInfo{.matchID = challenge, .matchOwner = true, .mapID = 11});
    RunUntil([&] { return sandbox.Find<sandbox::MatchServer>().IsSearching(Me()); }, 10, "the request");
    // The wait lasts 150 seconds: after 140 nothing may have been cancelled, and the 15 seconds
    // allowed below reach past its end.
    player.Doze(140);
    EXPECT_EQ(cancels, 0) << "still waiting with ten seconds to go";
    RunUntil([&] { return cancels > 0; }, 15, "the wait's end");
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(engine::Localize("Net_Error_MS_MATCH_TIMOUT")));
    // A single withdrawal goes to the web server, and the row is then marked as gone.
    EXPECT_EQ(sandbox.web.Received(WASAPI::FAMILY_BATTLE_REQUEST_CANCLE).size(), 1u);
    EXPECT_EQ(RowOnServer(challenge).visible, sandbox::ChatRow::kGone);
}

TEST_F(FriendlyFlows, AWaitWithTheChallengersCountdownEndsThroughItWithdrawingNothingItself)
{
    const auto posted = AskAs(sandbox, Me(), WASAPI::FAMILY_BATTLE_REQUEST, {{"request_msg", "Anyone?"}});
    const uint64_t challenge = posted.at("family_chat").at("family_chat_idx").to_number<uint64_t>();
    const Ref<NetController_PVP_Friend> match =
        Start(BattleType::PVP_FriendlyBattle, FriendlyBattleInfo{.matchID = challenge, .matchOwner = true, .mapID = 11})
            .As<NetController_PVP_Friend>();
    ASSERT_TRUE(match);
    // The callback captures the handle by value, so it and the test share one counter.
    auto ended = Make<int>(0);
    // With a callback set, the end of the wait calls it instead of withdrawing the challenge. The
    // checks below are the reverse of the test before: no cancel, no request, no popup, and the
    // row still shown.
    match->EndWaitBy(Unowned([ended] { ++*ended; }));
    RunUntil([&] { return sandbox.Find<sandbox::MatchServer>().IsSearching(Me()); }, 10, "the request");
    player.Doze(140);
    RunUntil([&] { return *ended > 0; }, 15, "the wait's end");
    // Two more seconds give a second call or a late cancel the time to show before the counts are
    // checked.
    player.Wait(2);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(cancels, 0) << "the countdown's withdrawal shuts the match down";
    EXPECT_TRUE(sandbox.web.Received(WASAPI::FAMILY_BATTLE_REQUEST_CANCLE).empty());
    EXPECT_EQ(RowOnServer(challenge).visible, sandbox::ChatRow::kShown);
    EXPECT_FALSE(player.Sees("InfoPopup"));
}

} // namespace
