/*
 * Fades the weight that inverse-kinematics components apply, and solves a two-bone arm. A fade is
 * a routine that updates the weight once a frame. The arm gets its helper objects and bone lengths
 * on the first frame; each late frame then starts from the current pose, solves for the target and
 * blends the result in by `transition`.
 */
#include "ui/world/arm_ik.h"

#include "engine/scene/time.h"

ENGINE_REGISTER(IKBase, OnAnimatorIK)
ENGINE_REGISTER(IKControl)
ENGINE_REGISTER(IKCtrl)

namespace {

/// Keeps the solved arm just short of straight, where the angle is still defined.
constexpr float kReachMargin = 0.00001f;
constexpr float kShortestBone = 0.001f;

} // namespace

// The weight.

void IKBase::Attach(float time)
{
    _Fade(true, time);
}

void IKBase::Detach(float time)
{
    _Fade(false, time);
}

void IKBase::SetEnable(bool bEnable)
{
    _Fade(bEnable, 0);
}

void IKBase::_Fade(bool attach, float time)
{
    bWeightAttach = attach;
    weightStartTimer = weightNowTimer = time;
    // Fades share the timers, so the running one must stop before another starts. With a time of 0
    // the new routine ends without touching the weight.
    StopRoutine("weight");
    StartRoutine(_Weight(), "weight");
}

Routine IKBase::_Weight()
{
    while (weightNowTimer > 0) {
        weightNowTimer = std::max(weightNowTimer - engine::Time::Delta(), 0.0f);
        // The share of time left: 0.5 s into a fade of 2 s it is 0.75, which is the weight when
        // detaching, and 0.25 when attaching.
        weight = weightNowTimer / weightStartTimer;
        if (bWeightAttach)
            weight = 1 - weight;
        co_await engine::NextFrame{};
    }
}

// The arm.

float IKControl::ShoulderAngle(float upperArmLength, float forearmLength, float distance)
{
    const float d = std::min(distance, upperArmLength + forearmLength - kReachMargin);
    // Bones of 3 and 4 with the hand at 5 give 18 / 30 = 0.6, about 53 degrees. A target too near
    // to reach can push the quotient past 1, which the clamp below turns into a straight arm.
    const float cosine =
        (d * d + upperArmLength * upperArmLength - forearmLength * forearmLength) / (2 * d * upperArmLength);
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

void IKControl::_SetUpRig(bool avoidZero)
{
    armIK = SceneObject::Create("Arm IK", Ref<SceneObject>{GetObject()});
    armRotation = SceneObject::Create("Arm Rotation", armIK);
    // Without both joints the lengths stay 0, and OnLateFrame keeps returning even if the joints
    // are set later.
    if (!forearm || !hand)
        return;
    upperArmLength = glm::distance(GetObject().Position(), forearm->Position());
    forearmLength = glm::distance(forearm->Position(), hand->Position());
    armLength = upperArmLength + forearmLength;
    if (avoidZero) {
        upperArmLength = upperArmLength == 0 ? kShortestBone : upperArmLength;
        forearmLength = forearmLength == 0 ? kShortestBone : forearmLength;
        armLength = armLength == 0 ? kShortestBone : armLength;
    }
}

void IKControl::_PointAt(SceneObject& bone, Vec3 from, Vec3 to)
{
    armIK->SetPosition(bone.Position());
    armIK->LookAt(from);
    armRotation->SetPosition(bone.Position());
    // The child takes on the bone's rotation while its parent looks at `from`, so the parent's
    // turn to `to` carries it along by the same amount.
    armRotation->SetRotation(bone.Rotation());
    armIK->LookAt(to);
    bone.SetRotation(armRotation->Rotation());
}

void IKControl::OnLateFrame()
{
    if (!forearm || !hand || !target || !armIK || armLength <= 0)
        return;
    SceneObject& upper = GetObject();
    const Vec3 goal = target->Position();
    // A target at the shoulder gives the arm no direction to point in.
    if (glm::distance(upper.Position(), goal) <= 0)
        return;
    const Quat upperAnimated = upper.Rotation();
    const Quat foreAnimated = forearm->Rotation();

    _PointAt(upper, forearm->Position(), goal);
    const float shoulder = ShoulderAngle(upperArmLength, forearmLength, glm::distance(upper.Position(), goal));
    upper.SetRotation(glm::angleAxis(glm::radians(-shoulder), upper.Forward()) * upper.Rotation());
    // Only now, because bending the upper arm has moved the elbow.
    _PointAt(*forearm, hand->Position(), goal);
    // The axis runs through shoulder and target, so the elbow swings while the target stays on the
    // axis.
    upper.SetRotation(glm::angleAxis(glm::radians(elbowAngle), glm::normalize(goal - upper.Position())) *
                      upper.Rotation());

    transition = std::clamp(transition, 0.0f, 1.0f);
    // Both solved rotations are read before either is blended, and the forearm is written last,
    // since turning the upper arm carries the forearm with it.
    const Quat upperSolved = upper.Rotation();
    const Quat foreSolved = forearm->Rotation();
    upper.SetRotation(glm::slerp(upperAnimated, upperSolved, transition));
    forearm->SetRotation(glm::slerp(foreAnimated, foreSolved, transition));
}
