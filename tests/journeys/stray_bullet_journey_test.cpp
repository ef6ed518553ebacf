#include "battle/flow/battle_player_manager.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "battle/guns/stray_bullets.h"
#include "battle/skills/status_effect_manager.h"
#include "core/ceo.h"
#include "engine/scene/world.h"
#include "support/journey.h"

#include <gmock/gmock.h>

using StrayBulletJourney = Journey;

namespace {

constexpr uint32_t kRagtime = 202; ///< Its passive, Ricochet, fires stray bullets.
constexpr uint32_t kShaken = 5031; ///< The follow-up effect of a stray bullet's strike.

bool InDuel()
{
    const auto& holder = GameManager::Instance()->battleSceneManagerHolder;
    const Ref<BattleSceneManagerBase> open = holder ? holder->GetManager() : nullptr;
    return open && open->battleState == BattleState::Duel;
}

} // namespace

TEST_F(StrayBulletJourney, AGunWithRicochetSendsStrayBulletsAtTheRivalAndTheirStrikesShakeIt)
{
    CEO::Instance()->debugMode = true;
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.equippedGuns[0] = kRagtime; });
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    player.WaitUntil(InDuel, "the duel", 60);
    const Ref<ZANTO::Player> me = BattlePlayerManager::Instance()->GetUserPlayer();
    const Ref<ZANTO::Player> rival =
        BattlePlayerManager::Instance()->GetOtherPlayers(me->playerInfo->playerData->teamNum, true).at(0);

    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(4).Release().Wait(1).Look("stray-bullets");
    const auto flown = engine::World::FindComponents<FireStrayBulletSE>();
    EXPECT_FALSE(flown.empty()) << "a quarter of the shots send a stray bullet";
    // Its strike asks the server for the effect's follow-up, which the server starts on the rival. (The computer
    // carries the user's guns, so its own stray bullets shake the user too.)
    player.WaitUntil([&] { return rival->SEManager && rival->SEManager->IsIn(kShaken); }, "the rival shaken", 10);
}
