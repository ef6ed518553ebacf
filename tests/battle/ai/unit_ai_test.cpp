#include "battle/ai/ai_units.h"
#include "battle/ai/bt_binder_shooter_ai.h"
#include "battle/ai/driver_ai.h"
#include "battle/ai/input/ai_input_controller.h"
#include "battle/ai/shooter_ai.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/magazine.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/battle/ai_info.h"
#include "data/battle/unit_info.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/graph/state_graph.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/gunners.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using ZANTO::UNIT_AI_TYPE;

TEST(UnitAIBlackboard, WritersClampIntoZeroToOne)
{
    struct Case {
        float start, change;
        bool add;
        float result;
    };
    for (const Case& c : {Case{0.9f, 0.3f, true, 1}, Case{0.1f, -0.2f, true, 0}, Case{0.5f, 1.7f, false, 1},
                          Case{0.5f, -3, false, 0}, Case{0.2f, 0.3f, true, 0.5f}}) {
        float data = c.start;
        (c.add ? UnitAI::_AddData : UnitAI::_SetData)(data, c.change);
        EXPECT_FLOAT_EQ(data, c.result) << c.start << (c.add ? " + " : " = ") << c.change;
    }
}

constexpr uint32_t kStitcher = 20101; // automatic, 30 rounds

/// A computer gunner with a real gun, of team 2, and a gunner of team 1 to shoot at, both started and in cover.
class ComputerGunner : public testing::Test {
protected:
    ComputerGunner()
    {
        gunner = gunners::MakeGunner({kStitcher}, 2);
        enemy = gunner->player();
        Data(*enemy).teamNum = 2;
        Data(*enemy).userType = BATTLE_USER_TYPE::AI;
        Data(*enemy).hostAI = true;
        auto personality = Make<cShooterAIInfo>();
        personality->Aggresiveness = 0.5f;
        personality->CrouchFrequencyTime = 2;
        personality->Sensitivity = 0.5f;
        personality->Careful = 0.5f;
        personality->Accuracy = 1;
        personality->AimSpeed = 1;
        gunner->shooterBaseInfo->AIInfo = personality;
        gunner->SetAI(UNIT_AI_TYPE::SHOOTER_AI_NORMAL, false);
        ai = dynamic_cast<ShooterAI*>(gunner->AI.Get());
        // As the gun holder readies its gun at the start: the mind takes the gun's fire limits.
        gunner->selectedGun()->UpdateGunAIData();
        target = gunners::MakeTarget(1, gunner->GetObject().Position() + Vec3{0, 0, 20});
        Data(*target->player()).teamNum = 1;
        target->unitBaseInfo = Make<cUnitBaseInfo>();
        target->unitBaseInfo->nUnitId = 11;
    }

    static cPlayerData& Data(const ZANTO::Player& player) { return *player.playerInfo->playerData; }

    Ref<Shooter> gunner;
    Ref<ZANTO::Player> enemy;
    Ref<ShooterAI> ai;
    Ref<Unit> target;
};

TEST_F(ComputerGunner, EachKindOfAIComesFromItsTemplateSwitchedOff)
{
    ASSERT_TRUE(ai);
    EXPECT_FALSE(ai->AIObj->IsStepping());
    EXPECT_EQ(ai->AIObj->Body(), Ref<SceneObject>{&gunner->GetObject()});
    EXPECT_EQ(ai->GetObject().Parent(), Ref<SceneObject>{&gunner->GetObject()});
    EXPECT_TRUE(dynamic_cast<AIInputController*>(gunner->inputController.Get()));

    const Ref<UnitAI> first = gunner->AI;
    gunner->SetAI(UNIT_AI_TYPE::EMPTY_AI, false);
    EXPECT_EQ(gunner->AI, first) << "no overwrite";
    gunner->SetAI(UNIT_AI_TYPE::EMPTY_AI, true);
    EXPECT_TRUE(dynamic_cast<EmptyAI*>(gunner->AI.Get()));
    gunner->SetAI(UNIT_AI_TYPE::DRIVER_AI_NORMAL, true);
    EXPECT_TRUE(dynamic_cast<DriverAI*>(gunner->AI.Get()));

    LogCapture log;
    EXPECT_FALSE(UnitAI::CreateAI(9, {}));
    EXPECT_FALSE(UnitAI::CreateAI(0, "NoSuchMind"));
    EXPECT_TRUE(log.Has("Cant Create Unit AI!!!!!!"));
}

TEST_F(ComputerGunner, ItsTargetsAreTheOtherTeamsUnitsAndAStandingGunnerComesFirst)
{
    ai->Ready();
    const std::shared_ptr<UnitAISensor>& sensor = ai->sensor;
    sensor->targets.clear();
    sensor->InsertTarget(target, true);
    sensor->InsertTarget(target, true);
    EXPECT_EQ(sensor->targets.size(), 1u) << "one entry per unit";
    sensor->needTargetUpdate = false;
    sensor->InsertTarget(gunner, true);
    EXPECT_EQ(sensor->targets.size(), 1u);
    EXPECT_FALSE(sensor->needTargetUpdate) << "its own team changes nothing";
    EXPECT_EQ(sensor->GetShooterTarget(), target);

    sensor->RemoveTarget(target);
    EXPECT_FALSE(sensor->target);
    // With nobody listed, the list is remade from the players of other teams in play.
    const Ref<Unit> drawn = sensor->GetTarget();
    ASSERT_TRUE(drawn);
    EXPECT_NE(AIUnits::TeamOf(*drawn), AIUnits::TeamOf(*gunner));
}

TEST_F(ComputerGunner, TheStanceUrgeFillsInCoverAndAZeroPeriodGoesStraightToItsBound)
{
    ai->Ready();
    RunSeconds(1.5);
    ASSERT_EQ(gunner->commander->GetState(), &SHOOTER_STATE::CROUCH);
    gunner->health->maxHP = 100;
    ShooterAIData& data = *ai->shooterAIData;
    ShooterAIPersonalData& personality = *ai->shooterAIPersonalData;

    // One tick of 0.1 s over a period of 2 s, the urge starting at 0.5. In cover it rises by
    // (a + a (1 - danger)) 0.1 / 2, a the aggressiveness; standing it falls by (b + b danger s 10) 0.1 / 2, b = 1 - a
    // and s the sensitivity. Danger is a fifth of the share of hit points lost: at 50 of 100 it is 0.1.
    struct Case {
        float hp, aggressiveness, sensitivity, result;
    };
    const auto tick = [&](const Case& c, float start, float period) {
        gunner->health->SetCurrentHP(c.hp);
        personality.aggressiveness = c.aggressiveness;
        personality.sensitivity = c.sensitivity;
        data.damaged = 0;
        data.crouch_stand = start;
        data.crouch_standTime = period;
        ai->callbackTimer->Update(0.1f);
    };
    const Case inCover[] = {
        {100, 0.5f, 0.5f, 0.55f},  // 0.5 + (0.5 + 0.5) 0.05
        {50, 0.5f, 0.5f, 0.5475f}, // 0.5 + (0.5 + 0.45) 0.05
        {100, 1, 0.5f, 0.6f},      // 0.5 + (1 + 1) 0.05
        {100, 0, 0.5f, 0.5f},      // no urge at all
        {50, 0.5f, 1, 0.5475f},    // sensitivity counts only standing
    };
    for (const Case& c : inCover) {
        tick(c, 0.5f, 2);
        EXPECT_NEAR(data.crouch_stand, c.result, 1e-4f) << "in cover at " << c.hp << ", " << c.aggressiveness;
    }
    tick({100, 1, 0.5f, 1}, 0.95f, 2);
    EXPECT_EQ(data.crouch_stand, 1) << "the urge goes no further than 1";

    // A period drawn as 0: a step goes straight to its bound, and no step leaves it where it was.
    for (const Case& c : {Case{100, 0, 0.5f, 0.3f}, Case{100, 1, 0.5f, 1}}) {
        tick(c, 0.3f, 0);
        EXPECT_FALSE(std::isnan(data.crouch_stand));
        EXPECT_EQ(data.crouch_stand, c.result) << c.aggressiveness;
    }

    // Standing, with the computer's own choices stopped.
    ai->Enable(false);
    ShooterCommandEx::cmd_Shooter_Stand(gunner, true);
    RunSeconds(2);
    ASSERT_EQ(gunner->commander->GetState(), &SHOOTER_STATE::STAND);
    const Case standing[] = {
        {100, 0.5f, 0.5f, 0.475f}, // 0.5 - 0.5 0.05
        {50, 0.5f, 0.5f, 0.4625f}, // 0.5 - (0.5 + 0.5 0.1 0.5 10) 0.05
        {50, 0.2f, 1, 0.42f},      // 0.5 - (0.8 + 0.8 0.1 1 10) 0.05
        {100, 1, 0.5f, 0.5f},      // the boldest has no wish to go back
    };
    for (const Case& c : standing) {
        tick(c, 0.5f, 2);
        EXPECT_NEAR(data.crouch_stand, c.result, 1e-4f) << "standing at " << c.hp << ", " << c.aggressiveness;
    }
    tick({100, 0, 0.5f, 0}, 0.5f, 0);
    EXPECT_EQ(data.crouch_stand, 0) << "standing, a period of 0 goes straight to 0";
}

TEST_F(ComputerGunner, ItsAimMissesTheTargetByItsAccuracy)
{
    // A gunner with a body, whose head and spine are the points aimed at.
    const Ref<Shooter> other = gunners::MakeGunner({kStitcher}, 3);
    Data(*other->player()).teamNum = 1;
    other->GetObject().SetPosition(gunner->GetObject().Position() + Vec3{2, 0, 20});
    ai->Ready();
    ai->sensor->ResetPlayerTarget(other->player(), other);
    const Ref<GunBase> gun = gunner->selectedGun();
    ASSERT_TRUE(gun && gun->gunController);
    // The miss of the gun's aim at the point aimed at, averaged over a minute of steady aim.
    const auto averageMiss = [&](float accuracy) {
        ai->shooterAIPersonalData->accuracy = accuracy;
        RunSeconds(6);
        double sum = 0;
        int count = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            RunFrames(1);
            const Ref<SceneObject> muzzle = gun->gunController->GetNowGunMuzzle();
            const Ref<SceneObject>& point = ai->targetter->GetTargetTransform();
            if (!muzzle || !point)
                continue;
            const Vec3 toPoint = point->Position() - muzzle->Position();
            const Vec3 along = glm::normalize(gunner->gunManager->AimDirection());
            sum += glm::length(toPoint - along * glm::dot(toPoint, along));
            ++count;
        }
        EXPECT_GT(count, 0) << "it aimed";
        return count > 0 ? sum / count : -1.0;
    };
    const double perfect = averageMiss(1);
    EXPECT_GE(perfect, 0);
    EXPECT_LT(perfect, 0.01) << "a perfect gunner";
    // A point drawn in a ball of radius 0.6 lies on average 0.35 from its centre seen from far away.
    const double rookie = averageMiss(0.4f);
    EXPECT_GT(rookie, 0.2) << "a rookie's error is not smoothed away";
    EXPECT_LT(rookie, 0.5);
    EXPECT_LT(averageMiss(0.9f), rookie / 3) << "a veteran's, a sixth as wide";
}

TEST_F(ComputerGunner, ItsTreeTakesCoverRisesAndFiresBurstsOnItsOwnRhythm)
{
    ai->sensor->InsertTarget(target, true);
    ai->Ready();
    ai->Enable(true);
    const Ref<GunBase> gun = gunner->selectedGun();
    const int32_t full = gun->magazine->GetCurMagazineSize();
    int32_t fewest = full;
    std::vector<const STATE_BASE*> seen;
    int bursts = 0;
    bool firing = false;
    for (int i = 0; i < 60 * 40; ++i) {
        RunFrames(1);
        const STATE_BASE* now = gunner->commander->GetState();
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
        const bool nowFiring = gun->commander->mainState->CurrentState() == "Fire";
        bursts += nowFiring && !firing ? 1 : 0;
        firing = nowFiring;
        fewest = std::min(fewest, gun->magazine->GetCurMagazineSize());
        EXPECT_FALSE(firing && now != &SHOOTER_STATE::STAND) << "it fires only standing";
    }
    const auto count = [&](const SHOOTER_STATE& state) { return std::ranges::count(seen, &state); };
    EXPECT_GE(count(SHOOTER_STATE::STAND), 2) << "it stood up more than once in 40 s";
    EXPECT_GE(count(SHOOTER_STATE::CROUCH), 2);
    EXPECT_GE(bursts, 4) << "it fired in bursts";
    EXPECT_LT(fewest, full - 4) << "and its shots left the magazine";
}

/// Whether a node of that class runs anywhere in the tree.
bool Runs(engine::BehaviourNode& node, std::string_view nodeClass)
{
    if (!node.IsRunning())
        return false;
    if (node.Describe().starts_with(nodeClass))
        return true;
    const auto* decision = dynamic_cast<engine::BehaviourDecision*>(&node);
    for (size_t i = 0; decision && i < decision->ChildCount(); ++i)
        if (Runs(decision->Child(i), nodeClass))
            return true;
    return false;
}

TEST_F(ComputerGunner, ItRisesAgainAfterItsTreeStopsMidRiseAndAfterARiseTurnedBack)
{
    ai->sensor->InsertTarget(target, true);
    ai->Ready();
    ai->Enable(true);
    const auto rising = [&] {
        return Runs(*ai->AIObj->Mind().Root(), "ShooterStandUpAction") &&
               gunner->commander->GetState() == &SHOOTER_STATE::BUSY;
    };
    const auto waitFor = [&](const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (condition())
                return true;
            RunFrames(1);
        }
        return false;
    };
    const auto standing = [&] { return gunner->commander->GetState() == &SHOOTER_STATE::STAND; };
    const auto crouched = [&] { return gunner->commander->GetState() == &SHOOTER_STATE::CROUCH; };

    // Its tree is stopped while a rise is under way, as switching the computer off and on again does.
    ASSERT_TRUE(waitFor(rising, 30));
    ai->Enable(false);
    ai->Enable(true);
    ASSERT_TRUE(waitFor(standing, 5));
    ASSERT_TRUE(waitFor(crouched, 30)) << "it takes cover again";
    EXPECT_TRUE(waitFor(standing, 30)) << "and rises from it";

    // A crouch heard halfway up turns the rise round: the gunner goes back into cover, and rises all the same.
    ASSERT_TRUE(waitFor(rising, 30));
    ShooterCommandEx::cmd_Shooter_Crouch(gunner, false);
    ASSERT_FALSE(standing());
    EXPECT_TRUE(waitFor(standing, 3)) << "the stand is asked for again";
}

} // namespace
