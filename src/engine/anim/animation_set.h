#pragma once

#include "engine/anim/curve.h"
#include "engine/base/xml.h"

namespace engine {

/// Names a parameter or a state of an animator: written as text, or kept as the id that the text gave.
struct AnimatorName {
    AnimatorName(std::string_view name);
    AnimatorName(const char* name) : AnimatorName{std::string_view{name}} {}
    AnimatorName(const std::string& name) : AnimatorName{std::string_view{name}} {}
    AnimatorName(int id = 0) : id{id} {}

    bool operator==(const AnimatorName&) const = default;

    /// Positive for any text.
    int id;
};

/// One property of one object that clips move.
struct AnimatedProperty {
    /// The name of a descendant, a path, or empty for the animator's own object.
    std::string target;
    /// position, offset (from where the template put it), rotation, scale, active, or a field of a component.
    std::string name;

    bool operator==(const AnimatedProperty&) const = default;
};

struct AnimationClip {
    struct Track {
        /// Into the set's properties.
        size_t property;
        Curve curve;
    };

    /// Calls a method of the components on the animator's object.
    struct Mark {
        float time = 0;
        std::string call;
        std::optional<std::string> argument;

        ENGINE_RECORD(Mark, time, call, argument)
    };

    float length = 0;
    std::vector<Track> tracks;
    std::vector<Mark> marks;

    /// The stretch from `start` to `end` seconds, with its marks. A positive `loopTail` adds that much time at the
    /// end, in which every track goes back to its first value, so that the stretch plays round without a jump.
    AnimationClip Cut(float start, float end, float loopTail = 0) const;
};

struct AnimationTransition {
    struct Condition {
        AnimatorName parameter;
        /// One of = ! < >
        char comparison;
        float value;
    };

    size_t to = 0;
    std::vector<Condition> conditions;
    /// The share of its length that the state must have played.
    float after = 0;
    float fade = 0;
};

struct AnimationState {
    /// A state with several clips blends the two whose `at` lie either side of its `blend` parameter.
    struct Motion {
        AnimationClip clip;
        float at = 0;
    };

    std::string name;
    std::vector<Motion> motions;
    AnimatorName blend;
    bool loop = false;
    float speed = 1;
    AnimatorName speedParameter;
    std::vector<AnimationTransition> transitions;

    float Length() const { return motions.front().clip.length; }
};

struct AnimationLayer {
    std::string name;
    float weight = 1;
    /// Adds to the layers before it instead of replacing them.
    bool additive = false;
    /// It starts in the first.
    std::vector<AnimationState> states;
    /// These lead away from any state.
    std::vector<AnimationTransition> transitions;
};

/// What an `<Animations>` element defines: clips, and the states and layers that play them. See docs/presentation.md.
struct AnimationSet {
    /// Throws DataError.
    static AnimationSet Read(const XmlElement& element);

    std::vector<AnimatedProperty> properties;
    std::vector<AnimationLayer> layers;
};

} // namespace engine
