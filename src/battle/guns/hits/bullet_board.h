#pragma once

#include "core/prelude.h"
#include "engine/base/geometry.h"

/// The plane in front of a player on which shots are located: its local x and y travel in every hit report, so that
/// each client shows a shot at the same spot whichever way the target has turned.
class BulletBoard : public Component {
public:
    void LookAt(const Ref<SceneObject>& target);
    void TurnToTarget();
    /// A world point in the board's plane, as reports carry it.
    Vec2 ToBoard(Vec3 worldPoint) const;
    Vec3 ToWorld(Vec2 boardPoint) const;

    OptionalRef<SceneObject> targetTransform;
    /// Never turns.
    bool userBulletBoard = false;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override { TurnToTarget(); }
    void _OnDuelLoaded();

    ENGINE_COMPONENT(BulletBoard, Component, userBulletBoard)
};
