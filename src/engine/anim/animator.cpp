#include "engine/anim/animator.h"

#include "engine/scene/world.h"

namespace engine {
namespace {

bool Holds(const AnimationTransition::Condition& condition, float value)
{
    switch (condition.comparison) {
    case '=': return value == condition.value;
    case '<': return value < condition.value;
    case '>': return value > condition.value;
    default: return value != condition.value;
    }
}

float Progress(const AnimationState& state, float time)
{
    return state.Length() > 0 ? time / state.Length() : 1;
}

void Mix(std::vector<Vec4>& pose, const std::vector<Vec4>& towards, float amount)
{
    for (size_t i = 0; i < pose.size(); ++i)
        pose[i] = Lerp(pose[i], towards[i], amount);
}

} // namespace

ENGINE_REGISTER(Animator)

void Animator::SetTrigger(AnimatorName name)
{
    _Parameter(name) = {name, 1, true};
}

void Animator::SetFloat(AnimatorName name, float value)
{
    _Parameter(name).value = value;
}

float Animator::GetFloat(AnimatorName name) const
{
    const auto parameter = std::ranges::find(_parameters, name, &Parameter::name);
    return parameter != _parameters.end() ? parameter->value : 0;
}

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

bool Animator::AddClip(std::string_view from, std::string name, float start, float end, float loopTail)
{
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
        for (size_t l = 0; l < _layers.size(); ++l) {
            const AnimationState* first = _set->layers[l].states.data();
            const AnimationState* previous = _layers[l].previous.state;
            playing.emplace_back(_layers[l].current.state - first, previous ? previous - first : 0);
        }
        auto own = Make<AnimationSet>(*_set);
        own->layers[i].states.push_back(std::move(added));
        _set = own;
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
    if (IsActive())
        return;
    _parameters.clear();
    for (size_t i = 0; i < _layers.size(); ++i)
        _layers[i] = {.current = {&_set->layers[i].states.front()}, .weight = _layers[i].weight};
}

void Animator::_Prepare()
{
    if (_set || !animations)
        return;
    // Should a binding fail, that is logged once and the animator has no layers to play.
    _set = animations.Get();
    for (const AnimatedProperty& property : _set->properties)
        _bindings.emplace_back(GetObject(), property);
    _writesLeft.resize(_bindings.size());
    for (const AnimationLayer& layer : _set->layers)
        _layers.push_back({.current = {&layer.states.front()}, .weight = layer.weight});
}

void Animator::_Update()
{
    _Prepare();
    const float seconds = (ignoreTimeScale ? Time::RealDelta() : Time::Delta()) * speed;
    // Marks and state events run game code, which may switch this animator off at any point.
    for (size_t i = 0; i < _layers.size() && IsActiveAndEnabled(); ++i) {
        LayerPlayer& layer = _layers[i];
        if (const AnimationTransition* transition = _DueTransition(i))
            _Enter(i, _set->layers[i].states[transition->to], transition->fade);
        layer.fadeLeft -= seconds;
        if (layer.fadeLeft > 0)
            _Advance(layer.previous, seconds, false);
        if (IsActiveAndEnabled())
            _Advance(layer.current, seconds, true);
    }
    for (Parameter& parameter : _parameters) {
        if (std::exchange(parameter.used, false))
            parameter.value = 0;
    }
    if (IsActiveAndEnabled() && !_layers.empty())
        _ApplyPose();
}

void Animator::_Advance(Playhead& playhead, float seconds, bool sendMarks)
{
    const AnimationState& state = *playhead.state;
    const float rate = state.speed * (state.speedParameter.id != 0 ? GetFloat(state.speedParameter) : 1);
    const float from = playhead.time;
    const float to = playhead.time += std::max(seconds * rate, 0.0f);
    const bool isNew = std::exchange(playhead.isNew, false);
    if (!sendMarks)
        return;

    for (const AnimationClip::Mark& mark : state.motions.front().clip.marks) {
        const auto timesPassed = [&](float time) {
            const float rounds = state.loop && state.Length() > 0 ? std::floor((time - mark.time) / state.Length()) : 0;
            return time < mark.time ? 0 : rounds + 1;
        };
        if (timesPassed(to) > (isNew ? 0 : timesPassed(from)) && IsActive())
            GetObject().Send(mark.call, mark.argument ? Any{*mark.argument} : Any{});
    }
}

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

bool Animator::_Take(const AnimationTransition& transition, const Playhead& playhead, bool fromAnyState,
                     const AnimationLayer& layer)
{
    const auto holds = [this](const auto& condition) { return Holds(condition, GetFloat(condition.parameter)); };
    if (Progress(*playhead.state, playhead.time) < transition.after ||
        !std::ranges::all_of(transition.conditions, holds))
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
    const AnimationState& left = *player.current.state;
    // A state that was never seen is not faded from, so a pose asked for at creation shows at once.
    player.fadeLeft = player.fadeLength = player.current.isNew ? 0 : fadeSeconds;
    player.previous = std::exchange(player.current, {&state});
    stateExited.Raise(left.name);
    stateEntered.Raise(state.name);
}

void Animator::_Sample(const Playhead& playhead, bool additive, Pose& pose)
{
    const AnimationState& state = *playhead.state;
    const float progress = Progress(state, playhead.time);
    const auto play = [&](const AnimationClip& clip, Pose& onto) {
        onto = _pose;
        const float time = (state.loop ? Repeat(progress, 1) : Clamp01(progress)) * clip.length;
        for (const AnimationClip::Track& track : clip.tracks) {
            onto[track.property] = track.curve.Sample(time) + (additive ? _pose[track.property] : Vec4{});
            _writesLeft[track.property] = 2;
        }
    };

    const float blend = GetFloat(state.blend);
    const auto above = std::ranges::upper_bound(state.motions, blend, {}, &AnimationState::Motion::at);
    const auto below = above == state.motions.begin() ? above : above - 1;
    play(below->clip, pose);
    if (above != below && above != state.motions.end()) {
        play(above->clip, _blendedWith);
        Mix(pose, _blendedWith, InverseLerp(below->at, above->at, blend));
    }
}

void Animator::_ApplyPose()
{
    _pose.clear();
    for (const PropertyBinding& binding : _bindings)
        _pose.push_back(binding.Rest());

    for (size_t i = 0; i < _layers.size(); ++i) {
        const LayerPlayer& layer = _layers[i];
        if (layer.weight <= 0)
            continue;
        _Sample(layer.current, _set->layers[i].additive, _fadingIn);
        if (layer.fadeLeft > 0) {
            _Sample(layer.previous, _set->layers[i].additive, _fadingOut);
            Mix(_fadingIn, _fadingOut, layer.fadeLeft / layer.fadeLength);
        }
        Mix(_pose, _fadingIn, layer.weight);
    }

    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (_writesLeft[i] > 0) {
            --_writesLeft[i];
            _bindings[i].Write(_pose[i]);
        }
    }
}

Animator::Parameter& Animator::_Parameter(AnimatorName name)
{
    const auto parameter = std::ranges::find(_parameters, name, &Parameter::name);
    return parameter != _parameters.end() ? *parameter : _parameters.emplace_back(Parameter{name});
}

} // namespace engine
