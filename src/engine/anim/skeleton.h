#pragma once

#include "engine/assets/asset.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/xml.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Sprite;

/// An event that an animation raises at a moment of its own: a name and three values for whoever listens.
struct SkeletonEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    ENGINE_RECORD(SkeletonEvent, time, name, intValue, floatValue, stringValue)
};

/// A 2-D skeleton as drawn: bones in a tree, slots that hang a sprite on a bone in draw order, and animations that
/// move the bones, change the slots and raise events. It is an XML asset:
///
///     <Skeleton>
///       <Bone name="root"/>
///       <Bone name="arm" parent="root" x="10" y="40" rotation="15"/>
///       <Slot name="arm" bone="arm" attachment="walker_arm"/>
///       <Animation name="wave" duration="1">
///         <BoneKey bone="arm" time="0.5" rotation="40"/>
///         <SlotKey slot="arm" time="0.5" color="#ffffff80"/>
///         <Event time="0.5" name="hello" intValue="1" stringValue="Sound_Hello"/>
///       </Animation>
///     </Skeleton>
///
/// Bone keys are offsets from the setup pose (scales are factors), eased linearly between keys and held before the
/// first and after the last. A slot's attachment changes at its key; its colour eases.
struct SkeletonData {
    struct Bone {
        std::string name;
        /// Empty for a root; a parent comes before its children.
        std::string parent;
        float x = 0;
        float y = 0;
        /// Degrees, anticlockwise.
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;

        ENGINE_RECORD(Bone, name, parent, x, y, rotation, scaleX, scaleY)
    };

    struct Slot {
        std::string name;
        std::string bone;
        /// The sprite shown, or none.
        std::optional<SpriteName> attachment;
        Color color{1, 1, 1, 1};

        ENGINE_RECORD(Slot, name, bone, attachment, color)
    };

    struct BoneKey {
        std::string bone;
        float time = 0;
        std::optional<float> x, y, rotation, scaleX, scaleY;

        ENGINE_RECORD(BoneKey, bone, time, x, y, rotation, scaleX, scaleY)
    };

    struct SlotKey {
        std::string slot;
        float time = 0;
        /// "none" hides the slot.
        std::optional<std::string> attachment;
        std::optional<Color> color;

        ENGINE_RECORD(SlotKey, slot, time, attachment, color)
    };

    /// One channel of one bone or slot over time: keys sorted by time.
    template <class Value>
    struct Timeline {
        size_t target = 0;
        int channel = 0;
        std::vector<std::pair<float, Value>> keys;
    };

    struct Animation {
        std::string name;
        float duration = 0;
        /// Channels 0 to 4 are x, y, rotation, scale x and scale y.
        std::vector<Timeline<float>> bones;
        std::vector<Timeline<Color>> colors;
        /// An empty name hides the slot.
        std::vector<Timeline<std::string>> attachments;
        /// In the order of their times.
        std::vector<SkeletonEvent> events;
    };

    /// Throws DataError for a bone, slot or animation that names what is not there, or a parent after its child.
    static SkeletonData Read(const XmlElement& element);

    /// Negative when there is none.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    std::vector<Bone> bones;
    /// The first is drawn first.
    std::vector<Slot> slots;
    std::vector<Animation> animations;
    /// For each bone, the index of its parent, or -1.
    std::vector<int> parents;
};

/// A bone where the skeleton is drawn: in the space of the skeleton's object, flips applied.
struct SkeletonBone {
    std::string_view name;
    Vec2 position;
    /// Degrees, anticlockwise.
    float rotation = 0;
    Vec2 scale{1, 1};
};

/// Draws a skeleton with one sprite widget per slot, made as child objects in draw order, and plays its animations
/// on one track. The track advances with the frame's unscaled time unless a subclass takes over `TimedUpdate`.
/// Nothing is allocated once it has been made.
class SkeletonAnimation : public Widget {
public:
    /// Plays the animation of that name from its start; the only track is 0. Logs an error for a name that is not
    /// there or another track, and leaves the track as it was.
    bool SetAnimation(int track, std::string_view name, bool loop);
    /// Moves the track on and poses the bones; events passed on the way are raised once each, in order.
    void Advance(float seconds);

    /// Null when there is no such bone.
    const SkeletonBone* FindBone(std::string_view name) const;
    const SkeletonData& Data() const;
    const SkeletonData::Animation* CurrentAnimation() const { return _animation; }
    /// Seconds into the current animation.
    float TrackTime() const { return _time; }
    bool IsComplete() const { return _animation && !_loop && _time >= _animation->duration; }

    bool FlipX() const { return flipX; }
    bool FlipY() const { return flipY; }
    void SetFlip(bool x, bool y);

    /// The track's number and the event.
    Event<int, const SkeletonEvent&> onEvent;

    Asset<SkeletonData> skeletonData;
    /// Played from the start when set.
    std::string animationName;
    bool loop = true;
    bool flipX = false;
    bool flipY = false;

protected:
    /// Called every frame with the frame's unscaled time; advances the track.
    virtual void TimedUpdate(float seconds) { Advance(seconds); }

    void OnCreate() override;
    void OnFrame() override;

private:
    /// Makes a sprite per slot, once for each skeleton it is given.
    void _Build();
    void _Pose();
    /// Places every bone by the setup pose, the animation at its time and the flips.
    void _PoseBones();
    /// Lays each slot's sprite on its bone, with the picture and colour the animation gives it.
    void _PoseSlots();
    void _RaiseEvents(float from, float to);

    const SkeletonData* _built = nullptr;
    const SkeletonData::Animation* _animation = nullptr;
    float _time = 0;
    bool _loop = false;
    /// Before the first advance, events at the very start are still to come.
    bool _started = false;
    std::vector<SkeletonBone> _bones;
    std::vector<Ref<Sprite>> _sprites;
    std::vector<std::string_view> _shown;

    ENGINE_COMPONENT(SkeletonAnimation, Widget, skeletonData, animationName, loop, flipX, flipY)
};

} // namespace engine
