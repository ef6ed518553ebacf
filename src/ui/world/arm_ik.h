#pragma once

#include "core/prelude.h"
#include "engine/anim/animator.h"

/// The base of a component that bends a body during the animator's inverse-kinematics pass, with a weight that fades
/// in or out over a given time.
class IKBase : public Component {
public:
    /// Fades the weight from 0 to 1 over `time`; with no time the weight is left as it is.
    void Attach(float time);
    /// Fades the weight from 1 to 0.
    void Detach(float time);
    /// Changes only the direction of the fade.
    void SetEnable(bool bEnable);
    /// What the animator calls after posing a layer marked for inverse kinematics.
    void OnAnimatorIK(int layerIndex) { UpdateIK(layerIndex); }

    OptionalRef<SceneObject> target;
    OptionalRef<engine::Animator> animator;
    float weight = 1;
    bool bWeightAttach = true;

protected:
    virtual void UpdateIK(int layerIndex) {}

private:
    void _Fade(bool attach, float time);
    Routine _Weight();
    float weightStartTimer = 0;
    float weightNowTimer = 0;

    ENGINE_COMPONENT(IKBase, Component, target, animator, weight)
};

/// Bends an arm, from the upper arm that carries it through the forearm, so that the hand reaches the target.
class IKControl : public Component {
public:
    /// The shoulder angle of a two-bone arm whose hand is `distance` from the shoulder, by the law of cosines, in
    /// degrees. A target beyond reach counts as just within it.
    static float ShoulderAngle(float upperArmLength, float forearmLength, float distance);

    OptionalRef<SceneObject> forearm;
    OptionalRef<SceneObject> hand;
    OptionalRef<SceneObject> target;
    /// How much of the solved pose is applied, from 0 (as animated) to 1.
    float transition = 1;
    /// The elbow's swing about the line from the shoulder to the target, in degrees.
    float elbowAngle = 0;
    float armLength = 0;

protected:
    void OnFirstFrame() override { _SetUpRig(false); }
    void OnLateFrame() override;
    void _SetUpRig(bool avoidZero);

private:
    /// Turns `bone` as a helper that looks from it at `from`, then at `to`, would turn.
    void _PointAt(SceneObject& bone, Vec3 from, Vec3 to);
    Ref<SceneObject> armIK;
    Ref<SceneObject> armRotation;
    float upperArmLength = 0;
    float forearmLength = 0;

    ENGINE_COMPONENT(IKControl, Component, forearm, hand, target, transition, elbowAngle)
};

/// Sets up the same arm rig as IKControl, and solves nothing.
class IKCtrl : public IKControl {
protected:
    void OnFirstFrame() override { _SetUpRig(true); }
    void OnLateFrame() override {}

    ENGINE_COMPONENT(IKCtrl, IKControl)
};
