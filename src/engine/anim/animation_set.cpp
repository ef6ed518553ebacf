/*
 * Builds an AnimationSet from XML and does the time arithmetic of repeated sections and cut clips.
 * Reader treats the root element as the first layer and then reads each <Layer> in the same way,
 * states before transitions, since a transition holds the index of its target state. Tracks of all
 * layers point by index into one shared list of properties. Malformed input ends the reading
 * through Fail on the source line concerned, which does not return.
 */
#include "engine/anim/animation_set.h"

#include "engine/assets/bundle.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

namespace engine {
namespace {

constexpr float kDefaultFade = 0.15f;

/// The attributes of a <State>, <Clip> or <Motion>.
struct StateHeader {
    std::string name;
    /// The name of a <Clip> whose tracks it starts from.
    std::string clip;
    std::optional<float> length;
    bool loop = false;
    float speed = 1;
    std::string speedParameter;
    std::string blend;
    float at = 0;
    /// Short for a transition from any state on these conditions, and for one at the end to the next state.
    std::string on;
    std::string next;
    float fade = kDefaultFade;
    /// A section: the stretch between two times in the clip, and how many times it plays.
    std::optional<float> repeatFrom;
    std::optional<float> repeatTo;
    // 0 or less repeats the section without end, so a section that leaves this out is endless.
    int repeats = 0;

    ENGINE_RECORD(StateHeader, name, clip, length, loop, speed, speedParameter, blend, at, on, next, fade, repeatFrom,
                  repeatTo, repeats)
};

struct TransitionHeader {
    std::string to;
    std::string when;
    float after = 0;
    float fade = kDefaultFade;

    ENGINE_RECORD(TransitionHeader, to, when, after, fade)
};

struct LayerHeader {
    std::string name;
    float weight = 1;
    bool additive = false;
    bool ik = false;

    ENGINE_RECORD(LayerHeader, name, weight, additive, ik)
};

template <class Header>
Header HeaderOf(const XmlElement& element)
{
    // The children are left out of what FromXml gets: Reader walks them itself, and AllowOnly
    // checks their kinds.
    return FromXml<Header>({.kind = element.kind, .attributes = element.attributes, .source = element.source});
}

auto ChildrenOfKind(const XmlElement& element, std::string_view kind)
{
    // A lazy view that copies nothing: `element` must outlive it, and its items keep their
    // addresses, which _ClipBefore compares.
    return std::views::filter(element.children, [kind](const XmlElement& child) { return child.kind == kind; });
}

void AllowOnly(const XmlElement& element, std::initializer_list<std::string_view> kinds)
{
    for (const XmlElement& child : element.children) {
        if (std::ranges::count(kinds, child.kind) == 0)
            child.source.Fail(Format("<{0}> does not belong in <{1}>", child.kind, element.kind));
    }
}

/// "Trigger", "Flag", "!Flag", "Number=2", "Number!2", "Number<2" or "Number>2".
AnimationTransition::Condition ReadCondition(const std::string& word, const SourceLine& source)
{
    // The first sign splits the word, so "Speed>2.5" becomes {"Speed", '>', 2.5}. A word without a
    // sign means "not 0", and one with '!' in front means "equal to 0". The leading '!' must be
    // handled before the number is parsed, as "Flag" is no number.
    const size_t sign = word.find_first_of("=!<>");
    if (sign == std::string::npos)
        return {word, '!', 0};
    if (word.front() == '!')
        return {word.substr(1), '=', 0};
    const std::optional<float> value = ParseNumber<float>(word.substr(sign + 1));
    if (!value)
        source.Fail(Format("\"{0}\" is not a condition", word));
    return {word.substr(0, sign), word[sign], *value};
}

class Reader {
public:
    explicit Reader(const XmlElement& root) : _root{root} {}

    AnimationSet Read()
    {
        AllowOnly(_root, {"Clip", "State", "Transition", "Layer"});
        _ReadLayer(_root);
        for (const XmlElement& layer : ChildrenOfKind(_root, "Layer")) {
            AllowOnly(layer, {"State", "Transition"});
            _ReadLayer(layer);
        }
        // Needs all layers to be read. A single key that is not plain, in any motion of any state,
        // makes this false for the whole set.
        _set.plain = std::ranges::all_of(_set.layers, [](const AnimationLayer& layer) {
            return std::ranges::all_of(layer.states, [](const AnimationState& state) {
                return std::ranges::all_of(state.motions,
                                           [](const auto& motion) { return AnimationSet::IsPlain(motion.clip); });
            });
        });
        // Moves the set out, so a Reader serves for one Read only.
        return std::move(_set);
    }

private:
    void _ReadLayer(const XmlElement& element)
    {
        const auto header = HeaderOf<LayerHeader>(element);
        AnimationLayer layer{header.name, header.weight, header.additive, header.ik};
        for (const XmlElement& state : ChildrenOfKind(element, "State"))
            layer.states.push_back(_ReadState(state));
        if (layer.states.empty())
            element.source.Fail("a layer needs a state");

        // A second pass, because a state may lead to one written after it. Both sequences have the
        // same order, so the iterator keeps step with the elements. Nothing may be added to
        // `layer.states` meanwhile, or the iterator and the indexes would no longer hold.
        auto state = layer.states.begin();
        for (const XmlElement& written : ChildrenOfKind(element, "State"))
            _ReadTransitions(written, *state++, layer);
        // These land behind the transitions that the states' `on` attributes have already added,
        // wherever they stand in the XML.
        for (const XmlElement& transition : ChildrenOfKind(element, "Transition"))
            layer.transitions.push_back(_Transition(HeaderOf<TransitionHeader>(transition), layer, transition.source));
        _set.layers.push_back(std::move(layer));
    }

    AnimationState _ReadState(const XmlElement& element)
    {
        AllowOnly(element, {"Track", "Event", "Motion", "Transition"});
        const auto header = HeaderOf<StateHeader>(element);
        AnimationState state{
            .name = element.Required("name"), .blend = header.blend, .loop = header.loop, .speed = header.speed};
        if (!header.speedParameter.empty())
            state.speedParameter = header.speedParameter;
        // Either attribute makes a section. A missing repeatFrom counts as 0, so repeatTo="2"
        // alone gives 0 to 2; a missing repeatTo also counts as 0 and fails the check below.
        // Written as a negation, that check refuses NaN as well.
        if (header.repeatFrom || header.repeatTo) {
            state.section = {header.repeatFrom.value_or(0), header.repeatTo.value_or(0), header.repeats};
            if (!(state.section->to > state.section->from) || state.section->from < 0)
                element.source.Fail("a section needs repeatFrom before repeatTo");
        }

        for (const XmlElement& motion : ChildrenOfKind(element, "Motion"))
            state.motions.push_back({_ReadClip(motion), HeaderOf<StateHeader>(motion).at});
        // Without a <Motion>, the state's own tracks and events form its single motion.
        if (state.motions.empty())
            state.motions.push_back({_ReadClip(element)});
        // Motions are ordered by `at`; those with equal values keep the order in which they were
        // written.
        std::ranges::stable_sort(state.motions, {}, &AnimationState::Motion::at);
        return state;
    }

    AnimationClip _ReadClip(const XmlElement& element)
    {
        const auto header = HeaderOf<StateHeader>(element);
        AnimationClip clip;
        // Starts from a full copy of the named clip, which may itself build on another. Tracks
        // read below replace inherited ones of the same property, whereas events are added to the
        // inherited ones.
        if (!header.clip.empty())
            clip = _ReadClip(_ClipBefore(element, header.clip));
        for (const XmlElement& track : ChildrenOfKind(element, "Track"))
            _ReadTracks(track, clip);
        for (const XmlElement& mark : ChildrenOfKind(element, "Event"))
            clip.marks.push_back(FromXml<AnimationClip::Mark>(mark));
        std::ranges::stable_sort(clip.marks, {}, &AnimationClip::Mark::time);

        // The length begins at the inherited one, so only an explicit `length` can make it
        // shorter. With 2 inherited, curves up to 1.5 and a last mark at 2.5 it becomes 2.5, but
        // length="1" gives 1. The marks must be sorted by now, as back() is taken for the latest.
        for (const AnimationClip::Track& track : clip.tracks)
            clip.length = std::max(clip.length, track.curve.Length());
        clip.length = header.length.value_or(std::max(clip.length, clip.marks.empty() ? 0 : clip.marks.back().time));
        return clip;
    }

    /// A clip may build only on an earlier one, which rules out circles.
    const XmlElement& _ClipBefore(const XmlElement& user, const std::string& name) const
    {
        for (const XmlElement& clip : ChildrenOfKind(_root, "Clip")) {
            // Compares addresses, not names. A <State> or <Motion> never matches, so it may use
            // any <Clip> of the root, while a <Clip> sees just those above it. Of two with the
            // same name the first is taken.
            if (&clip == &user)
                break;
            if (clip.Value("name") == name)
                return clip;
        }
        user.source.Fail(Format("there is no earlier clip named \"{0}\"", name));
    }

    void _ReadTracks(const XmlElement& element, AnimationClip& clip)
    {
        for (const XmlAttribute& attribute : element.attributes) {
            // Every attribute except `target` names an animated property and holds its curve.
            if (attribute.name == "target")
                continue;
            AnimationClip::Track track{_IndexOf({element.Value("target"), attribute.name})};
            if (!ParseText(attribute.value, track.curve))
                attribute.source.Fail(Format("{0}=\"{1}\" is not a curve", attribute.name, attribute.value));
            // A property has at most one track in a clip, and the last one read wins. Comparing
            // indexes is enough, since _IndexOf gives equal properties the same index.
            std::erase_if(clip.tracks, [&](const auto& earlier) { return earlier.property == track.property; });
            clip.tracks.push_back(std::move(track));
        }
    }

    size_t _IndexOf(const AnimatedProperty& property)
    {
        // When nothing is found, the index equals the old size, which is just where the property
        // is then appended. The list only grows, so indexes already given out stay valid.
        const size_t index = std::ranges::find(_set.properties, property) - _set.properties.begin();
        if (index == _set.properties.size())
            _set.properties.push_back(property);
        return index;
    }

    static void _ReadTransitions(const XmlElement& element, AnimationState& state, AnimationLayer& layer)
    {
        const auto header = HeaderOf<StateHeader>(element);
        // `on` leads into this state from anywhere, so it goes to the layer's list and uses the
        // state's `fade`. `next` leads out of it, so it goes to the state's own list, behind the
        // written transitions, with the default fade.
        if (!header.on.empty())
            layer.transitions.push_back(_Transition({state.name, header.on, 0, header.fade}, layer, element.source));
        for (const XmlElement& transition : ChildrenOfKind(element, "Transition"))
            state.transitions.push_back(_Transition(HeaderOf<TransitionHeader>(transition), layer, transition.source));
        if (!header.next.empty())
            state.transitions.push_back(_Transition({.to = header.next, .after = 1}, layer, element.source));
    }

    static AnimationTransition _Transition(const TransitionHeader& header, const AnimationLayer& layer,
                                           const SourceLine& source)
    {
        // Where states share a name, the first one is the target.
        const auto to = std::ranges::find(layer.states, header.to, &AnimationState::name);
        if (to == layer.states.end())
            source.Fail(Format("there is no state named \"{0}\"", header.to));
        AnimationTransition transition{static_cast<size_t>(to - layer.states.begin()), {}, header.after, header.fade};
        for (const std::string& word : Words(header.when))
            transition.conditions.push_back(ReadCondition(word, source));
        return transition;
    }

    const XmlElement& _root;
    AnimationSet _set;
};

} // namespace

AnimatorName::AnimatorName(std::string_view name)
{
    // This is 32-bit FNV-1a. The cast to uint8_t keeps a negative char from spreading its sign
    // over the upper bits.
    constexpr uint32_t kFnvBasis = 2166136261;
    constexpr uint32_t kFnvPrime = 16777619;
    uint32_t hash = kFnvBasis;
    for (const char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * kFnvPrime;
    // Dropping two bits and adding 1 gives an id from 1 to 1073741824, which fits an int and is
    // never 0 or negative. Different names can still share an id.
    id = static_cast<int>(hash >> 2) + 1;
}

float AnimationState::Length() const
{
    if (section && section->count <= 0)
        return std::numeric_limits<float>::infinity();
    if (!section || section->count == 1)
        return ClipLength();
    // The clip already contains the section once, so only the further rounds add time: a clip of 5
    // with a section from 1 to 3 played 3 times lasts 5 + 2 * 2 = 9.
    return ClipLength() + (section->count - 1) * (section->to - section->from);
}

float AnimationState::ClipTime(float time) const
{
    if (!section || time < section->from)
        return time;
    const float stretch = section->to - section->from;
    if (section->count <= 0)
        return section->from + Repeat(time - section->from, stretch);
    // With a clip of 5 and a section from 1 to 3 played 3 times, the rounds end at 1 + 3 * 2 = 7.
    // Time 6 is then 1 + Repeat(5, 2) = 2 in the clip. Time 8 is past the rounds and becomes 8 - 2
    // * 2 = 4.
    if (time < section->from + section->count * stretch)
        return section->from + Repeat(time - section->from, stretch);
    return time - (section->count - 1) * stretch;
}

AnimationClip AnimationClip::Cut(float start, float end, float loopTail) const
{
    AnimationClip cut{.length = std::max(end - start, 0.0f)};
    for (const Track& track : tracks) {
        Track& part = cut.tracks.emplace_back(Track{track.property, track.curve.Cut(start, end)});
        // Leads each curve back to its first value over the tail. Cut(1, 3, 0.5) has a length of 2
        // here, so the key goes to 2.5; the tail must not be added to `cut.length` until
        // afterwards, or it would count twice.
        if (loopTail > 0 && !part.curve.keys.empty())
            part.curve.keys.push_back({cut.length + loopTail, part.curve.keys.front().value});
    }
    for (const Mark& mark : marks) {
        // The start belongs to the cut and the end does not, so neighbouring cuts never both hold
        // a mark on their border. Times are shifted to begin at 0.
        if (mark.time >= start && mark.time < end)
            cut.marks.push_back({mark.time - start, mark.call, mark.argument});
    }
    cut.length += std::max(loopTail, 0.0f);
    return cut;
}

bool AnimationSet::IsPlain(Vec4 value)
{
    for (int i = 0; i < 4; ++i) {
        // Negative zero compares equal to 0, so only its sign bit gives it away.
        if (!std::isfinite(value[i]) || (value[i] == 0 && std::signbit(value[i])))
            return false;
    }
    return true;
}

bool AnimationSet::IsPlain(const AnimationClip& clip)
{
    return std::ranges::all_of(clip.tracks, [](const AnimationClip::Track& track) {
        return std::ranges::all_of(track.curve.keys, [](const Curve::Key& key) { return IsPlain(key.value); });
    });
}

AnimationSet AnimationSet::Read(const XmlElement& element)
{
    // Reader only refers to `element`, which therefore has to last until Read returns.
    return Reader{element}.Read();
}

ENGINE_ASSET(AnimationSet, "Animations",
             [](const AssetEntry& entry) { return Make<AnimationSet>(AnimationSet::Read(entry.Xml())); });

} // namespace engine
