/*
 * Flies a pooled body from one anchor object to another and shows an explosion at the end. Fire
 * hangs the anchors on the two ends, spawns the body and starts the tween; OnFrame then moves the
 * projectile by the tween until _OnArrived runs. Arrival swaps the body for the explosion, takes
 * the anchors back and runs the user's callback, in that order. A small helper hangs a target
 * object on a moving one and destroys it on arrival.
 */
#include "battle/skills/steps/skill_projectile.h"

#include "core/object_pool.h"

ENGINE_REGISTER(SkillProjectile)

namespace {

void ResetLocal(SceneObject& object)
{
    object.SetLocalPosition({});
    object.SetLocalRotation(Quat{});
}

} // namespace

void SkillProjectile::Fire(const Ref<SceneObject>& from, Vec3 fromPos, const Ref<SceneObject>& to, Vec3 toPos)
{
    _FireProjectile(from, fromPos, to, toPos);
}

void SkillProjectile::_FireProjectile(const Ref<SceneObject>& from, Vec3 fromPos, const Ref<SceneObject>& to,
                                      Vec3 toPos)
{
    startTransform->SetParent(from, SceneObject::Keep::WorldPlacement);
    targetTransform->SetParent(to, SceneObject::Keep::WorldPlacement);
    startTransform->SetPosition(fromPos);
    targetTransform->SetPosition(toPos);
    GetObject().SetPosition(startTransform->Position());
    _StartMove();
    // Overwrites flyTime: 12 units at speed 4 take 3 seconds, while at speed 0 the stored time
    // stands.
    if (speed > 0)
        flyTime = glm::distance(startTransform->Position(), targetTransform->Position()) / speed;
    tween.Start(flyTime, startTransform, targetTransform, height, moveType);
    tween.callBack = {this, &SkillProjectile::_OnArrived};
    started = true;
}

void SkillProjectile::ReadyPools() const
{
    for (const OptionalRef<SceneObject>& original : {projectileTemplate, expolsionTemplate})
        if (original)
            zqObjectPoolManager::Instance()->CreatePool(Ref<SceneObject>{original});
}

void SkillProjectile::_StartMove()
{
    // A shot fired while the last one is still in flight finds the old body here and returns it
    // first.
    if (projectileObj)
        projectileObj->Despawn();
    projectileObj =
        projectileTemplate ? zqObjectPoolManager::Instance()->Spawn(Ref<SceneObject>{projectileTemplate}) : nullptr;
    if (!projectileObj)
        return;
    projectileObj->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::WorldPlacement);
    ResetLocal(projectileObj->GetObject());
    projectileObj->GetObject().LookAt(targetTransform->Position());
}

void SkillProjectile::OnFrame()
{
    if (!started)
        return;
    GetObject().SetPosition(tween.GetValue());
    // Checked again because an arrival during GetValue would clear it.
    if (projectileObj && started)
        projectileObj->GetObject().LookAt(targetTransform->Position());
}

void SkillProjectile::_OnArrived()
{
    // Has to run while the target anchor still hangs on the target, since the explosion may take
    // that parent. The user's callback comes last, so a new Fire from it is not undone by the two
    // lines that bring the anchors home.
    _EndMove();
    startTransform->SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::WorldPlacement);
    targetTransform->SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::WorldPlacement);
    if (endCallBack)
        endCallBack();
}

void SkillProjectile::_EndMove()
{
    if (projectileObj)
        projectileObj->Despawn();
    projectileObj = nullptr;
    const Ref<zqObjectPoolElement> explosion =
        expolsionTemplate ? zqObjectPoolManager::Instance()->Spawn(Ref<SceneObject>{expolsionTemplate}) : nullptr;
    const Vec3 at = targetTransform->Position();
    if (explosion) {
        const Ref<SceneObject> parent = explosionWorldPos ? targetTransform->Parent() : Ref<SceneObject>{GetObject()};
        explosion->GetObject().SetParent(parent, SceneObject::Keep::WorldPlacement);
    }
    GetObject().SetPosition(at);
    if (explosion) {
        // Clears a rotation left from an earlier use; the world position set next replaces the
        // local zero.
        ResetLocal(explosion->GetObject());
        explosion->GetObject().SetPosition(at);
    }
    started = false;
}

void SkillProjectileMovementBehaviour::Follow(const Ref<SceneObject>& transform, Vec3 localPos)
{
    targetTransform = SceneObject::Create("SkillProjectileHehaviour Target");
    targetTransform->SetParent(transform, SceneObject::Keep::LocalPlacement);
    ResetLocal(*targetTransform);
    targetTransform->SetLocalPosition(localPos);
}

void SkillProjectileMovementBehaviour::_Arrived()
{
    if (targetTransform)
        targetTransform->Destroy();
    // Cleared before the callback, so that a Follow called from it keeps its new target.
    targetTransform = nullptr;
    if (callBackArrived)
        callBackArrived();
}
