/*
 * Checks how hit points reported by the server are applied to shooters, props and cars, and how
 * hit boxes are bound to the health that owns them. MakeUnit wires a unit and its HealthSystem to
 * each other and records every reported loss in a list, so a test can compare what is stored with
 * what listeners were told. The binding tests work on templates alone and call RebindHitBoxes
 * themselves before reading the list, the numbers or the core.
 */
#include "battle/units/health_system.h"

#include "battle/units/cars/zanto_car.h"
#include "battle/units/hit_box.h"
#include "battle/units/props/unit_prop.h"
#include "battle/units/shooters/shooter.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

using ZantoPacket::AttackTypeEnum;

ZantoPacket::DamageTypeUnit Record(float hp, AttackTypeEnum attack = AttackTypeEnum::AtkNormal,
                                   DefenseTypeEnum defense = DefenseTypeEnum::DefShooterBody)
{
    return {.hp = hp, .attack_type = attack, .defense_type = defense};
}

// A unit of each kind, at 100 of 100, with a listener on the losses that skills hear.
class Health : public testing::Test, public engine::Object {
protected:
    Health()
    {
        engine::Templates::Add(R"(<Templates><Scene name="Empty"/>
            <Template name="ShooterUnit"><Object with="Shooter HealthSystem"/></Template>
            <Template name="CarUnit"><Object with="ZantoCar HealthSystem"/></Template>
            <Template name="PropUnit"><Object with="UnitProp HealthSystem"/></Template>
        </Templates>)");
    }

    // Links both directions, unit to health and health to unit, before the first frame. The
    // maximum is also set before that frame, and the listener is added after it, so nothing from
    // start-up enters the heard list. Registering a member function this way is why the fixture is
    // also an engine::Object.
    template <class T>
    Ref<T> MakeUnit(const char* name)
    {
        const Ref<T> unit = engine::Templates::Instantiate(name)->GetComponent<T>();
        unit->health = unit->template GetComponent<HealthSystem>();
        unit->health->SetOwnerUnit(unit);
        unit->health->maxHP = 100;
        RunFrames(1);
        unit->health->onDamageHpCallback.Add(this, &Health::_Heard);
        return unit;
    }

    std::vector<float> heard;

private:
    void _Heard(float damage, float ratio) { heard.push_back(damage); }
};

TEST_F(Health, TheServersHitPointsAreClampedButTheLossShownIsTheFullDifference)
{
    const Ref<HealthSystem> health = MakeUnit<Shooter>("ShooterUnit")->health;
    EXPECT_EQ(health->currentHP(), 100);

    health->SetHP(130, Record(130));
    EXPECT_EQ(health->currentHP(), 100);
    EXPECT_TRUE(heard.empty()) << "a rise is no loss";

    health->SetHP(60, Record(60));
    EXPECT_FLOAT_EQ(health->GetCurrentHPRatio(), 0.6f);

    // The loss is taken from the value before clamping: 60 - (-20) = 80, although just 60 points
    // were left. The earlier drop from 100 to 60 gave the 40.
    health->SetHP(-20, Record(-20));
    EXPECT_EQ(health->currentHP(), 0);
    EXPECT_EQ(heard, (std::vector<float>{40, 80}));
}

TEST_F(Health, ADeadShooterOrPropKeepsZeroButACarTakesRecordsStill)
{
    const Ref<HealthSystem> shooter = MakeUnit<Shooter>("ShooterUnit")->health;
    const Ref<HealthSystem> prop = MakeUnit<UnitProp>("PropUnit")->health;
    const Ref<HealthSystem> car = MakeUnit<ZantoCar>("CarUnit")->health;
    for (const Ref<HealthSystem>& health : {shooter, prop, car}) {
        health->SetHP(0, Record(0));
        // This record arrives after the zero. The shooter and the prop refuse it, while the car
        // rises to 50 again.
        health->SetHP(50, Record(50));
    }
    EXPECT_EQ(shooter->currentHP(), 0);
    EXPECT_EQ(prop->currentHP(), 0);
    EXPECT_EQ(car->currentHP(), 50);
}

TEST_F(Health, TheRatioIsZeroWithoutAMaximum)
{
    const Ref<HealthSystem> health = MakeUnit<Shooter>("ShooterUnit")->health;
    health->maxHP = 0;
    // With a maximum of 0 the ratio must come out as 0 and not as a division of 5 by zero.
    health->SetCurrentHP(5);
    EXPECT_EQ(health->GetCurrentHPRatio(), 0);
}

TEST_F(Health, ADeadHealthIgnoresTheRegenerationMaximumAndZeroesItsHitBoxes)
{
    const Ref<HealthSystem> health = MakeUnit<Shooter>("ShooterUnit")->health;
    const Ref<HitBox> box = SceneObject::Create("Chest", Ref<SceneObject>{health->GetObject()})->AddComponent<HitBox>();
    // The box was created after the unit, so it has to be bound before OnDie can reach it through
    // the health's list.
    health->RebindHitBoxes();
    box->currentHP = 40;
    health->SetRecoveryMaxHP(80);
    health->OnDie();
    // The maximum set while alive remains; after OnDie the new value of 90 is ignored.
    health->SetRecoveryMaxHP(90);
    EXPECT_EQ(health->recoveryMaxHP, 80);
    EXPECT_EQ(box->currentHP, 0);
    EXPECT_TRUE(health->dead);
}

// Hit boxes belong to the nearest health above them, and the one that counts most is the core.
TEST(HitBoxBinding, NestedUnitsKeepTheirOwnBoxesAndTheFirstGreatestRatioIsTheCore)
{
    // Head has the greatest ratio of all but belongs to the passenger's health, so it must not
    // become the car's core. Engine and Tank tie at 1.5, and the earlier one wins. Wheel is bound
    // even with a ratio of 0.
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Car">
        <Object name="Car" with="HealthSystem HitBox">
          <HitBox name="Bonnet" ratio="1"/>
          <HitBox name="Engine" ratio="1.5"/>
          <Object name="Seat"><Object name="Passenger" with="HealthSystem"><HitBox name="Head" ratio="3"/></Object></Object>
          <HitBox name="Tank" ratio="1.5"/>
          <HitBox name="Wheel" ratio="0"/>
        </Object>
    </Template></Templates>)");
    const Ref<SceneObject> car = engine::Templates::Instantiate("Car");
    const Ref<HealthSystem> health = car->GetComponent<HealthSystem>();
    health->RebindHitBoxes();

    std::vector<std::string> names;
    for (const Ref<HitBox>& box : health->hitBoxes)
        names.push_back(box->GetObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bonnet", "Engine", "Tank", "Wheel"}))
        << "neither the car's own object nor the passenger's head";
    EXPECT_EQ(health->GetCoreHitBox()->GetObject().name, "Engine");
    // Numbers start at 1 and follow the order of the template: Bonnet 1, Engine 2, Tank 3, Wheel
    // 4. An unused number such as 5 gives an empty reference.
    EXPECT_EQ(health->GetHitBox(3)->GetObject().name, "Tank");
    EXPECT_FALSE(health->GetHitBox(5));
    EXPECT_EQ(health->GetHitBox(1)->health, health);

    // A pushed-off part leaves the list but keeps its number.
    health->RemoveHitBox(health->GetHitBox(2));
    EXPECT_EQ(health->hitBoxes.size(), 3u);
    // A number is not a position in hitBoxes: that list has closed up to three entries, yet 2
    // still finds Engine rather than Tank.
    EXPECT_EQ(health->GetHitBox(2)->GetObject().name, "Engine");
}

TEST(HitBoxBinding, WithoutAPositiveRatioTheCoreStaysWhereItWas)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Flat">
        <Object with="HealthSystem"><HitBox ratio="0"/><HitBox ratio="-1"/></Object>
    </Template></Templates>)");
    const Ref<HealthSystem> health = engine::Templates::Instantiate("Flat")->GetComponent<HealthSystem>();
    health->RebindHitBoxes();
    // Neither 0 nor -1 counts as a greater ratio, so the search picks nothing and the index
    // remains 0.
    EXPECT_EQ(health->coreHitBoxIndex, 0);
}

} // namespace
