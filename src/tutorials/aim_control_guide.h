#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
}

/// Teaches aiming: four arrows around the aim area, each filled once the player's drag reaches its direction. Every
/// direction reached tells the tutorial "AIM_COUNT", at most one a frame; the step counts four.
class AimControlGuide : public Component {
public:
    /// One direction to reach, and its arrow.
    struct AimInfo {
        OptionalRef<engine::Sprite> sprite;
        Vec2 pos{};

        ENGINE_RECORD(AimInfo, sprite, pos)
    };

    /// Empties every arrow and brings back all four directions.
    void OnReset();
    /// Where the drag has taken the player, on the guide's scale.
    Vec2 location() const;
    /// Whether the offset lies within the radius of a direction.
    bool Check(Vec2 offset) const;

    Ref<engine::Sprite> up;
    Ref<engine::Sprite> down;
    Ref<engine::Sprite> left;
    Ref<engine::Sprite> right;
    float increaseValue = 5;
    /// The directions not reached yet.
    std::vector<AimInfo> CheckList;
    /// Compared with squared distances.
    float checkRadius = 7000;

private:
    /// The squared length of the aim button's drag.
    float GetDistance() const;
    /// Whether the way from one place to the next comes within the radius of a direction: a fast drag goes through
    /// a direction's circle between two frames.
    bool CheckPath(Vec2 from, Vec2 to, Vec2 target) const;
    void OnCreate() override { OnReset(); }
    void OnFrame() override;

    /// Where the drag had taken the player at the last frame, and how far it had gone.
    Vec2 _lastLocation{};
    float _lastDistance = 0;

    ENGINE_COMPONENT(AimControlGuide, Component, up, down, left, right, increaseValue, checkRadius)
};
