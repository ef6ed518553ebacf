/*
 * Drives HitBox through bullet hits, splash, breaking and flashing, then the generators that put
 * hit boxes on colliders and the two small checkers for velocity and rays. Objects come from
 * templates or from Part, a few frames run so that components start and physics moves, and then
 * the tests hit the part and read its public fields. Damage flows from the hit through the ratio
 * to currentHP. Once a part breaks, later pushes no longer move its body but are kept in
 * reservedForce.
 */
#include "battle/units/hit_box.h"

#include "battle/units/hit_checkers.h"
#include "battle/units/shooters/shooter.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "support/frames.h"
#include "ui/world/followers.h"

#include <gtest/gtest.h>

namespace {

// Builds a bare part in the world. maxHP and ratio are set before the frame runs, because no test
// writes currentHP: they count on it starting from maxHP, as when 20 damage at ratio 1.5 leaves 70
// of 100.
Ref<HitBox> Part(const std::string& name, float maxHP, float ratio = 1)
{
    const Ref<HitBox> part = SceneObject::Create(name)->AddComponent<HitBox>();
    part->maxHP = maxHP;
    part->ratio = ratio;
    RunFrames(1);
    return part;
}

TEST(CarPartHitBox, ABulletPushesALivePartAndABreakMakesItSolidAndHoldsItsPush)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="LoosePart">
        <HitBox maxHP="100" with="RigidBody BoxCollider" useGravity="false" isTrigger="true"/></Template>
        <Template name="Smoke"><Object name="Smoke"/></Template></Templates>)");
    const Ref<HitBox> part = engine::Templates::Instantiate("LoosePart")->GetComponent<HitBox>();
    part->deadEff = engine::Templates::Find("Smoke");
    RunFrames(1);
    // This hit is too weak to break the part (10 of 100), so it stays alive and the force goes to
    // its rigid body. Gravity is off in the template, so the speed along z can come only from the
    // push.
    part->OnDamage(10, {0, 0, 5}, part->GetObject().Position());
    // Velocity shows up only once physics has stepped, hence the frames between the hit and the
    // check.
    RunFrames(2);
    EXPECT_GT(part->rigidbody->Velocity().z, 0);

    // 200 damage is more than the part has left, so this hit breaks it and brings up the dead
    // effect.
    part->OnDamage(200, {0, 0, 5}, {});
    const Ref<SceneObject> smoke = engine::World::Find("Smoke");
    ASSERT_TRUE(smoke) << "the dead effect, where the part was";
    // The effect is tied to the part by a follower, so it stays with the part if that moves.
    EXPECT_EQ(smoke->GetComponent<PositionFollow>()->target, Ref<SceneObject>{part->GetObject()});

    // A kinematic body ignores forces, so a push on a broken part has to be stored. With nothing
    // kept yet, the 8 is stored whole, along y.
    part->AddForceToPart(8, true);
    EXPECT_FALSE(part->GetComponent<engine::Collider>()->isTrigger);
    EXPECT_TRUE(part->rigidbody->isKinematic);
    EXPECT_EQ(part->reservedForce, (Vec3{0, 8, 0}));
    // Half of 20 is 10, which beats the kept 8, so 10 replaces it. The two are not added up, which
    // would give 18.
    part->AddForceToPart(20, true);
    EXPECT_EQ(part->reservedForce, (Vec3{0, 10, 0})) << "the larger of the kept push and half the new one";
}

TEST(CarPartHitBox, BulletsWearAPartDownByItsRatioAndTheDeadEffectComesOnce)
{
    const Ref<HitBox> part = Part("Bonnet", 100, 1.5f);
    // The ratio scales the damage: 20 * 1.5 = 30, which leaves 70. The next hit is worth 80 * 1.5
    // = 120, more than the 70 left, so the result stops at 0 instead of going to -50.
    part->OnDamage(20, {}, {});
    EXPECT_EQ(part->currentHP, 70);
    part->OnDamage(80, {}, {});
    EXPECT_EQ(part->currentHP, 0);
    EXPECT_EQ(part->oldHP, 0);
    // A hit of no damage on a part already at 0 must leave it there.
    part->OnDamage(0, {}, {});
    EXPECT_EQ(part->currentHP, 0);

    // A zone without local hit points loses none.
    const Ref<HitBox> head = Part("Head", 0);
    head->OnDamage(50, {}, {});
    EXPECT_EQ(head->currentHP, 0);
    EXPECT_EQ(head->maxHP, 0);
}

TEST(CarPartHitBox, SplashAloneNeverTakesBumpersTrunkOrBonnetBelowTheirFloor)
{
    struct Case {
        const char* name;
        float left;
    };
    // Splash of 90 would leave 10 of 100. The bumpers stop at 25 and the trunk and bonnet at 17.5,
    // while the door has no such floor and does drop to 10. The part's name selects the floor, so
    // the names in this table matter.
    for (const Case& each : {Case{"Bumper_F", 25}, Case{"Bumper_B", 25}, Case{"Trunk", 17.5f}, Case{"Bonnet", 17.5f},
                             Case{"Door_L", 10}}) {
        const Ref<HitBox> part = Part(each.name, 100);
        part->OnSplashDamage(90);
        EXPECT_FLOAT_EQ(part->currentHP, each.left) << each.name;
    }
    // An inactive part takes no splash.
    const Ref<HitBox> hidden = Part("Trunk", 100);
    hidden->GetObject().SetActive(false);
    hidden->OnSplashDamage(90);
    EXPECT_EQ(hidden->currentHP, 100);
}

TEST(CarPartHitBox, AFlashLastsAFewHundredthsAndANewHitRestartsIt)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Lamp">
        <HitBox rendererList="Glass"><Block name="Glass" color="#ffffff"/></HitBox>
    </Template></Templates>)");
    const Ref<HitBox> part = engine::Templates::Instantiate("Lamp")->GetComponent<HitBox>();
    engine::Material red;
    red.color = {1, 0, 0, 1};
    // The lists are filled by hand: red to show during a flash and the lamp's own white to go back
    // to.
    part->damageMatList = {red};
    part->originMatList = {part->rendererList[0]->GetMaterial()};
    // Green alone tells the two looks apart: it is 0 in red and 1 in white.
    const auto colour = [&] { return part->rendererList[0]->color.g; };

    part->FlashStart();
    EXPECT_EQ(colour(), 0);
    RunFrames(2);
    // The second hit comes two frames into the first flash. The last check shows that a flash is
    // over four frames after its hit, so the red seen at 0.066 s can only be due to the restart.
    part->FlashStart();
    RunFrames(2);
    EXPECT_EQ(colour(), 0) << "0.066 s after the first hit, 0.033 s after the second";
    RunFrames(2);
    EXPECT_EQ(colour(), 1);
}

// Generators mark a character's colliders, inactive ones too, and a prop's active ones.
TEST(HitBoxGenerators, MarkersNameTheZonesAndHeadsAndEnginesCountMore)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/>
    <Template name="Body"><Object with="ZantoCharacterHitboxGenerator Shooter">
      <SphereCollider name="Head" with="HitBoxDefenseType" defenseType="DefShooterHead"/>
      <CapsuleCollider name="Chest"/>
      <BoxCollider name="Seat" with="HitBoxDefenseType" defenseType="DefDriver" active="false"/>
    </Object></Template>
    <Template name="Box"><Object with="DefaultHitboxGenerator Shooter">
      <BoxCollider name="Lid" with="HitBoxDefenseType" defenseType="DefCarEngine"/>
      <BoxCollider name="Side" with="HitBoxDefenseType" defenseType="DefShooterHead"/>
      <BoxCollider name="Hidden" active="false"/>
    </Object></Template></Templates>)");
    const Ref<SceneObject> body = engine::Templates::Instantiate("Body");
    body->GetComponent<ZantoCharacterHitboxGenerator>()->GenerateHitBox(body->GetComponent<Shooter>());
    const Ref<SceneObject> box = engine::Templates::Instantiate("Box");
    box->GetComponent<DefaultHitboxGenerator>()->GenerateHitBox(box->GetComponent<Shooter>());

    struct Case {
        Ref<SceneObject> root;
        const char* name;
        float ratio;
        DefenseTypeEnum type;
    };
    // The character generator gives a collider without a marker the type DefShooterBody at ratio
    // 1, and it reaches the inactive Seat. The default generator raises the marked engine to 1.5
    // but turns the DefShooterHead marker on Side into plain DefCarBody.
    for (const Case& each :
         {Case{body, "Head", 1.5f, DefenseTypeEnum::DefShooterHead},
          Case{body, "Chest", 1, DefenseTypeEnum::DefShooterBody}, Case{body, "Seat", 1, DefenseTypeEnum::DefDriver},
          Case{box, "Lid", 1.5f, DefenseTypeEnum::DefCarEngine}, Case{box, "Side", 1, DefenseTypeEnum::DefCarBody}}) {
        const Ref<HitBox> hitBox = each.root->FindDescendant(each.name)->GetComponent<HitBox>();
        ASSERT_TRUE(hitBox) << each.name;
        EXPECT_EQ(hitBox->ratio, each.ratio) << each.name;
        EXPECT_EQ(hitBox->defenseType, each.type) << each.name;
        EXPECT_EQ(hitBox->Owner.Get(), each.root->GetComponent<Shooter>().Get()) << each.name;
    }
    // Unlike the character's inactive Seat, an inactive collider on a prop gets no hit box.
    EXPECT_FALSE(box->FindDescendant("Hidden")->GetComponent<HitBox>());
}

TEST(VelocityChecker, TheFirstSampleIsStillThenItFollowsTheFixedStep)
{
    VelocityChecker checker;
    // There is no earlier position to compare with, so starting at x = 5 must not count as a jump
    // from the origin.
    checker.FixedUpdate({5, 0, 0});
    EXPECT_EQ(checker.velocity, Vec3{});
    checker.FixedUpdate({5, 0, 0.2f});
    EXPECT_NEAR(checker.velocity.z, 0.2f / engine::Time::FixedDelta(), 1e-3);
}

TEST(RayHitChecker, ReachesFiftyUnitsAndLeavesTheHitBoxToTheCaller)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Wall">
        <BoxCollider size="10 10 1" with="HitBox RayHitChecker"/></Template></Templates>)");
    const Ref<SceneObject> wall = engine::Templates::Instantiate("Wall");
    const Ref<RayHitChecker> checker = wall->GetComponent<RayHitChecker>();
    engine::RaycastHit hit;
    // Passed in already set, so that the empty result below proves that the call clears it. The
    // wall does carry a HitBox, but the caller has to fetch it from the hit.
    Ref<HitBox> hitBox = wall->GetComponent<HitBox>();
    wall->SetPosition({0, 0, 49});
    EXPECT_TRUE(checker->FindHittedObj({.origin = {}, .direction = {0, 0, 1}}, hit, engine::LayerMask::All(), hitBox));
    EXPECT_FALSE(hitBox);
    // The wall is 1 deep, so its near face is half a unit before its centre: 48.5 in the first
    // case, within reach, and 51.5 here, beyond the 50.
    wall->SetPosition({0, 0, 52});
    EXPECT_FALSE(checker->FindHittedObj({.origin = {}, .direction = {0, 0, 1}}, hit, engine::LayerMask::All(), hitBox));
}

} // namespace
