/*
 * Carries a component through its life. The enabled flag, the dying flag and the object's state
 * come down to one bit, _live, and _FollowFlags runs OnActivate or OnDeactivate, and joins or
 * leaves the world's hook lists, only when that bit changes. Whatever changes one of the three has
 * to call it afterwards. Routines and timed calls lie in the world's lists, while the component
 * keeps references to the former and a count of the latter.
 */
#include "engine/scene/component.h"

#include "engine/base/borrowed_list.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/world_state.h"

#include <algorithm>

namespace engine {

using detail::RoutineRun;
using detail::TheWorld;

const ComponentType& Component::StaticType()
{
    static const ComponentType type{"Component"};
    return type;
}

std::string Component::Describe() const
{
    return _object ? Format("{0} on {1}", _type->name, _object->Path()) : Object::Describe();
}

void Component::SetEnabled(bool enabled)
{
    if (std::exchange(_enabled, enabled) == enabled)
        return;
    if (SceneObject::Listed* listed = _object->_Listing(*this))
        listed->_enabled = enabled;
    ++TheWorld().hierarchyVersion;
    _FollowFlags();
}

void Component::DestroyComponent()
{
    TheWorld().doomed.push_back({*this, TheWorld().clocks.now});
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name)
{
    if (!_object->IsActive() || _dying) {
        Log::Warning("A routine was not started on the inactive " + Describe());
        return {};
    }
    RoutineRun& run = *TheWorld().routines.emplace_back(new RoutineRun{std::move(routine), *this, std::move(name)});
    std::erase_if(_routineRuns, [](const AnyRef& each) { return !each; });
    _routineRuns.emplace_back(&run);
    // The run is listed before it is resumed, so that it can be stopped from within its own first
    // stretch.
    run.Resume();
    return RoutineHandle{run};
}

void Component::StopRoutine(std::string_view name)
{
    for (const AnyRef& each : BorrowedList{_routineRuns}) {
        if (auto* run = static_cast<RoutineRun*>(each.Target()); run && run->Name() == name)
            run->Stop();
    }
}

void Component::_StopAllRoutines()
{
    // Emptied before any is stopped, as a stop may start another, and emptied in place, so that a pooled object
    // that is switched off and on keeps the room of its routines.
    const BorrowedList runs{_routineRuns};
    _routineRuns.clear();
    for (const AnyRef& each : runs) {
        if (each)
            static_cast<RoutineRun*>(each.Target())->Stop();
    }
}

// True means that the method exists, even if it threw: the exception is logged and goes no
// further.
bool Component::CallByName(std::string_view method, const Any& argument)
{
    const Method* found = _type->FindMethod(method);
    if (!found)
        return false;
    try {
        found->call(*this, *found, argument);
    } catch (...) {
        LogCaughtException(Format("{0} of {1}", method, Describe()));
    }
    return true;
}

// The id is the method's own, so a call scheduled by name can be cancelled by pointer, and the
// reverse.
Component::Timed Component::_Timed(std::string_view method)
{
    const Method* found = _type->FindMethod(method);
    if (!found)
        throw std::invalid_argument(Format("{0} has not registered a method \"{1}\"", _type->name, method));
    return {found->id, {this, [this, found] { found->call(*this, *found, {}); }}};
}

detail::FunctionId Component::_IdOf(std::string_view method) const
{
    const Method* found = _type->FindMethod(method);
    if (!found)
        throw std::invalid_argument(Format("{0} has not registered a method \"{1}\"", _type->name, method));
    return found->id;
}

void Component::_Schedule(float delay, float period, const Timed& timed, bool realTime)
{
    const double now = realTime ? TheWorld().clocks.realNow : TheWorld().clocks.now;
    TheWorld().timedCalls.push_back({*this, timed.id, timed.call, now + delay, period, realTime});
    if (_pendingCalls < kUncounted)
        ++_pendingCalls;
}

// Lambdas share the empty id, so cancelling with one ends every pending lambda call of this
// component.
void Component::_Cancel(const detail::FunctionId& id)
{
    if (_pendingCalls == 0)
        return;
    for (detail::TimedCall& timed : TheWorld().timedCalls) {
        // Cancelled entries may still lie in the list with a null call; passing them over keeps
        // them from being counted off twice.
        if (timed.call && timed.owner == this && timed.id == id) {
            timed.call = nullptr;
            if (_pendingCalls < kUncounted)
                --_pendingCalls;
        }
    }
}

bool Component::_IsPending(const detail::FunctionId& id) const
{
    return _pendingCalls > 0 && std::ranges::any_of(TheWorld().timedCalls, [&](const auto& timed) {
               return timed.call && timed.owner == this && timed.id == id;
           });
}

void Component::_CancelAllCalls()
{
    _pendingCalls = 0;
    for (detail::TimedCall& timed : TheWorld().timedCalls) {
        if (timed.owner == this)
            timed.call = nullptr;
    }
}

void Component::_Create()
{
    // The exchange stands last, so that an inactive object does not use up its one OnCreate.
    if (_object->IsActive() && !_dying && !std::exchange(_hadCreate, true))
        _Guarded(&Component::OnCreate, "OnCreate");
}

void Component::_FollowFlags()
{
    // Comes before live is worked out, as OnCreate may change the flags: if it disables the
    // component, live comes out false and OnActivate is not run.
    _Create();
    const bool live = _enabled && !_dying && _object->IsActive();
    if (std::exchange(_live, live) == live)
        return;
    if (live) {
        // Joined before the hook runs, so that an OnActivate that disables its component has it
        // taken out of the lists again; joined afterwards, it would stay in them while not live.
        _JoinFrames();
        _Guarded(&Component::OnActivate, "OnActivate");
    } else {
        for (detail::HookList& list : TheWorld().hooks)
            list.Remove(*this);
        _Guarded(&Component::OnDeactivate, "OnDeactivate");
    }
}

void Component::_JoinFrames()
{
    auto& lists = TheWorld().hooks;
    // Until its OnFirstFrame is due, the component waits in that list alone, so no step or frame
    // hook reaches it earlier.
    if (_type->overrides[kFirstFrameHook] && !_hadFirstFrame)
        return lists[kFirstFrameHook].Add(*this);
    for (const FrameHook hook : {kFixedStepHook, kFrameHook, kLateFrameHook}) {
        if (_type->overrides[hook])
            lists[hook].Add(*this);
    }
}

void Component::_RunFirstFrame()
{
    TheWorld().hooks[kFirstFrameHook].Remove(*this);
    // Set before _JoinFrames, which would otherwise put the component back in the first-frame
    // list.
    _hadFirstFrame = true;
    _JoinFrames();
    OnFirstFrame();
}

void Component::_Die()
{
    if (std::exchange(_dying, true))
        return;
    // With _dying set this can only switch off, and StartRoutine refuses, so no routine begins
    // anew while the others are stopped.
    _FollowFlags();
    StopAllRoutines();
    if (_hadCreate)
        _Guarded(&Component::OnDestroy, "OnDestroy");
}

void Component::_Guarded(void (Component::*hook)(), const char* hookName)
{
    try {
        (this->*hook)();
    } catch (...) {
        LogCaughtException(Format("{0} of {1}", hookName, Describe()));
    }
}

} // namespace engine
