#include "battle/effects/battle_object_effects.h"
#include "battle/guns/stray_bullets.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_manager.h"
#include "core/object_pool.h"
#include "engine/scene/world.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/seasoned_player.h"

#include <gmock/gmock.h>

using StrayBulletJourney = Seasoned<RecordedJourney>;

namespace {

constexpr uint32_t kRagtime = 202; ///< Its passive, Ricochet, fires stray bullets.
constexpr uint32_t kShaken = 5031; ///< The follow-up effect of a stray bullet's strike.

} // namespace

TEST_F(StrayBulletJourney, AGunWithRicochetSendsStrayBulletsWhoseStrikesShakeTheGunnerStruck)
{
    AsDeveloper();
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.equippedGuns[0] = kRagtime; });
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
    const Ref<ZANTO::Player> me = BattlePlayerManager::Instance()->GetUserPlayer();
    const Ref<ZANTO::Player> rival =
        BattlePlayerManager::Instance()->GetOtherPlayers(me->playerInfo->playerData->teamNum, true).at(0);

    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(4).Look("stray-bullets");
    const auto flown = engine::World::FindComponents<FireStrayBulletSE>();
    EXPECT_FALSE(flown.empty()) << "a quarter of the shots send a stray bullet";
    // A strike asks the server for the effect's follow-up, which the server starts on the unit struck, and the
    // shaken gunner shows sparks circling its head. Stray bullets fly where the gun's spread would send a shot, and
    // once a shot has struck the rival's car the user's gun aims at the car, which a stray bullet never strikes; the
    // computer carries the user's guns, so its stray bullets, fired from this client, shake the user.
    const auto shaken = [&]() -> Ref<zqStatusEffectBase> {
        for (const Ref<ZANTO::Player>& someone : {rival, me}) {
            for (const Ref<zqStatusEffectBase>& effect : someone->SEManager->statusEffects) {
                if (effect && effect->getId() == kShaken)
                    return effect;
            }
        }
        return {};
    };
    player.WaitUntil([&] { return bool(shaken()); }, "a gunner shaken", 30);
    player.Release().Wait(0.5f).Look("stray-bullets-shaken");
    const Ref<zqStatusEffectBase> effect = shaken();
    ASSERT_TRUE(effect && effect->effect && !effect->effect->effects.empty());
    const auto& sparks = effect->effect->effects.front()->UpdateEffects();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks.front()->GetObject().Parent()->name, "FX_HeadUp");
}
