#pragma once

#include "modes/jobs/bingo/bingo_element.h"

class UIScaleAnimation;

/// A bingo card that flies from a finished job to the bingo button: it drifts upwards for a moment, then homes in,
/// pulses the button and goes back to its pool.
///
/// Positions are in the space of the card's parent, the layer that all the flying cards share.
class BingoFlyEffect : public BingoElement {
public:
    /// `target` is the widget that the card lands on.
    void SetDestination(const Ref<SceneObject>& target);
    void End();

    Callback<> onEndCallback;

    /// Seconds of free flight, initial speed and the share of homing added each frame: each picked at random between
    /// its two bounds.
    float minFreeMoveTime = 0.3f;
    float maxFreeMoveTime = 0.6f;
    float minMoveDistance = 0.2f;
    float maxMoveDistance = 1.0f;
    float minSpeedFactor = 0.2f;
    float maxSpeedFactor = 0.6f;

private:
    static constexpr float kArrivedSquared = 0.05f;

    void OnActivate() override
    {
        BingoElement::OnActivate();
        onEndCallback = {};
    }
    void OnLateFrame() override;
    /// Where the centre of `object` is, in this card's parent's space, as a local position of this card.
    Vec3 _PlaceOf(const SceneObject& object) const;

    float _randFreeMoveTime = 0;
    Vec3 _destination{};
    Vec3 _velocity{};
    bool _disablePositionUpdate = true;
    float _speedFactor = 1;
    bool _randMoveEnd = false;
    OptionalRef<UIScaleAnimation> _scaleAnimation;

    ENGINE_COMPONENT(BingoFlyEffect, BingoElement, minFreeMoveTime, maxFreeMoveTime, minMoveDistance, maxMoveDistance,
                     minSpeedFactor, maxSpeedFactor)
};
