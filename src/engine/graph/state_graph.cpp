#include "engine/graph/state_graph.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(GraphAction, Finish)
ENGINE_REGISTER(GraphState)
ENGINE_REGISTER(GraphVariable)
ENGINE_REGISTER(StateGraph, SendEvent, Reset)

namespace {

constexpr int kMostTransitionsAtOnce = 1000;

/// Counts the listings of all graphs, which only have to differ from one another.
Global<uint64_t> listings;

template <class T>
T Parsed(const std::string& text)
{
    T value{};
    if (!text.empty() && !TypeOf<T>().Parse(text, &value))
        throw DataError(Format("\"{0}\" is not a valid {1}", text, TypeOf<T>().Name()));
    return value;
}

/// An empty name matches the first.
template <class T>
Ref<T> ChildNamed(const SceneObject& parent, std::string_view name)
{
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const SceneObject& child = parent.Child(i);
        if (const Ref<T> found = name.empty() || child.name == name ? child.GetComponent<T>() : nullptr)
            return found;
    }
    return {};
}

} // namespace

void GraphVariableHandle::Forget()
{
    _found = nullptr;
    _listing = 0;
    _Note(nullptr);
}

void GraphVariableHandle::_Note(GraphVariable* variable)
{
    _value = nullptr;
    _plain = Plain::None;
    if (!variable)
        return;
    // The variable's own value, which a write through the handle changes in place.
    const Any& current = variable->_current;
    if (const bool* flag = current.TryGet<bool>()) {
        _value = const_cast<bool*>(flag);
        _plain = Plain::Bool;
    } else if (const int* number = current.TryGet<int>()) {
        _value = const_cast<int*>(number);
        _plain = Plain::Int;
    } else if (const float* fraction = current.TryGet<float>()) {
        _value = const_cast<float*>(fraction);
        _plain = Plain::Float;
    }
}

bool ParseText(std::string_view text, GraphTransition& transition)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
        return false;
    transition = {std::string{text.substr(0, colon)}, std::string{text.substr(colon + 1)}};
    return true;
}

void GraphAction::SendEvent(std::string_view event)
{
    if (_inState && !event.empty())
        Graph().SendEvent(event);
}

void GraphVariable::_Start()
{
    _current = _Initial();
}

bool GraphVariable::_Holds(const Any& value) const
{
    // The plain kinds are checked without naming types, which is slow; a state's actions set them all the time.
    switch (type) {
    case GraphVariableType::Int: return value.TryGet<int>() != nullptr;
    case GraphVariableType::Float: return value.TryGet<float>() != nullptr;
    case GraphVariableType::Bool: return value.TryGet<bool>() != nullptr;
    case GraphVariableType::String: return value.TryGet<std::string>() != nullptr;
    default: return false;
    }
}

namespace {
/// Writes a plain value over one of its type, which spares taking the old one down and the new one up.
template <class T>
bool WriteOver(Any& held, const Any& given)
{
    // The held value is this variable's own, which it may change.
    T* current = const_cast<T*>(held.TryGet<T>());
    const T* value = current ? given.TryGet<T>() : nullptr;
    if (value)
        *current = *value;
    return value != nullptr;
}
} // namespace

void GraphVariable::Set(Any newValue)
{
    // The actions of a state set a variable of its own kind all the time.
    if (WriteOver<bool>(_current, newValue) || WriteOver<float>(_current, newValue) ||
        WriteOver<int>(_current, newValue))
        return;
    if (!_Holds(newValue) && newValue.TypeName() != Get().TypeName())
        throw std::invalid_argument(
            Format("{0} holds {1}, not {2}", Describe(), Get().TypeName(), newValue.TypeName()));
    _current = std::move(newValue);
}

void GraphVariable::SetText(const std::string& text)
{
    switch (type) {
    case GraphVariableType::Int: return Set(Parsed<int>(text));
    case GraphVariableType::Float: return Set(Parsed<float>(text));
    case GraphVariableType::Bool: return Set(Parsed<bool>(text));
    case GraphVariableType::String: return Set(text);
    case GraphVariableType::Material:
        throw DataError(Format("{0} holds a material, which text cannot name", Describe()));
    default: throw DataError(Format("{0} holds an object, which text cannot name", Describe()));
    }
}

Any GraphVariable::_Initial() const
{
    switch (type) {
    case GraphVariableType::Int: return Parsed<int>(value);
    case GraphVariableType::Float: return Parsed<float>(value);
    case GraphVariableType::Bool: return Parsed<bool>(value);
    case GraphVariableType::String: return value;
    case GraphVariableType::Material:
        if (!value.empty())
            throw DataError(Format("{0} holds a material, which starts empty and is stored by an action", Describe()));
        return std::optional<Material>{};
    default: return Ref<SceneObject>{target};
    }
}

void StateGraph::SendEvent(std::string_view event)
{
    if (IsActiveAndEnabled())
        _Hear(_EventId(event));
}

bool StateGraph::Ignores(std::string_view event) const
{
    if (!IsActiveAndEnabled())
        return true;
    if (!_Running() || _busy || _ExitFor(_KnownEventId(event)).Found())
        return false;
    return _finishSent || !_AllFinished();
}

bool StateGraph::Awaits(std::string_view event) const
{
    const auto onEvent = [event](const GraphTransition& transition) { return transition.event == event; };
    if (std::ranges::any_of(on, onEvent))
        return true;
    const SceneObject& object = GetObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Ref<GraphState> state = object.Child(i).GetComponent<GraphState>();
        if (state && std::ranges::any_of(state->on, onEvent))
            return true;
    }
    return false;
}

void StateGraph::Reset()
{
    _stirred = true;
    _Leave();
    _events.Clear();
}

std::string StateGraph::CurrentState() const
{
    const Ref<GraphState>& current = _CurrentState();
    return current ? current->GetObject().name : "";
}

Ref<GraphVariable> StateGraph::FindVariable(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    _Index();
    for (const Ref<GraphVariable>& variable : _variables) {
        if (variable && variable->GetObject().name == name)
            return variable;
    }
    return nullptr;
}

void StateGraph::Set(std::string_view variable, Any value)
{
    if (const Ref<GraphVariable> found = FindVariable(variable))
        found->Set(std::move(value));
}

Ref<GraphVariable> StateGraph::FindVariable(std::string_view name, GraphVariableHandle& handle) const
{
    return Ref<GraphVariable>{_Variable(name, handle)};
}

void StateGraph::Set(std::string_view variable, GraphVariableHandle& handle, Any value)
{
    if (GraphVariable* found = _Variable(variable, handle)) {
        found->Set(std::move(value));
        handle._Note(found);
    }
}

void StateGraph::CheckContent(ContentCheck&) const
{
    std::vector<GraphTransition> all = on;
    all.push_back({"", start});
    for (const Ref<SceneObject>& child : GetObject().Children()) {
        if (const Ref<GraphState> state = child->GetComponent<GraphState>()) {
            all.insert(all.end(), state->on.begin(), state->on.end());
            all.push_back({kFinished, state->next});
        }
    }
    for (const GraphTransition& transition : all) {
        if (!ChildNamed<GraphState>(GetObject(), transition.state))
            throw DataError(Format("there is no state \"{0}\"", transition.state));
    }
}

void StateGraph::UpdateNow()
{
    if (_Running() && !_busy)
        OnFrame();
}

void StateGraph::OnFrame()
{
    if (!_Running())
        return _Start();
    _busy = true;
    _RunActions<&GraphAction::OnUpdate, GraphAction::kUpdates>();
    _busy = false;
    _Settle();
}

void StateGraph::OnFixedStep()
{
    if (!_Running())
        return;
    _busy = true;
    _RunActions<&GraphAction::OnFixedUpdate, GraphAction::kFixedUpdates>();
    _busy = false;
    _Settle();
}

void StateGraph::_List() const
{
    const SceneObject& object = GetObject();
    _stirred = true;
    // The running state's lone action is read through its list until the state is entered again.
    _runningAlone = nullptr;
    // The current state and the one that a transition under way leads to are found anew in the new list.
    if (_currentAt != kNoState)
        _current = _states[_currentAt].state;
    if (_transitTo != kNoState) {
        _transitName = _states[_transitTo].name;
        _transitTo = kNoState;
    }
    // Both lists keep their room, and a state that stays keeps its list of actions, which stands for as long as its
    // own tree does.
    _statesBefore.swap(_states);
    _states.clear();
    _variables.clear();
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        if (Ref<GraphState> state = child.GetComponent<GraphState>()) {
            const auto kept = std::ranges::find(_statesBefore, state, &IndexedState::state);
            _states.push_back(kept != _statesBefore.end() ? std::move(*kept) : IndexedState{std::move(state)});
        }
        if (Ref<GraphVariable> variable = child.GetComponent<GraphVariable>())
            _variables.push_back(std::move(variable));
    }
    // A state that has gone takes its list of actions with it, unless the running state's or a leave's reads it.
    for (IndexedState& gone : _statesBefore) {
        if (!gone.actions.empty() && (_leaving > 0 || gone.actions.data() == _running.data()))
            _Retire(gone);
    }
    _statesBefore.clear();
    // The list swapped in at the next listing has room for every state found now, so that a tree that changes in
    // the middle of play (a part switched on below the graph's object) is listed anew without growing it.
    _statesBefore.reserve(_states.size());
    // States that came or went move the others, so every transition finds its state anew.
    const auto find = [this](Exit& exit) {
        const auto found = std::ranges::find_if(
            _states, [&](const IndexedState& other) { return other.state->GetObject().name == *exit.state; });
        exit.index = found == _states.end() ? kNoState : size_t(found - _states.begin());
    };
    _Resolve(on, _anyExits);
    std::ranges::for_each(_anyExits, find);
    // A state's actions are first listed when the graph first finds the state, rather than when it is first
    // entered, so that a state entered for the first time in the middle of play allocates nothing. Later they are
    // listed anew when the state is entered after its tree has changed, into the room they have: a tree that
    // changes at every command need not be walked for the states that are not entered.
    const uint64_t listing = ++*listings;
    for (IndexedState& each : _states) {
        each.name = &each.state->GetObject().name;
        each.actionsFresh = !each.actionsListed;
        // A state listed before holds its lone action again once an entry finds its list standing.
        if (!each.actionsListed)
            _ListActions(each);
        else
            each.alone = nullptr;
        _Resolve(each.state->on, each.exits);
        if (!each.state->next.empty())
            each.exits.push_back({kFinishedId, &each.state->next, kNoState});
        std::ranges::for_each(each.exits, find);
        _TabulateExits(each);
    }
    _currentAt = kNoState;
    _indexedAt = object.TreeVersion();
    _listing = listing;
}

void StateGraph::_ListActions(IndexedState& state)
{
    const uint64_t version = state.state->GetObject().TreeVersion();
    if (state.actionsListed && state.actionsAt == version)
        return;
    state.state->GetObject().GetComponentsInChildren(state.actions);
    state.actionsAt = version;
    state.actionsListed = true;
    _NoteActions(state);
}

void StateGraph::_NoteActions(IndexedState& state)
{
    state.actionsData = state.actions.data();
    state.actionCount = uint32_t(state.actions.size());
    state.alone = state.actions.size() == 1 ? state.actions.front().Get() : nullptr;
}

void StateGraph::_Resolve(const std::vector<GraphTransition>& transitions, std::vector<Exit>& exits) const
{
    exits.clear();
    for (const GraphTransition& transition : transitions)
        exits.push_back({_EventId(transition.event), &transition.state, kNoState});
}

StateGraph::EventId StateGraph::_KnownEventId(std::string_view name) const
{
    const size_t hash = std::hash<std::string_view>{}(name);
    for (size_t i = 0; i < _eventHashes.size(); ++i) {
        if (_eventHashes[i] == hash && _eventNames[i] == name)
            return EventId(i);
    }
    return -1;
}

StateGraph::EventId StateGraph::_EventId(std::string_view name) const
{
    const EventId known = _KnownEventId(name);
    if (known >= 0)
        return known;
    _eventNames.emplace_back(name);
    _eventHashes.push_back(std::hash<std::string_view>{}(name));
    return EventId(_eventNames.size() - 1);
}

void StateGraph::_TabulateExits(IndexedState& state) const
{
    // Every event in a transition of this listing was numbered when the listing resolved it. The first transition
    // for an event wins, those from any state first; those on an event past the table are looked up.
    state.targets.fill(kNoExit);
    const auto add = [&](const std::vector<Exit>& exits) {
        for (const Exit& exit : exits) {
            if (size_t(exit.event) >= kHeldEvents)
                continue;
            uint8_t& target = state.targets[size_t(exit.event)];
            if (target == kNoExit)
                target = exit.index < kLookUp ? uint8_t(exit.index) : kLookUp;
        }
    };
    add(_anyExits);
    add(state.exits);
}

StateGraph::Route StateGraph::_LookUpExit(const IndexedState* state, EventId event) const
{
    const auto first = [event](const std::vector<Exit>& exits) -> const Exit* {
        const auto found = std::ranges::find(exits, event, &Exit::event);
        return found == exits.end() ? nullptr : &*found;
    };
    const Exit* found = first(_anyExits);
    if (!found && state)
        found = first(state->exits);
    return found ? Route{kLookedUp, found} : Route{};
}

/// An empty name matches the first, as with the children themselves.
StateGraph::IndexedState* StateGraph::_State(std::string_view name) const
{
    _Index();
    for (IndexedState& each : _states) {
        if (each.state && (name.empty() || each.state->GetObject().name == name))
            return &each;
    }
    return nullptr;
}

void StateGraph::_Start()
{
    if (_Running() || _busy)
        return;
    _busy = true;
    _EnterFirst(_State(start));
    _busy = false;
    _Settle();
}

void StateGraph::_RelistActions(IndexedState& state)
{
    if (state.actionsListed && state.actionsAt == state.state->GetObject().TreeVersion())
        return;
    if (!state.actions.empty() && (_leaving > 0 || state.actions.data() == _running.data()))
        _Retire(state);
    _ListActions(state);
}

void StateGraph::_Retire(IndexedState& state) const
{
    _retired.push_back(std::move(state.actions));
    state.actions = {};
    _NoteActions(state);
    _anyRetired = true;
}

namespace {
[[gnu::noinline, gnu::cold]] void LogExitFailure(const Ref<GraphAction>& action)
{
    LogCaughtException(action ? "a callback of " + action->Describe() : "a callback");
}
} // namespace

void StateGraph::_LogCircles() const
{
    Log::Error(Format("{0} goes round in circles at \"{1}\"", Describe(), CurrentState()));
}

// What a transition runs, one part after the other, so that its code lies together.

StateGraph& GraphAction::_FindGraph() const
{
    // The tree below the graph that entered the state has changed since, which may have moved the action to another.
    if (StateGraph* graph = _graph.Get(); graph && GetObject().IsWithin(graph->GetObject()))
        return *graph;
    return *GetComponentInParent<StateGraph>();
}

uint8_t GraphAction::_HooksOfClass() const
{
    const ComponentType& type = Type();
    return type.hooksOf && *type.hooksOf == typeid(*this) ? type.kindHooks : kAllHooks;
}

void StateGraph::_Number(std::string_view event, GraphEventHandle& handle) const
{
    handle._event = _EventId(event);
    handle._listing = _listing;
}

void StateGraph::_SendListing(std::string_view event, GraphEventHandle& handle)
{
    _Index();
    if (handle._listing != _listing)
        _Number(event, handle);
    _HearIndexed(handle._event);
}

void StateGraph::_HearIndexed(EventId event)
{
    // A current state found at this listing, which the caller has just made sure of, stands, and its table leads most
    // events where they go: everything else is asked out of line, so that this path keeps no registers of its own and
    // passes straight on to the settling.
    if (_busy || _currentAt == kNoState) [[unlikely]]
        return _HearAside(event);
    const IndexedState& current = _states[_currentAt];
    if (size_t(event) >= kHeldEvents) [[unlikely]]
        return _HearAside(event);
    const uint8_t target = current.targets[size_t(event)];
    // The running state's lone action, when it has one, stands: the caller has just seen the tree as it was listed.
    if (target < kLookUp) [[likely]]
        return _Settle({.target = target}, _runningAlone);
    if (target != kNoExit)
        return _HearAside(event);
    // An event that leads nowhere waits only for a finish owed, which a lone action still at work does not owe.
    if (_finishSent || (_runningAlone && !_runningAlone->_finished))
        return;
    _HearUnled(event);
}

void StateGraph::_HearAside(EventId event)
{
    // Its reference is read only when the current state has not been found at this listing.
    if (_busy || (_currentAt == kNoState && !_current))
        return _Hear(event);
    IndexedState* current = _currentAt != kNoState ? &_states[_currentAt] : _FindCurrent();
    const Route found = current ? _ExitFrom(*current, event) : _LookUpExit(nullptr, event);
    if (found.Found())
        return _Settle(found);
    _HearUnled(event);
}

void StateGraph::_HearUnled(EventId event)
{
    if (_finishSent || !_AllFinished())
        return;
    _stirred = true;
    _events.Push(event);
    _Settle();
}

void StateGraph::_Hear(EventId event)
{
    if (!_Running())
        _Start();
    // At rest the graph hears the event alone, and follows its transition here. One that no state takes, while no
    // finish is owed, changes nothing.
    if (!_busy && IsActiveAndEnabled() && _Running()) {
        if (const Route found = _ExitFor(event); found.Found())
            return _Settle(found);
        if (_finishSent || !_AllFinished())
            return;
    }
    _stirred = true;
    _events.Push(event);
    _Settle();
}

void StateGraph::_Settle(Route first, GraphAction* standing)
{
    if (std::exchange(_busy, true))
        return;
    Route route = first;
    // From then on, the lone action of the state just entered, when it stands and has finished: the state left next.
    for (int transitions = 0;; ++transitions) {
        if (route.Found()) {
            const Entered entered = _Transit(route, std::exchange(standing, nullptr));
            // A state of one action, entered with nothing stirring the graph since the transition began and nothing
            // below it changed: the action and its state stand, the state is the current one, the graph is on, no
            // event waits, and what the checks below read is that action alone.
            if (entered.alone && !_stirred && _indexedAt == GetObject().TreeVersion()) [[likely]] {
                if (!entered.alone->_finished)
                    break;
                _finishSent = true;
                if (transitions == kMostTransitionsAtOnce) [[unlikely]] {
                    _LogCircles();
                    break;
                }
                route = _ExitFrom(*entered.state, kFinishedId);
                // Nothing runs before the transition leaves it, if there is one.
                standing = route.Found() ? entered.alone : nullptr;
                continue;
            }
        }
        route = _NextRoute(transitions);
        if (route.target == kAtRest)
            break;
    }
    _events.Clear();
    _busy = false;
}

StateGraph::Route StateGraph::_NextRoute(int transitions)
{
    if (!IsActiveAndEnabled())
        return {.target = kAtRest};
    if (!_events.Empty())
        return _TakeWaiting(transitions);
    // With nothing waiting, a finish that is owed is the next event, heard without passing through the queue: the
    // states whose actions finish as they start pass straight on.
    if (!_Running() || _finishSent || !_AllFinished())
        return {.target = kAtRest};
    _finishSent = true;
    if (transitions == kMostTransitionsAtOnce) [[unlikely]] {
        _LogCircles();
        return {.target = kAtRest};
    }
    // The current state, which the check above has just read.
    IndexedState* current = _RunningIndexed();
    return current ? _ExitFrom(*current, kFinishedId) : _LookUpExit(nullptr, kFinishedId);
}

StateGraph::Route StateGraph::_TakeWaiting(int transitions)
{
    if (!_Running()) // An action has reset the graph and then sent it an event.
        _EnterFirst(_State(start));
    // Entering may have reset the graph again, which empties the queue.
    const bool finishing = _events.Empty() && !_finishSent && _AllFinished();
    if (finishing)
        _finishSent = true;
    if (!_Running() || (_events.Empty() && !finishing))
        return {.target = kAtRest};
    if (transitions == kMostTransitionsAtOnce) [[unlikely]] {
        _LogCircles();
        return {.target = kAtRest};
    }
    EventId event = kFinishedId;
    if (!finishing) {
        event = _events.Front();
        _events.Pop();
    }
    const Route found = _ExitFor(event);
    // Those behind it were meant for the state that its transition leaves.
    if (found.Found())
        _events.Clear();
    return found;
}

// In line in the loop that settles the graph, its one caller.
[[gnu::always_inline]] inline StateGraph::Entered StateGraph::_Transit(Route found, GraphAction* standing)
{
    // No event waits: the graph hears them one at a time while it is at rest, and drops those that wait behind the
    // one whose transition it takes.
    _stirred = false;
    GraphAction* const alone = standing ? standing : _StandingAlone();
    // A state's table leads to a state of this listing. Leaving a lone action with nothing to stop runs its exit at
    // most: when that stirs nothing and leaves the tree below the graph as it was, the state it leads to stands where
    // it stood, the graph is on and no event waits, and what runs is written over by the state entered next.
    if (!found.exit && alone && !alone->HasRoutinesOrCalls()) [[likely]] {
        const size_t index = found.target;
        alone->_inState = false;
        _runningAlone = nullptr;
        if (alone->_hooks & GraphAction::kExits) {
            // What an exit may ask of the graph tells that no state runs, and a listing on the way notes the name of
            // the state that the transition leads to.
            _transitTo = index;
            const uint64_t foundAt = _listing;
            _currentAt = kNoState;
            // No loop over a state's actions is under way while the graph settles, so `_visit` need not tell of it.
            const Ref<GraphAction>& listed = *std::exchange(_running, {}).data();
            ++_leaving;
            try {
                alone->OnExit();
            } catch (...) {
                LogExitFailure(listed);
            }
            --_leaving;
            if (_stirred || _indexedAt != GetObject().TreeVersion()) [[unlikely]]
                return _EnterAfterLeave(index, nullptr, foundAt);
            _transitTo = kNoState;
        }
        return {&_states[index], _EnterAt(_states[index], index, true)};
    }
    return _TransitAside(found, alone);
}

StateGraph::Entered StateGraph::_TransitAside(Route found, GraphAction* standing)
{
    // Read first: leaving the state may change the tree, and with it the lists that hold the transition. A listing on
    // the way notes the name of the state that a table leads to, by which the state is found again.
    const size_t index = found.exit ? found.exit->index : found.target;
    const std::string* name = found.exit ? found.exit->state : nullptr;
    _transitTo = found.exit ? kNoState : index;
    const uint64_t foundAt = _listing;
    _Leave(standing);
    return _EnterAfterLeave(index, name, foundAt);
}

StateGraph::Entered StateGraph::_EnterAfterLeave(size_t index, const std::string* name, uint64_t foundAt)
{
    if (!IsActiveAndEnabled()) {
        _transitTo = kNoState;
        return {};
    }
    _Index();
    _transitTo = kNoState;
    // The state that the transition was resolved to, unless the tree was listed anew on the way, which may have moved
    // the states: then it is found by name, which a table's transition left to the listing to note.
    IndexedState* entered = nullptr;
    if (foundAt != _listing)
        entered = _State(name ? *name : *_transitName);
    else if (index < _states.size())
        entered = &_states[index];
    return {entered, _Enter(entered, true)};
}

void StateGraph::_EnterFirst(IndexedState* state)
{
    _Enter(state);
}

StateGraph::IndexedState* StateGraph::_CurrentIndexed() const
{
    return _Running() ? _RunningIndexed() : nullptr;
}

[[gnu::always_inline]] inline StateGraph::IndexedState* StateGraph::_RunningIndexed() const
{
    _Index();
    // Entering a state tells where it lies, and only a listing, which finds it anew, or leaving it changes that.
    if (_currentAt == kNoState) [[unlikely]]
        return _FindCurrent();
    return &_states[_currentAt];
}

StateGraph::IndexedState* StateGraph::_FindCurrent() const
{
    const auto found = std::ranges::find(_states, _current, &IndexedState::state);
    if (found == _states.end())
        return nullptr;
    _currentAt = size_t(found - _states.begin());
    // The listing's reference stands for it from now on.
    _current = nullptr;
    return &*found;
}

// Inlined into the transition, which runs it for every event it hears.
[[gnu::always_inline]] inline StateGraph::Route StateGraph::_ExitFor(EventId event) const
{
    if (event < 0)
        return {};
    IndexedState* current = _CurrentIndexed();
    if (!current) [[unlikely]]
        return _LookUpExit(nullptr, event);
    return _ExitFrom(*current, event);
}

[[gnu::always_inline]] inline StateGraph::Route StateGraph::_ExitFrom(IndexedState& current, EventId event) const
{
    if (size_t(event) >= kHeldEvents) [[unlikely]]
        return _LookUpExit(&current, event);
    const uint8_t target = current.targets[size_t(event)];
    if (target == kNoExit)
        return {};
    if (target == kLookUp) [[unlikely]]
        return _LookUpExit(&current, event);
    return {.target = target};
}

[[gnu::always_inline]] inline void StateGraph::_Leave(GraphAction* standing)
{
    // A lone action entered with nothing below the graph changed since is read without its list and its lifeline.
    GraphAction* const alone = standing ? standing : _StandingAlone();
    if (!alone) [[unlikely]]
        return _LeaveSeveral();
    ++_visit;
    // Its state lies in the listing, which has not changed since it was entered: its reference is the listing's.
    _currentAt = kNoState;
    // Its state's list holds it alone, read where it lies.
    const Ref<GraphAction>& listed = *std::exchange(_running, {}).data();
    _runningAlone = nullptr;
    // Nothing below throws: an exit that fails is logged.
    ++_leaving;
    _LeaveAction(alone, listed);
    --_leaving;
}

void StateGraph::_LeaveSeveral()
{
    ++_visit;
    _currentAt = kNoState;
    if (_current.Identity())
        _current = nullptr;
    // Read where it lies: a listing on the way keeps the list of a state that goes, and entering a state whose actions
    // are listed anew lists them into a list of their own.
    const std::span<const Ref<GraphAction>> leaving = std::exchange(_running, {});
    _runningAlone = nullptr;
    ++_leaving;
    for (const Ref<GraphAction>& action : leaving)
        _LeaveAction(action.Get(), action);
    --_leaving;
}

[[gnu::always_inline]] inline void StateGraph::_LeaveAction(GraphAction* each, const Ref<GraphAction>& action)
{
    if (!each || !std::exchange(each->_inState, false))
        return;
    if (each->HasRoutinesOrCalls()) [[unlikely]] {
        each->StopAllRoutines();
        // A stopped routine may have destroyed it.
        each = action.Get();
        if (!each)
            return;
        each->CancelAllCalls();
        each = action.Get();
        if (!each)
            return;
    }
    if (!(each->_hooks & GraphAction::kExits))
        return;
    try {
        each->OnExit();
    } catch (...) {
        LogExitFailure(action);
    }
}

[[gnu::always_inline]] inline GraphAction* StateGraph::_Enter(IndexedState* state, bool left, bool calm)
{
    // Leaving emptied both, and nothing enters a state while the graph is busy leaving one.
    if (!left) {
        _runningAlone = nullptr;
        if (_current.Identity()) [[unlikely]]
            _current = nullptr;
    }
    if (!state) [[unlikely]] {
        _finishSent = false;
        _currentAt = kNoState;
        _running = {};
        return nullptr;
    }
    return _EnterAt(*state, size_t(state - _states.data()), calm);
}

[[gnu::always_inline]] inline GraphAction* StateGraph::_EnterAt(IndexedState& state, size_t at, bool calm)
{
    _finishSent = false;
    _currentAt = at;
    // Most states have one action, which is made ready and given its turn in one go: with no other action to see it
    // in between, that is what the two passes of a larger state do. A state's first line holds it only while its list
    // stands as it was listed at this listing, so its one action stands.
    GraphAction* each = state.alone;
    if (!each) [[unlikely]] {
        if (!_Freshen(state))
            return _EnterSeveral(state);
        each = state.alone;
    }
    // Read where the state's first line tells: the list itself is read only by a later look at its actions.
    _running = {state.actionsData, 1};
    if (_anyRetired && _leaving == 0) [[unlikely]]
        _DropRetired();
    _Ready(*each);
    // An event waits only when something ran since the transition cleared them.
    if (!calm && _AnyWaitingLeads()) [[unlikely]]
        return nullptr;
    _runningAlone = each;
    each->_inState = true;
    if (each->_hooks & GraphAction::kEnters) {
        try {
            each->OnEnter();
        } catch (...) {
            LogCaughtException(each->Describe());
        }
    }
    return each;
}

bool StateGraph::_Freshen(IndexedState& state)
{
    // The graph has just looked at its tree, so a state listed at this listing stands as it was.
    if (!state.actionsFresh) {
        _RelistActions(state);
        state.actionsFresh = true;
        _NoteActions(state);
    }
    return state.alone != nullptr;
}

GraphAction* StateGraph::_EnterSeveral(IndexedState& state)
{
    _running = {state.actionsData, state.actionCount};
    if (_anyRetired && _leaving == 0)
        _DropRetired();
    // A list of one that holds no action enters none.
    if (_running.size() == 1)
        return nullptr;
    for (const Ref<GraphAction>& action : _running) {
        if (GraphAction* each = action.Get())
            _Ready(*each);
    }
    _RunActions<&GraphAction::OnEnter, GraphAction::kEnters>();
    return nullptr;
}

void StateGraph::_DropRetired()
{
    // Lists kept for reads that are over now.
    _retired.clear();
    _anyRetired = false;
}

[[gnu::always_inline]] inline void StateGraph::_Ready(GraphAction& action)
{
    action._finished = false;
    // Listings are unique among graphs: one that entered it at this listing was this graph.
    if (action._enteredAt != _listing) [[unlikely]] {
        if (action._graph.Get() != this)
            action._graph = this;
        action._enteredAt = _listing;
        if (action._hooks == GraphAction::kUnread)
            action._hooks = action._HooksOfClass();
    }
}

[[gnu::always_inline]] inline bool StateGraph::_AnyWaitingLeads() const
{
    return !_events.Empty() &&
           std::ranges::any_of(_events.Waiting(), [this](EventId event) { return _ExitFor(event).Found(); });
}

// In line where a state is entered and where the frame's turn is given, each of which runs it for every state.
template <void (GraphAction::*hook)(), uint8_t bit>
void StateGraph::_RunActions()
{
    for (size_t i = 0, visit = _visit; visit == _visit && i < _running.size(); ++i) {
        if (_AnyWaitingLeads())
            return;
        GraphAction* action = _running[i].Get();
        if (!action || action->_finished)
            continue;
        action->_inState = true;
        if (!(action->_hooks & bit))
            continue;
        try {
            (action->*hook)();
        } catch (...) {
            LogCaughtException(action->Describe());
        }
    }
}

bool StateGraph::_AllFinished() const
{
    if (const GraphAction* alone = _StandingAlone())
        return alone->_finished;
    for (const Ref<GraphAction>& action : _running) {
        if (const GraphAction* each = action.Get(); each && !each->_finished)
            return false;
    }
    return true;
}

GraphVariable* StateGraph::_Find(std::string_view name, GraphVariableHandle& handle) const
{
    handle._found = FindVariable(name).Get();
    handle._listing = _listing;
    handle._Note(handle._found);
    return handle._found;
}

} // namespace engine
