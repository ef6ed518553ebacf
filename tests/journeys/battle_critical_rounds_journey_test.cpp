// A gunner's critical rounds, loaded from the skill's button and fired at the computer as a player fires them, and
// what the battle server makes of them.
#include "battle/roster/player.h"
#include "battle/skills/skill_cooler.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/rewards.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <algorithm>

namespace {

/// Rosa, whose skill on the character's button loads the gun in hand with critical rounds.
constexpr uint32_t kRosa = 3;
constexpr int64_t kCriticalRounds = 4;

class BattleCriticalRoundsJourney : public RecordedJourney {
protected:
    BattleCriticalRoundsJourney()
    {
        AsDeveloper();
        sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
            sandbox::Grant(world, me, {{sandbox::RewardType::Character, kRosa, 1}});
            me.shooter = kRosa;
        });
    }
};

} // namespace

/// No gun of the sample tables fires a critical round by chance, so the server takes a critical only from a magazine
/// that the gunner's own skill has filled: every one that the client claims after the skill strikes as one.
TEST_F(BattleCriticalRoundsJourney, RoundsLoadedByTheGunnersSkillStrikeAsCriticalsAndNoneIsTakenAsPlain)
{
    player.EnterLobby();
    EnterDuelByTheDevelopersButton(player);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.notesWhatItHears = true;
    const std::string room = server.LiveRooms().at(0);
    const uint64_t me = sandbox.Account().idx;
    const auto criticalShots = [&] {
        return std::ranges::count_if(server.shotsHeard, [&](const sandbox::BattleServer::HeardShot& shot) {
            return shot.account == me &&
                   std::ranges::any_of(shot.bullets.unit_list, &ZantoPacket::BulletUnit::bCritical);
        });
    };

    const Ref<zqSkillBase> rounds = BattlePlayers::Me()->skillManager->GetSkill(kCriticalRounds);
    ASSERT_TRUE(rounds);
    // Up out of cover, which the gunner starts the duel in.
    player.Tap("FirePanel/Cover").Wait(1.5f);
    player.Hold("FirePanel/Fire").Wait(1).Release();
    ASSERT_GT(server.shotsHeard.size(), 0u);
    EXPECT_EQ(criticalShots(), 0) << "the gun's own rounds";
    player.WaitUntil([&] { return rounds->coolTimer->GetNowChargeCount() >= 1; }, "the critical rounds ready", 30);
    player.Tap("CharacterSkill/Skill").Wait(0.3f).Look("critical-rounds-loaded");
    player.Hold("FirePanel/Fire").Wait(1.5f).Look("critical-rounds-fired").Release().Wait(0.5f);

    EXPECT_GT(criticalShots(), 0);
    EXPECT_EQ(server.RefusedIn(room)->criticals, 0) << "no honest critical is taken as a plain round";
}
