/*
 * Checks two decisions about skills: who drives a player's skills, and how damage eats into the
 * budget of a cast. The first test builds a player with its data for each case, hangs a manager
 * below it and reads the controller type after OnInitBattle. The second calls SpendCastBudget
 * directly and carries the remaining budget from call to call in one variable.
 */
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_manager.h"
#include "data/battle/player_info.h"

#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// Only the client that decides for a player drives its skills; every other client follows the relays.
TEST(SkillManager, TheControllerTypeFollowsWhoDecidesForThePlayer)
{
    struct Case {
        bool controlled;
        BATTLE_USER_TYPE user;
        bool hostAI;
        SKILL_CONTROLLER_TYPE expected;
    };
    // Control by this client gives MANUAL. Without it, hostAI matters only for an AI player, which
    // is AUTO where it is set and RECEIVER where it is not; USER stays RECEIVER and NONE stays
    // NONE even with hostAI set.
    for (const Case& test : {Case{true, BATTLE_USER_TYPE::USER, false, SKILL_CONTROLLER_TYPE::MANUAL},
                             Case{false, BATTLE_USER_TYPE::USER, true, SKILL_CONTROLLER_TYPE::RECEIVER},
                             Case{false, BATTLE_USER_TYPE::AI, true, SKILL_CONTROLLER_TYPE::AUTO},
                             Case{false, BATTLE_USER_TYPE::AI, false, SKILL_CONTROLLER_TYPE::RECEIVER},
                             Case{false, BATTLE_USER_TYPE::NONE, true, SKILL_CONTROLLER_TYPE::NONE}}) {
        const auto object = SceneObject::Create("Player");
        const Ref<ZANTO::Player> player = object->AddComponent<ZANTO::Player>();
        player->playerInfo = Make<cPlayerInfo>();
        player->playerInfo->playerData = Make<cPlayerData>();
        // The three values have to be in place before OnInitBattle, which settles the type from
        // them.
        player->playerInfo->playerData->controlledTarget = test.controlled;
        player->playerInfo->playerData->userType = test.user;
        player->playerInfo->playerData->hostAI = test.hostAI;
        // The test hands the manager no player; being created under the player's object is the
        // only link it makes between them.
        const Ref<zqSkillManager> manager = SceneObject::Create("Skills", object)->AddComponent<zqSkillManager>();
        manager->OnInitBattle();
        EXPECT_EQ(manager->controllerType, test.expected) << static_cast<int>(test.user) << " " << test.hostAI;
    }
}

// What damage takes from a cast's budget, and when it breaks the cast off.
TEST(CastBudget, CountsHitsOrPointsAndACastWithoutABudgetIgnoresDamage)
{
    const Ref<ZantoHpBar> gauge = SceneObject::Create("Gauge")->AddComponent<ZantoHpBar>();
    float left = 3;
    // By COUNT a hit costs 1 whatever its damage, so 50 points take the budget from 3 to 2. The
    // calls below leave it at 2, then 1, then 0, and the one that reaches 0 returns true.
    EXPECT_FALSE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::COUNT, 3, 50, left, gauge));
    EXPECT_FALSE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::COUNT, 3, 0, left, gauge)) << "no damage, no count";
    EXPECT_FALSE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::COUNT, 3, 1, left, gauge));
    EXPECT_TRUE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::COUNT, 3, 1, left, gauge)) << "the third hit";
    EXPECT_EQ(left, 0);

    left = 100;
    // By HP the damage itself is taken: 100 - 60 leaves 40, and the second 60 would give -20 but
    // stops at 0.
    EXPECT_FALSE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::HP, 100, 60, left, gauge));
    EXPECT_TRUE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::HP, 100, 60, left, gauge));
    EXPECT_EQ(left, 0) << "never below nothing";

    // An empty remainder does not by itself break a cast off: with type NONE, or without a gauge,
    // the answer is false even at 0.
    left = 0;
    EXPECT_FALSE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::NONE, 0, 500, left, gauge));
    EXPECT_FALSE(SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE::COUNT, 3, 500, left, nullptr)) << "no gauge, no budget";
}

} // namespace
