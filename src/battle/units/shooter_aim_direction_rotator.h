#pragma once

#include "core/prelude.h"

class ShooterBase;
class ZantoBaseAnimator;

/// Bends a standing gunner towards where it aims, after each frame's animation: the hips turn slowly, the upper body
/// at once, and the upper body tilts to the aim's height. The player whom this client steers is left as animated.
class ShooterAimDirectionRotator : public Component {
public:
    /// Each frame the hips close this share of the gap to the aim.
    static constexpr float kHipFollow = 0.01f;
    /// How far ahead of the muzzle the aim point lies.
    static constexpr float kAimReach = 100;

    /// Takes its bones from the animator of its own object.
    void Init(const Ref<ShooterBase>& ownerShooter);
    void FollowAim(bool enable) { _followAim = enable; }

    /// Replaces the aim point, for testing.
    OptionalRef<SceneObject> testTarget;

    float LegAngle() const { return _legAngle; }
    float AimAngle() const { return _aimAngle; }

private:
    void OnLateFrame() override;
    /// Turns the bones towards `aimPoint`; the height is measured from `heightFrom`.
    void _Pose(Vec3 aimPoint, Vec3 heightFrom);

    Ref<SceneObject> _pelvis;
    Ref<SceneObject> _spine;
    Ref<SceneObject> _weapon;
    Ref<ShooterBase> _OwnerShooter;
    float _legAngle = 0;
    float _aimAngle = 0;
    bool _followAim = false;
    Ref<ZantoBaseAnimator> _zqAnimator;

    ENGINE_COMPONENT(ShooterAimDirectionRotator, Component, testTarget)
};
