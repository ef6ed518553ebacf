/*
 * Checks how a battle ends and how often it reports that end. A counting controller takes the
 * place of the battle's net controller, and the tests end the battle through the radio station,
 * through the controller itself or by setting the state. Where the handling may be put off to a
 * later frame, frames are run before the state is read.
 */
#include "battle/flow/battle_scene_manager_pvp.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "core/radio_station.h"
#include "support/frames.h"

#include <gmock/gmock.h>

namespace {

/// Counts the end requests that the battle sends.
class EndCountingController : public NetControllerBase {
public:
    // Counts and does not call the base, so a request goes no further than this counter.
    void Req_Was_EndMatch() override { ++endRequests; }
    void Req_BS_Ready() override { ++readies; }

    int endRequests = 0;
    int readies = 0;

    ENGINE_COMPONENT(EndCountingController, NetControllerBase)
};

ENGINE_REGISTER(EndCountingController)

struct OpenBattle {
    OpenBattle()
    {
        manager = GameManager::Instance()->battleSceneManagerHolder->OpenBattle(BattleType::PVP_AI);
        controller = manager->GetObject().AddComponent<EndCountingController>();
        // The link is needed both ways: the controller finds its battle through OwnerManager, and
        // the battle reaches the counter through netController.
        controller->OwnerManager = manager;
        manager->netController = controller;
    }

    Ref<BattleSceneManagerBase> manager;
    Ref<EndCountingController> controller;
};

} // namespace

TEST(BattleEnd, ALostConnectionSendsTheEndRequestOnce)
{
    OpenBattle battle;
    // Set beforehand so that the last check proves the end cleared it.
    GameManager::Instance()->recievedGameResult = true;
    RadioStation::DuelEnd(Make<ZantoPacket::BattleEndInfo>());
    RadioStation::DuelEnd(Make<ZantoPacket::BattleEndInfo>());
    EXPECT_EQ(battle.controller->endRequests, 1);
    EXPECT_FALSE(GameManager::Instance()->recievedGameResult);
}

TEST(BattleEnd, TheServersEndSendsNoSecondRequest)
{
    OpenBattle battle;
    battle.controller->BattleEnd(ZantoPacket::BattleEndInfo{});
    EXPECT_EQ(battle.controller->endRequests, 1);
}

TEST(BattleEnd, AnEndDuringLoadingWaitsForTheLoadEnd)
{
    OpenBattle battle;
    battle.manager->OnLoadStart_Battle();
    RadioStation::DuelEnd(Make<ZantoPacket::BattleEndInfo>());
    // The end must stay pending over several frames, not merely for the one in which it was heard.
    RunFrames(3);
    EXPECT_EQ(battle.manager->battleState, BattleState::Wating);

    battle.manager->OnLoadEnd_Battle();
    RunFrames(3);
    EXPECT_EQ(battle.manager->battleState, BattleState::End);
}

TEST(BattleEnd, TheIntroEndReportsReadiness)
{
    OpenBattle battle;
    GameManager::Instance()->ReadyToGo();
    EXPECT_EQ(battle.manager->battleState, BattleState::EndIntro);
    EXPECT_EQ(battle.controller->readies, 1);
}

// The server may end a battle while its start still waits a frame: whatever the mode, the battle stays ended, with no
// count-down and no duel after it.
TEST(BattleEnd, ABattleEndedDuringItsStartStaysEnded)
{
    for (const BattleType type : {BattleType::PVP_AI, BattleType::PVE_Story, BattleType::PVE_TableBattle}) {
        SCOPED_TRACE(EnumName(type));
        const Ref<BattleSceneManagerBase> manager = GameManager::Instance()->battleSceneManagerHolder->OpenBattle(type);
        ASSERT_TRUE(manager);
        manager->StartBattle();
        manager->battleState = BattleState::End;
        // More frames than the start waits, so a start that carried on regardless would have
        // replaced End by now.
        RunFrames(5);
        EXPECT_EQ(manager->battleState, BattleState::End);
    }
}
