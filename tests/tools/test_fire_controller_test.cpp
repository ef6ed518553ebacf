/*
 * Drives TestFireController with a hidden RayBullet template and looks at the copies it fires. The
 * first test checks the rate of fire and the data handed to a shot; the second checks that landed
 * copies are reused and that hiding the gun clears the air. In both, the template gets its from
 * and to markers before it is hidden, and the gun gets its fields before time runs.
 */
#include "tools/samples/test_fire_controller.h"

#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

TEST(TestFireController, FiresACopyEveryPeriodWithTheMuzzleTheTargetAndTheStartHandedOver)
{
    const Ref<SceneObject> bullet = SceneObject::Create("Tracer");
    const Ref<RayBullet> ray = bullet->AddComponent<RayBullet>();
    ray->from = SceneObject::Create("From", bullet);
    ray->to = SceneObject::Create("To", bullet);
    bullet->SetActive(false);
    const Ref<SceneObject> start = SceneObject::Create("Start");
    const Ref<SceneObject> startMuzzle = SceneObject::Create("StartMuzzle");
    startMuzzle->SetPosition({0, 1, 0});
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->SetPosition({0, 0, 30});

    // The gun's fields are set in the same frame in which the component is added, before
    // RunSeconds lets it fire.
    const Ref<TestFireController> gun = SceneObject::Create("Gun")->AddComponent<TestFireController>();
    gun->bullet = bullet;
    gun->muzzle = startMuzzle;
    gun->start = start;
    gun->startMuzzle = startMuzzle;
    gun->target = target;
    gun->targetAddPos = {0, 2, 0};
    gun->fireType = RayBullet::MOVEMENT_TYPE::TOTARGET_MOVE;
    // Three periods and a half, so rounding cannot add or lose a shot. Three copies, not four,
    // also show that the first shot comes after one period and not at once.
    RunSeconds(0.35);

    std::vector<Ref<RayBullet>> fired;
    for (const Ref<RayBullet>& each : engine::World::FindComponents<RayBullet>()) {
        // The template carries the same component, so it is left out by identity in case the
        // search returns it.
        if (each != ray)
            fired.push_back(each);
    }
    ASSERT_EQ(fired.size(), 3u) << "one every tenth of a second";
    const BulletFireData& data = fired.front()->Target();
    EXPECT_EQ(data.muzzleTransform, startMuzzle);
    EXPECT_EQ(data.startTransform, start);
    // The start offset is the place of startMuzzle relative to start: (0, 1, 0) seen from the
    // origin. The target offset is targetAddPos passed on as it was given.
    EXPECT_EQ(data.startLocalAddPos, (Vec3{0, 1, 0}));
    EXPECT_EQ(data.targetTransform, target);
    EXPECT_EQ(data.targetLocalAddPos, (Vec3{0, 2, 0}));
    EXPECT_EQ(ray->to->Parent(), bullet) << "the template itself is left alone";
}

TEST(TestFireController, FiresTheLandedCopiesAgainAndFiresOnOnceShownAgain)
{
    const Ref<SceneObject> bullet = SceneObject::Create("Tracer");
    const Ref<RayBullet> ray = bullet->AddComponent<RayBullet>();
    ray->from = SceneObject::Create("From", bullet);
    ray->to = SceneObject::Create("To", bullet);
    ray->disableTime = 0.05f;
    bullet->SetActive(false);
    const Ref<SceneObject> start = SceneObject::Create("Start");
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->SetPosition({0, 0, 20});
    // Neither muzzle nor startMuzzle is set here; the gun fires without them.
    const Ref<TestFireController> gun = SceneObject::Create("Gun")->AddComponent<TestFireController>();
    gun->bullet = bullet;
    gun->start = start;
    gun->target = target;
    gun->fireType = RayBullet::MOVEMENT_TYPE::TOTARGET_MOVE;
    // Passing true includes inactive copies, so landed ones waiting for reuse are counted too. The
    // template is not a child of the gun and stays out of the count.
    const auto copies = [&] { return gun->GetObject().GetComponentsInChildren<RayBullet>(true); };

    // A flight of a tenth of a second and a twentieth shown: two or three copies are ever in the air.
    RunSeconds(3);
    // A shot is busy for 0.1 + 0.05 = 0.15 seconds and a new one comes every 0.1, so copies
    // overlap but soon come free again.
    EXPECT_LE(copies().size(), 4u) << "thirty shots, fired from the copies that have landed";

    gun->GetObject().SetActive(false);
    // The copy's own flag is tested, because anything below a hidden gun is inactive in the scene
    // anyway, and that would prove nothing.
    for (const Ref<RayBullet>& each : copies())
        EXPECT_FALSE(each->GetObject().IsActiveSelf()) << "nothing hangs in the air while hidden";
    gun->GetObject().SetActive(true);
    RunSeconds(0.5);
    EXPECT_GT(engine::World::FindComponents<RayBullet>().size(), 0u) << "firing again once shown";
    // The copies cut off by the hiding are fired again as well; otherwise the five or so new shots
    // could push the number up.
    EXPECT_LE(copies().size(), 4u);
}

} // namespace
