/*
 * Tests how the server's spawn lists become requests in the BattlePlayerLoader queue, with the
 * right side, user type and AI host. The fixture loads the sample tables, gives both accounts
 * their ids and opens a battle with a controller attached. A test then fills NetworkRsvDataHolder,
 * runs one or more preparation steps, and reads the queue and the host flags. The queue, the
 * received data and both users are singletons, so a test that runs several rounds resets the
 * loader between them.
 */
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/modes/coop/net_controller_pvp_coop.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_loader.h"
#include "data/battle/player_info.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/user_data.h"
#include "support/battle_players.h"
#include "support/log_capture.h"
#include "support/master_data.h"

#include <gmock/gmock.h>

namespace {

using namespace ZantoPacket;

constexpr uint64_t kMyAccount = 100;
constexpr uint64_t kRivalAccount = 200;
// Matches neither of the accounts that the fixture sets up.
constexpr uint64_t kStranger = 300;
/// A player-table row of the sample content, and a story map whose one wave spawns it.
constexpr uint64_t kLookouts = 1;
constexpr uint64_t kRunners = 2;
constexpr uint32_t kStoryMap = 101;

/// The preparation steps, reachable from a test.
class PreparingController : public NetController_PVP_CoOp {
public:
    using NetController_PVP_CoOp::_SetPlayerInfos;
    using NetControllerBase::_AddPreLoadPlayer;
    using NetControllerBase::_PreparePlayers;
    using NetControllerBase::_PrepareWaveInfoPlayer;
    using NetControllerBase::_SetMapInfo;

    ENGINE_COMPONENT(PreparingController, NetController_PVP_CoOp)
};
ENGINE_REGISTER(PreparingController)

SpawnedContextInfo Entry(SpawnTypeEnum type, uint64_t spawnId, int32_t player, int32_t team)
{
    // Unit ids derive from the player id so that they are easy to tell apart: player 2 gets car
    // 21, driver 22 and shooter 23.
    const int32_t base = player * 10;
    return {
        .spawn_type = type,
        .spawn_id = spawnId,
        .unit_id_info = {
            .player_id = player, .team_id = team, .shooter_id = base + 3, .driver_id = base + 2, .car_id = base + 1}};
}

class PlayerPreparation : public testing::Test {
protected:
    PlayerPreparation()
    {
        LoadSampleMasterData();
        LocalUserData::Instance()->account_idx = kMyAccount;
        EnemyUserData::Instance()->account_idx = kRivalAccount;
        manager = BattlePlayers::OpenBattle(BattleState::None);
        controller = manager->GetObject().AddComponent<PreparingController>();
        // The steps work on the manager's loadingInfo and mapInfo, so the link has to be in place
        // before any of them runs.
        controller->OwnerManager = manager;
    }

    /// The server's start-loading word, as the flows store it.
    void Receive(int32_t myPlayer, uint64_t roomHost, std::vector<SpawnedContextInfo> spawns)
    {
        const Ref<NetworkRsvDataHolder> received = NetworkRsvDataHolder::Instance();
        received->battleUserPlayerId = myPlayer;
        received->battleHostUserId = roomHost;
        // The new list replaces the one received before; nothing is appended.
        received->spawnInfos_New.spawns_ = std::move(spawns);
    }

    // Hands out the loader's live queue, so what it shows changes with each step and with Reset().
    const std::vector<Shared<BattlePlayerLoaderInfo>>& Queued() const
    {
        return BattlePlayerLoader::Instance()->QueuedRequests();
    }

    // at() throws if the request is missing, but the pointers behind it are followed unchecked.
    const cPlayerData& DataOf(size_t request) const { return *Queued().at(request)->playerInfo->playerData; }

    Ref<BattleSceneManagerBase> manager;
    Ref<PreparingController> controller;
};

TEST_F(PlayerPreparation, BothSidesOfADuelEnterAtOnceAndOnlyMineIsSteered)
{
    Receive(1, kMyAccount,
            {Entry(SpawnTypeEnum::User, kMyAccount, 1, 1), Entry(SpawnTypeEnum::User, kRivalAccount, 2, 2)});
    controller->_PreparePlayers();

    ASSERT_EQ(Queued().size(), 2u);
    EXPECT_EQ(BattlePlayerInfoHolder::Instance()->LocalPlayerId(), 1);
    EXPECT_TRUE(LocalUserData::Instance()->localHost);
    EXPECT_FALSE(EnemyUserData::Instance()->localHost);
    for (size_t request : {0u, 1u})
        EXPECT_TRUE(Queued()[request]->spawnImmeatly);
    EXPECT_EQ(DataOf(0).team, BATTLE_TEAM::FRIENDLY);
    EXPECT_TRUE(DataOf(0).controlledTarget);
    EXPECT_EQ(DataOf(0).userType, BATTLE_USER_TYPE::USER);
    EXPECT_EQ(DataOf(1).team, BATTLE_TEAM::ENEMY);
    EXPECT_FALSE(DataOf(1).controlledTarget);
    EXPECT_FALSE(DataOf(1).hostAI);
    // The rival is player 2, and 2 * 10 + 3 is 23: the server's unit ids reach the request
    // unchanged.
    EXPECT_EQ(Queued()[1]->unitIdInfo.shooter_id, 23);
}

TEST_F(PlayerPreparation, OnlyTheRoomsHostRunsTheBot)
{
    struct Case {
        uint64_t roomHost;
        bool iHost;
    };
    for (const Case c : {Case{kMyAccount, true}, Case{kRivalAccount, false}}) {
        // Without the reset the second round would add to the first and find four requests.
        BattlePlayerLoader::Instance()->Reset();
        Receive(1, c.roomHost,
                {Entry(SpawnTypeEnum::User, kMyAccount, 1, 1), Entry(SpawnTypeEnum::User_ai, kRivalAccount, 2, 2)});
        controller->_PreparePlayers();
        ASSERT_EQ(Queued().size(), 2u);
        EXPECT_EQ(LocalUserData::Instance()->localHost, c.iHost);
        EXPECT_EQ(DataOf(1).userType, BATTLE_USER_TYPE::AI);
        EXPECT_EQ(DataOf(1).hostAI, c.iHost) << "room host " << c.roomHost;
        EXPECT_FALSE(DataOf(0).hostAI);
    }
}

TEST_F(PlayerPreparation, ASpawnOfNeitherPlayerIsSkippedAndNoEntryOfMineKeepsMyIds)
{
    // Copied by value, since a reference to the holder's ids would compare them with themselves.
    const UnitIDInfo before = *BattlePlayerInfoHolder::Instance()->localUserIds;
    // The server names me player 5, but no entry carries my account, so there is nothing to take
    // new ids from.
    Receive(5, kMyAccount,
            {Entry(SpawnTypeEnum::User, kStranger, 1, 1), Entry(SpawnTypeEnum::User_ai, kStranger, 2, 2)});
    controller->_PreparePlayers();
    EXPECT_THAT(Queued(), testing::IsEmpty());
    EXPECT_EQ(BattlePlayerInfoHolder::Instance()->localUserIds->player_id, before.player_id);
}

TEST_F(PlayerPreparation, TheMapsAndTheWavesPlayersWaitInThePoolWithoutIds)
{
    Receive(1, kMyAccount, {Entry(SpawnTypeEnum::User, kMyAccount, 1, 1)});
    // The order matters: _SetMapInfo looks up the map by this id, and _PreparePlayers then queues
    // the minion of the map it found.
    manager->loadingInfo.battle_map_id = kStoryMap;
    controller->_SetMapInfo();
    controller->_PreparePlayers();
    // Mine, then the map's one minion, whose table row has the number of my player.
    ASSERT_EQ(Queued().size(), 2u);
    EXPECT_FALSE(Queued()[1]->spawnImmeatly);
    EXPECT_EQ(Queued()[1]->spawnInfo.spawn_id, int32_t(kLookouts));
    // No unit ids have been dealt to the map's minion yet, so they stay at zero.
    EXPECT_EQ(Queued()[1]->unitIdInfo.shooter_id, 0);
    EXPECT_EQ(DataOf(1).team, BATTLE_TEAM::ENEMY);
    EXPECT_TRUE(DataOf(1).hostAI);

    // A first wave: a user spawn is never a table player, a dressed-up one is.
    BattlePlayerLoader::Instance()->Reset();
    NetworkRsvDataHolder::Instance()->waveInfos_New.spawns = {
        {.spawned_context_info = Entry(SpawnTypeEnum::User, kMyAccount, 1, 1)},
        {.spawned_context_info = Entry(SpawnTypeEnum::User_dressup, kRunners, 3, 1)},
        {.spawned_context_info = Entry(SpawnTypeEnum::Minion, kLookouts, 4, 2)}};
    // Three spawns give two requests, so index 0 is the dressed-up one and index 1 the minion.
    // Sides come from comparing teams with mine, which is still 1 from the _PreparePlayers call
    // above.
    controller->_PrepareWaveInfoPlayer();
    ASSERT_EQ(Queued().size(), 2u);
    EXPECT_EQ(DataOf(0).team, BATTLE_TEAM::FRIENDLY);
    EXPECT_EQ(DataOf(0).userType, BATTLE_USER_TYPE::USER);
    EXPECT_EQ(DataOf(1).team, BATTLE_TEAM::ENEMY);
    EXPECT_TRUE(DataOf(1).hostAI);

    // Preloaded for co-op: the host flag as it stands, never through the rule.
    BattlePlayerLoader::Instance()->Reset();
    // The flag was true after the earlier call because the room's host was my account. Lowering it
    // by hand shows that _AddPreLoadPlayer takes it as it is and does not work it out again.
    LocalUserData::Instance()->localHost = false;
    controller->_AddPreLoadPlayer(kStoryMap);
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(DataOf(0).userType, BATTLE_USER_TYPE::AI);
    EXPECT_FALSE(DataOf(0).hostAI);
}

TEST_F(PlayerPreparation, AMapThatIsNotInTheTableIsLoggedAndLeftUnset)
{
    // Has to exist before the step runs in order to catch its message.
    LogCapture log;
    manager->loadingInfo.battle_map_id = 9999;
    controller->_SetMapInfo();
    EXPECT_FALSE(manager->mapInfo);
    EXPECT_TRUE(log.Has("NetControllerBase _SetMapInfo 9999"));
}

TEST_F(PlayerPreparation, CoOpPartnersShareATeamAndTheGreaterPlayerIdRunsTheAI)
{
    struct Case {
        int32_t mine;
        int32_t partners;
        bool iHost;
    };
    // Both orders are tried, so neither the place in the list nor the account number can decide
    // the host: 7 beats 3 whichever of us holds it.
    for (const Case c : {Case{7, 3, true}, Case{3, 7, false}}) {
        BattlePlayerLoader::Instance()->Reset();
        // The server lists the partner first; a minion of the wave is no user.
        NetworkRsvDataHolder::Instance()->waveInfos_New.spawns = {
            {.spawned_context_info = Entry(SpawnTypeEnum::Minion, kLookouts, 9, 2)},
            {.spawned_context_info = Entry(SpawnTypeEnum::User, kRivalAccount, c.partners, 1)},
            {.spawned_context_info = Entry(SpawnTypeEnum::User, kMyAccount, c.mine, 1)}};
        controller->_SetPlayerInfos();

        // The minion is left out, and my request comes first although my entry is last in the
        // list.
        ASSERT_EQ(Queued().size(), 2u);
        EXPECT_EQ(Queued()[0]->spawnInfo.spawn_id, int32_t(kMyAccount));
        EXPECT_TRUE(DataOf(0).controlledTarget);
        EXPECT_EQ(DataOf(0).player_id, c.mine);
        // Mapped after my ids were known, so the partner is on my side.
        EXPECT_EQ(DataOf(1).team, BATTLE_TEAM::FRIENDLY);
        EXPECT_FALSE(DataOf(1).controlledTarget);
        // The partner is queued but does not enter at once, unlike the rival in a duel.
        EXPECT_FALSE(Queued()[1]->spawnImmeatly);
        EXPECT_EQ(BattlePlayerInfoHolder::Instance()->LocalPlayerId(), c.mine);
        EXPECT_EQ(LocalUserData::Instance()->localHost, c.iHost);
        // The two flags are opposites, so exactly one side runs the AI.
        EXPECT_EQ(EnemyUserData::Instance()->localHost, !c.iHost);
    }
}

} // namespace
