#include "tools/samples/test_fire_controller.h"

#include "engine/scene/scene_object.h"

ENGINE_REGISTER(TestFireController, _FireBullet)

void TestFireController::OnCreate()
{
    if (start)
        _gunMovement = start->Position();
}

void TestFireController::OnActivate()
{
    // Hiding the object stops its routines, so firing starts again each time it is shown.
    StartRoutine(_Fire(), "_Fire");
}

void TestFireController::OnDeactivate()
{
    // A copy stopped in flight would hang there once shown again.
    for (const Ref<SceneObject>& copy : _copies) {
        if (copy)
            copy->SetActive(false);
    }
}

Routine TestFireController::_Fire()
{
    for (;;) {
        co_await engine::Seconds(fireRate);
        _FireBullet();
    }
}

Ref<SceneObject> TestFireController::_NextCopy()
{
    // A copy that has landed is fired again, so that ten shots a second do not pile up copies for as long as it runs.
    for (const Ref<SceneObject>& copy : _copies) {
        if (copy && !copy->IsActiveSelf())
            return copy;
    }
    _copies.push_back(engine::Instantiate(Ref<SceneObject>{bullet}, Ref<SceneObject>{GetObject()}));
    return _copies.back();
}

void TestFireController::_FireBullet()
{
    if (!bullet || !start) {
        Debug::LogWarning("TestFireController: no bullet or no start to fire from");
        return;
    }
    const Ref<SceneObject> copy = _NextCopy();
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
