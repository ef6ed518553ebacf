/*
 * Runs the frame loop and answers questions about the tree of live objects. Step advances the
 * clocks and then takes hooks, timed calls, routines and phase events through a fixed order,
 * ending with the destruction of what was doomed. All of it works on the one WorldState behind
 * TheWorld, whose lists can grow while they are walked. The searches and notices start from Roots,
 * which covers the scenes and the kept objects but not the templates, and Time reads and sets the
 * same clocks.
 */
#include "engine/scene/world.h"

#include "engine/scene/hierarchy.h"
#include "engine/scene/world_state.h"

#include <algorithm>

namespace engine {
namespace {

using detail::TheWorld;

constexpr float kLongestFrame = 1.0f / 3;
constexpr float kShortestFixedStep = 0.0001f;

void AdvanceClocks(float realSeconds)
{
    detail::Clocks& clocks = TheWorld().clocks;
    ++clocks.frame;
    clocks.realDelta = realSeconds;
    clocks.realNow += realSeconds;
    // Only game time is capped, and before scaling: a frame of 1 s at scale 1 moves it by 1/3 s,
    // while real time moves by the full second. This also bounds how many fixed steps a long stall
    // can cause.
    clocks.delta = std::min(realSeconds, kLongestFrame) * clocks.scale;
    clocks.now += clocks.delta;
    Clock::Advance(TimeSpan::FromSeconds(realSeconds));
}

// In the passes below the lists grow while they are walked, hence the indices. What is added waits for the next pass.

void RunRoutines(Wait::Moment moment)
{
    auto& routines = TheWorld().routines;
    for (size_t i = 0, count = routines.size(); i < count; ++i)
        routines[i]->Poll(moment);
    // Erased only after the walk, since removing entries during it would shift those still to be
    // polled.
    std::erase_if(routines, [](const auto& run) { return run->IsFreed(); });
}

void DestroyTheDoomed()
{
    auto& doomed = TheWorld().doomed;
    // The size is read anew each time, unlike in RunRoutines, so what is doomed during this walk
    // and already due goes in the same pass.
    for (size_t i = 0; i < doomed.size(); ++i) {
        const Ref<Object> target = doomed[i].target;
        if (!target || !detail::HasCome(doomed[i].due, TheWorld().clocks.now))
            continue;
        if (const Ref<SceneObject> object = target.As<SceneObject>())
            Hierarchy::Destroy(*object);
        else
            Hierarchy::Destroy(*target.As<Component>());
    }
    // A target that was destroyed, here or elsewhere, reads as empty. Those not yet due keep their
    // place.
    std::erase_if(doomed, [](const detail::Doomed& each) { return !each.target; });
    // Objects and components: some 130,000 instructions, and about a tenth of a large screen's tree.
    constexpr size_t kFreedEachFrame = 256;
    World::FreeDestroyed(std::exchange(TheWorld().freeWholeGraveyard, false) ? SIZE_MAX : kFreedEachFrame);
}

// Visits parents before children. When `visit` gives false, everything below that object is
// skipped.
template <class Visit>
void VisitTree(SceneObject& object, const Visit& visit)
{
    if (!visit(object))
        return;
    for (int i = 0; i < object.ChildCount(); ++i)
        VisitTree(object.Child(i), visit);
}

template <class Predicate>
std::vector<Ref<SceneObject>> ActiveObjectsWhere(const Predicate& predicate)
{
    std::vector<Ref<SceneObject>> found;
    for (const Ref<SceneObject>& root : World::Roots()) {
        VisitTree(*root, [&](SceneObject& object) {
            if (object.IsActive() && predicate(object))
                found.emplace_back(object);
            return object.IsActive();
        });
    }
    return found;
}

template <class... Args>
void Notify(void (Component::*hook)(Args...), Args... args)
{
    // The list is gathered before the first call, so each component is checked again: an earlier
    // hook may have destroyed or disabled it.
    for (const Ref<Component>& component : World::FindComponents<Component>()) {
        if (component && component->IsActiveAndEnabled())
            Callback<Args...>{component, hook}(args...);
    }
}

} // namespace

detail::WorldState::WorldState()
    : kept{Hierarchy::MakeHolder("Kept", true)}, templates{Hierarchy::MakeHolder("Templates", false)}
{
    scenes.push_back(Hierarchy::MakeHolder("", true));
    // Room for the bursts of a battle, where every bullet and shell waits to go back to its pool: a list that first
    // grows in the middle of play, at a burst larger than any before, allocates there.
    constexpr size_t kTimedCallRoom = 512;
    constexpr size_t kRoutineRoom = 512;
    timedCalls.reserve(kTimedCallRoom);
    routines.reserve(kRoutineRoom);
}

detail::WorldState& detail::TheWorld()
{
    static Global<WorldState> state;
    return state;
}

void detail::NoteTreeChange(SceneObject* where, TreeChange change)
{
    // Past this many the layout looks at everything anyway, as it must after a new scene.
    constexpr size_t kMostKept = 4096;
    WorldState& world = TheWorld();
    ++world.hierarchyVersion;
    if (change == TreeChange::Shape)
        Hierarchy::NoteChange(where);
    else
        Hierarchy::NoteSwitch(where);
    // Only a repeat of the latest entry is filtered out, which is cheap; the list can still hold
    // an object twice.
    if (!where || world.treeChangesLost || (!world.treeChanges.empty() && world.treeChanges.back() == where))
        return;
    // The list is given up as a whole. TakeTreeChanges then reports false, and nothing more is
    // collected until it has been called.
    if (world.treeChanges.size() >= kMostKept) {
        world.treeChangesLost = true;
        world.treeChanges.clear();
        return;
    }
    // Room for all it keeps, in this list and in the one it is swapped with, so that a busier frame than any before
    // does not grow it.
    if (world.treeChanges.capacity() < kMostKept)
        world.treeChanges.reserve(kMostKept);
    world.treeChanges.emplace_back(where);
}

void detail::HookList::Add(Component& component)
{
    // The component remembers its index, so Remove finds it without a search.
    component._hookSlots[_hook] = static_cast<int>(_components.size());
    _components.push_back(&component);
}

void detail::HookList::Remove(Component& component)
{
    // Leaves a hole instead of shifting the list, so the indices of the others stay right. The
    // slot becomes -1, which makes a second Remove do nothing.
    if (const int slot = std::exchange(component._hookSlots[_hook], -1); slot >= 0) {
        _components[slot] = nullptr;
        _hasGaps = true;
    }
}

void detail::HookList::_CloseGaps()
{
    if (!std::exchange(_hasGaps, false))
        return;
    // Closing the holes moves components, so each slot is numbered again. With a stale slot,
    // Remove would clear another component's entry.
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->_hookSlots[_hook] = static_cast<int>(i);
}

// Like the passes above, this walks by index: a call may schedule another, which waits for the next frame.
void World::_RunTimedCalls()
{
    auto& calls = TheWorld().timedCalls;
    for (size_t i = 0, count = calls.size(); i < count; ++i) {
        const detail::Clocks& clocks = TheWorld().clocks;
        if (!calls[i].call || !detail::HasCome(calls[i].due, calls[i].realTime ? clocks.realNow : clocks.now))
            continue;
        // A copy, because the call may schedule another and so move the list's storage while it
        // runs.
        const Callback<> call = calls[i].call;
        if (calls[i].period > 0) {
            // Counted from the due time and not from now, so the rhythm does not drift. A call due
            // at 1.0 with period 0.5 that runs at 2.2 is next due at 1.5, so it catches up by one
            // call a frame.
            calls[i].due += calls[i].period;
        } else {
            calls[i].call = nullptr;
            if (Component* owner = calls[i].owner.Get(); owner && owner->_pendingCalls < Component::kUncounted)
                --owner->_pendingCalls;
        }
        call();
    }
    std::erase_if(calls, [](const detail::TimedCall& timed) { return !timed.call; });
}

// The order is what components rely on. First frames run before the fixed steps and OnFrame, so a
// component is set up before its other hooks; late hooks follow animation, and layout precedes
// drawing. Destruction comes last, so what is doomed during a frame lasts to its end.
void World::Step(float realSeconds)
{
    AdvanceClocks(realSeconds);
    On(Phase::Input).Raise();
    _RunFirstFrames();
    _RunFixedSteps();
    TheWorld().hooks[kFrameHook].Run<&Component::OnFrame>("OnFrame");
    _RunTimedCalls();
    RunRoutines(Wait::Moment::Frame);
    _RunFirstFrames(); // What came to life in this frame is set up before it is first seen.
    On(Phase::Animation).Raise();
    TheWorld().hooks[kLateFrameHook].Run<&Component::OnLateFrame>("OnLateFrame");
    On(Phase::Layout).Raise();
    On(Phase::Drawing).Raise();
    RunRoutines(Wait::Moment::EndOfFrame);
    On(Phase::EndOfFrame).Raise();
    DestroyTheDoomed();
}

void World::_RunFirstFrames()
{
    TheWorld().hooks[kFirstFrameHook].Run<&Component::_RunFirstFrame>("OnFirstFrame");
}

void World::_RunFixedSteps()
{
    detail::Clocks& clocks = TheWorld().clocks;
    const float frameDelta = clocks.delta;
    // With `fixedNow` at 1.00, a step of 0.02 and `now` at 1.05, two steps run and reach 1.04; the
    // rest waits for a later frame. `delta` holds the step meanwhile, which is how Time::Delta
    // gives it to hooks, and is put back before Interpolation.
    while (detail::HasCome(clocks.fixedNow + clocks.fixedDelta, clocks.now)) {
        clocks.fixedNow += clocks.fixedDelta;
        clocks.delta = clocks.fixedDelta;
        TheWorld().hooks[kFixedStepHook].Run<&Component::OnFixedStep>("OnFixedStep");
        On(Phase::Physics).Raise();
        RunRoutines(Wait::Moment::FixedStep);
    }
    clocks.delta = frameDelta;
    On(Phase::Interpolation).Raise();
}

Event<>& World::On(Phase phase)
{
    return TheWorld().phases[static_cast<size_t>(phase)];
}

void World::Reset()
{
    // A hook may create another object on its way out, but not for ever.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        for (const Ref<SceneObject>& root : Roots()) {
            // Roots gave a copy, and destroying one root may have taken a later one with it.
            if (root)
                root->DestroyNow();
        }
    }
    // Comes last, so that hooks run by the destruction above still find the global state.
    ResetGlobals();
}

void World::NotifyPause(bool paused)
{
    Notify(&Component::OnAppPause, paused);
}

void World::NotifyFocus(bool focused)
{
    Notify(&Component::OnAppFocus, focused);
}

void World::NotifyQuit()
{
    Notify(&Component::OnAppQuit);
}

Ref<SceneObject> World::Find(std::string_view path)
{
    const size_t slash = path.find('/');
    // With "Hud/Score", each active object named Hud, at any depth, is tried in tree order until
    // one has an active Score below it. A Hud without one does not end the search.
    for (const auto& start : ActiveObjectsWhere([&](auto& object) { return object.name == path.substr(0, slash); })) {
        const Ref<SceneObject> found = slash == std::string_view::npos ? start : start->Find(path.substr(slash + 1));
        if (found && found->IsActive())
            return found;
    }
    return {};
}

Ref<SceneObject> World::FindWithTag(std::string_view tag)
{
    const std::vector<Ref<SceneObject>> all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Ref<SceneObject>> World::FindAllWithTag(std::string_view tag)
{
    return ActiveObjectsWhere([&](const SceneObject& object) { return object.tag == tag; });
}

SceneObject::Found World::_Gather(SceneObject::Match match)
{
    SceneObject::Found found;
    for (const Ref<SceneObject>& root : Roots()) {
        if (root->IsActive())
            root->_Gather(SceneObject::Scope::ActiveBelow, match, found);
    }
    return found;
}

Component* World::_First(SceneObject::Match match)
{
    for (const Ref<SceneObject>& root : Roots()) {
        if (root->IsActive()) {
            if (Component* found = root->_First(SceneObject::Scope::ActiveBelow, match))
                return found;
        }
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> World::Roots()
{
    // A new list, scenes first and kept objects after them, so callers may change the tree while
    // they walk it.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& scene : TheWorld().scenes)
        std::ranges::move(scene->Children(), std::back_inserter(roots));
    std::ranges::move(KeptRoots(), std::back_inserter(roots));
    return roots;
}

std::vector<Ref<SceneObject>> World::KeptRoots()
{
    return TheWorld().kept->Children();
}

uint64_t World::HierarchyVersion()
{
    return TheWorld().hierarchyVersion;
}

bool World::TakeTreeChanges(std::vector<Ref<SceneObject>>& into)
{
    detail::WorldState& world = TheWorld();
    // Swapping keeps the storage of both lists in use. The changes are handed over once: a second
    // caller gets only what came later. False means that the list is incomplete and the whole tree
    // must be looked at.
    into.swap(world.treeChanges);
    world.treeChanges.clear();
    return !std::exchange(world.treeChangesLost, false);
}

void World::FreeDestroyed(size_t most)
{
    Hierarchy::FreeBuried(most);
}

size_t World::ObjectCount()
{
    size_t count = 0;
    // The count is never zero once raised, so the visit goes on below every object, inactive ones
    // included.
    for (const Ref<SceneObject>& root : Roots())
        VisitTree(*root, [&](SceneObject&) { return ++count; });
    return count;
}

size_t World::RoutineCount()
{
    return std::ranges::count_if(TheWorld().routines, [](const auto& run) { return !run->IsExpired(); });
}

float Time::Now()
{
    return static_cast<float>(TheWorld().clocks.now);
}

float Time::Delta()
{
    return TheWorld().clocks.delta;
}

float Time::RealNow()
{
    return static_cast<float>(TheWorld().clocks.realNow);
}

float Time::RealDelta()
{
    return TheWorld().clocks.realDelta;
}

float Time::Scale()
{
    return TheWorld().clocks.scale;
}

void Time::SetScale(float scale)
{
    // Zero stops game time and with it the fixed steps, while real time runs on. A new scale
    // counts from the next frame.
    TheWorld().clocks.scale = std::max(0.0f, scale);
}

float Time::FixedNow()
{
    return static_cast<float>(TheWorld().clocks.fixedNow);
}

float Time::FixedDelta()
{
    return TheWorld().clocks.fixedDelta;
}

void Time::SetFixedDelta(float seconds)
{
    // The lower bound keeps the loop in _RunFixedSteps finite: a step of zero would never bring
    // `fixedNow` up to `now`.
    TheWorld().clocks.fixedDelta = std::max(kShortestFixedStep, seconds);
}

int64_t Time::Frame()
{
    return TheWorld().clocks.frame;
}

} // namespace engine
