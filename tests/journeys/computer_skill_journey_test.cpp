#include "battle/ai/ai_units.h"
#include "battle/guns/stray_bullets.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_behaviour.h"
#include "battle/skills/skill_cooler.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

constexpr int64_t kChainSpark = 5; ///< Vera's gun-slot skill, which the computer casts whenever it is ready.
constexpr float kCoolSeconds = 12;
constexpr int kSkillStart = C2C::Common::RelaySkillStart;
constexpr int kChainObject = C2C::Common::RelayBattleData;
constexpr int kSkillFire = C2BT::Common::SkillFire;
constexpr int kEndSkill = C2BT::Common::EndSkill;

using BattlePlayers::Me;
using BattlePlayers::Rival;

using ComputerSkillJourney = RecordedJourney;

} // namespace

TEST_F(ComputerSkillJourney, TheComputerHostedHereCastsItsSkillReportsItInItsNameAndCoolsDownBeforeTheNext)
{
    AsDeveloper();
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.notesWhatItHears = true;
    const uint64_t me = sandbox.Account().idx;
    const Ref<ZANTO::Player> rival = Rival();
    const int32_t rivalId = rival->playerInfo->playerData->player_id;
    ASSERT_TRUE(rival->playerInfo->playerData->hostAI) << "this client runs the computer";
    EXPECT_EQ(rival->skillManager->controllerType, SKILL_CONTROLLER_TYPE::AUTO);
    const Ref<zqSkillBase> spark = rival->skillManager->GetSkill(kChainSpark);
    ASSERT_TRUE(spark) << "the computer plays Vera too";
    ASSERT_TRUE(spark->skillBTAsset) << "with the tree that casts it";

    // The player's gunner stands in the open, and the sandbox's server keeps it alive, as a medic would.
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const std::string room = server.LiveRooms().at(0);
    const int32_t myUnit = mine->GetIDs().unit_id;
    const float myFull = mine->health->maxHP;
    player.eachFrame = [&] {
        if (server.HitPoints(room, myUnit).value_or(myFull) < myFull * 0.3f)
            server.SetHitPoints(room, myUnit, myFull);
    };
    player.Tap("FirePanel/Cover");

    // Each cast as the frames see it: when it started, when the server's word ended it, and the spark that it fired.
    const int32_t theirGunner = rival->GetMainShooter()->GetIDs().unit_id;
    std::vector<float> starts;
    std::vector<float> ends;
    std::vector<Shared<BP_FIRE_STRAYBULLET>> sparks;
    bool casting = false;
    player.afterFrame = [&](double) {
        const bool now = spark->State() == &SKILL_STATE::DOSKILL;
        if (now != casting)
            (now ? starts : ends).push_back(engine::Time::Now());
        casting = now;
        for (const Ref<FireChainStrayBulletSkill>& each : engine::World::FindComponents<FireChainStrayBulletSkill>()) {
            if (each->data && each->data->actiorUnitId == theirGunner &&
                std::ranges::find(sparks, each->data) == sparks.end())
                sparks.push_back(each->data);
        }
    };

    // It casts as soon as its first charge is ready, with nothing tapped here.
    player.WaitUntil([&] { return !starts.empty(); }, "the computer's cast", kCoolSeconds + 5);
    EXPECT_EQ(AIUnits::SubStateOf(*rival->GetMainShooter()), &SHOOTER_STATE::SKILL) << "its gunner in the skill state";
    player.WaitUntil([&] { return !ends.empty(); }, "the cast's end", 10);
    EXPECT_EQ(spark->State(), &SKILL_STATE::COOL) << "cooling again";
    EXPECT_EQ(spark->coolTimer->GetNowChargeCount(), 0) << "its one charge spent";
    EXPECT_FALSE(spark->CanUse(true));
    player.Look("computer-skill-cast");

    // The next cast waits for the whole cool-down.
    player.WaitUntil([&] { return starts.size() == 2 && ends.size() == 2; }, "the second cast", kCoolSeconds + 15);
    player.Wait(2);
    player.afterFrame = {};
    player.eachFrame = {};
    EXPECT_GE(starts[1] - ends[0], kCoolSeconds - 0.1f);

    // For each cast this client told the other clients of it and of its spark, claimed the spark's strike in the
    // computer's name when it struck, and asked the server to end it; the server's answer ended it here.
    EXPECT_EQ(server.CountRelayed(me, kSkillStart), 2u);
    EXPECT_EQ(sparks.size(), 2u) << "a spark a cast";
    EXPECT_GE(server.CountRelayed(me, kChainObject), sparks.size());
    const auto struck =
        static_cast<size_t>(std::ranges::count_if(sparks, [](const auto& each) { return each->hitted; }));
    size_t claims = 0;
    size_t endAsks = 0;
    for (const sandbox::BattleServer::HeardSkill& heard : server.skillsHeard) {
        EXPECT_EQ(heard.account, me);
        EXPECT_EQ(heard.player, rivalId) << "only the computer cast";
        EXPECT_EQ(heard.skill, kChainSpark);
        if (heard.id == kSkillFire) {
            ++claims;
            EXPECT_GE(heard.targets, 1u);
        }
        endAsks += heard.id == kEndSkill ? 1 : 0;
    }
    EXPECT_EQ(claims, struck) << "one claim for each spark that struck, none for a miss";
    EXPECT_EQ(endAsks, 2u);
}
