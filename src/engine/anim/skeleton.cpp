/*
 * Loads two-dimensional skeletons from XML and plays their animations on sprites, one for each
 * slot, made below the widget's object. Reading resolves the names in animation keys to indices
 * and sorts the keys into timelines, one for each bone channel, slot colour or slot attachment.
 * Playing moves the time forward, raises the events passed on the way and then poses once. Posing
 * goes in a fixed order: the bones and sprites are matched to the data, the bones are placed from
 * parent to child, and the slots copy their bones.
 */
#include "engine/anim/skeleton.h"

#include "engine/assets/bundle.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/time.h"
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ENGINE_ASSET(SkeletonData, "Skeleton",
             [](const AssetEntry& entry) { return Make<SkeletonData>(SkeletonData::Read(entry.Xml())); });
ENGINE_REGISTER(SkeletonAnimation)

namespace {

// These index the channel arrays in ReadAnimation and `_PoseBones`, whose initialisers must list
// their values in the same order.
enum BoneChannel { kX, kY, kRotation, kScaleX, kScaleY, kChannels };

// The word by which a slot key hides its slot; it is stored as an empty attachment name.
constexpr std::string_view kHidden = "none";
/// The most that one frame plays. A frame that stalls, as the one that has just loaded a scene does, must not carry an
/// animation past what nobody has seen.
constexpr float kLongestStep = 1.0f / 3;

template <class Value>
void AddKey(std::vector<SkeletonData::Timeline<Value>>& timelines, size_t target, int channel, float time, Value value)
{
    auto timeline = std::ranges::find_if(
        timelines, [&](const auto& line) { return line.target == target && line.channel == channel; });
    // A timeline is made only together with its first key, so none is ever empty. Sampling and
    // posing read `keys.front()` without checking.
    if (timeline == timelines.end())
        timeline = timelines.insert(timelines.end(), {target, channel, {}});
    timeline->keys.emplace_back(time, std::move(value));
}

template <class Value>
void SortKeys(std::vector<SkeletonData::Timeline<Value>>& timelines)
{
    for (auto& line : timelines)
        std::ranges::stable_sort(line.keys, {}, &std::pair<float, Value>::first);
}

/// The last key at or before the time; the time is not before the first.
template <class Value>
const std::pair<float, Value>* KeyBefore(const SkeletonData::Timeline<Value>& line, float time)
{
    return &*(std::ranges::upper_bound(line.keys, time, {}, &std::pair<float, Value>::first) - 1);
}

/// Eased linearly between the keys either side, held outside them.
template <class Value>
Value Sample(const SkeletonData::Timeline<Value>& line, float time)
{
    // Keys of 10 at 1 second and 20 at 3 seconds give 12.5 at 1.5 seconds: a quarter of the way.
    const auto after = std::ranges::upper_bound(line.keys, time, {}, &std::pair<float, Value>::first);
    if (after == line.keys.begin())
        return line.keys.front().second;
    if (after == line.keys.end())
        return line.keys.back().second;
    const auto& [t0, v0] = *(after - 1);
    const auto& [t1, v1] = *after;
    const float share = t1 > t0 ? (time - t0) / (t1 - t0) : 1;
    return Lerp(v0, v1, share);
}

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

/// An animation's keys and events, each key checked against the bones and slots that `data` has read.
SkeletonData::Animation ReadAnimation(const XmlElement& element, const SkeletonData& data)
{
    SkeletonData::Animation animation;
    animation.name = element.Required("name");
    // Text that is no number becomes -1, so the one test below turns away both that and a negative
    // duration.
    animation.duration = ParseNumber<float>(element.Required("duration")).value_or(-1);
    if (animation.duration < 0)
        element.source.Fail("the duration is no number of seconds");
    for (const XmlElement& key : element.children) {
        if (key.kind == "BoneKey") {
            const auto bone = FromXml<SkeletonData::BoneKey>(key);
            const int index = data.FindBone(bone.bone);
            if (index < 0)
                key.source.Fail(Format("no bone \"{0}\"", bone.bone));
            // A value left out adds no key, so a key that gives only a rotation leaves the
            // timelines of the other channels untouched.
            const std::optional<float> channels[kChannels] = {bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY};
            for (int channel = 0; channel < kChannels; ++channel) {
                if (channels[channel])
                    AddKey(animation.bones, size_t(index), channel, bone.time, *channels[channel]);
            }
        } else if (key.kind == "SlotKey") {
            const auto slot = FromXml<SkeletonData::SlotKey>(key);
            const int index = data.FindSlot(slot.slot);
            if (index < 0)
                key.source.Fail(Format("no slot \"{0}\"", slot.slot));
            if (slot.color)
                AddKey(animation.colors, size_t(index), 0, slot.time, *slot.color);
            if (slot.attachment) {
                SpriteName checked;
                if (*slot.attachment != kHidden)
                    ParseText(*slot.attachment, checked);
                AddKey(animation.attachments, size_t(index), 0, slot.time,
                       *slot.attachment == kHidden ? std::string{} : *slot.attachment);
            }
        } else if (key.kind == "Event") {
            animation.events.push_back(FromXml<SkeletonEvent>(key));
        } else {
            key.source.Fail(Format("an animation holds BoneKey, SlotKey and Event, not {0}", key.kind));
        }
    }
    SortKeys(animation.bones);
    SortKeys(animation.colors);
    SortKeys(animation.attachments);
    // Events are raised in this order; those at the same time keep the order of the file.
    std::ranges::stable_sort(animation.events, {}, &SkeletonEvent::time);
    return animation;
}

} // namespace

SkeletonData SkeletonData::Read(const XmlElement& element)
{
    SkeletonData data;
    for (const XmlElement& child : element.children) {
        if (child.kind == "Bone") {
            Bone bone = FromXml<Bone>(child);
            // Only bones already read can be found, so a parent's index is always lower than its
            // child's. `_PoseBones` relies on this to place everything in one pass. A root has -1.
            const int parent = bone.parent.empty() ? -1 : data.FindBone(bone.parent);
            if (!bone.parent.empty() && parent < 0)
                child.source.Fail(Format("the parent \"{0}\" is not a bone before this one", bone.parent));
            if (data.FindBone(bone.name) >= 0)
                child.source.Fail(Format("a second bone \"{0}\"", bone.name));
            // `bones` and `parents` grow together and share their indices.
            data.bones.push_back(std::move(bone));
            data.parents.push_back(parent);
        } else if (child.kind == "Slot") {
            Slot slot = FromXml<Slot>(child);
            // Checked here so that `_PoseSlots` can index with the result of FindBone unchecked.
            // The bone has to stand before the slot in the file.
            if (data.FindBone(slot.bone) < 0)
                child.source.Fail(Format("no bone \"{0}\"", slot.bone));
            data.slots.push_back(std::move(slot));
        }
    }
    // A second pass, because animation keys are checked against the bones and slots, which may
    // stand further down in the file than the animation.
    for (const XmlElement& child : element.children) {
        if (child.kind != "Animation")
            continue;
        Animation animation = ReadAnimation(child, data);
        if (data.FindAnimation(animation.name))
            child.source.Fail(Format("a second animation \"{0}\"", animation.name));
        data.animations.push_back(std::move(animation));
    }
    return data;
}

int SkeletonData::FindBone(std::string_view name) const
{
    const auto found = std::ranges::find(bones, name, &Bone::name);
    return found == bones.end() ? -1 : int(found - bones.begin());
}

int SkeletonData::FindSlot(std::string_view name) const
{
    const auto found = std::ranges::find(slots, name, &Slot::name);
    return found == slots.end() ? -1 : int(found - slots.begin());
}

// The result points into `animations`, so it lasts only as long as this data does and its list is
// not changed.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const
{
    const auto found = std::ranges::find(animations, name, &Animation::name);
    return found == animations.end() ? nullptr : &*found;
}

const SkeletonData& SkeletonAnimation::Data() const
{
    // Stands in when no skeleton is set: callers need no null check, and posing simply runs over
    // no bones and no slots.
    static const SkeletonData kEmpty;
    return skeletonData ? *skeletonData : kEmpty;
}

void SkeletonAnimation::OnCreate()
{
    Widget::OnCreate();
    if (!skeletonData)
        return;
    if (!animationName.empty())
        SetAnimation(0, animationName, loop);
    else
        _Pose();
}

void SkeletonAnimation::_Build()
{
    const SkeletonData& data = Data();
    // The address of the data tells whether the sprites still fit it, so calling this before every
    // pose costs next to nothing.
    if (_built == &data)
        return;
    _built = &data;
    for (const Ref<Sprite>& sprite : _sprites)
        sprite->GetObject().Destroy();
    _sprites.clear();
    _bones.assign(data.bones.size(), {});
    for (size_t i = 0; i < data.bones.size(); ++i)
        _bones[i].name = data.bones[i].name;
    // One entry per slot, like `_sprites`, naming the image last given to each sprite. It starts
    // empty, so a slot without an attachment sets no image.
    _shown.assign(data.slots.size(), {});
    for (const SkeletonData::Slot& slot : data.slots)
        _sprites.push_back(SceneObject::Create(slot.name, GetObject())->AddComponent<Sprite>());
}

void SkeletonAnimation::OnFrame()
{
    // A stall of 2 seconds is passed on as a third of a second. The limit applies here only;
    // Advance itself plays however much it is given.
    TimedUpdate(std::min(Time::RealDelta(), kLongestStep));
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool looping)
{
    const SkeletonData::Animation* animation = Data().FindAnimation(name);
    // There is only track 0. A refusal comes before anything is changed, so the animation that was
    // playing goes on.
    if (track != 0 || !animation) {
        Log::Error(Format("{0} has no animation \"{1}\" on track {2}", GetObject().Path(), name, track));
        return false;
    }
    _Build();
    _animation = animation;
    _loop = looping;
    _time = 0;
    // Setting an animation raises no events; this lets the first Advance include those at time 0.
    _started = false;
    _Pose();
    return true;
}

void SkeletonAnimation::Advance(float seconds)
{
    if (!_animation)
        return;
    const float duration = _animation->duration;
    // Time never runs backwards: a negative step counts as 0.
    float left = std::max(seconds, 0.0f);
    // A loop raises each event once per round; a long step runs through every round it covers.
    while (true) {
        // With a looping second at 0.75 and a step of 0.5, the first round plays to 1 and leaves
        // 0.25; the second starts from 0 and plays to 0.25.
        const float to = std::min(_time + left, duration);
        _RaiseEvents(_time, to);
        _started = true;
        left -= to - _time;
        _time = to;
        // Without the test for a duration of 0, a loop would use up none of `left` and never end.
        // An animation that does not loop stays at its end, where further steps raise nothing
        // more.
        if (!_loop || duration <= 0 || _time < duration)
            break;
        // The next round begins, and its events at the very start are still to come.
        _time = 0;
        _started = false;
        // A step that lands exactly on the end poses the start of the next round, whose opening
        // events wait for the next Advance.
        if (left <= 0)
            break;
    }
    _Pose();
}

void SkeletonAnimation::_RaiseEvents(float from, float to)
{
    for (const SkeletonEvent& event : _animation->events) {
        // Once under way the start is left out, so an event at 0.5 is raised by the step from 0 to
        // 0.5 and not again by the one from 0.5 to 1. A fresh round includes its start, or an
        // event at 0 would be missed.
        const bool passed = _started ? event.time > from && event.time <= to : event.time >= from && event.time <= to;
        if (passed)
            onEvent.Raise(0, event);
    }
}

void SkeletonAnimation::SetFlip(bool x, bool y)
{
    flipX = x;
    flipY = y;
    // Posed at once, so that the flip shows without waiting for the next step.
    _Pose();
}

const SkeletonBone* SkeletonAnimation::FindBone(std::string_view name) const
{
    const int index = Data().FindBone(name);
    // The second test covers bones that the data has but no pose has built yet. The result points
    // into `_bones`: later poses update it in place, and a rebuild for other data invalidates it.
    return index < 0 || size_t(index) >= _bones.size() ? nullptr : &_bones[size_t(index)];
}

void SkeletonAnimation::_Pose()
{
    _Build();
    _PoseBones();
    _PoseSlots();
}

void SkeletonAnimation::_PoseBones()
{
    const SkeletonData& data = Data();
    // Setup pose, then the animation's offsets and factors; parents come first, so one pass places every bone.
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const SkeletonData::Bone& setup = data.bones[i];
        float channel[kChannels] = {setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY};
        if (_animation) {
            for (const auto& line : _animation->bones) {
                if (line.target != i)
                    continue;
                const float value = Sample(line, _time);
                // Scale keys are factors and the others are offsets: a setup scale of 2 keyed at
                // 1.5 gives 3, and a setup rotation of 30 keyed at 15 gives 45.
                if (line.channel == kScaleX || line.channel == kScaleY)
                    channel[line.channel] *= value;
                else
                    channel[line.channel] += value;
            }
        }
        SkeletonBone& bone = _bones[i];
        const int parent = data.parents[i];
        if (parent < 0) {
            bone.position = {channel[kX], channel[kY]};
            bone.rotation = channel[kRotation];
            bone.scale = {channel[kScaleX], channel[kScaleY]};
            continue;
        }
        const SkeletonBone& above = _bones[size_t(parent)];
        const float turn = Radians(above.rotation);
        // The offset is scaled along the parent's axes first and turned afterwards. Below a parent
        // at (10, 0) with rotation 90 and scale 2, an offset of (3, 0) becomes (6, 0), then (0,
        // 6), and the bone lands at (10, 6).
        const float x = channel[kX] * above.scale.x;
        const float y = channel[kY] * above.scale.y;
        bone.position =
            above.position + Vec2{x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)};
        bone.rotation = above.rotation + channel[kRotation];
        bone.scale = {above.scale.x * channel[kScaleX], above.scale.y * channel[kScaleY]};
    }

    // The flips mirror the whole drawing, and what callers look up with it; a mirrored sprite turns the other way,
    // while a bone keeps its own rotation for the caller to turn by the flips.
    const Vec2 mirror{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    // Only after every bone is placed: a child computed from a parent already mirrored would be
    // mirrored twice over.
    for (SkeletonBone& bone : _bones)
        bone.position = {bone.position.x * mirror.x, bone.position.y * mirror.y};
}

void SkeletonAnimation::_PoseSlots()
{
    const SkeletonData& data = Data();
    // Mirroring one axis reverses the sense of turning, so a bone at 30 degrees shows its sprite
    // at -30; mirroring both restores it.
    const float turnSign = flipX == flipY ? 1.0f : -1.0f;
    const Flip spriteFlip = flipX ? (flipY ? Flip::Both : Flip::Horizontal) : (flipY ? Flip::Vertical : Flip::None);
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const SkeletonData::Slot& slot = data.slots[i];
        const SkeletonBone& bone = _bones[size_t(data.FindBone(slot.bone))];
        std::string_view attachment = slot.attachment ? std::string_view{slot.attachment->name} : std::string_view{};
        Color color = slot.color;
        if (_animation) {
            // Until its first key a slot shows what it was set up with.
            for (const auto& line : _animation->attachments) {
                if (line.target == i && _time >= line.keys.front().first)
                    attachment = KeyBefore(line, _time)->second;
            }
            // Unlike an attachment, a keyed colour applies from the start: before its first key it
            // already has that key's value, in place of the slot's own colour.
            for (const auto& line : _animation->colors) {
                if (line.target == i)
                    color = Sample(line, _time);
            }
        }
        Sprite& sprite = *_sprites[i];
        // The image is set only when its name changes; the colour, flip and placement are written
        // on every pose.
        if (attachment != _shown[i]) {
            _shown[i] = attachment;
            sprite.SetImage(std::string{attachment});
        }
        sprite.SetColor(color);
        sprite.SetFlip(spriteFlip);
        SceneObject& object = sprite.GetObject();
        object.SetLocalPosition({bone.position.x, bone.position.y, 0});
        object.SetLocalRotation(FromEuler({0, 0, turnSign * bone.rotation}));
        object.SetLocalScale({bone.scale.x, bone.scale.y, 1});
    }
}

} // namespace engine
