/*
 * These tests take a car through its damage levels, its death and its wheel movement. A health
 * ratio goes into DamagedCar, which compares it with the record's two malfunction points and with
 * zero, and then switches on effects, sends events, breaks parts and moves the broken-state graph.
 * Death goes through OnDie and depends on whether the car can play an animation. A tracker and its
 * runner supply the steering, the rolling and the owning player. The order of setup matters
 * throughout: record first, then Init, then the health gauge, and a frame for what starts late.
 */
#include "battle/units/cars/zanto_car.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/driver.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/battle/player_info.h"

#include "battle/effects/tire_effect.h"
#include "battle/units/cars/state_parts.h"
#include "battle/units/cars/zanto_car_animator.h"
#include "battle/units/health_system.h"
#include "data/battle/unit_info.h"
#include "engine/anim/animator.h"
#include "engine/graph/state_graph.h"
#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

// A small car: a body, a bumper that breaks, a flame pivot, crash effects and a broken-state graph.
class CarDamage : public testing::Test, public engine::Object {
protected:
    // The argument is markup for one extra child, put in place of {0}, so a test can add an
    // animator or a collider. The graph accepts Boom2 from Whole as well as from Broken, which
    // lets a car burn without passing through the middle state. The bumper's range ends at 1.01 so
    // that a ratio of exactly 1 still falls inside it.
    void Build(const std::string& animator = "")
    {
        engine::Templates::Add(engine::Format(R"(<Templates><Scene name="Empty"/>
        <Template name="TestCarBase"><ZantoCarBase endBoomEff="@TestBoom" crash1BoomEff="@TestBoom"
                                                  crash2BoomEff="@TestBoom" crash3BoomEff="@TestBoom"/></Template>
        <Template name="TestBoom"><Object name="Boom"/></Template>
        <Template name="TestFlame"><Object name="Flame"/></Template>
        <Template name="TestCar">
          <ZantoCar with="StateGraph" ZantoBaseCarTemplate="@TestCarBase" carFirePivot="Pivot" flameEffect="@TestFlame"
                    shadowProjector="Shadow" start="Whole">
            <GraphState name="Whole" on="Boom:Broken Boom2:Burning"/>
            <GraphState name="Broken" on="Boom2:Burning"/>
            <GraphState name="Burning"/>
            <Object name="Body"><BoxCollider size="2 1 4"/></Object>
            <StateParts name="Bumper_F" partsObj="." position="0 0 2">
              <BoxCollider size="2 .3 .3"/>
              <Set field="damageState"><Item damageRatioMax="1.01" damageRatioMin="0" component="Bent"/></Set>
              <StatePartsComponent name="Bent" position="0 -.2 0"/>
            </StateParts>
            <Object name="Pivot"/><Object name="Shadow"/>
            <Object name="KnuckleL"><TireEffect name="WheelFL" frontTire="true"/></Object>
            <TireEffect name="WheelBL"/>
            {0}
          </ZantoCar>
        </Template></Templates>)",
                                              animator));
        MakeCar();
    }

    // Can be called again after Build for a car with no damage, a new record and an empty list of
    // events.
    void MakeCar()
    {
        heard.clear();
        car = engine::Templates::Instantiate("TestCar")->GetComponent<ZantoCar>();
        auto info = Make<cCarInfo>();
        info->maxHP = 1000;
        // The levels begin at these ratios: at 600 of 1000 health points the first, at 300 the
        // second. The third has no setting of its own and comes at 0.
        info->MalfunctionPoint1 = 0.6f;
        info->MalfunctionPoint2 = 0.3f;
        info->stat->mobility = 2;
        car->SetInfo(info);
        car->Init();
        // Comes after SetInfo because the damage levels are set here from the record; a car
        // without one gets none.
        car->SetHPGauge({}, false);
        // Only the value of an event is kept, not its type. The levels send 2000, 2001 and 2002
        // and death sends 0, so the list still shows what happened and in which order.
        for (const BATTLE_EVENT_TYPE type :
             {BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE01, BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE02,
              BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE03, BATTLE_EVENT_TYPE::DIE})
            car->eventCallbackHandler.AddEvent(type, {this, [this](float value) { heard.push_back(value); }});
        RunFrames(1);
    }

    std::string Broken() const { return car->fsmCarBrokenState->CurrentState(); }
    // The bumper is the car's one part, and its state stays empty until damage has given it one.
    bool Bent() const { return car->partsList.front()->nowState.has_value(); }

    Ref<ZantoCar> car;
    std::vector<float> heard;
};

TEST_F(CarDamage, EachLevelComesOnceAsTheRatioFalls)
{
    Build();
    struct Step {
        float ratio;
        DamagedLevel level;
    };
    // A ratio equal to a point already counts: 0.6 gives the first level and 0.3 the second. The
    // repeats at 0.5 and 0.1 must not fire again, and the last step shows that a rising ratio does
    // not take a level back.
    for (const Step& step :
         {Step{0.7f, DamagedLevel::NonDamaged}, Step{0.6f, DamagedLevel::Damaged1}, Step{0.5f, DamagedLevel::Damaged1},
          Step{0.3f, DamagedLevel::Damaged2}, Step{0.1f, DamagedLevel::Damaged2}, Step{0, DamagedLevel::Damaged3},
          Step{0.5f, DamagedLevel::Damaged3}}) {
        car->DamagedCar(step.ratio);
        EXPECT_EQ(car->StateCarDamage(), step.level) << step.ratio;
    }
    // Seven calls, three events: one for each level reached.
    EXPECT_EQ(heard, (std::vector<float>{2000, 2001, 2002}));
    // The graph got here in two moves, Boom from Whole to Broken and Boom2 from there to Burning.
    EXPECT_EQ(Broken(), "Burning");
    EXPECT_TRUE(Bent()) << "level 2 breaks every part";
    ASSERT_TRUE(car->_flameEffect);
    EXPECT_EQ(car->_flameEffect->Parent()->name, "Pivot");
    EXPECT_TRUE(car->crash1BoomEffect->IsActiveSelf());
    EXPECT_FALSE(car->crash1BoomEffect->Parent()) << "the smoke is let go of the car and follows it";
}

// Every level's look is made with the car, switched off, so that reaching a level only switches it on; a car made
// again starts from fresh looks, whatever its earlier ones showed.
TEST_F(CarDamage, EachLevelsLookIsMadeWithTheCarAndOnlySwitchedOnWhenReached)
{
    Build();
    // Reads the car's references at each call, so it also shows the new effects after Init has
    // replaced them.
    const auto shown = [this] {
        return std::vector<bool>{car->crash1BoomEffect->IsActiveSelf(), car->crash2BoomEffect->IsActiveSelf(),
                                 car->crash3BoomEffect->IsActiveSelf(), car->_flameEffect->IsActiveSelf()};
    };
    // The second round runs on the same car after another Init, which must bring back the
    // undamaged level as well as new effects.
    for (int made = 0; made < 2; ++made) {
        ASSERT_TRUE(car->_flameEffect && car->crash1BoomEffect && car->crash2BoomEffect && car->crash3BoomEffect);
        const std::vector<Ref<SceneObject>> looks{car->crash1BoomEffect, car->crash2BoomEffect, car->crash3BoomEffect,
                                                  car->_flameEffect};
        EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false})) << made;
        EXPECT_EQ(car->StateCarDamage(), DamagedLevel::NonDamaged) << made;
        struct Step {
            float ratio;
            std::vector<bool> shown;
        };
        // The flame comes with the third level, together with the third crash effect, while the
        // first two levels switch on one effect each.
        for (const Step& step : {Step{0.6f, {true, false, false, false}}, Step{0.3f, {true, true, false, false}},
                                 Step{0, {true, true, true, true}}}) {
            car->DamagedCar(step.ratio);
            EXPECT_EQ(shown(), step.shown) << made << " " << step.ratio;
        }
        EXPECT_EQ(car->crash1BoomEffect, looks[0]) << "reaching a level makes nothing";
        EXPECT_EQ(car->_flameEffect, looks[3]);
        EXPECT_EQ(car->_flameEffect->Parent()->name, "Pivot");
        // The loose smoke has no parent to carry it, so its place is checked once a frame has let
        // it follow the car.
        RunFrames(1);
        EXPECT_EQ(car->crash2BoomEffect->Position(), car->GetObject().Position()) << "the smoke sits on the car";

        car->Init();
        RunFrames(1);
        // These references still name the old effects and turn false once those are destroyed.
        // Effects that stayed would pile up with each Init.
        EXPECT_FALSE(looks[0] || looks[3]) << "the earlier looks go";
    }
}

TEST_F(CarDamage, ADropPastSeveralLevelsRunsOnlyTheHighest)
{
    Build();
    // Goes from full health to 0 in one call, passing both points. The work of the skipped levels
    // is not made up for: no events 2000 and 2001, no bent bumper and no loss of mobility.
    car->DamagedCar(0);
    EXPECT_EQ(car->StateCarDamage(), DamagedLevel::Damaged3);
    EXPECT_EQ(heard, std::vector<float>{2002});
    EXPECT_FALSE(Bent());
    EXPECT_EQ(Broken(), "Burning") << "Boom2 alone";
    EXPECT_EQ(car->carStat.AddMobility(), 0);
}

TEST_F(CarDamage, LevelOneCostsMobilityOnlyAsFarAsTheOptionAllows)
{
    struct Case {
        float waived;
        float added;
    };
    Build();
    // The change comes to the waived share minus 1: with 0.5 waived, mobility falls by 0.5 from 2
    // to 1.5. A share above 1 turns the loss into a gain, so 1.2 gives 2.2.
    for (const Case& each : {Case{1, 0}, Case{0.5f, -0.5f}, Case{1.2f, 0.2f}}) {
        // A level is reached once per car, so each case needs a new one. The new record also keeps
        // the changes to mobility from adding up.
        MakeCar();
        // Has to be set before the damage, since the option is read when the level is reached.
        car->carStat.optionStat.carDamage1MobilityReduleRatio = each.waived;
        car->DamagedCar(0.5f);
        EXPECT_NEAR(car->carStat.AddMobility(), each.added, 1e-5) << each.waived;
        EXPECT_NEAR(car->carInfo->stat->mobility, 2 + each.added, 1e-5) << each.waived;
    }
}

TEST_F(CarDamage, WithoutARecordThereAreNoLevels)
{
    Build();
    LogCapture log;
    // SetInfo and Init are left out on purpose, so there are no malfunction points to compare
    // with.
    const Ref<ZantoCar> bare = SceneObject::Create("Bare")->AddComponent<ZantoCar>();
    bare->SetHPGauge({}, false);
    EXPECT_TRUE(log.Has("Not Setting Damage Level"));
    // Even a ratio of 0 must leave the level alone here, though it would be the third on a car
    // with a record.
    bare->DamagedCar(0);
    EXPECT_EQ(bare->StateCarDamage(), DamagedLevel::NonDamaged);
}

// A car that cannot play its death dies at once: nothing waits for an explosion moment that never comes.
TEST_F(CarDamage, ACarWithoutADeathAnimationExplodesAndDiesAtOnce)
{
    // The car's own animator component is there, but with no engine Animator behind it, so no clip
    // could ever send the explosion mark.
    Build(R"(<ZantoCarAnimator name="Anim"/>)");
    car->OnDie();
    // The list holds death alone; dying this way does not run the damage levels on the way.
    EXPECT_EQ(heard, std::vector<float>{0}) << "DIE";
    EXPECT_TRUE(car->health->dead);
    EXPECT_FALSE(car->GetObject().FindDescendant("Shadow")->IsActiveSelf());
    EXPECT_TRUE(car->endBoomEffect->IsActiveSelf());
    EXPECT_TRUE(car->DisableWheelUpdate());
}

TEST_F(CarDamage, WithADeathAnimationTheCarWaitsForItsExplosionMomentAndDiesOnce)
{
    // Here the component finds an Animator on its own object, which is enough for the car to wait.
    Build(R"(<ZantoCarAnimator name="Anim" animator="Anim" with="Animator"/>)");
    car->OnDie();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(car->health->dead);
    // Called directly in place of the clip's mark. From this moment on the car counts as dead and
    // listeners are told.
    car->carAnimator->ExplosionCallbackFromAnimation();
    EXPECT_EQ(heard, std::vector<float>{0});
    // The end of a flip is a second way to the explosion, so it must notice that the car has
    // already died. Otherwise listeners would hear of the death twice.
    car->EndFlickFlack();
    EXPECT_EQ(heard.size(), 1u);

    car->Deactivate();
    EXPECT_TRUE(car->carAnimator->IsEnabled()) << "the wreck is whole again";
}

TEST_F(CarDamage, AfterTheExplosionOnlyBulletBoardCollidersStayTriggers)
{
    Build(R"(<BoxCollider name="Board" layer="BulletBoard" isTrigger="true"/>)");
    car->OnDie();
    // Lets a quarter of a second pass, so the colliders are judged in their settled state and not
    // in the moment of death.
    RunSeconds(0.25);
    for (const Ref<engine::Collider>& collider : car->_colliders)
        EXPECT_EQ(collider->isTrigger, collider->GetObject().name == "Board") << collider->GetObject().name;
}

// A car on a tracker: the tracker's head angle steers the front wheels, the runner's speed rolls them all.
TEST_F(CarDamage, TheFrontWheelsSteerWithinTheirLockAndEveryWheelRolls)
{
    Build();
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    const Ref<Tracker> tracker = rig->AddComponent<Tracker>();
    // The tracker gives the head angle and its runner the speed and spin, so the wheels need both.
    tracker->runner = rig->AddComponent<CarPathRunner>();
    car->SetTracker(tracker);
    EXPECT_TRUE(car->tires.front()->showRunEff);
    // Ends any drift first, so the shorter effect time found after the loop must come from a head
    // angle set in the loop.
    car->tires.front()->DriftEnd();
    const Ref<SceneObject> knuckle = car->GetObject().FindDescendant("KnuckleL");
    struct Case {
        float headAngle;
        bool spinning;
        float steer;
    };
    // The wheels turn five times the head angle, held to 35 degrees: 10 would give 50 and is cut
    // to 35, while -3 gives -15. A spinning car steers the other way, so the same -3 gives 15.
    for (const Case& each : {Case{10, false, 35}, Case{-3, false, -15}, Case{-3, true, 15}}) {
        tracker->headAngle = each.headAngle;
        tracker->runner->isSpin = each.spinning;
        tracker->runner->flickFlackStartAngle = 90;
        tracker->runner->velocity = {0, 0, 3};
        RunFrames(1);
        // Euler angles may come back as 345 instead of -15; the remainder brings both to the same
        // value between -180 and 180.
        EXPECT_NEAR(std::remainder(engine::ToEuler(knuckle->LocalRotation()).y, 360.0f), each.steer, 1e-3)
            << each.headAngle;
    }
    // Three cases of one frame each at speed 3 make 3 · 3 · 10 = 90.
    EXPECT_NEAR(car->wheelRotation, 90, 1e-3) << "ten degrees a frame for each unit of speed";
    EXPECT_LT(car->tires.front()->curDriftEffectShowTime, car->tires.front()->driftEffectShowTime)
        << "a head angle above two degrees drifts";
    EXPECT_FALSE(car->DisableWheelUpdate());

    // Spinning past the flick-flack angle flips the car over once; the wheels stop from then on.
    tracker->runner->currentDriftAngle = -95;
    // The spin is still on from the last case, and -95 passes the start angle of 90 by its size,
    // whatever its direction.
    RunFrames(1);
    EXPECT_TRUE(car->DisableWheelUpdate());
    EXPECT_TRUE(car->endBoomEffect->IsActiveSelf());
    const float rolled = car->wheelRotation;
    RunFrames(2);
    // The runner still has its speed, so an unchanged rotation shows that the wheels are no longer
    // updated.
    EXPECT_EQ(car->wheelRotation, rolled);
}

} // namespace

TEST_F(CarDamage, OnItsFirstRunACarOnATrackerTakesItsPlayerAndDriverAndOnlyTheLocalPlayersCarHasAnEngine)
{
    AssetBundleController::Instance()->UsePackedBundles();
    engine::Templates::Add(R"(<Templates><Template name="TestCarOwner">
        <Object with="Player Tracker"><Object name="Wheelman" with="Driver"/></Object>
    </Template></Templates>)");
    // Called for its templates; the car it makes has already had its first frame and is replaced
    // below.
    Build();
    for (const bool mine : {true, false}) {
        const Ref<ZANTO::Player> owner = engine::Templates::Instantiate("TestCarOwner")->GetComponent<ZANTO::Player>();
        owner->playerInfo = Make<cPlayerInfo>();
        owner->playerInfo->playerData = Make<cPlayerData>();
        owner->playerInfo->playerData->player_id = 7;
        // Written to a shared holder. The car belongs to the local player when this id equals the
        // owner's 7, so the second round makes it a stranger's.
        BattlePlayerInfoHolder::Instance()->localUserIds->player_id = mine ? 7 : 8;
        const Ref<Driver> wheelman = owner->GetObject().Find("Wheelman")->GetComponent<Driver>();
        // The car takes its driver from the owner's passenger table, so the entry must be there
        // before the car's first frame.
        owner->passengers_charType[ZANTO::CharType::Driver].shooter = wheelman;

        // MakeCar is not used because it ends with a frame. The tracker has to be set before that
        // first frame, in which the car looks up its player and driver.
        car = engine::Templates::Instantiate("TestCar")->GetComponent<ZantoCar>();
        car->SetInfo(Make<cCarInfo>());
        car->Init();
        car->SetTracker(owner->GetComponent<Tracker>());
        RunFrames(1);
        EXPECT_EQ(car->player(), owner) << mine;
        EXPECT_EQ(car->playerDriver, wheelman) << mine;
        EXPECT_EQ(car->IsPlayerCar(), mine);
        EXPECT_EQ(static_cast<bool>(car->soundController), mine) << "only the local player hears its own engine";
    }
}
