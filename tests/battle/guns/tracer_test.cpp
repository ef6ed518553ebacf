/*
 * Fires one tracer at a point 30 units ahead, as a shot with no target hit, and samples its
 * position after each step. The object begins at (5, 5, 5), so a stale position that
 * SetBulletTarget failed to replace would break the x and y checks on the first frame.
 */
#include "battle/guns/effects/bullets.h"

#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

struct Tracer {
    Tracer()
    {
        object = SceneObject::Create("Tracer");
        object->SetPosition({5, 5, 5}); // where the pool left it
        ray = object->AddComponent<RayBullet>();
        ray->from = SceneObject::Create("From", object);
        ray->to = SceneObject::Create("To", object);
        ray->speed = 60;
    }

    Ref<SceneObject> object;
    Ref<RayBullet> ray;
};

TEST(Tracer, AShotThatHitNothingFliesStraightToItsEndAndStopsThere)
{
    const Tracer tracer;
    const Ref<SceneObject> shooter = SceneObject::Create("Shooter");
    BulletFireData data;
    data.startTransform = shooter;
    data.startLocalAddPos = {0, 1, 0};
    data.startWorldPos = {0, 1, 0};
    data.targetWorldPos = {0, 1, 30};
    tracer.ray->SetBulletTarget(data);

    // The flight starts at z 0, so -1 passes on the first frame; after that z may hold or grow.
    float last = -1;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames();
        const Vec3 at = tracer.object->Position();
        EXPECT_NEAR(at.x, 0, 1e-4f) << frame;
        EXPECT_NEAR(at.y, 1, 1e-4f) << frame;
        EXPECT_GE(at.z, last) << frame;
        EXPECT_LE(at.z, 30 + 1e-3f) << frame;
        last = at.z;
    }
    EXPECT_NEAR(last, 30, 1e-3f);
}

} // namespace
