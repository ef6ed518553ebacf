#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/skill_cooler.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "engine/anim/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "net/protocol/battle_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

/// Dutch's skill: he calls his driver out of the car to fire for six seconds, with hit points of the driver's own.
constexpr int64_t kDriverTurn = 3;
constexpr float kTurnSeconds = 6;
constexpr int kEndSkill = C2BT::Common::EndSkill;
/// The underside of the sample car's roof, and half its width, above and beside the middle of its floor.
constexpr float kRoofHeight = 1.45f;
constexpr float kHalfWidth = 0.93f;

using BattlePlayers::Me;
using BattlePlayers::Rival;

/// The user's driver taking his turns in a duel against the computer, with Dutch as the gunner.
class DriverTurnJourney : public RecordedJourney {
protected:
    void EnterDuel()
    {
        AsDeveloper();
        sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { std::swap(me.shooter, me.driver); });
        player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
        WaitForBattleState(player, BattleState::Duel, 60);
        turn = Me()->skillManager->GetSkill(kDriverTurn);
        ASSERT_TRUE(turn) << "the driver carries his turn";
        driver = Me()->GetMainDriver();
        ASSERT_TRUE(driver && driver->health);
        button = turn->GetSkillIButton().As<DriverSkillButton>();
        ASSERT_TRUE(button) << "a driver's button";
        player.WaitUntil([&] { return turn->CanUse(true); }, "the turn ready", 5);
    }

    /// Taps the button and waits for the driver to be out.
    void TakeTheTurn()
    {
        player.Tap("CharacterSkill/Skill");
        player.WaitUntil([&] { return driver->commander->GetState() == &SHOOTER_STATE::STAND; }, "the driver out", 4);
    }

    bool TurnOver() const { return turn->State() != &SKILL_STATE::DOSKILL; }

    /// What the driver's body plays: it has an animation of its own, not the gunner's.
    std::string Pose() const
    {
        const Ref<ZantoBaseAnimator>& body = driver->zantoAnimator;
        const Ref<engine::Animator> animator = body ? body->GetComponent<engine::Animator>() : nullptr;
        return animator ? std::string{animator->CurrentState().name} : "none";
    }
    /// Where the driver's head is, in the frame of its car.
    Vec3 HeadInTheCar() const
    {
        const Ref<SceneObject> car = Me()->GetObject().FindDescendant("SocketCar");
        return car->ToLocal(driver->zantoAnimator->headBone->Position());
    }

    sandbox::BattleServer& server() { return sandbox.Find<sandbox::BattleServer>(); }

    Ref<zqSkillBase> turn;
    Ref<ShooterBase> driver;
    Ref<DriverSkillButton> button;
};

} // namespace

TEST_F(DriverTurnJourney, TheDriversTurnCountsDownItsSecondsAndEndsOnTime)
{
    EnterDuel();
    server().notesWhatItHears = true;
    ASSERT_TRUE(Me()->GetMainDriver().As<Driver>()->driverAnimator) << "the driver's own model";
    EXPECT_EQ(Pose(), "Sit") << "at the wheel while the car runs";
    EXPECT_LT(HeadInTheCar().y, kRoofHeight) << "below the roof";
    player.Look("driver-at-the-wheel");
    // The computer's crew, hosted here, has the same turn and takes it when it is ready: its end is asked for from
    // here too.
    const Ref<zqSkillBase> theirs = Rival()->skillManager->GetSkill(kDriverTurn);
    ASSERT_TRUE(theirs);
    int theirEnds = 0;
    bool theirsOut = theirs->State() == &SKILL_STATE::DOSKILL;
    player.afterFrame = [&](double) {
        const bool out = theirs->State() == &SKILL_STATE::DOSKILL;
        theirEnds += theirsOut && !out ? 1 : 0;
        theirsOut = out;
    };
    TakeTheTurn();
    player.WaitUntil([&] { return Pose() == "StandFront" || Pose() == "StandBack"; }, "the driver on the sill", 1);
    const Ref<engine::Animator> body = driver->zantoAnimator->GetComponent<engine::Animator>();
    EXPECT_NE(body->GetFloat(engine::AnimatorName{"LRRatio"}), 0) << "turned towards the other car";
    EXPECT_EQ(Pose() == "StandFront", body->GetBool(engine::AnimatorName{"IsBack"})) << "facing the way it looks";
    EXPECT_GT(std::abs(HeadInTheCar().x), kHalfWidth) << "leaning out of the window, not up through the roof";
    EXPECT_FLOAT_EQ(driver->health->currentHP(), driver->health->maxHP) << "his own hit points, full";
    EXPECT_TRUE(button->driverHPGauge->IsActive());
    EXPECT_FLOAT_EQ(button->driverHPGauge->Value(), 1) << "the button's gauge shows his pool full";
    player.Wait(1).Look("driver-turn-out");
    const std::string left = button->skillLeftTime->Text();
    EXPECT_FALSE(left.empty());
    player.Wait(2);
    EXPECT_NE(button->skillLeftTime->Text(), left) << "the seconds count down";
    EXPECT_FALSE(TurnOver());

    player.WaitUntil([&] { return TurnOver(); }, "the turn's end", kTurnSeconds);
    player.WaitUntil([&] { return driver->commander->GetState() == &SHOOTER_STATE::CROUCH; }, "the driver back in", 4);
    player.WaitUntil([&] { return Pose() == "Sit"; }, "the driver at the wheel again", 3);
    player.afterFrame = {};
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kEndSkill), 1u + theirEnds);
    EXPECT_EQ(turn->coolTimer->GetNowChargeCount(), 0) << "the charge spent";
    EXPECT_FALSE(button->driverHPGauge->IsActive());
    EXPECT_EQ(button->skillLeftTime->Text(), "") << "no seconds left over once he is back in";
}

TEST_F(DriverTurnJourney, TheDriversTurnEndsAtOnceWhenHisHitPointsRunOut)
{
    EnterDuel();
    TakeTheTurn();
    const std::string room = server().LiveRooms().at(0);
    const int32_t id = driver->GetIDs().unit_id;
    const float full = driver->health->maxHP;

    // A hit takes half of his pool: the button's gauge shows what is left, and he stays out.
    ASSERT_TRUE(server().SetHitPoints(room, id, full / 2));
    player.WaitUntil([&] { return driver->health->currentHP() <= full / 2 + 0.5f; }, "the hit", 3);
    EXPECT_NEAR(button->driverHPGauge->Value(), 0.5f, 0.01f);
    player.Wait(0.5f);
    EXPECT_FALSE(TurnOver());

    // The next one takes the rest, long before his time is up.
    ASSERT_TRUE(server().SetHitPoints(room, id, 0));
    player.WaitUntil([&] { return TurnOver(); }, "the turn's end", 2);
    player.WaitUntil([&] { return driver->commander->GetState() != &SHOOTER_STATE::STAND; }, "the driver down", 4);
}
