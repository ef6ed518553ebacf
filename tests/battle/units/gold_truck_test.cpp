/*
 * Checks a truck whose load of boxes is placed into slots by size and stays hidden until its lock
 * breaks, then two smaller pieces: trigger cool-downs and a bomb's blast. The fixture registers
 * templates under the path names the truck loads by, and Truck() assembles the unit from a lock, a
 * list of boxes and a car info. Death of the lock reaches the boxes through the truck, whereas
 * OpenDoor shows them without touching the lock. The trigger and bomb tests do not use the
 * fixture.
 */
#include "battle/units/gold_truck_car.h"

#include "battle/hud/gauges/hp_gauge.h"
#include "battle/units/health_system.h"
#include "battle/units/props/boomable.h"
#include "battle/units/props/unit_prop.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/battle/unit_info.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "ui/object_selector.h"

#include <gtest/gtest.h>

namespace {

using ZANTO::UNIT_BOX_SIZE_TYPE;
using ZANTO::UNIT_PROP_TYPE;

// The lock, boxes of two sizes with their models, and a layout of three slots: [2x1, 1x1, 2x1].
class GoldTruck : public testing::Test, public engine::Object {
protected:
    GoldTruck()
    {
        AssetBundleController::Instance()->UsePackedBundles();
        // These names must match what the truck asks for: "Load" here is the boxPositionSetName
        // given in Truck(). A broken model exists for the 2x1 size only, so that the 1x1 box
        // covers the case without one.
        engine::Templates::Add(R"(<Templates><Scene name="Empty"/>
        <Template name="Prefab/UnitProp/CarLock/Lock">
          <UnitProp childModelPos="Model" HpPos="Hp"><Object name="Model"/><Object name="Hp"/>
            <DefaultHitboxGenerator/><BoxCollider size=".3 .3 .3"/></UnitProp>
        </Template>
        <Fragment name="TestBox"><PropCarBox childModelPos="Model" HpPos="Hp"><Object name="Model"/><Object name="Hp"/></PropCarBox></Fragment>
        <Template name="Prefab/UnitProp/CarBox/Box_02X01"><TestBox/></Template>
        <Template name="Prefab/UnitProp/CarBox/Model/GOLD_BOX_02X01"><Object name="Gold"/></Template>
        <Template name="Prefab/UnitProp/CarBox/Model/GOLD_BOX_01X01"><Object name="SmallGold"/></Template>
        <Template name="Prefab/UnitProp/CarBox/Model/Broken_BOX_02X01"><Object name="Broken"/></Template>
        <Template name="Prefab/UnitProp/CarBox/PositionSet/Load">
          <CarBoxPositionSet posSets="Wide1 Small Wide2">
            <CarBoxPosition name="Wide1" sizeType="_02X01" with="PropCarBox" childModelPos="Wide1"/>
            <CarBoxPosition name="Small" sizeType="_01X01" with="PropCarBox" childModelPos="Small"/>
            <CarBoxPosition name="Wide2" sizeType="_02X01" with="PropCarBox" childModelPos="Wide2"/>
          </CarBoxPositionSet>
        </Template>
        <Template name="TestTruck">
          <GoldTruckCar lockAttachment="Door" boxAttachment="Bed"><Object name="Body"/><Object name="Door"/><Object name="Bed"/></GoldTruckCar>
        </Template>
        </Templates>)");
    }

    static Shared<cCarBoxInfo> Box(UNIT_BOX_SIZE_TYPE size)
    {
        auto box = Make<cCarBoxInfo>();
        box->unitpPartType = UNIT_PROP_TYPE::GOLD_BOX;
        box->sizeType = size;
        box->maxHP = 50;
        return box;
    }

    // Builds a truck ready to test. Any lockType other than LOCK leads to a truck without a lock,
    // which one test uses on purpose. SetInfo comes before Init, since Init builds the lock and
    // boxes from that info, and a frame runs before the truck is returned.
    Ref<GoldTruckCar> Truck(std::vector<Shared<cCarBoxInfo>> boxes, UNIT_PROP_TYPE lockType = UNIT_PROP_TYPE::LOCK)
    {
        auto lock = Make<cPropInfo>();
        lock->unitpPartType = lockType;
        lock->maxHP = 200;
        auto load = Make<cGoldTruckBox>();
        load->boxPositionSetName = "Load";
        load->boxes = std::move(boxes);
        cCarInfo car;
        car.maxHP = 1000;
        const Ref<GoldTruckCar> truck = engine::Templates::Instantiate("TestTruck")->GetComponent<GoldTruckCar>();
        truck->SetInfo(Make<cGoldTruck>(car, lock, load));
        truck->Init();
        RunFrames(1);
        return truck;
    }

    // Lists the slot names in the order of the boxes, not of the slots, because the PropCarBox
    // sits on the slot object itself.
    static std::vector<std::string> Slots(const Ref<GoldTruckCar>& truck)
    {
        std::vector<std::string> names;
        for (const Ref<PropCarBox>& box : truck->boxProps)
            names.push_back(box->GetObject().name);
        return names;
    }
};

TEST_F(GoldTruck, BoxesTakeTheFirstFreeSlotOfTheirSizeAndAnOverflowSharesTheFirstSlot)
{
    using enum UNIT_BOX_SIZE_TYPE;
    // The first wide box takes Wide1. The second passes over Small, which has the wrong size, and
    // takes Wide2. The small box gets Small, and the third wide one finds nothing free and falls
    // back to Wide1, so boxProps still has four entries.
    const Ref<GoldTruckCar> truck = Truck({Box(_02X01), Box(_02X01), Box(_01X01), Box(_02X01)});
    EXPECT_EQ(Slots(truck), (std::vector<std::string>{"Wide1", "Wide2", "Small", "Wide1"}));
    EXPECT_EQ(truck->GetBattleObjectType(), BATTLE_OBJECT_TYPE::GOLDTRUCK);
    // Wide2 is used by a single box, so its selector shows the models of one box; Wide1 is shared
    // by two.
    const Ref<PropCarBox> wide = truck->boxProps[1];
    ASSERT_EQ(wide->objSelector->Objs.size(), 2u) << "whole, then broken";
    EXPECT_EQ(wide->objSelector->Objs[0]->name, "Prefab/UnitProp/CarBox/Model/GOLD_BOX_02X01");
    EXPECT_EQ(wide->objSelector->Objs[1]->name, "Prefab/UnitProp/CarBox/Model/Broken_BOX_02X01");
    EXPECT_EQ(truck->boxProps[2]->objSelector->Objs.size(), 1u) << "no broken model of that size: the whole one alone";
}

TEST_F(GoldTruck, TheBoxesHideUntilTheLockBreaks)
{
    const Ref<GoldTruckCar> truck = Truck({Box(UNIT_BOX_SIZE_TYPE::_02X01), Box(UNIT_BOX_SIZE_TYPE::_01X01)});
    ASSERT_TRUE(truck->lockProp);
    EXPECT_EQ(truck->lockProp->GetObject().Parent()->name, "Door");
    EXPECT_EQ(truck->lockProp->health->maxHP, 200);
    ASSERT_TRUE(truck->lockProp->health->hpGauge) << "a prop without a player makes its own gauge";
    // The gauge hangs under the object that the lock's template names as HpPos.
    EXPECT_EQ(truck->lockProp->health->hpGauge->GetObject().Parent()->name, "Hp");
    for (const Ref<PropCarBox>& box : truck->boxProps)
        EXPECT_FALSE(box->GetObject().IsActiveSelf());

    // No frame runs between this and the checks, so the boxes must appear and the lock must go
    // within Die itself.
    truck->lockProp->Die();
    for (const Ref<PropCarBox>& box : truck->boxProps)
        EXPECT_TRUE(box->GetObject().IsActiveSelf());
    EXPECT_FALSE(truck->lockProp->GetObject().IsActiveSelf()) << "a lock without a break animation goes";
}

TEST_F(GoldTruck, ABoxBreaksOnceAndStaysInItsBrokenModel)
{
    const Ref<GoldTruckCar> truck = Truck({Box(UNIT_BOX_SIZE_TYPE::_02X01)});
    // The boxes start hidden, so the door is opened first; otherwise the check that the box stays
    // active after breaking would fail.
    truck->OpenDoor();
    const Ref<PropCarBox> box = truck->boxProps.front();
    box->Die();
    // The second death must leave the box as the first did. Selection 1 is the broken model, as
    // the whole one is at 0, and unlike the lock the box stays active.
    box->Die();
    EXPECT_TRUE(box->explosion);
    EXPECT_EQ(box->objSelector->nSelect, 1);
    EXPECT_TRUE(box->GetObject().IsActiveSelf());
}

TEST_F(GoldTruck, WithoutALockTheBoxesStayHidden)
{
    // The capture has to exist before the truck is built, because both messages are logged during
    // its creation.
    LogCapture log;
    const Ref<GoldTruckCar> truck = Truck({Box(UNIT_BOX_SIZE_TYPE::_02X01)}, UNIT_PROP_TYPE::GOLD_BOX);
    EXPECT_TRUE(log.Has("Can't Load Car Lock Prefab!!"));
    EXPECT_TRUE(log.Has("Cant create propOBJ!"));
    EXPECT_FALSE(truck->lockProp);
    EXPECT_FALSE(truck->boxProps.front()->GetObject().IsActiveSelf());
}

TEST(Triggers, ACoolDownEndsOnItsSecondAndASingleShotNeverFiresAgain)
{
    ZantoTriggerEvent::TriggerEventBase trigger;
    trigger.coolTime = 2;
    trigger.SetReady();
    EXPECT_TRUE(trigger.IsLaunchable());
    trigger.OnLaunched();
    EXPECT_FALSE(trigger.IsLaunchable());
    // Slightly more than the cool time of 2, so the check does not depend on a frame landing
    // exactly on the limit.
    RunSeconds(2.05f);
    EXPECT_TRUE(trigger.IsLaunchable());

    trigger.isInstance = true;
    trigger.OnLaunched();
    // Three seconds exceed the cool time, so only isInstance can still be holding the trigger
    // back.
    RunSeconds(3);
    EXPECT_FALSE(trigger.IsLaunchable());
}

TEST(Boomable, TheBlastSitsOnItsTargetAndTheSpawnerGoes)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Blast"><Object name="Blast"/></Template>
        <Template name="Bomb"><Boomable eff="@Blast" position="1 2 3"/></Template>
        <Template name="Target"><Object name="Car"><Object name="Seat" position="0 0 5"/></Object></Template></Templates>)");
    const Ref<Boomable> bomb = engine::Templates::Instantiate("Bomb")->GetComponent<Boomable>();
    const Ref<SceneObject> car = engine::Templates::Instantiate("Target");
    // This has to be set before Boom, which uses it to choose the side of the target on which the
    // blast is placed.
    bomb->SetIsBackRunner(true);
    bomb->Boom(car->FindDescendant("Seat"));
    const Ref<SceneObject> blast = car->FindDescendant("Blast");
    ASSERT_TRUE(blast) << "moved up to the target's parent";
    EXPECT_EQ(blast->Parent(), car);
    // The car stands at the origin and the seat at z = 5, so the blast lies at 4.65. The bomb's
    // own z of 3 plays no part.
    EXPECT_NEAR(blast->Position().z, 5 - 0.35f, 1e-4) << "behind the target for a back runner";
    RunFrames(1);
    // The reference turns false once the bomb's object is destroyed, which has happened by the end
    // of the next frame.
    EXPECT_FALSE(bomb);
}

} // namespace
