#include "battle/flow/item_manager.h"
#include "battle/guns/stray_bullets.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/steps/skill_projectile.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/status_effects/status_effect_manager.h"
#include "battle/units/unit.h"
#include "core/object_pool.h"
#include "engine/scene/world.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <gmock/gmock.h>

using ChainSparkJourney = RecordedJourney;

namespace {

constexpr int64_t kChainSpark = 5; ///< Vera's gun-slot skill.
constexpr float kCoolSeconds = 12;
constexpr uint32_t kShaken = 5031; ///< The spark's effect on what it strikes.

Ref<zqSkillBase> ChainSparkOf(const Ref<ZANTO::Player>& player)
{
    return player && player->skillManager ? player->skillManager->GetSkill(kChainSpark) : nullptr;
}

} // namespace

TEST_F(ChainSparkJourney, ATapOnTheGunSkillFiresASparkThatStrikesTheRivalAndTheComputerCastsItToo)
{
    AsDeveloper();
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
    const Ref<ZANTO::Player> me = BattlePlayerManager::Instance()->GetUserPlayer();
    const Ref<ZANTO::Player> rival =
        BattlePlayerManager::Instance()->GetOtherPlayers(me->playerInfo->playerData->teamNum, true).at(0);
    const Ref<zqSkillBase> spark = ChainSparkOf(me);
    ASSERT_TRUE(spark) << "Vera carries the chain spark";
    const Ref<zqSkillBase> theirs = ChainSparkOf(rival);
    ASSERT_TRUE(theirs) << "so does the computer, which plays Vera too";
    // The battle's loading pooled what the spark throws, so that the first cast of it copies no templates.
    const Ref<SceneObject> chainObject = ItemManager::Instance()->GetBattleComponentObject("FIRE_CHAIN_SKILL_1");
    ASSERT_TRUE(chainObject);
    const Ref<SkillProjectile> flight = chainObject->GetComponentInChildren<SkillProjectile>(true);
    ASSERT_TRUE(flight && flight->projectileTemplate && flight->expolsionTemplate);
    for (const Ref<SceneObject>& original :
         {chainObject, Ref<SceneObject>{flight->projectileTemplate}, Ref<SceneObject>{flight->expolsionTemplate}})
        EXPECT_TRUE(zqObjectPoolManager::Instance()->IsAlreadyPool(original)) << original->name;
    bool cast = false;
    player.afterFrame = [&](double) { cast = cast || theirs->State() == &SKILL_STATE::DOSKILL; };

    // Its button sits in the gun's slot from the duel's first frame on, and cools down first.
    player.Wait(0.2f);
    ASSERT_TRUE(player.Sees("GunSkill/Skill"));
    EXPECT_FALSE(spark->CanUse(true)) << "cooling";
    // The passives' descriptions slide in and out over the panels first.
    player.Tap("FirePanel/Cover").Wait(3).Look("chain-spark-cooling");
    player.WaitUntil([&] { return spark->CanUse(true); }, "the spark ready", kCoolSeconds + 3)
        .Look("chain-spark-ready");

    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = server.LiveRooms().at(0);
    const auto hitPoints = [&] { return HitPointsOnTheServer(sandbox, room, *rival); };
    const float before = hitPoints();
    const auto flying = [] { return engine::World::FindComponents<FireChainStrayBulletSkill>().size(); };
    const size_t earlier = flying();
    player.Tap("GunSkill/Skill").Wait(0.2f);
    EXPECT_GT(flying(), earlier) << "the spark flies";
    // Its strike reports the skill's damage to the server, which takes it off the struck unit.
    player.WaitUntil([&] { return hitPoints() < before; }, "the rival struck", 5);
    player.WaitUntil([&] { return !spark->CanUse(true); }, "the charge spent", 1);
    // Its follow-up shakes what it struck; the description of that slides in and out over the rival's panel first.
    player.WaitUntil([&] { return rival->SEManager && rival->SEManager->IsIn(kShaken); }, "the rival shaken", 5);
    player.Wait(3).Look("chain-spark-struck");

    // This client hosts the computer, which casts its own spark as soon as it is ready.
    player.WaitUntil([&] { return cast; }, "the computer's spark", kCoolSeconds + 5);
}
