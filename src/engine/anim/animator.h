#pragma once

#include "engine/anim/property_binding.h"
#include "engine/assets/asset.h"
#include "engine/base/enum.h"
#include "engine/base/event.h"

namespace engine {

class Animator;

/// The hands that inverse kinematics reaches with.
ENGINE_ENUM(AvatarGoal, LeftHand, RightHand);
/// Whether an animator that no camera sees goes on animating. Nothing is culled yet: every mode animates.
ENGINE_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms, CullCompletely);

/// Joins in with the states of the animator on its object whose name it gives in `state` (any state, when empty):
/// it hears when one is entered, every frame that one plays, after the pose, and when one is left.
class StateBehaviour : public Component {
public:
    std::string state;
    /// -1 for any layer.
    int layer = -1;

protected:
    friend class Animator;

    virtual void OnStateEnter(Animator& animator, const std::string& state, int layer) {}
    virtual void OnStateUpdate(Animator& animator, const std::string& state, int layer) {}
    virtual void OnStateExit(Animator& animator, const std::string& state, int layer) {}

    ENGINE_COMPONENT(StateBehaviour, Component, state, layer)
};

/// Plays an animation set on its object and those below. It starts afresh whenever its object is activated, and holds
/// its pose while it is disabled. Parameters need no declaring; one that was never set is 0.
class Animator : public Component {
public:
    struct StateInfo {
        std::string_view name;
        /// In seconds.
        float length = 0;
        /// 1 after one whole play; it keeps counting.
        float progress = 0;
    };

    /// A trigger stays set until a transition uses it.
    void SetTrigger(AnimatorName name);
    void ResetTrigger(AnimatorName name) { SetFloat(name, 0); }
    void SetFloat(AnimatorName name, float value);
    void SetInteger(AnimatorName name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(AnimatorName name, bool value) { SetFloat(name, value ? 1 : 0); }
    float GetFloat(AnimatorName name) const;
    bool GetBool(AnimatorName name) const { return GetFloat(name) != 0; }

    /// Goes to the state of that name, in whichever layer, whatever the transitions say. False when there is none.
    bool Play(std::string_view state, float fadeSeconds = 0);
    StateInfo CurrentState(int layer = 0);
    bool HasState(std::string_view name);
    /// Adds a state `name` beside `from`, playing the stretch of its clip between two times (see AnimationClip::Cut).
    /// It loops when given a `loopTail`. This animator then plays a copy of its set of its own. False when there is no
    /// state `from`, or there is a state `name` already.
    bool AddClip(std::string_view from, std::string name, float start, float end, float loopTail = 0);
    /// The first state of the first layer: the one that plays from the start. Empty without any.
    std::string_view MainState();

    /// -1 when there is no such layer; setting the weight of that does nothing.
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    // Inverse kinematics. After a layer marked `ik` is posed, the components of the animator's object hear
    // "OnAnimatorIK" with the layer's index, and set the goals here; the arms and head are then bent to them. Every
    // weight, from 0 (as animated) to 1 (at the goal), goes back to 0 after each pass.
    void SetIKPosition(AvatarGoal goal, Vec3 position);
    void SetIKPositionWeight(AvatarGoal goal, float weight);
    void SetIKRotation(AvatarGoal goal, Quat rotation);
    void SetIKRotationWeight(AvatarGoal goal, float weight);
    /// The goal as set in this pass; a goal that is not set is where its hand stands as animated, and without a hand
    /// bone where the animator's object stands.
    Vec3 GetIKPosition(AvatarGoal goal) const;
    Quat GetIKRotation(AvatarGoal goal) const;
    void SetLookAtPosition(Vec3 point);
    void SetLookAtWeight(float weight);

    /// How far the clips moved the animator's own object in the last frame, along its own axes.
    Vec3 DeltaPosition() const { return _rootDelta; }
    /// Moves the object once by that, whether or not it follows its root motion.
    void ApplyBuiltinRootMotion();

    Asset<AnimationSet> animations;
    float speed = 1;
    /// Plays on real time, which the time scale does not slow.
    bool ignoreTimeScale = false;
    /// The clips' track of the position of the animator's own object moves it by as much as the track changes each
    /// frame, along the way it faces, rather than setting where it stands.
    bool applyRootMotion = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    // The bones that inverse kinematics bends: each arm from the upper arm through the forearm to the hand, and the
    // head, which looks at its point along its forward axis.
    OptionalRef<SceneObject> leftUpperArm;
    OptionalRef<SceneObject> leftForearm;
    OptionalRef<SceneObject> leftHand;
    OptionalRef<SceneObject> rightUpperArm;
    OptionalRef<SceneObject> rightForearm;
    OptionalRef<SceneObject> rightHand;
    OptionalRef<SceneObject> head;

    void CheckContent(ContentCheck& check) const override;

    /// With the name of the state.
    Event<const std::string&> stateEntered;
    Event<const std::string&> stateExited;

private:
    struct Parameter {
        AnimatorName name;
        float value = 0;
        bool isTrigger = false;
        bool used = false;
    };

    struct Playhead {
        const AnimationState* state = nullptr;
        float time = 0;
        bool isNew = true;
    };

    struct LayerPlayer {
        Playhead current;
        Playhead previous;
        float weight = 1;
        float fadeLeft = 0;
        float fadeLength = 0;
    };

    using Pose = std::vector<Vec4>;

    struct Goal {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    void OnActivate() override;
    void OnDeactivate() override;

    void _Prepare();
    void _Update();
    void _Advance(Playhead& playhead, float seconds, bool sendMarks);
    const AnimationTransition* _DueTransition(size_t layer);
    bool _Take(const AnimationTransition& transition, const Playhead& playhead, bool fromAnyState,
               const AnimationLayer& layer);
    void _Enter(size_t layer, const AnimationState& state, float fadeSeconds);
    void _Sample(const Playhead& playhead, bool additive, Pose& pose);
    void _ApplyPose();
    void _SolveIK(int layer);
    void _ReachWith(AvatarGoal goal);
    void _TellBehaviours(void (StateBehaviour::*hook)(Animator&, const std::string&, int), const std::string& state,
                         int layer);
    /// The parameter of that name, which it is made when it has never been set.
    Parameter& _Parameter(AnimatorName name);
    /// Where it stands among `_parameters`; none when it has never been set.
    size_t _Find(AnimatorName name) const;
    static constexpr size_t kNoParameter = ~size_t{0};
    /// Makes the slots, a power of two of them, room for at least `count` parameters at most half full, and places
    /// those set so far.
    void _MakeSlots(size_t count);
    /// Takes the first open slot from the one that the parameter's id names.
    void _Place(size_t index);

    Shared<AnimationSet> _set;
    std::vector<PropertyBinding> _bindings;
    std::vector<LayerPlayer> _layers;
    std::vector<Parameter> _parameters;
    /// Where each parameter stands among `_parameters`, found from its name's id, which is a hash already: the index
    /// plus one, 0 for an open slot. Every transition's conditions look their parameters up at every frame.
    std::vector<uint16_t> _parameterSlots;
    /// The bindings' values at rest, which every pose starts from.
    Pose _rest;
    Pose _pose, _fadingIn, _fadingOut, _blendedWith;
    /// The set is plain and so is every value at rest: a blend with what is there already changes nothing.
    bool _plain = false;
    /// For each property, how many more frames it is written: one after the last clip lets go, to put it back.
    std::vector<int> _writesLeft;
    /// The property of the object's own position, if the clips move it.
    std::optional<size_t> _rootProperty;
    Vec3 _rootDelta{};
    std::array<Goal, 2> _goals;
    Vec3 _lookAt{};
    float _lookAtWeight = 0;
    static constexpr uint64_t kNotLooked = ~uint64_t{0};
    /// The state behaviours on the object, as they were at its tree version `_behavioursAt`: the state hooks of every
    /// frame need not list its components again until they change.
    std::vector<Ref<StateBehaviour>> _behaviours;
    uint64_t _behavioursAt = kNotLooked;

    ENGINE_COMPONENT(Animator, Component, animations, speed, ignoreTimeScale, applyRootMotion, cullingMode,
                     leftUpperArm, leftForearm, leftHand, rightUpperArm, rightForearm, rightHand, head)
};

} // namespace engine
