#include "tools/samples/test_fire_controller.h"

#include "engine/scene/scene_object.h"

ENGINE_REGISTER(TestFireController, _FireBullet)

void TestFireController::OnCreate()
{
    if (start)
        _gunMovement = start->Position();
    StartRoutine(_Fire(), "_Fire");
}

Routine TestFireController::_Fire()
{
    for (;;) {
        co_await engine::Seconds(fireRate);
        _FireBullet();
    }
}

void TestFireController::_FireBullet()
{
    if (!bullet || !start) {
        Debug::LogWarning("TestFireController: no bullet or no start to fire from");
        return;
    }
    const Ref<SceneObject> copy = engine::Instantiate(Ref<SceneObject>{bullet});
    copy->SetActive(true);
    const Ref<RayBullet> ray = copy->GetComponent<RayBullet>();
    if (!ray) {
        Debug::LogWarning("TestFireController: the bullet has no RayBullet");
        return;
    }
    BulletFireData data{.muzzleTransform = muzzle,
                        .startTransform = start,
                        .startLocalAddPos = startMuzzle ? start->ToLocal(startMuzzle->Position()) : Vec3{},
                        .targetTransform = target,
                        .targetLocalAddPos = targetAddPos};
    // Handed over without the ray's own launch toward the target, so that it flies the way asked for here.
    ray->BulletBase::SetBulletTarget(data);
    const Vec3 position = start->Position();
    ray->Fire(fireType, position - _gunMovement);
    _gunMovement = position;
}
