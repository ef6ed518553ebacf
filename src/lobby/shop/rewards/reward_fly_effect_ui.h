#pragma once

#include "core/prelude.h"

class UIScaleAnimation;

/// An icon that bursts out of something in the world, drifts, and then homes in on a counter of the interface,
/// which bounces when it lands.
class RewardFlyEffectUI : public Component {
public:
    /// Starts where the world object shows on the screen.
    void SetWorldTarget(const Ref<SceneObject>& target);
    /// Where it flies: a burst in a random direction first, then homing.
    void SetDestination(const Ref<UIScaleAnimation>& scaleAnimation);

    // The distances and speeds are in units of wherever it flies; a screen of the interface wants hundreds.
    float minFreeMoveTime = 0.3f;
    float maxFreeMoveTime = 0.6f;
    float minMoveDistance = 0.2f;
    float maxMoveDistance = 1;
    float minSpeedFactor = 0.2f;
    float maxSpeedFactor = 0.6f;

    /// Closer than this, squared, counts as arrived.
    static constexpr float kArrivedDistanceSquared = 5;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnLateFrame() override;
    void _MoveTo(Vec3 place);

    OptionalRef<UIScaleAnimation> _scaleAnimation;
    Vec3 _destination{};
    Vec3 _velocity{};
    float _freeMoveTime = 0;
    float _speedFactor = 1;
    bool _stop = true;

    ENGINE_COMPONENT(RewardFlyEffectUI, Component, minFreeMoveTime, maxFreeMoveTime, minMoveDistance, maxMoveDistance,
                     minSpeedFactor, maxSpeedFactor)
};
