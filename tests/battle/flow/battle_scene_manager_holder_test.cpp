/*
 * Checks how a battle type is classified and what opening a battle of that type leaves behind. The
 * type table is tested on bare values. The other tests ask the holder kept by the GameManager,
 * which makes the manager and its net controller in OpenBattle, and read the outcome back from the
 * holder, the manager and the GameManager. The holder, the player info and the reserved network
 * data are shared instances, so state left by one battle stays visible until the next one is
 * opened.
 */
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/battle_scene_manager_pvp.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/computer/net_controller_pvp_ai.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_manager.h"
#include "core/radio_station.h"
#include "net/battle/network_rsv_data_holder.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace {

Ref<BattleSceneManagerHolder> Holder()
{
    return GameManager::Instance()->battleSceneManagerHolder;
}

// One row of the type table. The two flags are stored apart because they are not opposites:
// Tutorial answers true to both and PVP_FriendlyBattle to neither.
struct TypeCase {
    BattleType stored;
    bool pve;
    bool pvp;
    const char* name;
};

} // namespace

TEST(BattleTypes, AnswerByTheStoredType)
{
    // The last row casts a bare 55 and expects the answers that NONE gets: PvE, not PvP, and the
    // name Default.
    const TypeCase cases[] = {
        {BattleType::NONE, true, false, "Default"},
        {BattleType::Tutorial, true, true, "Tutorial"},
        {BattleType::PVP_User, false, true, "PVP"},
        {BattleType::PVP_AI, false, true, "PVP"},
        {BattleType::PVE_TableBattle, true, false, "PVE"},
        {BattleType::PVP_FriendlyBattle, false, false, "Friendly"},
        {BattleType::PVE_Story, true, false, "PVE"},
        {BattleType::PVE_Sponsor, true, false, "Sponsor"},
        {BattleType::PVP_AI_Test, false, true, "PVP"},
        {BattleType::PVP_CoOp, false, true, "PVP"},
        {BattleType::PVE_Test, true, false, "PVE"},
        {BattleType::PVE_Local_Test, true, false, "PVE"},
        {static_cast<BattleType>(55), true, false, "Default"},
    };
    for (const TypeCase& c : cases) {
        // The number is traced because several rows share a name such as PVP, which would not tell
        // a failing row apart.
        SCOPED_TRACE(static_cast<int>(c.stored));
        EXPECT_EQ(BattleTypes::IsPVE(c.stored), c.pve);
        EXPECT_EQ(BattleTypes::IsPvpBattle(c.stored), c.pvp);
        EXPECT_EQ(BattleTypes::BattleName(c.stored), c.name);
    }
}

TEST(BattleSceneManagerHolder, WithNoBattleOpenAnswersNone)
{
    const Ref<GameManager> game = GameManager::Instance();
    // With nothing open the type reads NONE, which counts as PvE. A true IsPVE is therefore no
    // proof that a battle is running.
    EXPECT_EQ(Holder()->GetNowBattleType(), BattleType::NONE);
    EXPECT_TRUE(Holder()->IsPVE());
    EXPECT_FALSE(Holder()->IsPvpBattle());
    EXPECT_EQ(game->BattleName(), "Default");
    EXPECT_EQ(game->timer(), 0);
    EXPECT_FALSE(game->inGameUI());
    EXPECT_FALSE(game->battleShooterContoller());
}

TEST(BattleSceneManagerHolder, MakesTheManagerOfTheTypeWithItsController)
{
    const auto manager = Holder()->OpenBattle(BattleType::PVP_AI);
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager.As<BattleSceneManager_PvP_AI>());
    EXPECT_EQ(manager->GetObject().name, "BattleSceneManager_PvP_AI");
    // The manager lives beneath the holder's object, and the controller points back at the
    // manager. Both links have to be in place when OpenBattle returns, as no frame is run here.
    EXPECT_TRUE(manager->GetObject().IsWithin(Holder()->GetObject()));
    EXPECT_TRUE(Holder()->GameSceneNetCtrl().As<NetController_PVP_AI>());
    EXPECT_EQ(Holder()->GameSceneNetCtrl()->OwnerManager, manager);
    EXPECT_EQ(manager->battleState, BattleState::None);
}

TEST(BattleSceneManagerHolder, ACoOpBattleAnswersAsADuelBetweenPlayers)
{
    const auto manager = Holder()->OpenBattle(BattleType::PVP_CoOp);
    EXPECT_TRUE(manager.As<BattleSceneManager_PvP_CoOp>());
    // The manager's class follows the type that was asked for, while the stored type becomes
    // PVP_User. Code that reads only battleType cannot tell co-op from a duel.
    EXPECT_EQ(manager->battleType, BattleType::PVP_User);
    EXPECT_EQ(GameManager::Instance()->battleType(), BattleType::PVP_User);
    EXPECT_TRUE(Holder()->IsPvpBattle());
    EXPECT_EQ(GameManager::Instance()->BattleName(), "PVP");
}

TEST(BattleSceneManagerHolder, ATypeWithoutAManagerOpensNothing)
{
    // The capture has to exist before the refused call, or its message would be missed.
    LogCapture log;
    // A battle is opened first, so the empty manager below shows that a refused type also closes
    // the battle that was running.
    Holder()->OpenBattle(BattleType::PVP_AI);
    EXPECT_FALSE(Holder()->OpenBattle(BattleType::Tutorial));
    EXPECT_FALSE(Holder()->GetManager());
    EXPECT_TRUE(log.Has("Cant create BattleManager!!"));
}

TEST(BattleSceneManagerHolder, OpeningAgainClearsTheBattleBefore)
{
    const auto first = Holder()->OpenBattle(BattleType::PVP_AI);
    // Each of the next four lines changes something from its fresh value. Drawing a unit id moves
    // the counter on, so getting kFirstClientId again later proves a reset.
    BattlePlayerInfoHolder::Instance()->localUserIds->player_id = 7;
    BattlePlayerInfoHolder::Instance()->GenClientUnitID();
    NetworkRsvDataHolder::Instance()->pve_table_battle_mapId = 3;
    GameManager::Instance()->recievedGameResult = true;

    const auto second = Holder()->OpenBattle(BattleType::PVE_Story, PVE_Story_BattleInfo{.chapter = 2});
    // This reference was not touched, yet it turns false because the manager it points at is gone.
    EXPECT_FALSE(first);
    EXPECT_TRUE(second.As<BattleSceneManager_PVE_Story>());
    EXPECT_EQ(second.As<BattleSceneManager_PVE_Story>()->battleInfo->chapter, 2u);
    EXPECT_EQ(BattlePlayerInfoHolder::Instance()->localUserIds->player_id, 0);
    // Asking draws an id, so this has to be the first draw after the second battle opened.
    EXPECT_EQ(BattlePlayerInfoHolder::Instance()->GenClientUnitID(), BattlePlayerInfoHolder::kFirstClientId);
    EXPECT_EQ(NetworkRsvDataHolder::Instance()->pve_table_battle_mapId, 0u);
    EXPECT_FALSE(GameManager::Instance()->recievedGameResult);
}

TEST(BattleSceneManagerHolder, ReadyAndLoadingStates)
{
    const auto manager = Holder()->OpenBattle(BattleType::PVP_AI);
    // Ready covers the stretch from Wating to Ready. It is false before that, and again once the
    // duel has begun or ended.
    const std::pair<BattleState, bool> cases[] = {
        {BattleState::None, false}, {BattleState::Wating, true}, {BattleState::EndIntro, true},
        {BattleState::Ready, true}, {BattleState::Duel, false},  {BattleState::End, false},
    };
    for (const auto& [state, ready] : cases) {
        manager->battleState = state;
        EXPECT_EQ(manager->IsReady(), ready) << EnumName(state);
    }
}
