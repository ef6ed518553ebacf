// What the scene runtime keeps between frames. Nothing outside this folder includes it.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_run.h"
#include "engine/scene/world.h"

namespace engine::detail {

/// Frame times are summed from floats, so a moment may be missed by a rounding error.
inline bool HasCome(double moment, double now)
{
    constexpr double kSlack = 1e-6;
    return now + kSlack >= moment;
}

/// The components that get one frame hook, in the order in which they became active.
class HookList {
public:
    explicit HookList(FrameHook hook) : _hook{hook} {}

    void Add(Component& component);
    /// Leaves a gap, so that a pass in progress is not disturbed.
    void Remove(Component& component);

    /// Calls the components that were in the list when the pass began.
    template <void (Component::*kHook)()>
    void Run(const char* hookName)
    {
        _CloseGaps();
        for (size_t i = 0, count = _components.size(); i < count; ++i) {
            Component* component = _components[i];
            if (!component)
                continue;
            try {
                (component->*kHook)();
            } catch (...) {
                LogCaughtException(hookName + (" of " + component->Describe()));
            }
        }
    }

private:
    void _CloseGaps();

    FrameHook _hook;
    std::vector<Component*> _components;
    bool _hasGaps = false;
};

struct TimedCall {
    Ref<Component> owner;
    FunctionId id;
    Callback<> call; ///< Emptied to cancel.
    double due;
    float period;
    /// Due on real time rather than game time.
    bool realTime = false;
};

struct Doomed {
    Ref<Object> target; ///< An object or a component.
    double due;
};

struct Clocks {
    double now = 0;
    double realNow = 0;
    double fixedNow = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    float fixedDelta = Time::kDefaultFixedDelta;
    int64_t frame = 0;
};

struct WorldState {
    WorldState();

    SceneObject& ActiveScene() { return *scenes.front(); }

    Clocks clocks;
    uint64_t hierarchyVersion = 0;
    uint64_t transformVersion = 0;
    uint64_t layerVersion = 0;
    /// Counts the changes of objects' own placements, for their local versions.
    uint64_t localChanges = 0;
    /// The move notes of the noted objects whose matrices went stale since they were last taken: the first
    /// `moveCount`, in room kept for them up to a bound.
    std::vector<uint32_t> moves;
    size_t moveCount = 0;
    bool movesLost = false;
    /// Where the tree changed since the layout last looked, until there are too many to be worth keeping.
    std::vector<Ref<SceneObject>> treeChanges;
    bool treeChangesLost = false;

    /// The hidden holders of the loaded scenes (the active one first), of what outlasts them, and of the templates.
    std::vector<std::unique_ptr<SceneObject>> scenes;
    std::unique_ptr<SceneObject> kept;
    std::unique_ptr<SceneObject> templates;
    /// What was destroyed and waits to be freed, oldest first from `firstBuried`. What was destroyed in this frame may
    /// still be on the call stack, so nothing is freed before the frame's end; then a bounded amount is freed each
    /// frame, since freeing a closed screen's tree at once made one of the slowest frames.
    std::vector<std::unique_ptr<Object>> graveyard;
    size_t firstBuried = 0;
    /// A scene went to the graveyard in this frame: all of it is freed at the frame's end, before the next scene grows.
    bool freeWholeGraveyard = false;

    std::array<HookList, kFrameHookCount> hooks{HookList{kFirstFrameHook}, HookList{kFixedStepHook},
                                                HookList{kFrameHook}, HookList{kLateFrameHook}};
    std::array<Event<>, static_cast<size_t>(Phase::EndOfFrame) + 1> phases;
    std::vector<std::unique_ptr<RoutineRun>> routines;
    std::vector<TimedCall> timedCalls;
    std::vector<Doomed> doomed;
};

WorldState& TheWorld();

/// What a change of the tree is: of its shape (its children, their order or their components), or their being switched
/// on or off alone.
enum class TreeChange { Shape, Switch };

/// Counts a change of the tree below `where`.
void NoteTreeChange(SceneObject* where, TreeChange change = TreeChange::Shape);

} // namespace engine::detail
