// A grenade thrown from its button, as a player throws it at the rival's car, and what the battle server makes of it.
#include "battle/ai/unit_ai.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_cooler.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/ui/widget.h"
#include "net/protocol/battle_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

using BattlePlayers::Id;

/// The grenade that every gunner carries, and the claim of its blast's damage.
constexpr int64_t kGrenade = 1;
constexpr int kSkillFire = C2BT::Common::SkillFire;

} // namespace

class BattleGrenadeJourney : public RecordedJourney {
protected:
    BattleGrenadeJourney() { AsDeveloper(); }
};

/// Before the gun has struck anything it aims at a unit that its sensor picked among the rival's, which may be the
/// driver at the wheel. No shot reaches him there, and his gauge shows only once he is out: a grenade thrown then
/// lands on his car, whose bar goes down, and leaves him as he was.
TEST_F(BattleGrenadeJourney, AGrenadeAimedAtADriverInHisSeatLandsOnHisCar)
{
    player.EnterLobby();
    EnterDuelByTheDevelopersButton(player);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.notesWhatItHears = true;
    const std::string room = server.LiveRooms().at(0);
    const Ref<ZANTO::Player> rival = BattlePlayers::Rival();
    const Ref<ShooterBase> gunner = BattlePlayers::Me()->GetMainShooter();
    const Ref<ShooterBase> driver = rival->GetMainDriver();
    const Ref<Unit> car = rival->GetCar();
    ASSERT_TRUE(gunner && gunner->AI && gunner->AI->sensor && driver && car);
    ASSERT_TRUE(driver->crouched) << "the rival's driver sits at the wheel";

    gunner->gunManager->aimTarget(nullptr);
    gunner->AI->sensor->target = driver;
    player.Step(2);
    EXPECT_EQ(gunner->gunManager->aimTarget().Get(), car.Get()) << "the gun aims at the car round the driver";

    const float carBefore = server.HitPoints(room, Id(*car)).value();
    const float driverBefore = server.HitPoints(room, Id(*driver)).value();
    const Ref<zqSkillBase> grenade = BattlePlayers::Me()->skillManager->GetSkill(kGrenade);
    ASSERT_TRUE(grenade);
    player.WaitUntil([&] { return grenade->coolTimer->GetNowChargeCount() >= 1; }, "a grenade at hand", 5);
    // Thrown with the gauge high, for most of the blast's damage.
    player.Tap("ThrowSkillButton/Skill").Wait(0.9f);
    // The gauge swings in the gap beside the throw's button, over neither it nor the gunner's skill next to it.
    const engine::Rect swing = player.Find("ThrowSkillButton/Swing")->ScreenBounds();
    for (const std::string_view button : {"ThrowSkillButton/Throw", "CharacterSkill/Skill"})
        EXPECT_TRUE(swing.Within(player.Find(button)->ScreenBounds()).IsEmpty()) << "the gauge covers " << button;
    player.Tap("ThrowSkillButton/Throw");
    player.WaitUntil([&] { return server.CountHeard(sandbox.Account().idx, kSkillFire) == 1; }, "the blast's claim", 5);
    player.Step(2).Look("grenade-on-the-seated-drivers-car");

    EXPECT_LT(server.HitPoints(room, Id(*car)).value(), carBefore) << "the car takes the blast";
    EXPECT_LT(car->health->currentHP(), carBefore) << "and its bar shows it";
    EXPECT_EQ(server.HitPoints(room, Id(*driver)).value(), driverBefore) << "the driver inside is not hurt";
}

/// A gun with no target takes its sensor's; a sensor that has none picks one of the units it lists, so that a grenade
/// or a skill thrown before the first shot still has somewhere to land.
TEST_F(BattleGrenadeJourney, AGunWithNoTargetTakesOneOfTheUnitsItsSensorLists)
{
    player.EnterLobby();
    EnterDuelByTheDevelopersButton(player);
    const Ref<ShooterBase> gunner = BattlePlayers::Me()->GetMainShooter();
    const Ref<ShooterBase> rival = BattlePlayers::Rival()->GetMainShooter();
    ASSERT_TRUE(gunner && gunner->AI && gunner->AI->sensor && rival);

    gunner->gunManager->aimTarget(nullptr);
    gunner->AI->sensor->target = nullptr;
    gunner->AI->sensor->targets = {rival};
    player.Step(2);
    EXPECT_EQ(gunner->gunManager->aimTarget().Get(), rival.Get()) << "the one unit listed";
    EXPECT_EQ(gunner->AI->sensor->target.Get(), rival.Get()) << "and the sensor keeps it as its own";
}
