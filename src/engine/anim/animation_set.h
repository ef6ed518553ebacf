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

    /// A stretch of the clip that plays `count` times over before the state goes on past it; without a count, until
    /// the state is left.
    struct Section {
        float from = 0;
        float to = 0;
        int count = 0;
    };

    std::string name;
    std::vector<Motion> motions;
    AnimatorName blend;
    bool loop = false;
    float speed = 1;
    AnimatorName speedParameter;
    std::optional<Section> section;
    std::vector<AnimationTransition> transitions;

    float ClipLength() const { return motions.front().clip.length; }
    /// With the section's repeats: one whole play.
    float Length() const;
    /// The time in the first clip at a time in one play of the state.
    float ClipTime(float time) const;
    /// Calls `span(from, to, jumped)` for each stretch of the first clip that the state plays between two of its times,
    /// in order; `jumped` tells that the stretch begins where play jumped back to, on a loop or a section's repeat.
    template <class Span>
    void ForEachSpan(float from, float to, const Span& span) const;
};

struct AnimationLayer {
    std::string name;
    float weight = 1;
    /// Adds to the layers before it instead of replacing them.
    bool additive = false;
    /// Runs the animator's inverse kinematics after it is posed.
    bool ik = false;
    /// It starts in the first.
    std::vector<AnimationState> states;
    /// These lead away from any state.
    std::vector<AnimationTransition> transitions;
};

template <class Span>
void AnimationState::ForEachSpan(float from, float to, const Span& span) const
{
    const float length = Length();
    if (!(to > from) || length <= 0)
        return;
    // One play at a time, in the state's own time.
    const auto play = [&](float start, float end, bool wrapped) {
        struct Piece {
            float begin, end, clipBegin;
            bool jumped;
        };
        // Each piece is played as it is found, in order, so that a frame allocates nothing.
        const auto visit = [&](const Piece& piece) {
            const float a = std::max(start, piece.begin);
            const float b = std::min(end, piece.end);
            const bool jumped = a == piece.begin && piece.jumped && (wrapped || piece.begin > 0);
            if (b > a || (b == a && jumped))
                span(piece.clipBegin + (a - piece.begin), piece.clipBegin + (b - piece.begin), jumped);
        };
        if (!section || section->to <= section->from) {
            visit({0, length, 0, true});
        } else {
            const float stretch = section->to - section->from;
            const int count = section->count > 0 ? section->count : 1 << 20;
            visit({0, section->from, 0, true});
            const int first = static_cast<int>(std::max(0.0f, std::floor((start - section->from) / stretch)));
            for (int k = first; k < count; ++k) {
                const float begin = section->from + k * stretch;
                if (begin > end)
                    break;
                visit({begin, begin + stretch, section->from, k > 0});
            }
            const float after = section->from + count * stretch;
            if (after <= end)
                visit({after, length, section->to, false});
        }
    };
    if (!loop) {
        if (from < length)
            play(from, std::min(to, length), false);
        return;
    }
    float round = std::floor(from / length);
    float start = from - round * length;
    float left = to - from;
    bool wrapped = start == 0 && from > 0; // it stopped right at the end of the last play
    while (left > 0) {
        const float end = std::min(length, start + left);
        play(start, end, wrapped);
        left -= end - start;
        start = 0;
        wrapped = true;
    }
}

/// What an `<Animations>` element defines: clips, and the states and layers that play them (docs/architecture.md tells
/// how an animator plays them).
struct AnimationSet {
    /// Throws DataError.
    static AnimationSet Read(const XmlElement& element);

    /// True when no value of its clips is -0, infinite or not a number, which `Read` finds out. Blends of such values
    /// never give one either, so a blend of a value with itself gives it back bit for bit: a layer that moves nothing,
    /// or a clip blended in with a weight of nought, may be passed over without changing the pose.
    static bool IsPlain(Vec4 value);
    static bool IsPlain(const AnimationClip& clip);

    std::vector<AnimatedProperty> properties;
    std::vector<AnimationLayer> layers;
    bool plain = false;
};

} // namespace engine
