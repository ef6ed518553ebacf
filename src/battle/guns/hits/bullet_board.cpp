/*
 * Keeps a board turned towards its target, which becomes the main camera once the duel has loaded,
 * and converts points between the world and the board's plane.
 */
#include "battle/guns/hits/bullet_board.h"

#include "battle/guns/gun_battle.h"
#include "core/radio_station.h"
#include "engine/render/camera.h"

ENGINE_REGISTER(BulletBoard)

void BulletBoard::OnActivate()
{
    RadioStation::OnDuelLoaded.Add(this, &BulletBoard::_OnDuelLoaded);
}

void BulletBoard::OnDeactivate()
{
    RadioStation::OnDuelLoaded.Remove(this, &BulletBoard::_OnDuelLoaded);
}

void BulletBoard::_OnDuelLoaded()
{
    if (const Ref<engine::Camera> camera = GunBattle::MainGameCamera())
        targetTransform = Ref<SceneObject>{camera->GetObject()};
}

void BulletBoard::LookAt(const Ref<SceneObject>& target)
{
    targetTransform = target;
    TurnToTarget();
}

void BulletBoard::TurnToTarget()
{
    // A user's board still takes a new target but keeps its rotation.
    if (!targetTransform || userBulletBoard)
        return;
    const Vec3 toward = targetTransform->Position() - GetObject().Position();
    // A target exactly at the board's position gives no direction to normalize, so the old
    // rotation stays.
    if (glm::dot(toward, toward) > 0)
        GetObject().SetRotation(engine::LookRotation(glm::normalize(toward)));
}

Vec2 BulletBoard::ToBoard(Vec3 worldPoint) const
{
    // The depth is dropped: local (0.4, 1.2, 0.3) comes back from ToWorld as local (0.4, 1.2, 0).
    const Vec3 local = GetObject().ToLocal(worldPoint);
    return {local.x, local.y};
}

Vec3 BulletBoard::ToWorld(Vec2 boardPoint) const
{
    return GetObject().ToWorld({boardPoint.x, boardPoint.y, 0});
}
