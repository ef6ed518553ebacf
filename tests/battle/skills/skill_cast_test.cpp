/*
 * Plays grenade casts from the button to the explosion and checks the skill's state, charges and
 * button along the way. A cast goes through ClickButton(), the echo of a target packet, Throw() on
 * the swinging gauge and the echo of the strength. A cast broken off before the strength comes
 * back keeps its charge; one broken off during the grenade's flight has lost it. The tests steer
 * by time, with one charge after about a second and the second fifteen seconds later, so an
 * expected count depends on the seconds run before it.
 */
#include "battle/flow/battle_data_convertor.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/throwables/explosion_throwable.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/user_input_controller.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_button_manager.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/skill_holders.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "support/battle_players.h"
#include "support/frames.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kSparrow = 10101;
/// The sample grenade: two charges, fifteen seconds a charge, thrown from its own button.
constexpr uint32_t kGrenade = 1;
constexpr int32_t kTargetUnit = 77;

// The grenade of a gunner whom this client controls, in a battle with a HUD whose throw slot takes its button. The
// relays that the battle room would echo are handed back by the test, as the room would.
class GrenadeCast : public testing::Test {
protected:
    explicit GrenadeCast(SKILL_USE_CONDITION condition = SKILL_USE_CONDITION::NONE)
    {
        BattlePlayers::OpenBattle(BattleState::Duel);
        gunner = gunners::MakeGunner({kSparrow});
        target = gunner->gunManager->aimTarget();
        target->unitBaseInfo = Make<cUnitBaseInfo>();
        // The echoed target packets name the target by this id, so it is set before the manager is
        // given the unit.
        target->unitBaseInfo->nUnitId = kTargetUnit;
        BattlePlayerManager::Instance()->AddUnit(target);
        player = gunner->player();
        player->playerInfo->playerData->controlledTarget = true;
        player->skillManager = player->GetObject().AddComponent<zqSkillManager>();

        const auto hudObject = SceneObject::Create("Hud");
        buttons = SceneObject::Create("SkillButtons", hudObject)->AddComponent<SkillButtonManager>();
        const auto slot = SceneObject::Create("Throw", Ref<SceneObject>{buttons->GetObject()});
        slot->AddComponent<SkillButtonPositionSet>()->type = SkillButtonManager::Button_Position::Position_Throw;
        // The list is gathered once, here, so the throw slot has to exist as a child of the
        // buttons by now.
        buttons->buttonPositions = buttons->GetObject().GetComponentsInChildren<SkillButtonPositionSet>(true);
        const Ref<InGameUI> hud = hudObject->AddComponent<InGameUI>();
        hud->skillButtonManager = buttons;
        GameManager::Instance()->inGameUI(hud);
        gunner->inputController = SceneObject::Create("Input")->AddComponent<UserInputController>();

        player->skillManager->OnInitBattle();
        const Shared<cSkillInfo> info = BattleDataConvertor::TocSkillInfo(kGrenade);
        // The condition is written into the info before AddSkill() gets it, which is how the
        // derived fixture turns the same grenade into one for standing gunners.
        info->conditionToUse = condition;
        skill = gunner->skillHolder->AddSkill(info);
        gunner->InitBattle();
        player->skillManager->OnStartBattle();
        RunFrames(2);
    }

    // The names follow the charges: "Cool" with none, "CoolReady" with one while the second is
    // still coming, "Ready" with both, and "DoSkill" during a cast.
    std::string State() const { return skill->commander->mainState->CurrentState(); }
    Ref<ThrowSkillButton> Button() const { return skill->GetSkillIButton().As<ThrowSkillButton>(); }
    int32_t Charges() const { return skill->coolTimer->GetNowChargeCount(); }
    /// The room's echo of what the deciding step relayed.
    void Echo(const ZantoPacket::SkillRelayDataInfos& record) const { skill->skillBehaviour->RecvPacket(record); }

    Ref<Shooter> gunner;
    Ref<Unit> target;
    Ref<ZANTO::Player> player;
    Ref<SkillButtonManager> buttons;
    Ref<zqSkillBase> skill;
};

/// The grenade as a skill that only a standing gunner may use.
class StandingGrenadeCast : public GrenadeCast {
protected:
    StandingGrenadeCast() : GrenadeCast(SKILL_USE_CONDITION::SHOOTER_STAND_GUN_IDLE) {}

    // States are compared by address, so a posture is checked against &SHOOTER_STATE::STAND or
    // &SHOOTER_STATE::CROUCH.
    const STATE_BASE* Posture() const { return gunner->commander->GetState(); }
};

TEST_F(GrenadeCast, TheButtonCoolsPopsAndCountsItsCharges)
{
    ASSERT_TRUE(skill);
    ASSERT_TRUE(Button());
    EXPECT_EQ(buttons->VisibleButtons().size(), 1u) << "placed in the throw slot";
    EXPECT_EQ(State(), "Cool");
    EXPECT_FALSE(skill->CanUse(true));

    RunSeconds(1.1);
    EXPECT_EQ(State(), "CoolReady") << "the first charge comes after a second";
    EXPECT_EQ(Charges(), 1);
    EXPECT_TRUE(skill->CanUse(true));
    EXPECT_EQ(Button()->skillCountLabel->Text(), "1");

    // With the 1.1 seconds above this makes 16.1, just past the 1 + 15 at which the second charge
    // is due.
    RunSeconds(15);
    EXPECT_EQ(State(), "Ready");
    EXPECT_EQ(Charges(), 2);
}

TEST_F(GrenadeCast, ATapThrowsAtTheAimTargetAndTheThrowSpendsOneCharge)
{
    RunSeconds(1.1);
    Button()->ClickButton();
    EXPECT_EQ(State(), "DoSkill");
    EXPECT_EQ(Charges(), 1) << "nothing is spent until the grenade leaves the hand";

    // The click alone has started the cast; this echo tells it whom to throw at.
    Echo(SkillDataConvertor::CreateTargetPacket(kTargetUnit, 0));
    RunSeconds(0.6);
    Button()->Throw();
    EXPECT_GT(skill->skillBehaviour->endValue, 0) << "the gauge has swung a little";
    // The strength that counts is the echoed one, sent as text: 0.8 here, wherever the gauge stood
    // when Throw() stopped it.
    Echo(SkillDataConvertor::CreateStringPacket("cursorInput", "0.8"));
    EXPECT_EQ(Charges(), 0) << "thrown";

    const Ref<ExplosionThowableObj> grenade = skill->GetObject().GetComponentInChildren<ExplosionThowableObj>(true);
    ASSERT_TRUE(grenade);
    EXPECT_EQ(grenade->followTarget, Ref<SceneObject>{target->GetObject()});
    RunSeconds(1.2);
    EXPECT_TRUE(grenade->explosion);
    EXPECT_LT(glm::distance(grenade->GetObject().Position(), target->GetObject().Position()), 0.01f);

    // The throw has already taken the only charge, so the end must leave the count at 0 and bring
    // the skill back to cooling.
    skill->EndSkill();
    RunFrames(1);
    EXPECT_EQ(Charges(), 0) << "the server's end spends nothing more";
    EXPECT_EQ(State(), "Cool");
}

// A magazine that runs dry while the grenade flies starts a reload, and the reload breaks off the cast: the grenade has
// left the hand all the same, so its charge is gone and the button counts one fewer.
TEST_F(GrenadeCast, AReloadWhileTheGrenadeFliesStillSpendsItsCharge)
{
    // Past 1 + 15 seconds both charges are there, so one is left after the throw and a second
    // spend would show as 0.
    RunSeconds(16.2);
    ASSERT_EQ(State(), "Ready");
    ASSERT_EQ(Button()->skillCountLabel->Text(), "2");
    Button()->ClickButton();
    Echo(SkillDataConvertor::CreateTargetPacket(kTargetUnit, 0));
    RunSeconds(0.6);
    Button()->Throw();
    Echo(SkillDataConvertor::CreateStringPacket("cursorInput", "0.8"));
    const Ref<ExplosionThowableObj> grenade = skill->GetObject().GetComponentInChildren<ExplosionThowableObj>(true);
    ASSERT_TRUE(grenade->throwObject->IsActiveSelf()) << "thrown";

    // The reload comes after the echoed strength, when the grenade is already on its way.
    GunCommandEx::cmd_Gun_Reload(gunner->gunManager->selectedGun(), true);
    RunFrames(3);
    EXPECT_NE(State(), "DoSkill") << "the reload breaks the cast off";
    EXPECT_EQ(Charges(), 1);
    EXPECT_EQ(Button()->skillCountLabel->Text(), "1");
    // Far less than the fifteen seconds of a new charge, so a charge spent twice could not be made
    // good before the last check.
    RunSeconds(1.2);
    EXPECT_TRUE(grenade->explosion) << "the grenade lands all the same";
    EXPECT_EQ(Charges(), 1) << "spent once";
}

// The last grenade broken off so in its flight leaves the button cooling, with nothing to throw until a charge comes.
TEST_F(GrenadeCast, AReloadWhileTheLastGrenadeFliesLeavesItCooling)
{
    // Enough for the first charge and far from the second, so this throw uses up the last one.
    RunSeconds(1.1);
    ASSERT_EQ(Charges(), 1);
    Button()->ClickButton();
    Echo(SkillDataConvertor::CreateTargetPacket(kTargetUnit, 0));
    RunSeconds(0.6);
    Button()->Throw();
    Echo(SkillDataConvertor::CreateStringPacket("cursorInput", "0.8"));

    GunCommandEx::cmd_Gun_Reload(gunner->gunManager->selectedGun(), true);
    RunFrames(3);
    EXPECT_EQ(Charges(), 0);
    EXPECT_EQ(State(), "Cool");
    EXPECT_FALSE(skill->CanUse(true));
    // With no charge left the label is empty rather than "0".
    EXPECT_EQ(Button()->skillCountLabel->Text(), "");
}

TEST_F(GrenadeCast, ANoughtStrengthThrowsNothingAndABrokenOffCastKeepsItsCharge)
{
    RunSeconds(1.1);
    Button()->ClickButton();
    Echo(SkillDataConvertor::CreateTargetPacket(kTargetUnit, 0));
    Echo(SkillDataConvertor::CreateStringPacket("cursorInput", "not a number"));
    // The grenade component is found even though nothing was thrown, so it is throwObject being
    // inactive that shows the failed throw.
    const Ref<ExplosionThowableObj> grenade = skill->GetObject().GetComponentInChildren<ExplosionThowableObj>(true);
    EXPECT_FALSE(grenade->throwObject->IsActiveSelf()) << "unreadable text counts as 0: the fail step";

    skill->EndSkill();
    RunFrames(1);
    // The failed throw costs its charge all the same: the cast ran to its end, unlike the
    // cancelled one below.
    EXPECT_EQ(Charges(), 0);

    // Long enough for one charge to come back, so that the second cast has exactly one to keep.
    RunSeconds(15.1);
    Button()->ClickButton();
    ASSERT_EQ(State(), "DoSkill");
    skill->CancleSkill();
    RunFrames(1);
    EXPECT_EQ(Charges(), 1) << "a cancel spends nothing";
    EXPECT_EQ(State(), "CoolReady");
}

TEST_F(GrenadeCast, AHolsteredHolderHidesTheButtonAndDrawingShowsItAgain)
{
    gunner->skillHolder->SetActive(false);
    // Hiding is checked with no frame in between, while showing the button again is given a frame.
    EXPECT_TRUE(buttons->VisibleButtons().empty());
    EXPECT_FALSE(player->skillManager->GetActivatedSkill(skill->skillKeyId));
    gunner->skillHolder->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(buttons->VisibleButtons().size(), 1u);
    EXPECT_TRUE(player->skillManager->GetActivatedSkill(skill->skillKeyId));
}

TEST_F(GrenadeCast, HolsteredAndDrawnAgainAndAgainTheSkillComesBackEachTime)
{
    for (int round = 0; round < 100; ++round) {
        gunner->skillHolder->SetActive(false);
        ASSERT_FALSE(player->skillManager->GetActivatedSkill(skill->skillKeyId)) << round;
        gunner->skillHolder->SetActive(true);
        RunFrames(1);
        ASSERT_TRUE(player->skillManager->GetActivatedSkill(skill->skillKeyId)) << round;
        ASSERT_EQ(buttons->VisibleButtons().size(), 1u) << round;
    }
    // A hundred rounds must not pile up copies of the skill in the manager's list.
    EXPECT_EQ(player->skillManager->nowSkills.size(), 1u);
    // The skill had no charge at the start, so its cooling has gone on through all the holstering.
    EXPECT_EQ(State(), "CoolReady");
}

TEST_F(StandingGrenadeCast, CrouchingDuringTheCastCancelsItAndKeepsTheCharge)
{
    RunSeconds(1.1);
    // The first charge is there by now, so it is the posture and not the cooling that forbids the
    // cast.
    EXPECT_FALSE(skill->CanUse(true)) << "in cover";
    ShooterCommandEx::cmd_Shooter_Stand(gunner, false);
    // Standing up takes time, and the skill may be used once the posture has become STAND. The
    // whole test runs about 9.4 seconds, short of the 16 at which a second charge would come, so a
    // charge lost on the way could not be hidden by a new one.
    RunSeconds(2.5);
    ASSERT_EQ(Posture(), &SHOOTER_STATE::STAND);
    ASSERT_TRUE(skill->CanUse(true));
    Button()->ClickButton();
    Echo(SkillDataConvertor::CreateTargetPacket(kTargetUnit, 0));
    ASSERT_EQ(State(), "DoSkill");
    ASSERT_EQ(Charges(), 1);
    const Ref<engine::Slider> gauge = Button()->throwGauge;
    ASSERT_TRUE(gauge);

    // The gauge swings; the gunner ducks before throwing.
    RunSeconds(0.3);
    EXPECT_TRUE(gauge->GetObject().IsActive()) << "the throw's gauge shows while it swings";
    // The target has been echoed but no strength has, so the cast is broken off before anything
    // leaves the hand.
    ShooterCommandEx::cmd_Shooter_Crouch(gunner, false);
    RunFrames(3);
    EXPECT_NE(State(), "DoSkill") << "broken off";
    EXPECT_EQ(Charges(), 1) << "nothing spent";
    EXPECT_FALSE(gauge->GetObject().IsActive()) << "the broken-off throw takes its gauge with it";
    const float stopped = gauge->Value();
    RunSeconds(0.5);
    // Exact equality is right here: a gauge that has stopped keeps the very same value, and half a
    // second of swinging would change it.
    EXPECT_EQ(gauge->Value(), stopped) << "and it no longer swings";
    EXPECT_FALSE(gauge->GetObject().IsActive());
    // Gives the crouch time to finish before the posture is read.
    RunSeconds(2.5);
    EXPECT_EQ(Posture(), &SHOOTER_STATE::CROUCH);
    EXPECT_EQ(State(), "CoolReady") << "two charges at most: back to cooling with the one it has";
    const Ref<ExplosionThowableObj> grenade = skill->GetObject().GetComponentInChildren<ExplosionThowableObj>(true);
    EXPECT_FALSE(grenade->throwObject->IsActiveSelf()) << "nothing was thrown";
    EXPECT_FALSE(skill->CanUse(true)) << "not from cover";

    // Standing again, the kept charge is thrown.
    ShooterCommandEx::cmd_Shooter_Stand(gunner, false);
    RunSeconds(2.5);
    EXPECT_TRUE(skill->CanUse(true));
    Button()->ClickButton();
    EXPECT_EQ(State(), "DoSkill");
}

} // namespace
