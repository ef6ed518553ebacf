/*
 * Covers the small rules that the battle code shares: type conversions, picking a skill's targets,
 * stat changes, state lookup and who answers for a unit. Most tests call a converter or a plain
 * record directly, while the unit tests create bare scene objects with the component they need.
 * The stat classes keep an untouched origin beside the live record and write origin plus added
 * into the record. The state tests show that a new state starts disabled and gets its first real
 * value when its object becomes active again.
 */
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/car_base_stat.h"
#include "battle/units/cars/car_state.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/type_converter.h"
#include "battle/units/unit_state.h"
#include "support/frames.h"
#include "support/gunners.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using ZANTO::CharType;
using ZANTO::SKILL_TARGET_TYPE;
using Type = BATTLE_OBJECT_TYPE;

TEST(TypeConverter, SeatsObjectsAndGaugesMapAsTheHudAndTheAiExpect)
{
    struct Seat {
        int seat;
        Type unit;
        HP_GAUGE_TYPE gauge;
    };
    // Seat 0 is the car and 1 the driver. 2 and 5 are both gunners, and from 6 on a seat is a prop
    // without a gauge, so the rows sit on both sides of that border.
    for (const Seat& each :
         {Seat{0, Type::CAR, HP_GAUGE_TYPE::CAR_HP_GAUGE}, Seat{1, Type::DRIVER, HP_GAUGE_TYPE::DRIVER_HP_GAUGE},
          Seat{2, Type::SHOOTER, HP_GAUGE_TYPE::SHOOTER_HP_GAUGE},
          Seat{5, Type::SHOOTER, HP_GAUGE_TYPE::SHOOTER_HP_GAUGE}, Seat{6, Type::UNITPROP, HP_GAUGE_TYPE::NONE},
          Seat{40, Type::UNITPROP, HP_GAUGE_TYPE::NONE}}) {
        EXPECT_EQ(zqTypeConverter::ConvertUnitType(CharType(each.seat)), each.unit) << each.seat;
        EXPECT_EQ(zqTypeConverter::ConvertHpGaugeType(CharType(each.seat)), each.gauge) << each.seat;
    }
    struct Object {
        Type type;
        HP_GAUGE_TYPE gauge;
        SHOOTER_TYPE shooter;
    };
    // The gold truck shares the car's gauge. A type that is no person converts to the shooter type
    // NONE, not to an error.
    for (const Object& each : {Object{Type::SHOOTER, HP_GAUGE_TYPE::SHOOTER_HP_GAUGE, SHOOTER_TYPE::SHOOTER},
                               Object{Type::DRIVER, HP_GAUGE_TYPE::DRIVER_HP_GAUGE, SHOOTER_TYPE::DRIVER},
                               Object{Type::GOLDTRUCK, HP_GAUGE_TYPE::CAR_HP_GAUGE, SHOOTER_TYPE::NONE},
                               Object{Type::PROPBOX, HP_GAUGE_TYPE::PROP_HP_GAUGE, SHOOTER_TYPE::NONE},
                               Object{Type::GUN, HP_GAUGE_TYPE::NONE, SHOOTER_TYPE::NONE}}) {
        EXPECT_EQ(zqTypeConverter::ConvertHpGaugeType(each.type), each.gauge) << EnumName(each.type);
        EXPECT_EQ(zqTypeConverter::ConvertShooterType(each.type), each.shooter) << EnumName(each.type);
    }
}

TEST(FilterUnit, KeepsTheKindThatASkillTargetsInOrder)
{
    const Ref<Unit> car = SceneObject::Create("Car")->AddComponent<ZantoCar>();
    // A bare Unit that is neither car nor gunner nor driver, so it may appear only where nothing
    // is filtered out.
    const Ref<Unit> truck = SceneObject::Create("Truck")->AddComponent<Unit>();
    const Ref<Unit> gunner = SceneObject::Create("Gunner")->AddComponent<Shooter>();
    const Ref<Unit> driver = SceneObject::Create("Driver")->AddComponent<Driver>();
    const std::vector<Ref<Unit>> all{gunner, car, truck, driver};

    // No list in gives no list out, whereas a target kind that fits no unit gives an empty list,
    // as in the last check. Callers can tell the two apart.
    EXPECT_FALSE(Unit::FilterUnit(std::nullopt, SKILL_TARGET_TYPE::PLAYER));
    EXPECT_EQ(*Unit::FilterUnit(all, SKILL_TARGET_TYPE::PLAYER), all);
    EXPECT_EQ(*Unit::FilterUnit(all, SKILL_TARGET_TYPE::CAR), std::vector<Ref<Unit>>{car});
    EXPECT_EQ(*Unit::FilterUnit(all, SKILL_TARGET_TYPE::SHOOTER), std::vector<Ref<Unit>>{gunner});
    EXPECT_EQ(*Unit::FilterUnit(all, SKILL_TARGET_TYPE::DRIVER), std::vector<Ref<Unit>>{driver});
    EXPECT_TRUE(Unit::FilterUnit(all, SKILL_TARGET_TYPE::SELECTED_TARGET)->empty());
}

TEST(CarStats, ChangesStackOnTheOriginAndLiveInTheCarsOwnRecord)
{
    const auto record = Make<cCarStat>();
    record->mobility = 2;
    CarBaseStat stat;
    stat.InitData(record);
    EXPECT_EQ(stat.AddMobility(), 0);
    EXPECT_EQ(record->mobility, 2);

    // The record becomes 2 + 0.5 = 2.5, so code that holds the car's record sees the change
    // without asking the stat.
    stat.SetAddMobility(stat.AddMobility() + 0.5f);
    EXPECT_EQ(record->mobility, 2.5f);
    // Two effects of 0.3 that end in the other order.
    stat.SetAddWaitTimeMin(stat.AddWaitTimeMin() + 0.3f);
    stat.SetAddWaitTimeMin(stat.AddWaitTimeMin() + 0.3f);
    stat.SetAddWaitTimeMin(stat.AddWaitTimeMin() - 0.3f);
    stat.SetAddWaitTimeMin(stat.AddWaitTimeMin() - 0.3f);
    // Each effect takes back its own 0.3 and does not restore a saved value, so the order in which
    // they end makes no difference. Float sums may leave a tiny rest, hence the tolerance.
    EXPECT_NEAR(stat.AddWaitTimeMin(), 0, 1e-6);
    EXPECT_NEAR(record->WaitTimeMin, 0, 1e-6);
    // The origin must be separate from the record: if they were one object, each change would
    // build on the last.
    EXPECT_EQ(stat.OriginCarStat->mobility, 2);
}

TEST(ShooterStats, AddedRatiosStartAtOneAndTheRecordBecomesOriginPlusAdded)
{
    const auto record = Make<cShooterBaseInfo>();
    record->StandTimeRatio = 0.8f;
    ShooterBaseStat stat;
    stat.InitData(record);
    EXPECT_EQ(stat.AddSitTimeRatio(), 1);
    EXPECT_EQ(stat.AddStandTimeRatio(), 1);
    EXPECT_EQ(record->StandTimeRatio, 0.8f) << "untouched until an added value is set";
    // The set value replaces the starting 1 and does not add to it: 0.8 + 1.5 = 2.3, not 3.3.
    stat.SetAddStandTimeRatio(1.5f);
    EXPECT_FLOAT_EQ(record->StandTimeRatio, 2.3f);
    EXPECT_EQ(stat.OriginStat->StandTimeRatio, 0.8f);
}

TEST(CarStates, AnIntFindsTheStateOfThatValueAndAnyOtherNone)
{
    EXPECT_EQ(CAR_STATE::FromInt(120), &CAR_STATE::DAMAGE_02);
    EXPECT_EQ(CAR_STATE::FromInt(100), &CAR_STATE::IDLE);
    // 105 lies between two known values and must not be rounded to the nearest state.
    EXPECT_EQ(CAR_STATE::FromInt(105), nullptr);
    EXPECT_EQ(CAR_STATE::states().size(), 4u);
}

TEST(UnitStates, ShootersComeBackCrouchedAndCarsIdleAndOthersHaveNone)
{
    const Ref<Unit> gunner = SceneObject::Create("Gunner")->AddComponent<Shooter>();
    const Ref<Unit> car = SceneObject::Create("Car")->AddComponent<ZantoCar>();
    const Ref<UnitState> gunnerState = UnitState::Create(gunner, Type::SHOOTER);
    const Ref<UnitState> carState = UnitState::Create(car, Type::GOLDTRUCK);
    // The state lives on an object of its own below the unit, which lets the loop switch it off
    // and on without touching the unit.
    EXPECT_EQ(gunnerState->GetObject().Parent().Get(), &gunner->GetObject());
    EXPECT_EQ(gunnerState->GetState(), STATE_UNIT::DISABLE);

    // Becoming active is what sets the state, so each object is switched off first to make the
    // second call a real change.
    for (const Ref<UnitState>& state : {gunnerState, carState}) {
        state->GetObject().SetActive(false);
        state->GetObject().SetActive(true);
    }
    EXPECT_EQ(gunnerState->GetState(), STATE_UNIT::CROUCH);
    EXPECT_EQ(carState->GetState(), STATE_UNIT::IDLE);

    LogCapture log;
    // A type without a state of its own gives null and a log entry, so the caller has to check the
    // result.
    EXPECT_FALSE(UnitState::Create(car, Type::PROPBOX));
    EXPECT_TRUE(log.Has("Cant create player state!!"));
}

} // namespace

TEST(UnitRules, AUnitSpeaksForItsPlayerAndAGunnersDeathIsItsPlayers)
{
    const Ref<Unit> target = gunners::MakeTarget(7, {0, 0, 10});
    EXPECT_EQ(target->GetIDs().player_id, 7);
    EXPECT_FALSE(target->NeedSendNet()) << "another player's unit is driven by its own client";
    const Ref<Shooter> gunner = gunners::MakeGunner({}, 3);
    EXPECT_TRUE(gunner->NeedSendNet());

    // The death is recorded for the player, not just for the unit: the manager now names this
    // unit's player as the dead one.
    target->Die();
    EXPECT_EQ(BattlePlayerManager::Instance()->deadPlayer, target->player());
}
