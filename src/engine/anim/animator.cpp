/*
 * Plays an AnimationSet on one object. Each frame `_Update` takes due transitions, moves the
 * playheads on, sends marks and gathers root movement, then builds a pose from the rest values up
 * through the layers and writes it, and last come inverse kinematics and the update hooks.
 * `_Prepare` binds the set on first use, and the methods that need the layers call it first.
 * Playheads point at states inside the bound set, so whatever replaces the set must point them
 * anew. Marks, events and hooks run game code in mid-frame, hence the repeated checks that the
 * animator is still active.
 */
#include "engine/anim/animator.h"

#include "engine/base/borrowed_list.h"
#include "engine/scene/world.h"

#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

/// At most as many parameters as the set's conditions, blends and speeds name: room made for them when the set is
/// bound, so that the first trigger set in the middle of play finds its place.
size_t ParametersNamedBy(const AnimationSet& set)
{
    size_t named = 0;
    const auto count = [&named](const std::vector<AnimationTransition>& transitions) {
        for (const AnimationTransition& transition : transitions)
            named += transition.conditions.size();
    };
    for (const AnimationLayer& layer : set.layers) {
        count(layer.transitions);
        for (const AnimationState& state : layer.states) {
            count(state.transitions);
            // Id 0 stands for no name, so only a blend or speed parameter that was really given
            // counts; each comparison adds 0 or 1.
            named += (state.blend != AnimatorName{}) + (state.speedParameter != AnimatorName{});
        }
    }
    return named;
}

// The comparison is exact. A parameter never set reads as 0, so "< 1" holds for it from the start,
// while "= 1" waits for a trigger or a value.
bool Holds(const AnimationTransition::Condition& condition, float value)
{
    switch (condition.comparison) {
    case '=': return value == condition.value;
    case '<': return value < condition.value;
    case '>': return value > condition.value;
    default: return value != condition.value;
    }
}

// Not wrapped for a loop: 2.5 seconds into a state of 1 second gives 2.5, so an `after` of 2 waits
// for two whole plays. A state without length counts as fully played, and an endless one stays at
// 0.
float Progress(const AnimationState& state, float time)
{
    return state.Length() > 0 ? time / state.Length() : 1;
}

/// The time in the first clip that a playhead shows.
float ClipTimeAt(const AnimationState& state, float time)
{
    const float length = state.Length();
    // An endless length has no end to wrap round or to stop at, so the time goes in as it is.
    if (std::isinf(length))
        return state.ClipTime(time);
    return state.ClipTime(state.loop ? Repeat(time, length) : std::clamp(time, 0.0f, length));
}

/// Turns the first direction to the second.
Quat Turning(Vec3 from, Vec3 to)
{
    from = Normalized(from);
    to = Normalized(to);
    if (glm::length(from) == 0 || glm::length(to) == 0)
        return {};
    return glm::rotation(from, to);
}

// An amount of 0 keeps the pose and 1 gives `towards`, which must have at least as many values as
// the pose.
void Mix(std::vector<Vec4>& pose, const std::vector<Vec4>& towards, float amount)
{
    for (size_t i = 0; i < pose.size(); ++i)
        pose[i] = Lerp(pose[i], towards[i], amount);
}

// Looks at every motion, whatever the blend parameter picks at the moment, so a false answer holds
// for the state at any blend.
bool Moves(const AnimationState& state)
{
    return std::ranges::any_of(state.motions, [](const auto& motion) { return !motion.clip.tracks.empty(); });
}

} // namespace

ENGINE_REGISTER(StateBehaviour)
ENGINE_REGISTER(Animator)

void Animator::SetIKPosition(AvatarGoal goal, Vec3 position)
{
    _goals[static_cast<size_t>(goal)].position = position;
}

// Weights last only until the next IK pass, which sets them to 0 before it sends OnAnimatorIK. A
// receiver has to give them each time, while the position stays as last set.
void Animator::SetIKPositionWeight(AvatarGoal goal, float weight)
{
    _goals[static_cast<size_t>(goal)].positionWeight = Clamp01(weight);
}

void Animator::SetIKRotation(AvatarGoal goal, Quat rotation)
{
    _goals[static_cast<size_t>(goal)].rotation = rotation;
}

void Animator::SetIKRotationWeight(AvatarGoal goal, float weight)
{
    _goals[static_cast<size_t>(goal)].rotationWeight = Clamp01(weight);
}

// Gives back the goal while it has weight, otherwise where the hand is now, or the object itself
// where no hand is named. Every goal but LeftHand reads the right hand.
Vec3 Animator::GetIKPosition(AvatarGoal goal) const
{
    const Goal& set = _goals[static_cast<size_t>(goal)];
    if (set.positionWeight > 0)
        return set.position;
    const OptionalRef<SceneObject>& hand = goal == AvatarGoal::LeftHand ? leftHand : rightHand;
    return hand ? hand->Position() : GetObject().Position();
}

Quat Animator::GetIKRotation(AvatarGoal goal) const
{
    const Goal& set = _goals[static_cast<size_t>(goal)];
    if (set.rotationWeight > 0)
        return set.rotation;
    const OptionalRef<SceneObject>& hand = goal == AvatarGoal::LeftHand ? leftHand : rightHand;
    return hand ? hand->Rotation() : GetObject().Rotation();
}

void Animator::SetLookAtPosition(Vec3 point)
{
    _lookAt = point;
}

void Animator::SetLookAtWeight(float weight)
{
    _lookAtWeight = Clamp01(weight);
}

void Animator::SetTrigger(AnimatorName name)
{
    // Replaces the whole entry, so a name used before as a plain value becomes a trigger. It stays
    // at 1 over any number of frames until a transition that tests it is taken.
    _Parameter(name) = {name, 1, true};
}

void Animator::SetFloat(AnimatorName name, float value)
{
    // Only the value changes: a name that was once set as a trigger remains one, and goes back to
    // 0 after a transition has used it.
    _Parameter(name).value = value;
}

float Animator::GetFloat(AnimatorName name) const
{
    const size_t parameter = _Find(name);
    return parameter != kNoParameter ? _parameters[parameter].value : 0;
}

// The first layer that has a state of this name plays it, and later layers are not looked at. The
// state starts anew even if it is the one playing, and the exit and enter events run before this
// returns.
bool Animator::Play(std::string_view state, float fadeSeconds)
{
    _Prepare();
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        const std::vector<AnimationState>& states = _set->layers[layer].states;
        if (const auto found = std::ranges::find(states, state, &AnimationState::name); found != states.end()) {
            _Enter(layer, *found, fadeSeconds);
            return true;
        }
    }
    return false;
}

Animator::StateInfo Animator::CurrentState(int layer)
{
    _Prepare();
    if (layer < 0 || layer >= std::ssize(_layers))
        return {};
    const Playhead& playhead = _layers[layer].current;
    // The progress goes past 1 on a loop, as the playhead's time is never wrapped.
    return {playhead.state->name, playhead.state->Length(), Progress(*playhead.state, playhead.time)};
}

bool Animator::HasState(std::string_view name)
{
    _Prepare();
    if (!_set)
        return false;
    for (const AnimationLayer& layer : _set->layers) {
        if (std::ranges::find(layer.states, name, &AnimationState::name) != layer.states.end())
            return true;
    }
    return false;
}

std::string_view Animator::MainState()
{
    _Prepare();
    return _set && !_set->layers.empty() ? std::string_view{_set->layers.front().states.front().name} : "";
}

// Adds a state that plays a stretch of the first clip of `from`, at the same speed and in the same
// layer, looping if there is a tail. It has no transitions of its own. Gives false if the name is
// taken in any layer, no set is bound or `from` is not found.
bool Animator::AddClip(std::string_view from, std::string name, float start, float end, float loopTail)
{
    // HasState comes first because it also prepares the animator, so that `_set` is bound by the
    // time it is tested.
    if (HasState(name) || !_set)
        return false;
    for (size_t i = 0; i < _set->layers.size(); ++i) {
        const std::vector<AnimationState>& states = _set->layers[i].states;
        const auto source = std::ranges::find(states, from, &AnimationState::name);
        if (source == states.end())
            continue;
        AnimationState added{.name = std::move(name), .loop = loopTail > 0, .speed = source->speed};
        added.motions.push_back({source->motions.front().clip.Cut(start, end, loopTail)});

        // The set is shared with every animator that plays the same asset, and the playheads point into it.
        std::vector<std::pair<size_t, size_t>> playing;
        // Places are kept as indexes, since the copy has its states elsewhere in memory and adding
        // one may move them again. A missing previous state is kept as 0, which is not read back
        // below.
        for (size_t l = 0; l < _layers.size(); ++l) {
            const AnimationState* first = _set->layers[l].states.data();
            const AnimationState* previous = _layers[l].previous.state;
            playing.emplace_back(_layers[l].current.state - first, previous ? previous - first : 0);
        }
        // The copy keeps the order of the properties, so the bindings and the rest values made for
        // the old set still fit its tracks.
        auto own = Make<AnimationSet>(*_set);
        own->plain = own->plain && AnimationSet::IsPlain(added.motions.front().clip);
        _plain = _plain && own->plain;
        own->layers[i].states.push_back(std::move(added));
        _set = own;
        // Every layer is pointed anew, not just the one that gained a state, as the whole set was
        // copied.
        for (size_t l = 0; l < _layers.size(); ++l) {
            const AnimationState* first = _set->layers[l].states.data();
            _layers[l].current.state = first + playing[l].first;
            if (_layers[l].previous.state)
                _layers[l].previous.state = first + playing[l].second;
        }
        return true;
    }
    return false;
}

// Asks the asset and not the bound set, so it can stay const and needs no preparing. AddClip adds
// states but no layers, so the indexes agree.
int Animator::LayerIndex(std::string_view name) const
{
    for (int i = 0; animations && i < std::ssize(animations->layers); ++i) {
        if (animations->layers[i].name == name)
            return i;
    }
    return -1;
}

float Animator::LayerWeight(int layer)
{
    _Prepare();
    return layer >= 0 && layer < std::ssize(_layers) ? _layers[layer].weight : 0;
}

// The weight is not clamped. At 0 or below the layer adds neither pose nor root movement, but its
// states still advance, send marks and take transitions.
void Animator::SetLayerWeight(int layer, float weight)
{
    _Prepare();
    if (layer >= 0 && layer < std::ssize(_layers))
        _layers[layer].weight = weight;
}

void Animator::CheckContent(ContentCheck&) const
{
    for (size_t i = 0; animations && i < animations->properties.size(); ++i)
        PropertyBinding{GetObject(), animations->properties[i]};
}

void Animator::OnActivate()
{
    World::On(Phase::Animation).Add(this, &Animator::_Update);
}

void Animator::OnDeactivate()
{
    World::On(Phase::Animation).Remove(this, &Animator::_Update);
    // While IsActive still holds, parameters and playheads are kept, and play goes on from where
    // it stopped. Otherwise all starts over below, with only the layer weights kept.
    if (IsActive())
        return;
    _parameters.clear();
    // The slots refer to places in `_parameters`, so they must be emptied with it, or `_Find`
    // would read past its end. The table keeps its size.
    std::ranges::fill(_parameterSlots, uint16_t{0});
    for (size_t i = 0; i < _layers.size(); ++i)
        _layers[i] = {.current = {&_set->layers[i].states.front()}, .weight = _layers[i].weight};
}

void Animator::_Prepare()
{
    if (_set || !animations)
        return;
    // Should a binding fail, that is logged once and the animator has no layers to play.
    _set = animations.Get();
    // One index serves for a property, its binding, its rest value and its place in every pose, so
    // a track's `property` can be used in all of them.
    for (const AnimatedProperty& property : _set->properties) {
        if (property.target.empty() && property.name == "position")
            _rootProperty = _bindings.size();
        _bindings.emplace_back(GetObject(), property);
        _rest.push_back(_bindings.back().Rest());
    }
    _plain = _set->plain && std::ranges::all_of(_rest, [](Vec4 value) { return AnimationSet::IsPlain(value); });
    _writesLeft.resize(_bindings.size());
    // The poses of a fade and of a blend are first filled when the first of them comes, in the middle of play.
    for (Pose* pose : {&_pose, &_fadingIn, &_fadingOut, &_blendedWith})
        pose->reserve(_bindings.size());
    // The layers come last: play runs over `_layers`, so if a binding throws they stay empty, and
    // with `_set` already given this is not tried again.
    for (const AnimationLayer& layer : _set->layers)
        _layers.push_back({.current = {&layer.states.front()}, .weight = layer.weight});
    const size_t named = ParametersNamedBy(*_set);
    _parameters.reserve(named);
    _MakeSlots(named);
}

void Animator::_Update()
{
    _Prepare();
    const float seconds = (ignoreTimeScale ? Time::RealDelta() : Time::Delta()) * speed;
    _rootDelta = {};
    // Marks and state events run game code, which may switch this animator off at any point.
    for (size_t i = 0; i < _layers.size() && IsActiveAndEnabled(); ++i) {
        LayerPlayer& layer = _layers[i];
        // At most one transition per layer and frame. It comes before the advance, so the new
        // state already plays this frame's time.
        if (const AnimationTransition* transition = _DueTransition(i))
            _Enter(i, _set->layers[i].states[transition->to], transition->fade);
        layer.fadeLeft -= seconds;
        // A state that is fading out still moves, but sends no marks and adds no root movement.
        if (layer.fadeLeft > 0)
            _Advance(layer.previous, seconds, false);
        if (!IsActiveAndEnabled())
            break;
        const float from = layer.current.time;
        _Advance(layer.current, seconds, true);
        // The root moves by what its track changed over the stretches played, as much as the layer weighs.
        if (!_rootProperty || layer.weight <= 0)
            continue;
        const AnimationState& state = *layer.current.state;
        for (const AnimationClip::Track& track : state.motions.front().clip.tracks) {
            if (track.property != _rootProperty)
                continue;
            // Going by stretches keeps a loop from throwing the root back. With a track that goes
            // evenly from 0 to 2 in a 1 second loop, playing from 0.9 to 1.2 gives 0.2 + 0.4 =
            // 0.6, where the plain difference of the two samples would be 0.4 - 1.8 = -1.4.
            state.ForEachSpan(from, layer.current.time, [&](float a, float b, bool) {
                _rootDelta += Vec3{track.curve.Sample(b) - track.curve.Sample(a)} * layer.weight;
            });
        }
    }
    // Used triggers fall back only after all layers had their turn, so one trigger can start a
    // transition in several layers in the same frame.
    for (Parameter& parameter : _parameters) {
        if (std::exchange(parameter.used, false))
            parameter.value = 0;
    }
    if (!IsActiveAndEnabled() || _layers.empty())
        return;
    _ApplyPose();
    if (applyRootMotion && _rootProperty)
        ApplyBuiltinRootMotion();
    for (size_t i = 0; i < _layers.size() && IsActiveAndEnabled(); ++i) {
        if (_set->layers[i].ik)
            _SolveIK(static_cast<int>(i));
    }
    for (size_t i = 0; i < _layers.size() && IsActiveAndEnabled(); ++i)
        _TellBehaviours(&StateBehaviour::OnStateUpdate, _layers[i].current.state->name, static_cast<int>(i));
}

void Animator::ApplyBuiltinRootMotion()
{
    SceneObject& object = GetObject();
    // The movement is in the object's own axes, so its rotation turns it into those that the local
    // position is measured in.
    object.SetLocalPosition(object.LocalPosition() + object.LocalRotation() * _rootDelta);
}

void Animator::_SolveIK(int layer)
{
    // Cleared before the message, so that a receiver that asks for nothing leaves the arms and
    // head as the clips posed them.
    for (Goal& goal : _goals)
        goal.positionWeight = goal.rotationWeight = 0;
    _lookAtWeight = 0;
    GetObject().Send("OnAnimatorIK", Any{layer});
    if (!IsActiveAndEnabled())
        return;
    _ReachWith(AvatarGoal::LeftHand);
    _ReachWith(AvatarGoal::RightHand);
    if (head && _lookAtWeight > 0) {
        const Quat animated = head->Rotation();
        // The turn is applied on top of the animated rotation, which keeps the head's tilt from
        // the clip; the weight then goes part of the way there.
        const Quat looking = Turning(head->Forward(), _lookAt - head->Position()) * animated;
        head->SetRotation(glm::slerp(animated, looking, _lookAtWeight));
    }
}

// Bends the elbow until the wrist is as far from the shoulder as the goal is, then swings the
// whole arm so that the wrist points at the goal. An arm with any of its three parts missing is
// left alone.
void Animator::_ReachWith(AvatarGoal side)
{
    const bool left = side == AvatarGoal::LeftHand;
    const Ref<SceneObject>& upper = left ? leftUpperArm : rightUpperArm;
    const Ref<SceneObject>& fore = left ? leftForearm : rightForearm;
    const Ref<SceneObject>& hand = left ? leftHand : rightHand;
    const Goal& goal = _goals[static_cast<size_t>(side)];
    if (!upper || !fore || !hand)
        return;

    constexpr float kShort = 1e-4f;
    const Vec3 shoulder = upper->Position();
    const Vec3 elbow = fore->Position();
    const Vec3 wrist = hand->Position();
    const float upperLength = glm::distance(shoulder, elbow);
    const float foreLength = glm::distance(elbow, wrist);
    // A goal at the shoulder gives the arm no direction to reach in.
    if (goal.positionWeight > 0 && glm::distance(goal.position, shoulder) > kShort && upperLength > kShort &&
        foreLength > kShort) {
        // The nearest and farthest that the wrist can get, less a hair so that the triangle never
        // falls flat. Lengths 0.3 and 0.25 allow 0.0501 to 0.5499, so a goal 1 away gives an
        // almost straight arm. Both lengths being above kShort keeps the lower bound from passing
        // the upper one.
        const float reach = std::clamp(glm::distance(goal.position, shoulder),
                                       std::abs(upperLength - foreLength) + kShort, upperLength + foreLength - kShort);
        // The elbow opens or closes in the plane that the arm bends in now, or failing that the one with the goal.
        Vec3 hinge = glm::cross(shoulder - elbow, wrist - elbow);
        if (glm::length(hinge) < kShort)
            hinge = glm::cross(shoulder - elbow, goal.position - shoulder);
        if (glm::length(hinge) < kShort)
            hinge = upper->Right();
        hinge = Normalized(hinge);
        // The angle inside the elbow, a half turn when the arm is straight. Rounding can push the
        // dot product just past 1, where acos gives no number, hence the clamp.
        const float bent =
            std::acos(std::clamp(glm::dot(Normalized(shoulder - elbow), Normalized(wrist - elbow)), -1.0f, 1.0f));
        // The law of cosines gives the angle for the wanted reach: lengths 0.3 and 0.4 with a
        // reach of 0.5 give (0.09 + 0.16 - 0.25) / 0.24 = 0, a right angle.
        const float wanted = std::acos(std::clamp(
            (upperLength * upperLength + foreLength * foreLength - reach * reach) / (2 * upperLength * foreLength),
            -1.0f, 1.0f));
        // The hinge runs from the upper arm's side to the forearm's, so a positive angle opens the
        // elbow: from 60 to 90 degrees is a turn of 30.
        const Quat opening = glm::angleAxis(wanted - bent, hinge);
        const Vec3 newWrist = elbow + opening * (wrist - elbow);
        const Quat aiming = Turning(newWrist - shoulder, goal.position - shoulder);

        // All three are read before the first is set, as turning a bone carries along those that
        // hang from it.
        const Quat upperAnimated = upper->Rotation();
        const Quat foreAnimated = fore->Rotation();
        const Quat handAnimated = hand->Rotation();
        upper->SetRotation(glm::slerp(upperAnimated, aiming * upperAnimated, goal.positionWeight));
        fore->SetRotation(glm::slerp(foreAnimated, aiming * opening * foreAnimated, goal.positionWeight));
        hand->SetRotation(glm::slerp(handAnimated, aiming * opening * handAnimated, goal.positionWeight));
    }
    // Works without a position goal too, and starts from the rotation that the reach left, so it
    // must come after it.
    if (goal.rotationWeight > 0)
        hand->SetRotation(glm::slerp(hand->Rotation(), goal.rotation, goal.rotationWeight));
}

void Animator::_TellBehaviours(void (StateBehaviour::*hook)(Animator&, const std::string&, int),
                               const std::string& state, int layer)
{
    // The behaviours stand as they were found until the object's components change, or are given new identities as a
    // pool hands the object out again; most animated objects have none.
    const uint64_t tree = GetObject().TreeVersion();
    if (tree != _behavioursAt || std::ranges::any_of(_behaviours, [](const auto& behaviour) { return !behaviour; })) {
        GetObject().GetComponents(_behaviours);
        _behavioursAt = tree;
    }
    if (_behaviours.empty())
        return;
    // A hook may change the object's components, or the state again, and so come back here: each call has its list.
    const BorrowedList<Ref<StateBehaviour>> behaviours{_behaviours};
    for (const Ref<StateBehaviour>& behaviour : behaviours) {
        // Asked again for each one, as an earlier hook may have destroyed or switched off a
        // behaviour, or this animator.
        if (!behaviour || !behaviour->IsActiveAndEnabled() || !IsActiveAndEnabled())
            continue;
        // An empty state name listens to every state, and a negative layer to every layer.
        if ((!behaviour->state.empty() && behaviour->state != state) ||
            (behaviour->layer >= 0 && behaviour->layer != layer))
            continue;
        // An exception from one hook is logged and the remaining behaviours are still told.
        try {
            ((*behaviour).*hook)(*this, state, layer);
        } catch (...) {
            LogCaughtException("A state hook of " + behaviour->Describe());
        }
    }
}

void Animator::_Advance(Playhead& playhead, float seconds, bool sendMarks)
{
    const AnimationState& state = *playhead.state;
    // Id 0 means no speed parameter. One that is named but never set reads as 0 and so holds the
    // state still.
    const float rate = state.speed * (state.speedParameter.id != 0 ? GetFloat(state.speedParameter) : 1);
    const float from = playhead.time;
    // Time never runs backwards: a negative step counts as none. On a loop it keeps growing, and
    // ClipTimeAt and ForEachSpan do the wrapping.
    const float to = playhead.time += std::max(seconds * rate, 0.0f);
    const bool isNew = std::exchange(playhead.isNew, false);
    if (!sendMarks || state.motions.front().clip.marks.empty())
        return;

    // Each mark once for every time that play passes it, the start of the state and each jump back included.
    // Borrowed, as a mark's receiver may advance another animator at once.
    BorrowedList<const AnimationClip::Mark*> passed;
    bool atStart = isNew;
    const auto collect = [&](float a, float b, bool jumped) {
        for (const AnimationClip::Mark& mark : state.motions.front().clip.marks) {
            // The start of a stretch is left out and its end taken in, so a mark at 0.5 is sent by
            // the frame from 0.4 to 0.5 and not again by the one from 0.5 to 0.6. Only a jump or a
            // new state takes in its start.
            if ((mark.time > a || ((jumped || atStart) && mark.time == a)) && mark.time <= b)
                passed->push_back(&mark);
        }
        atStart = false;
    };
    // ForEachSpan gives nothing for a stretch without length, so a state entered while time stands
    // still has the marks at its start collected here.
    if (isNew && to == from)
        collect(from, from, true);
    else
        state.ForEachSpan(from, to, collect);
    for (const AnimationClip::Mark* mark : passed) {
        if (IsActive())
            GetObject().Send(mark->call, mark->argument ? Any{*mark->argument} : Any{});
    }
}

// Transitions from any state come before the state's own, each list in its written order, and the
// first that can be taken wins.
const AnimationTransition* Animator::_DueTransition(size_t layer)
{
    const AnimationLayer& definition = _set->layers[layer];
    const Playhead& playhead = _layers[layer].current;
    for (const bool fromAnyState : {true, false}) {
        for (const AnimationTransition& transition :
             fromAnyState ? definition.transitions : playhead.state->transitions) {
            if (_Take(transition, playhead, fromAnyState, definition))
                return &transition;
        }
    }
    return nullptr;
}

// Marks the triggers it relied on as used, so it is to be called only when a true answer will be
// followed.
bool Animator::_Take(const AnimationTransition& transition, const Playhead& playhead, bool fromAnyState,
                     const AnimationLayer& layer)
{
    // The parameters first: most transitions wait for a trigger that is not set, and their state's length need not be
    // worked out.
    const auto holds = [this](const auto& condition) { return Holds(condition, GetFloat(condition.parameter)); };
    // Without conditions the first test passes, and the transition waits for `after` alone.
    if (!std::ranges::all_of(transition.conditions, holds) ||
        Progress(*playhead.state, playhead.time) < transition.after)
        return false;

    bool isTriggered = false;
    for (const AnimationTransition::Condition& condition : transition.conditions) {
        Parameter& parameter = _Parameter(condition.parameter);
        parameter.used = parameter.isTrigger;
        isTriggered |= parameter.isTrigger;
    }
    // A condition that simply stays true must not restart its state every frame.
    return isTriggered || !fromAnyState || playhead.state != &layer.states[transition.to];
}

void Animator::_Enter(size_t layer, const AnimationState& state, float fadeSeconds)
{
    LayerPlayer& player = _layers[layer];
    // Refers to the state in the set and not to the playhead, so it still names the old state
    // after the exchange below.
    const AnimationState& left = *player.current.state;
    // A state that was never seen is not faded from, so a pose asked for at creation shows at once.
    player.fadeLeft = player.fadeLength = player.current.isNew ? 0 : fadeSeconds;
    // Only two states are ever mixed: entering a third in the middle of a fade drops the one that
    // was fading out. The events follow the switch, so a listener that asks for the current state
    // gets the new one.
    player.previous = std::exchange(player.current, {&state});
    stateExited.Raise(left.name);
    _TellBehaviours(&StateBehaviour::OnStateExit, left.name, static_cast<int>(layer));
    stateEntered.Raise(state.name);
    _TellBehaviours(&StateBehaviour::OnStateEnter, state.name, static_cast<int>(layer));
}

// Reads `_pose`, the result of the layers below, while it fills `pose`, so the two must not be the
// same.
void Animator::_Sample(const Playhead& playhead, bool additive, Pose& pose)
{
    const AnimationState& state = *playhead.state;
    // Blended clips are kept in step by share, not by seconds: at 0.25 of a first clip of 1
    // second, a clip of 2 seconds is sampled at 0.5.
    const float share = state.ClipLength() > 0 ? ClipTimeAt(state, playhead.time) / state.ClipLength() : 1;
    const auto play = [&](const AnimationClip& clip, Pose& onto) {
        // What the clip has no track for passes through from the layers below.
        onto = _pose;
        const float time = share * clip.length;
        for (const AnimationClip::Track& track : clip.tracks) {
            onto[track.property] = track.curve.Sample(time) + (additive ? _pose[track.property] : Vec4{});
            // Two writes: this frame's, and one more in the next, which puts the property back to
            // rest if nothing moves it by then. After that it is left to other code.
            _writesLeft[track.property] = 2;
        }
    };

    const float blend = GetFloat(state.blend);
    // Needs the motions in rising order of `at`. With motions at 0, 1 and 3, a blend of 2 lies
    // between the last two, half way. Below the first or from the last on, that one plays alone.
    const auto above = std::ranges::upper_bound(state.motions, blend, {}, &AnimationState::Motion::at);
    const auto below = above == state.motions.begin() ? above : above - 1;
    play(below->clip, pose);
    if (above == below || above == state.motions.end())
        return;
    const float towards = InverseLerp(below->at, above->at, blend);
    if (_plain && towards == 0) {
        // At a motion's own point: the next one is blended in with nothing of it, which leaves the pose as it is, but
        // what it moves is written all the same.
        for (const AnimationClip::Track& track : above->clip.tracks)
            _writesLeft[track.property] = 2;
        return;
    }
    play(above->clip, _blendedWith);
    Mix(pose, _blendedWith, towards);
}

void Animator::_ApplyPose()
{
    // Every frame starts from rest, so additive layers do not pile up from one frame to the next.
    _pose.assign(_rest.begin(), _rest.end());
    for (size_t i = 0; i < _layers.size(); ++i) {
        const LayerPlayer& layer = _layers[i];
        if (layer.weight <= 0)
            continue;
        // A layer whose states move nothing, as most layers are between their moments, would blend the pose with
        // itself.
        if (_plain && !Moves(*layer.current.state) && !(layer.fadeLeft > 0 && Moves(*layer.previous.state)))
            continue;
        _Sample(layer.current, _set->layers[i].additive, _fadingIn);
        if (layer.fadeLeft > 0) {
            _Sample(layer.previous, _set->layers[i].additive, _fadingOut);
            // The old state's share shrinks with the time left: with 0.1 of a 0.4 second fade to
            // go, it is a quarter of the pose.
            Mix(_fadingIn, _fadingOut, layer.fadeLeft / layer.fadeLength);
        }
        Mix(_pose, _fadingIn, layer.weight);
    }

    for (size_t i = 0; i < _bindings.size(); ++i) {
        // With root motion the track moves the object by steps through `_rootDelta`; writing its
        // value as well would put the object back on the track's own path.
        if (applyRootMotion && i == _rootProperty)
            continue;
        if (_writesLeft[i] > 0) {
            --_writesLeft[i];
            _bindings[i].Write(_pose[i]);
        }
    }
}

// Probes from the id's low bits onwards: in 16 slots, id 35 starts at 3. A slot holds the
// parameter's index plus one, and 0 means open. Parameters are never removed singly, so an open
// slot proves that the name is not there. With an empty table the loop ends before anything is
// read.
size_t Animator::_Find(AnimatorName name) const
{
    // At most half the slots are taken, so the probe meets an open one.
    const size_t mask = _parameterSlots.size() - 1;
    for (size_t at = size_t(name.id) & mask; !_parameterSlots.empty(); at = (at + 1) & mask) {
        const uint16_t slot = _parameterSlots[at];
        if (slot == 0)
            break;
        if (_parameters[slot - 1].name == name)
            return slot - 1;
    }
    return kNoParameter;
}

// Adds the parameter with its default value if it is new. The reference holds only until the next
// one is added, which may move the list.
Animator::Parameter& Animator::_Parameter(AnimatorName name)
{
    if (const size_t found = _Find(name); found != kNoParameter)
        return _parameters[found];
    // Keeps the table at most half full: 16 slots do for 8 parameters, and the ninth makes it 32.
    if (2 * (_parameters.size() + 1) > _parameterSlots.size())
        _MakeSlots(_parameters.size() + 1);
    _parameters.push_back({name});
    _Place(_parameters.size() - 1);
    return _parameters.back();
}

void Animator::_MakeSlots(size_t count)
{
    constexpr size_t kFewestSlots = 16;
    size_t slots = kFewestSlots;
    // Doubling keeps the size a power of two, which the masks in `_Find` and `_Place` rely on.
    while (slots < 2 * count)
        slots *= 2;
    if (slots <= _parameterSlots.size())
        return;
    // A new size changes where each id starts its probe, so every parameter is placed afresh.
    _parameterSlots.assign(slots, 0);
    for (size_t i = 0; i < _parameters.size(); ++i)
        _Place(i);
}

// Expects an open slot, and a name that is not in the table yet, as it does not look for
// duplicates.
void Animator::_Place(size_t index)
{
    const size_t mask = _parameterSlots.size() - 1;
    size_t at = size_t(_parameters[index].name.id) & mask;
    while (_parameterSlots[at] != 0)
        at = (at + 1) & mask;
    _parameterSlots[at] = static_cast<uint16_t>(index + 1);
}

} // namespace engine
