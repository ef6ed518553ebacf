/*
 * Checks throwing from the grades to the flight: how distances and gauge values are graded, how
 * the aiming line is curved, and how thrown objects fly and end. The flights run in simulated
 * time: a test sets up the objects and a callback that counts arrivals, starts the flight and lets
 * seconds pass. It then runs a little past the arrival, where the count must be one.
 */
#include "battle/guns/throwables/explosion_throwable.h"
#include "battle/guns/throwables/throw_aids.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/steps/skill_projectile.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"

#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

using Grade = GrenadeBoomGrade::Type;
using HitGrade = ThrowSkillButton::HitGrade;

TEST(ThrowGrades, DistanceAndGaugeGiveTheirGrades)
{
    // A smaller distance earns the better grade here, while for the gauge further down a larger
    // value does.
    for (const auto& [dist, grade] : {std::pair{2.0f, Grade::Miss},
                                      {1.9f, Grade::Good1},
                                      {1.7f, Grade::Good2},
                                      {1.5f, Grade::Great1},
                                      {1.3f, Grade::Great2},
                                      {1.0f, Grade::Perfect}})
        EXPECT_EQ(GrenadeBoomGrade::Grade(dist), grade) << dist;
    EXPECT_EQ(GrenadeBoomGrade::DamageRatio(0), 1);
    EXPECT_EQ(GrenadeBoomGrade::DamageRatio(1), 0.5f);
    EXPECT_EQ(GrenadeBoomGrade::DamageRatio(3), 0);
    EXPECT_EQ(GrenadeBoomGrade::SpriteName(Grade::Great2), "great");

    // The bounds belong to the higher grade: 0.7 is still Great and 0.5 still Good, and a
    // hundredth less drops a grade.
    for (const auto& [value, grade] : {std::pair{1.0f, HitGrade::Perfect},
                                       {0.7f, HitGrade::Great},
                                       {0.69f, HitGrade::Good},
                                       {0.5f, HitGrade::Good},
                                       {0.49f, HitGrade::Poor}})
        EXPECT_EQ(ThrowSkillButton::GradeOf(value), grade) << value;
}

TEST(ThrowLine, TheCurveRunsFromTheFirstPointToTheLast)
{
    const std::vector<Vec3> points{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    const std::vector<Vec3> curve = ThrowLine::MakeSmoothCurve(points, 2);
    // Three points at a smoothness of 2 give 3 x 2 = 6 points, and the curve's ends match the
    // given ones exactly.
    ASSERT_EQ(curve.size(), 6u);
    EXPECT_EQ(curve.front(), points.front());
    EXPECT_EQ(curve.back(), points.back());
    EXPECT_EQ(ThrowLine::MakeSmoothCurve({{1, 1, 1}}, 0).size(), 1u) << "a smoothness below 1 counts as 1";
}

TEST(ThrowLine, ItsLineIsDrawnThroughTheCurveAndFollowsThePoints)
{
    const auto point = [](const char* name, Vec3 at) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetPosition(at);
        return object;
    };
    const Ref<SceneObject> aim = SceneObject::Create("Aim");
    const Ref<engine::LineRenderer> line = aim->AddComponent<engine::LineRenderer>();
    const Ref<ThrowLine> curve = aim->AddComponent<ThrowLine>();
    curve->start = point("Hand", {0, 1, 0});
    curve->mid = point("Top", {0, 5, 4});
    curve->target = point("Car", {0, 1, 8});
    curve->smoothness = 4;
    RunFrames(1);
    ASSERT_EQ(line->PositionCount(), 12u);
    EXPECT_EQ(line->positions.front(), Vec3(0, 1, 0));
    EXPECT_EQ(line->positions.back(), Vec3(0, 1, 8));
    // Place 6 of 12 is about the middle of the line. The ends lie at a height of 1 and the middle
    // point at 5, so this asks for a clear rise, not for a line through that point.
    EXPECT_GT(line->positions[6].y, 2.5f) << "it arcs up towards the middle point";

    curve->target->SetPosition({3, 1, 8});
    RunFrames(1);
    EXPECT_EQ(line->positions.back(), Vec3(3, 1, 8)) << "redrawn every frame";
}

// A thrown grenade that flies at a target which walks away meanwhile.
TEST(ExplosionThrowable, TheArcFollowsAMovingTargetAndExplodesOnceOnArrival)
{
    const auto target = SceneObject::Create("Target");
    target->SetPosition({0, 0, 10});
    const auto grenade = SceneObject::Create("Grenade")->AddComponent<ExplosionThowableObj>();
    grenade->randomRot = false;
    grenade->followTarget = target;
    grenade->SetHand(nullptr);
    int explosions = 0;
    grenade->explosionCallback = {grenade, [&explosions] { ++explosions; }};
    grenade->Throw();

    RunSeconds(0.5);
    EXPECT_NEAR(grenade->GetObject().Position().y, 2, 0.1f) << "the top of the arc at half time";
    // The flight takes about a second, so the target moves at half time and the rest of the arc
    // has to bend to the new place.
    target->SetPosition({4, 0, 10});
    RunSeconds(0.6);
    EXPECT_EQ(explosions, 1);
    EXPECT_LT(glm::distance(grenade->GetObject().Position(), target->Position()), 0.01f);
    // Another second, well after the landing, shows that it does not go off again.
    RunSeconds(1);
    EXPECT_EQ(explosions, 1);
}

// The grenade leaves the hand inside the thrower's own car, whose colliders lie on the same layer as the target's,
// as every crew's do: it flies on, and goes off on the target, where its blast blooms.
TEST(ExplosionThrowable, TheThrowersOwnCarDoesNotSetItOffAndTheBlastBloomsOnTheTarget)
{
    const auto car = [](const char* name, Vec3 at) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->size = {2, 1.5f, 4.5f};
        return object;
    };
    // The box is 4.5 long around this point and so spans z from -2.25 to 2.25. The hand at z 0.5
    // lies inside it, which makes the grenade's trigger overlap this car from the start.
    car("OwnCar", {0, 0.75f, 0});
    const Ref<SceneObject> target = car("RivalCar", {0, 0.75f, 24});
    const Ref<SceneObject> body = SceneObject::Create("Grenade");
    const Ref<engine::SphereCollider> trigger = body->AddComponent<engine::SphereCollider>();
    trigger->radius = 0.18f;
    trigger->isTrigger = true;
    const Ref<SceneObject> blast = SceneObject::Create("Blast", body);
    blast->SetActive(false);
    const Ref<ExplosionThowableObj> grenade = body->AddComponent<ExplosionThowableObj>();
    grenade->randomRot = false;
    grenade->explosionEffect = blast;
    grenade->followTarget = target;
    // Both cars keep the layer they were created with, so this number fits the thrower's car too
    // and cannot tell the two apart.
    grenade->explosionLayerMaskNum = target->layer.Number();
    const Ref<SceneObject> hand = SceneObject::Create("Hand");
    hand->SetPosition({0.3f, 1.2f, 0.5f});
    int explosions = 0;
    grenade->explosionCallback = {grenade, [&explosions] { ++explosions; }};
    grenade->SetHand(hand);
    grenade->Throw();

    RunFrames(5);
    EXPECT_EQ(explosions, 0) << "the thrower's own car does not set it off";
    EXPECT_FALSE(blast->IsActive());
    RunSeconds(1);
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(blast->IsActive());
    // The car's near face is 2.25 from its middle, so a limit of 2.5 leaves room for a grenade
    // that goes off on touching it.
    EXPECT_LT(glm::distance(blast->Position(), target->Position()), 2.5f) << "the blast blooms on the target";
}

TEST(SkillProjectile, ItsSpeedSetsTheFlightAndItArcsOverTheMiddle)
{
    const auto shell = SceneObject::Create("Shell");
    const auto projectile = shell->AddComponent<SkillProjectile>();
    projectile->startTransform = SceneObject::Create("Start", shell);
    projectile->targetTransform = SceneObject::Create("Target", shell);
    projectile->speed = 10;
    projectile->height = 3;
    int arrivals = 0;
    projectile->endCallBack = {projectile, [&arrivals] { ++arrivals; }};
    projectile->Fire(nullptr, {0, 0, 0}, nullptr, {0, 0, 25});
    // 25 units at 10 a second take 2.5 seconds. Half way is therefore at 1.25 seconds and z 12.5,
    // and the 1.35 seconds after that end at 2.6, just past the arrival.
    EXPECT_FLOAT_EQ(projectile->flyTime, 2.5f);

    RunSeconds(1.25);
    EXPECT_NEAR(shell->Position().y, 3, 0.15f);
    EXPECT_NEAR(shell->Position().z, 12.5f, 0.3f);
    RunSeconds(1.35);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(projectile->started);
}

} // namespace
