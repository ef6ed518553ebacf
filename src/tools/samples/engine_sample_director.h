#pragma once

#include "core/prelude.h"

namespace engine {
class ImageEffect;
class Label;
class RigidBody;
class SkeletonAnimation;
struct SkeletonEvent;
} // namespace engine

/// Runs the engine's sample scene: a moment after it opens, a blast throws a part off the car, and a little later
/// the picture turns grey, while a walker crosses the screen counting its steps. Buttons in the corner do each again.
class EngineSampleDirector : public Component {
public:
    void Explode();
    void ToggleGrey();

    Ref<engine::RigidBody> part;
    /// Where the blast goes off.
    Ref<SceneObject> blast;
    float blastForce = 90;
    float blastRadius = 6;
    float upwardsModifier = 1.5f;
    float explodeAfter = 2;
    float greyAfter = 4;
    Ref<engine::ImageEffect> grey;
    Ref<engine::SkeletonAnimation> walker;
    /// How far the walker goes each second, and where it turns back to its start.
    float walkSpeed = 90;
    float walkLength = 1100;

    int steps = 0;
    std::string lastStep;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void _OnWalkerEvent(int track, const engine::SkeletonEvent& event);

    float _walkStart = 0;

    ENGINE_COMPONENT(EngineSampleDirector, Component, part, blast, blastForce, blastRadius, upwardsModifier,
                     explodeAfter, greyAfter, grey, walker, walkSpeed, walkLength)
};
