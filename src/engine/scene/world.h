#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

#include <cstdint>

namespace engine {

/// The moments of a frame at which the engine's systems do their work, in order.
enum class Phase {
    Input,         ///< Devices and the network deliver. Then come the fixed steps.
    Physics,       ///< Once per fixed step, after OnFixedStep.
    Interpolation, ///< Once, after the fixed steps: moving bodies are shown between two. Then OnFrame, timed calls and
                   ///< routines.
    Animation,     ///< Then OnLateFrame.
    Layout,        ///< The last chance to move anything.
    Drawing,       ///< Then the routines that wait for the end of the frame.
    EndOfFrame,    ///< Then whatever was doomed is destroyed.
};

/// Everything that is in the scenes, and the frame that moves it on.
struct World {
    /// Runs one frame that took so many real seconds, and moves a virtual clock on by as much.
    /// Game time moves by a third of a second at most, so that a stall is not a leap.
    static void Step(float realSeconds);
    static Event<>& On(Phase phase);

    /// Destroys every object and resets every Global. Not from inside a frame.
    static void Reset();

    // These reach every component that is active and enabled.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    // Look-ups see active objects only. They walk the scenes: keep what they find.

    /// By name, or by a path that starts with a name.
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
    template <class T>
    static Ref<T> FindComponent()
    {
        return SceneObject::_As<T>(_First(SceneObject::_Wanted<T>()));
    }
    template <class T>
    static std::vector<Ref<T>> FindComponents()
    {
        return SceneObject::_AllOf<T>(_Gather(SceneObject::_Wanted<T>()));
    }

    /// The objects at the top of all scenes, active or not, the kept ones last.
    static std::vector<Ref<SceneObject>> Roots();
    /// Those that outlast scene loads.
    static std::vector<Ref<SceneObject>> KeptRoots();

    /// Changes whenever an object or component comes, goes, moves in the tree or is switched on or off.
    static uint64_t HierarchyVersion();
    /// Hands over the objects whose children came, went, moved or were switched on or off, or gained or lost a
    /// component, since the last call, each at least once. False when there were too many to keep track of, and so
    /// anything may have changed.
    static bool TakeTreeChanges(std::vector<Ref<SceneObject>>& into);

    /// Frees at once about `most` of the objects and components destroyed in earlier frames that still wait to be
    /// freed, or all of them, as a count of what is alive needs. Between frames only: what was destroyed in a frame
    /// may be on the call stack until its end.
    static void FreeDestroyed(size_t most = SIZE_MAX);

    // For finding leaks.
    static size_t ObjectCount();
    static size_t RoutineCount();

private:
    static SceneObject::Found _Gather(SceneObject::Match match);
    static Component* _First(SceneObject::Match match);
    static void _RunFirstFrames();
    static void _RunFixedSteps();
    static void _RunTimedCalls();
};

} // namespace engine
