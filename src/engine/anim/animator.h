#pragma once

#include "engine/anim/property_binding.h"
#include "engine/assets/asset.h"
#include "engine/base/event.h"

namespace engine {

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

    Asset<AnimationSet> animations;
    float speed = 1;
    bool ignoreTimeScale = false;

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
    Parameter& _Parameter(AnimatorName name);

    Shared<AnimationSet> _set;
    std::vector<PropertyBinding> _bindings;
    std::vector<LayerPlayer> _layers;
    std::vector<Parameter> _parameters;
    Pose _pose, _fadingIn, _fadingOut, _blendedWith;
    /// For each property, how many more frames it is written: one after the last clip lets go, to put it back.
    std::vector<int> _writesLeft;

    ENGINE_COMPONENT(Animator, Component, animations, speed, ignoreTimeScale)
};

} // namespace engine
