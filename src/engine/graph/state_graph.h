#pragma once

#include "engine/scene/component.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <vector>

// A state graph is written in a template, and so binds to the objects around it like anything else:
//
//     <StateGraph on="Reset:Closed" bind="drawerGraph">
//       <GraphVariable name="Pause" type="Float" value="2"/>
//       <GraphState name="Closed" on="Toggle:Open"><SetActiveAction target="Drawer" to="false"/></GraphState>
//       <GraphState name="Open" next="Closed"><SetActiveAction target="Drawer"/><WaitAction
//       seconds="=Pause"/></GraphState>
//     </StateGraph>

namespace engine {

class StateGraph;
class GraphVariable;

/// Where a caller that reads or writes one variable of a graph again and again keeps it, so that only the first time
/// compares names. The graph finds the variable anew once the tree below it has changed, or when the handle is used
/// with another graph. A copy starts empty: a copied action finds the variables of its own graph.
class GraphVariableHandle {
public:
    GraphVariableHandle() = default;
    GraphVariableHandle(const GraphVariableHandle&) {}
    GraphVariableHandle& operator=(const GraphVariableHandle&)
    {
        Forget();
        return *this;
    }

    /// For a caller whose name has changed.
    void Forget();

private:
    friend class StateGraph;
    friend class GraphAction;

    /// The kinds of value that a read or a write through the handle finds where the variable keeps it.
    enum class Plain : uint8_t { None, Bool, Int, Float };
    template <class T>
    static constexpr Plain kPlainOf = std::same_as<T, bool>    ? Plain::Bool
                                      : std::same_as<T, int>   ? Plain::Int
                                      : std::same_as<T, float> ? Plain::Float
                                                               : Plain::None;

    /// Notes where the variable found keeps its value, if it holds a flag or a number.
    void _Note(GraphVariable* variable);
    /// The value of the variable found, if it holds a T; none otherwise.
    template <class T>
    [[gnu::always_inline]] const T* _Value() const;

    /// None when the graph had no variable of the name. Read without its lifeline: while the listing that found it
    /// stands, nothing below the graph has gone.
    GraphVariable* _found = nullptr;
    /// The value of the variable found when it holds a flag or a number, of the kind `_plain` tells: such a variable
    /// holds a value of its one kind from its start on, written over in place, so that its place stands as the variable
    /// does and a read asks the value no type.
    void* _value = nullptr;
    /// The listing of the graph's children that it was found in; none is 0.
    uint64_t _listing = 0;
    Plain _plain = Plain::None;
};

/// The same for an event that a caller sends to a graph again and again: the graph's number for its name. An event
/// keeps its number for as long as the graph lives, so only another graph makes the handle ask again.
class GraphEventHandle {
public:
    GraphEventHandle() = default;
    GraphEventHandle(const GraphEventHandle&) {}
    GraphEventHandle& operator=(const GraphEventHandle&)
    {
        _listing = 0;
        return *this;
    }

private:
    friend class StateGraph;

    int _event = 0;
    uint64_t _listing = 0;
};

/// Written "Event:State".
struct GraphTransition {
    std::string event;
    std::string state;
};

bool ParseText(std::string_view text, GraphTransition& transition);

/// A parameter of an action: a literal, or with "=Name" a variable of the graph. Read it with GraphAction::ValueOf.
template <class T>
struct GraphValue {
    T literal{};
    std::string variable;
    /// The variable as the graph last found it.
    mutable GraphVariableHandle handle;
};

template <class T>
bool ParseText(std::string_view text, GraphValue<T>& value)
{
    value.variable = text.starts_with('=') ? text.substr(1) : "";
    value.handle.Forget();
    return text.starts_with('=') || TypeOf<T>().Parse(text, &value.literal);
}

/// Something that a state does. The actions of a state start in order and then run side by side.
/// Leaving the state stops the action's routines and timed calls.
class GraphAction : public Component {
public:
    /// The graph that entered its state, asked for all the time: found in line while nothing below it has changed.
    StateGraph& Graph() const;

    /// When all actions of the state have finished, the graph gets the event "FINISHED". In line: most actions finish
    /// inside their own entry, where the graph is busy and only the flag is set.
    void Finish();
    /// Ignored once its state has been left, so that a late answer cannot steer the graph. So is an empty name.
    void SendEvent(std::string_view event);
    /// Its state is the current one, and it has not finished.
    bool IsRunning() const { return _inState && !_finished; }

    /// Notes in the class's type which of the hooks below it overrides, so that a graph calls only those: most actions
    /// do their work as they enter, and a call as they are left, or at every frame, would do nothing.
    template <class T>
    static void NoteHooks(ComponentType& type)
    {
        // A hook that is not overridden is still GraphAction's own; one that is has another type, or is out of reach.
        using Unchanged = void (GraphAction::*)();
        constexpr bool enters = !requires { requires std::same_as<decltype(&T::OnEnter), Unchanged>; };
        constexpr bool updates = !requires { requires std::same_as<decltype(&T::OnUpdate), Unchanged>; };
        constexpr bool fixedUpdates = !requires { requires std::same_as<decltype(&T::OnFixedUpdate), Unchanged>; };
        constexpr bool exits = !requires { requires std::same_as<decltype(&T::OnExit), Unchanged>; };
        type.kindHooks = (enters ? kEnters : 0) | (updates ? kUpdates : 0) | (fixedUpdates ? kFixedUpdates : 0) |
                         (exits ? kExits : 0);
        type.hooksOf = &typeid(T);
    }

protected:
    virtual void OnEnter() {}
    /// Every frame until it finishes.
    virtual void OnUpdate() {}
    /// Every fixed step until it finishes.
    virtual void OnFixedUpdate() {}
    virtual void OnExit() {}

    /// In line, as the graph's own reads and writes through a handle are.
    template <class T>
    [[gnu::always_inline]] T ValueOf(const GraphValue<T>& value) const;
    /// Writes a flag or a number to the variable that the parameter names, as the graph's Set does; a literal has none.
    template <class T>
        requires(std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float>)
    [[gnu::always_inline]] void SetValue(const GraphValue<T>& value, T to) const;

private:
    friend class StateGraph;

    [[gnu::noinline]] StateGraph& _FindGraph() const;
    /// The value of the variable that the handle found, when the graph that entered the state filled it at its
    /// listing and its tree stands: the graph's own check. None otherwise, when the variable is found and read through
    /// the graph as usual.
    template <class T>
    [[gnu::always_inline]] T* _Held(const GraphVariableHandle& handle) const;
    /// Reads and writes through the graph, which finds the variable anew: kept out of line, as the graph's are.
    template <class T>
    [[gnu::noinline]] T _ValueFinding(const GraphValue<T>& value) const;
    template <class T>
    [[gnu::noinline]] void _SetValueFinding(const GraphValue<T>& value, T to) const;

    /// The hooks, as bits of `_hooks`.
    enum : uint8_t { kEnters = 1, kUpdates = 2, kFixedUpdates = 4, kExits = 8, kAllHooks = 15, kUnread = 16 };
    /// The hooks that its class overrides, as its type tells them; all of them for a class that its type does not
    /// tell of. Read when a graph first readies it.
    [[gnu::noinline]] uint8_t _HooksOfClass() const;

    /// The graph that last entered its state, which is asked for all the time, and its listing then.
    Ref<StateGraph> _graph;
    uint64_t _enteredAt = 0;
    bool _inState = false;
    bool _finished = false;
    uint8_t _hooks = kUnread;

    ENGINE_COMPONENT(GraphAction, Component)
};

/// One state, named by its object. Its actions are the objects below it.
class GraphState : public Component {
public:
    std::vector<GraphTransition> on;
    /// Short for on="FINISHED:...".
    std::string next;

    ENGINE_COMPONENT(GraphState, Component, on, next)
};

ENGINE_ENUM(GraphVariableType, Int, Float, Bool, String, Object, Material);

/// One variable, named by its object. It holds an int, a float, a bool, a std::string, a Ref<SceneObject>, or a
/// std::optional<Material>: the look of a renderer, kept as it was when stored, which starts empty.
class GraphVariable : public Component {
public:
    const Any& Get()
    {
        if (!_current.HasValue()) [[unlikely]]
            _Start();
        return _current;
    }
    /// Throws for a value of another type.
    void Set(Any newValue);
    /// The same for a flag or a number, written over a value of its own type in place.
    template <class T>
        requires(std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float>)
    [[gnu::always_inline]] void Set(T newValue)
    {
        // The variable's own value, which it may change.
        if (T* current = const_cast<T*>(_current.TryGet<T>())) [[likely]]
            *current = newValue;
        else
            _SetOther(newValue);
    }
    /// Reads the text as a template's value of the variable's type would be read; not for objects or materials.
    void SetText(const std::string& text);

    void CheckContent(ContentCheck& check) const override { _Initial(); }

private:
    friend class StateGraph;
    friend class GraphAction;
    friend class GraphVariableHandle;

    [[gnu::noinline]] void _Start();
    /// Sets a value that the variable does not hold yet, or one of another type, which throws.
    template <class T>
    [[gnu::noinline]] void _SetOther(T newValue)
    {
        Set(Any{newValue});
    }
    Any _Initial() const;
    /// Whether the value is of the variable's own plain kind.
    bool _Holds(const Any& value) const;

    GraphVariableType type = GraphVariableType::Int;
    std::string value;
    OptionalRef<SceneObject> target;
    Any _current;

    ENGINE_COMPONENT(GraphVariable, Component, type, value, target)
};

/// Runs the states below its object. It starts after it has been activated, with its first frame or its first event,
/// and stops when it is deactivated.
class StateGraph : public Component {
public:
    static constexpr char kFinished[] = "FINISHED";

    /// Follows the any-state transition for the event, else that of the current state, else does nothing. From outside
    /// this happens inside the call; from a running action, when that action returns.
    void SendEvent(std::string_view event);
    /// The same through a handle that the caller keeps for that name. (Templates call SendEvent by its name alone.)
    void Send(std::string_view event, GraphEventHandle& handle)
    {
        if (!IsActiveAndEnabled())
            return;
        // Listings differ between graphs, and a graph has one from its first look at its tree on. Either way the send
        // ends in a call, so that a caller whose work ends with it keeps no frame of its own for it.
        if (_indexedAt != GetObject().TreeVersion() || handle._listing != _listing) [[unlikely]]
            return _SendListing(event, handle);
        _HearIndexed(handle._event);
    }
    /// Whether sending the event now would do nothing at all: the graph is off, or it runs, is at rest, has no
    /// transition for the event from any state or from the current one, and owes no finish. A graph that has not
    /// started would start, and one inside its own actions would hear the event later, so neither ignores it.
    bool Ignores(std::string_view event) const;
    /// Whether one of its transitions, from any state or from one of its own, is taken on the event: whether it waits
    /// for that event somewhere, whatever state it is in. A template's graph can be asked too.
    bool Awaits(std::string_view event) const;
    /// Leaves the current state. The graph starts afresh with the next frame or event.
    void Reset();
    /// Gives the actions a turn now, besides the one they get each frame.
    void UpdateNow();
    /// Empty while it is not running.
    std::string CurrentState() const;

    /// Empty when the graph has no variable of that name.
    Ref<GraphVariable> FindVariable(std::string_view name) const;
    template <class T>
    T Get(std::string_view variable) const
    {
        return FindVariable(variable)->Get().template Get<T>();
    }
    /// Does nothing when the graph has no such variable.
    void Set(std::string_view variable, Any value);

    /// The same through a handle that the caller keeps for that name, for variables read or written all the time.
    /// Once the handle has found its variable, and while the tree below the graph stands, a read or a write of a value
    /// of the type that the variable holds is a load or a store in line.
    Ref<GraphVariable> FindVariable(std::string_view name, GraphVariableHandle& handle) const;
    template <class T>
    [[gnu::always_inline]] T Get(std::string_view variable, GraphVariableHandle& handle) const
    {
        if (const T* held = _Held<T>(handle)) [[likely]]
            return *held;
        return _GetFinding<T>(variable, handle);
    }
    void Set(std::string_view variable, GraphVariableHandle& handle, Any value);
    /// The same for a flag or a number, which the actions of a state write all the time.
    template <class T>
        requires(std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float>)
    [[gnu::always_inline]] void Set(std::string_view variable, GraphVariableHandle& handle, T value)
    {
        if (T* held = const_cast<T*>(_Held<T>(handle))) [[likely]]
            *held = value;
        else
            _SetFinding(variable, handle, value);
    }

    void CheckContent(ContentCheck& check) const override;

private:
    friend class GraphAction;

    void OnDeactivate() override { Reset(); }
    void OnFrame() override;
    void OnFixedStep() override;

    /// An event's number in this graph. Names are numbered as the graph first meets them and keep their numbers for as
    /// long as it lives, so that a number waiting in the queue names the same event after the tree has changed.
    using EventId = int;
    static constexpr EventId kFinishedId = 0;
    static constexpr size_t kNoState = size_t(-1);
    static constexpr uint64_t kNotIndexed = uint64_t(-1);

    /// A transition as `_Index` resolved it: its event numbered and its state found by name.
    struct Exit {
        EventId event = kFinishedId;
        /// The name in the transition, which stands for as long as the component that holds it.
        const std::string* state = nullptr;
        /// Where the state of that name was among the indexed ones at that listing; none when there was none.
        size_t index = kNoState;
    };

    /// The transition that an event takes, as a state's table tells it: the state it leads to at this listing, or,
    /// for what the table does not hold, the transition itself, with `kLookedUp` for a target.
    struct Route {
        size_t target = kNoState;
        const Exit* exit = nullptr;

        bool Found() const { return target != kNoState; }
    };
    static constexpr size_t kLookedUp = kNoState - 1;
    static constexpr size_t kAtRest = kNoState - 2;

    /// What a state's table holds for an event that it has no transition for, and for one whose transition the table
    /// cannot hold (it leads to no state, or to one beyond the first 254): that one is looked up among the transitions.
    static constexpr uint8_t kNoExit = 0xFF;
    static constexpr uint8_t kLookUp = 0xFE;
    /// Events held in a state's own table, by number; a later one is looked up among the transitions. No graph of the
    /// content has transitions on more than 20 events.
    static constexpr size_t kHeldEvents = 32;

    /// A state of the graph, found among its states as `_Index` listed them. What an event and a transition read of
    /// it lies in one line of the processor's cache: an event finds the state it leads to there, and entering the
    /// state finds its actions there, with no other read.
    struct alignas(64) IndexedState {
        Ref<GraphState> state;
        /// For each event by number, the index of the state that its transition leads to, those from any state taking
        /// precedence; `kNoExit` or `kLookUp` otherwise. Filled at the listing, for the events numbered then: an event
        /// numbered later is in no transition of that listing.
        std::array<uint8_t, kHeldEvents> targets{};
        /// Where `actions` lies and how many it holds, as `_ListActions` last listed them.
        const Ref<GraphAction>* actionsData = nullptr;
        /// The action when it is the only one, read without its lifeline: it stands for as long as the list does, which
        /// an entry makes sure of, since an action that goes changes the tree as it goes. Held only while the list is
        /// known to stand at this listing (`actionsFresh`), so that an entry asks one question.
        GraphAction* alone = nullptr;
        uint32_t actionCount = 0;
        bool actionsFresh = false;
        bool actionsListed = false;
        /// Its actions, as they were at the state's tree version `actionsAt`, which stands for the graph's listing when
        /// `actionsFresh`. While the state runs, or is being left, the graph reads them where they lie.
        std::vector<Ref<GraphAction>> actions;
        uint64_t actionsAt = 0;
        /// The name of its object, by which a transition that was found before the graph listed its states anew finds
        /// it again once the state itself has gone.
        const std::string* name = nullptr;
        /// Its transitions in their order, its "next" last.
        std::vector<Exit> exits;
    };

    /// Lists the states and variables among the graph's children in their order, and resolves the transitions, unless
    /// nothing below the graph has changed since it last did: the graphs of a battle enter states, hear events and read
    /// variables by name at every command. Transitions are data, read from the template when the graph indexes.
    void _Index() const
    {
        if (_indexedAt != GetObject().TreeVersion()) [[unlikely]]
            _List();
    }
    /// The listing itself. Every event, variable and transition asks `_Index`, and the tree below a graph seldom
    /// changes: kept out of line, so that the check costs those that ask no call.
    [[gnu::noinline]] void _List() const;
    /// Lists the state's actions unless its tree stands as it was when they were last listed.
    static void _ListActions(IndexedState& state);
    /// Notes in the state's first line where its list of actions lies.
    static void _NoteActions(IndexedState& state);
    /// Whether the tree below the graph is as it was at that listing.
    bool _StandsSince(uint64_t listing) const { return listing == _listing && _indexedAt == GetObject().TreeVersion(); }
    /// The variable that the handle holds, found by name when the handle was not filled by this listing. Empty when
    /// there is none.
    GraphVariable* _Variable(std::string_view name, GraphVariableHandle& handle) const
    {
        _Index();
        return handle._listing == _listing ? handle._found : _Find(name, handle);
    }
    /// Fills the handle at this listing.
    [[gnu::noinline]] GraphVariable* _Find(std::string_view name, GraphVariableHandle& handle) const;
    /// The value of the variable that the handle found at this listing, when the tree below the graph stands and the
    /// variable has started with a value of that type; none otherwise, when the variable is found and read as usual.
    template <class T>
    [[gnu::always_inline]] const T* _Held(const GraphVariableHandle& handle) const
    {
        if (_indexedAt != GetObject().TreeVersion() || handle._listing != _listing) [[unlikely]]
            return nullptr;
        return handle._Value<T>();
    }
    /// The variable found may have started or been given its first value on the way, which the handle notes.
    template <class T>
    [[gnu::noinline]] T _GetFinding(std::string_view variable, GraphVariableHandle& handle) const
    {
        if (GraphVariable* found = _Variable(variable, handle)) {
            T value = found->Get().template Get<T>();
            handle._Note(found);
            return value;
        }
        // Throws, as going through an empty reference does.
        const Ref<GraphVariable> none;
        return none->Get().template Get<T>();
    }
    template <class T>
    [[gnu::noinline]] void _SetFinding(std::string_view variable, GraphVariableHandle& handle, T value)
    {
        if (GraphVariable* found = _Variable(variable, handle)) {
            found->Set(value);
            handle._Note(found);
        }
    }
    IndexedState* _State(std::string_view name) const;
    /// The current state, which reads as empty once it has gone: the listing's reference while it lies there.
    const Ref<GraphState>& _CurrentState() const
    {
        return _currentAt != kNoState ? _states[_currentAt].state : _current;
    }
    /// Whether a state runs.
    bool _Running() const { return bool(_CurrentState()); }
    void _Hear(EventId event);
    /// The same for a caller that has seen the graph on and its tree listed, as `Send` has.
    void _HearIndexed(EventId event);
    /// The same for an event that the current state's table does not lead on, or a graph busy or with no state found.
    [[gnu::noinline]] void _HearAside(EventId event);
    /// The same for an event that leads nowhere from the current state: it waits only to be heard after a finish owed.
    [[gnu::noinline]] void _HearUnled(EventId event);
    /// Fills the handle with the event's number at this listing.
    [[gnu::noinline]] void _Number(std::string_view event, GraphEventHandle& handle) const;
    /// `Send` for a graph whose tree has changed since its listing, or a handle filled at another listing: lists the
    /// tree, numbers the event and hears it.
    [[gnu::noinline]] void _SendListing(std::string_view event, GraphEventHandle& handle);
    /// The number of the event, which it gets now when it has none yet.
    EventId _EventId(std::string_view name) const;
    /// The number of the event, or -1 when the graph has never met it.
    EventId _KnownEventId(std::string_view name) const;
    void _Resolve(const std::vector<GraphTransition>& transitions, std::vector<Exit>& exits) const;
    /// The current state among the indexed ones; none when it is not, or is no longer, among them.
    IndexedState* _CurrentIndexed() const;
    /// The same for a caller that has seen that a state runs.
    IndexedState* _RunningIndexed() const;
    [[gnu::noinline]] IndexedState* _FindCurrent() const;
    /// The transition that the event takes from the current state, or none.
    Route _ExitFor(EventId event) const;
    /// The same from the state given, the current one.
    Route _ExitFrom(IndexedState& current, EventId event) const;
    /// The same found among the transitions: the first from any state, else the first from the state, if one is given.
    [[gnu::noinline]] Route _LookUpExit(const IndexedState* state, EventId event) const;
    /// Fills the state's table of transitions by event for this listing.
    void _TabulateExits(IndexedState& state) const;
    void _Start();
    /// Lists the state's actions anew for entering it, into a list of their own when the old one may still be read: by
    /// a leave under way, or as the running list of a state that has gone.
    void _RelistActions(IndexedState& state);
    /// Keeps a list of actions that a running state or a leave may still read, rather than free it, until the next
    /// state is entered with no leave under way.
    void _Retire(IndexedState& state) const;
    /// The action of the state entered when it has that one alone and gave it its turn; none otherwise. Read without
    /// its lifeline, and only while the tree below the graph stands as it was at the listing of the entry: an action
    /// that goes changes the tree as it goes.
    /// `left` when the graph has just left a state, which emptied the current state's reference and the lone action;
    /// `calm` when nothing has run since the transition cleared the events waiting.
    GraphAction* _Enter(IndexedState* state, bool left = false, bool calm = false);
    /// The same for a state of the listing, at its place `at`.
    GraphAction* _EnterAt(IndexedState& state, size_t at, bool calm);
    /// Lists a state's actions anew for entering it unless they stand; whether it then holds one action alone.
    [[gnu::noinline]] bool _Freshen(IndexedState& state);
    /// Enters a state of several actions, or of none.
    [[gnu::noinline]] GraphAction* _EnterSeveral(IndexedState& state);
    [[gnu::noinline]] void _DropRetired();
    /// Makes an action of the state being entered ready for its turn.
    void _Ready(GraphAction& action);
    /// Whether an event waiting leads out of the current state.
    bool _AnyWaitingLeads() const;
    /// `standing` is the current state's lone action when the caller has just seen that it stands and that the state
    /// lies in the listing, as the loop that settles the graph has when the action finished as it entered: then
    /// neither is asked again.
    void _Leave(GraphAction* standing = nullptr);
    /// The same for a state whose lone action does not stand, or that has several or none, which reads its list.
    [[gnu::noinline]] void _LeaveSeveral();
    /// Stops an action of the state being left and gives it its exit; `action` is its place in the state's list, by
    /// which it is found again once stopping its routines may have destroyed it.
    static void _LeaveAction(GraphAction* each, const Ref<GraphAction>& action);
    /// Gives each action of the running state that has not finished the hook, until the state is left or a waiting
    /// event leads out of it.
    template <void (GraphAction::*hook)(), uint8_t bit>
    [[gnu::always_inline]] void _RunActions();
    /// Whether every action of the running state has finished.
    bool _AllFinished() const;
    /// The running state's one action, read without its lifeline while the tree below the graph stands as it was when
    /// the state was entered (a listing forgets it); none otherwise, when the running list is read where it lies.
    GraphAction* _StandingAlone() const
    {
        return _runningAlone && _indexedAt == GetObject().TreeVersion() ? _runningAlone : nullptr;
    }
    /// Follows the transitions that waiting events and finished actions call for, after `first` when one is given,
    /// until the graph is at rest. Every transition that it follows is taken in one place in its loop, so that a state
    /// whose actions finish as they start passes on in one turn of it. `standing` is the current state's lone action
    /// when the caller has just seen that it stands, as `_Leave` takes it.
    void _Settle(Route first, GraphAction* standing = nullptr);
    void _Settle() { _Settle(Route{}); }
    /// For `_Settle` after a transition that it did not follow straight on, or none: the transition that the first
    /// event waiting or the finish owed calls for, `kAtRest` for a target when there is none.
    [[gnu::noinline]] Route _NextRoute(int transitions);
    /// For `_Settle` when events wait: the transition that the first of them calls for, or the finish owed once they
    /// are gone, after starting afresh a graph that an action has reset; `kAtRest` for a target when there is none.
    [[gnu::noinline]] Route _TakeWaiting(int transitions);
    /// Leaves the current state for the one that the transition leads to, and gives the actions entered their turn:
    /// all of a transition in one place. The caller has made the graph busy.
    /// The state that a transition entered, with its action when `_Enter` tells of one: both stand while nothing has
    /// stirred the graph since the transition began (`_stirred`) and the tree below it stands.
    struct Entered {
        IndexedState* state = nullptr;
        GraphAction* alone = nullptr;
    };
    Entered _Transit(Route found, GraphAction* standing);
    /// The same for a transition that the table does not hold, or a state left that has several actions, or one that
    /// does not stand or has something to stop.
    [[gnu::noinline]] Entered _TransitAside(Route found, GraphAction* standing);
    /// Enters the state that the transition leads to once its state has been left, which may have changed the graph:
    /// the state at `index` in the listing `foundAt`, or by `name` in another (for a table's transition, none: the
    /// listing noted it).
    [[gnu::noinline]] Entered _EnterAfterLeave(size_t index, const std::string* name, uint64_t foundAt);
    /// Enters the state with no state to leave, as a graph that starts does. The caller has made the graph busy.
    [[gnu::noinline]] void _EnterFirst(IndexedState* state);
    [[gnu::noinline, gnu::cold]] void _LogCircles() const;

    /// Events waiting, first in first out, by number. A few wait at a time, so they wait in the graph itself; a run
    /// longer than that moves to a list of its own, which keeps its room from then on.
    class EventQueue {
    public:
        void Push(EventId event)
        {
            if (_end == _Room())
                _Grow();
            _Slots()[_end++] = event;
        }
        bool Empty() const { return _begin == _end; }
        EventId Front() const { return _Slots()[_begin]; }
        void Pop()
        {
            if (++_begin == _end)
                Clear();
        }
        void Clear() { _begin = _end = 0; }
        std::span<const EventId> Waiting() const { return {_Slots() + _begin, _end - _begin}; }

    private:
        static constexpr size_t kHeld = 8;

        EventId* _Slots() { return _spilled.empty() ? _held.data() : _spilled.data(); }
        const EventId* _Slots() const { return _spilled.empty() ? _held.data() : _spilled.data(); }
        size_t _Room() const { return _spilled.empty() ? _held.size() : _spilled.size(); }
        void _Grow()
        {
            std::vector<EventId> larger(2 * _Room());
            std::copy(_Slots() + _begin, _Slots() + _end, larger.begin());
            _end -= _begin;
            _begin = 0;
            _spilled.swap(larger);
        }

        // What `Empty` reads first, next to the graph's flags.
        uint32_t _begin = 0;
        uint32_t _end = 0;
        std::array<EventId, kHeld> _held{};
        std::vector<EventId> _spilled;
    };

    // What every event and transition reads, together after the component's own fields, in the two lines that follow
    // its flag of being on.
    /// The tree version of the graph's object at the last listing; none before the first, which no version reaches.
    mutable uint64_t _indexedAt = kNotIndexed;
    /// Unique among all graphs' listings, so that a handle filled by another graph, or before the tree changed, is
    /// told at once.
    mutable uint64_t _listing = 0;
    /// The state that the transition under way leads to, among the indexed ones, while its state is left: a listing on
    /// the way notes its name in `_transitName`, by which the transition finds it again. None otherwise.
    mutable size_t _transitTo = kNoState;
    /// Where the current state lies among the indexed ones; none while no state runs, and from a listing until the
    /// current state is looked for among the new list. While it lies there, the listing's reference is the current
    /// state's, and entering or leaving a state writes no reference.
    mutable size_t _currentAt = kNoState;
    /// The running state's actions, read in its own list: entering a state copies no references, and a state that
    /// is left frees nothing.
    std::span<const Ref<GraphAction>> _running;
    /// The running state's action when it has one alone: see `_StandingAlone`.
    mutable GraphAction* _runningAlone = nullptr;
    mutable std::vector<IndexedState> _states;
    size_t _visit = 0; ///< Counts the states left, so that a loop over actions can tell when its state is over.
    bool _finishSent = false;
    bool _busy = false;
    /// Set by what may change a transition under way behind its back: a listing, a reset (which a deactivation makes)
    /// and an event heard; cleared as a transition begins. While it stays clear and the tree below the graph stands,
    /// the state entered is the current one in this listing, the graph is on and no event waits: one question for all.
    mutable bool _stirred = false;
    /// Leaves under way, one inside another's exits.
    uint8_t _leaving = 0;
    /// Whether `_retired` holds any list, asked at every transition.
    mutable bool _anyRetired = false;
    EventQueue _events;

    /// The first state when empty.
    std::string start;
    /// From any state.
    std::vector<GraphTransition> on;
    /// The current state while it lies in no listing: from a listing until it is found among the new one, or for good
    /// once it is no longer below the graph. Empty while `_currentAt` tells where it lies.
    mutable Ref<GraphState> _current;
    /// The name of the state that the transition under way leads to, noted by a listing on the way.
    mutable const std::string* _transitName = nullptr;
    mutable std::vector<IndexedState> _statesBefore;
    mutable std::vector<std::vector<Ref<GraphAction>>> _retired;
    mutable std::vector<Ref<GraphVariable>> _variables;
    /// The graph's own transitions, from any state.
    mutable std::vector<Exit> _anyExits;
    /// By number; "FINISHED" is the first.
    mutable std::vector<std::string> _eventNames{kFinished};
    /// The hash of each name, side by side in one short run, so that finding an event compares one name, not all.
    mutable std::vector<size_t> _eventHashes{std::hash<std::string_view>{}(kFinished)};

    ENGINE_COMPONENT(StateGraph, Component, start, on)
};

inline void GraphAction::Finish()
{
    if (!IsRunning())
        return;
    _finished = true;
    // Inside its own actions the graph settles once they return, so the graph that entered the state is not asked
    // whether it still holds it.
    if (const StateGraph* entered = _graph.Get(); entered && entered->_busy)
        return;
    if (StateGraph& graph = Graph(); !graph._busy)
        graph._Settle();
}

inline StateGraph& GraphAction::Graph() const
{
    // The graph that entered the state still holds it, unless the action has been moved to another since, which
    // changes the tree below the graph.
    if (StateGraph* graph = _graph.Get(); graph && graph->_StandsSince(_enteredAt)) [[likely]]
        return *graph;
    return _FindGraph();
}

template <class T>
const T* GraphVariableHandle::_Value() const
{
    if constexpr (kPlainOf<T> != Plain::None) {
        if (_plain != kPlainOf<T>)
            return nullptr;
        // A kind is noted only with its value's place, so that a caller's test of the place is the test of the kind.
        __builtin_assume(_value != nullptr);
        return static_cast<const T*>(_value);
    } else {
        return _found ? _found->_current.TryGet<T>() : nullptr;
    }
}

template <class T>
T* GraphAction::_Held(const GraphVariableHandle& handle) const
{
    // A handle filled at the graph's listing was filled through it: by this action, which `Graph` led to that graph.
    const StateGraph* graph = _graph.Get();
    // The variable's own value, which its graph's actions may change.
    return graph ? const_cast<T*>(graph->_Held<T>(handle)) : nullptr;
}

template <class T>
T GraphAction::ValueOf(const GraphValue<T>& value) const
{
    if (value.variable.empty())
        return value.literal;
    if (const T* held = _Held<T>(value.handle)) [[likely]]
        return *held;
    return _ValueFinding(value);
}

template <class T>
T GraphAction::_ValueFinding(const GraphValue<T>& value) const
{
    return Graph().Get<T>(value.variable, value.handle);
}

template <class T>
    requires(std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float>)
void GraphAction::SetValue(const GraphValue<T>& value, T to) const
{
    if (value.variable.empty())
        return;
    if (T* held = _Held<T>(value.handle)) [[likely]]
        *held = to;
    else
        _SetValueFinding(value, to);
}

template <class T>
void GraphAction::_SetValueFinding(const GraphValue<T>& value, T to) const
{
    Graph().Set(value.variable, value.handle, to);
}

} // namespace engine
