#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/stray_bullets.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/unit.h"
#include "data/battle/player_info.h"
#include "engine/scene/world.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/rewards.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

constexpr uint32_t kWidow = 302; ///< Its passive, Chain Shot, fires chain objects.
constexpr float kReturnSeconds = 10;

/// The story's battles are opened by a call on a chosen map rather than by taps, which a replay could not repeat.
using ChainShotJourney = Journey;

using BattlePlayers::Id;
using BattlePlayers::Me;

/// The map group whose first wave is a crew of runners with lookouts behind.
constexpr uint32_t kTwoCrews = 104;

/// The car that a chain object has jumped to: the car of another player than the one that its shot struck.
Ref<Unit> JumpedTo(const FireChainStrayBullet& chain)
{
    const Ref<Unit>& at = chain.TargetUnit();
    const Ref<Unit> struck = chain.data ? BattlePlayerManager::Instance()->GetUnit(chain.data->targetUnitId) : nullptr;
    if (!at || !struck || at->GetBattleObjectType() != BATTLE_OBJECT_TYPE::CAR || at->player() == struck->player())
        return nullptr;
    return at;
}

} // namespace

TEST_F(ChainShotJourney, AChainObjectJumpsOnceToTheOtherCarOfTheStruckTeamAndStaysWhereItStopped)
{
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        sandbox::Grant(world, me, {{sandbox::RewardType::Gun, kWidow, 1}});
        me.equippedGuns[0] = kWidow;
    });
    auto& server = sandbox.Find<sandbox::BattleServer>();
    StartStoryBattleOnMap(player, kTwoCrews);
    const int32_t myTeam = Me()->playerInfo->playerData->teamNum;
    const auto enemies = [&] { return BattlePlayerManager::Instance()->GetOtherPlayers(myTeam, true); };
    player.WaitUntil([&] { return enemies().size() == 2; }, "both crews of the wave", 20);

    // The server keeps both crews alive while this takes.
    const std::string room = server.LiveRooms().at(0);
    std::vector<std::pair<int32_t, float>> theirUnits;
    for (const Ref<ZANTO::Player>& enemy : enemies())
        enemy->RunFunctionAllUnit(
            [&](Unit& unit) { theirUnits.emplace_back(Id(unit), server.HitPoints(room, Id(unit)).value_or(0)); });
    player.afterFrame = [&](double) {
        for (const auto& [unit, full] : theirUnits) {
            if (server.HitPoints(room, unit).value_or(full) < full / 2)
                server.SetHitPoints(room, unit, full);
        }
    };

    // The gunner rises and fires until a chain object has struck one crew and jumped on to the other's car.
    std::vector<Ref<FireChainStrayBulletSE>> chains;
    Ref<FireChainStrayBulletSE> jumper;
    player.WaitFor("FirePanel/Cover").Tap("FirePanel/Cover").Wait(1.5f);
    for (int press = 0; press < 120 && !jumper; ++press) {
        player.Tap("FirePanel/Fire").Wait(0.4f);
        for (const Ref<FireChainStrayBulletSE>& chain : engine::World::FindComponents<FireChainStrayBulletSE>()) {
            if (std::ranges::find(chains, chain) == chains.end())
                chains.push_back(chain);
            if (!jumper && JumpedTo(*chain))
                jumper = chain;
        }
    }
    ASSERT_TRUE(jumper) << "no chain object jumped in 120 presses, of " << chains.size() << " fired";
    EXPECT_EQ(jumper->IdSet.type, SMARTOBJECT_CREATETYPE::USER) << "numbered, so that every client finds its copy";
    const int32_t car = Id(*JumpedTo(*jumper));

    // Its second strike ends the chain: one jump only. A chain that stops stays where it stopped, since only an end
    // record for it, which no client sends of its own, gives it back to its pool. The descriptions of what the
    // strikes started slide in and out over the panels meanwhile.
    player.Wait(3).Look("chain-shot-jumped");
    ASSERT_TRUE(jumper->TargetUnit());
    EXPECT_EQ(Id(*jumper->TargetUnit()), car) << "no second jump";
    player.Wait(kReturnSeconds + 1);
    EXPECT_TRUE(jumper->GetObject().IsActive()) << "still where it stopped";
    EXPECT_EQ(Id(*jumper->TargetUnit()), car);
    player.afterFrame = {};
}
