#pragma once

#include "engine/base/callback.h"
#include "engine/base/small_blocks.h"
#include "engine/scene/component_type.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace engine {

class Collider;
class ContentCheck;
struct Contact;
struct Physics;

/// Behaviour or data attached to a scene object. A class ends with ENGINE_COMPONENT, which lists the fields that
/// templates set and copies keep, and its source file has an ENGINE_REGISTER. It overrides only the hooks it needs.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The frame walks the components of each hook one after another, so those made together lie together.
    static void* operator new(std::size_t size) { return detail::TakePackedBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::GivePackedBlock(block, size); }

    SceneObject& GetObject() const { return *_object; }
    const ComponentType& Type() const { return *_type; }
    std::string Describe() const override;

    /// A disabled component gets no hooks but OnCreate and OnDestroy. Its routines go on.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }
    /// Enabled and on an active object: between OnActivate and OnDeactivate.
    bool IsActiveAndEnabled() const { return _live; }

    /// Removes this component alone, at the end of the frame.
    void DestroyComponent();

    // Short ways to its object.
    void SetActive(bool active) const { _object->SetActive(active); }
    bool IsActiveSelf() const { return _object->IsActiveSelf(); }
    bool IsActive() const { return _object->IsActive(); }
    template <class T>
    Ref<T> GetComponent() const
    {
        return _object->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        return _object->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const
    {
        return _object->GetComponentInParent<T>();
    }

    /// Runs the routine up to its first wait. It stops when the object is deactivated, and cannot start while it is.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    /// Stops all that were started under that name, or by calling the method of that name.
    void StopRoutine(std::string_view name);
    /// Asked in line: a graph leaves every action of a state this way, and most have no routine running.
    void StopAllRoutines()
    {
        if (!_routineRuns.empty())
            _StopAllRoutines();
    }

    /// Calls a method listed in ENGINE_REGISTER, or starts it if it is a routine. False when there is no such method.
    bool CallByName(std::string_view method, const Any& argument = {});

    // Timed calls run on game time, whether or not the object is active, and end with the component.
    // `method` is a pointer to a method, the name of a registered one, or (not cancellable alone) a lambda.

    template <class Method>
    void CallAfter(float seconds, Method method)
    {
        _Schedule(seconds, 0, _Timed(method));
    }
    /// On real time, which the time scale neither slows nor stops.
    template <class Method>
    void CallAfterRealTime(float seconds, Method method)
    {
        _Schedule(seconds, 0, _Timed(method), true);
    }
    template <class Method>
    void CallEvery(float firstAfter, float period, Method method)
    {
        _Schedule(firstAfter, period, _Timed(method));
    }
    template <class Method>
    void CancelCall(Method method)
    {
        _Cancel(_IdOf(method));
    }
    template <class Method>
    bool IsCallPending(Method method)
    {
        return _IsPending(_IdOf(method));
    }
    void CancelAllCalls()
    {
        if (_pendingCalls != 0)
            _CancelAllCalls();
    }
    /// Whether StopAllRoutines or CancelAllCalls would have anything to stop: a graph leaves most actions with neither.
    bool HasRoutinesOrCalls() const { return !_routineRuns.empty() || _pendingCalls != 0; }

    /// The content check asks each component of each template what it needs to exist: texts, sprites, clips.
    virtual void CheckContent(ContentCheck& check) const {}

    static const ComponentType& StaticType();

protected:
    /// Once, when its object is first active; every field is bound by then.
    virtual void OnCreate() {}
    /// Inside the call that changes the state.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    /// Once, before its first fixed step or frame.
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    /// After routines and animation.
    virtual void OnLateFrame() {}
    /// Only for a component that had its OnCreate.
    virtual void OnDestroy() {}

    // Contacts of the colliders on its object, and of those that the body on its object carries, after a fixed step.
    // A trigger touches and is touched without contact: both sides hear of it by the trigger hooks.
    virtual void OnContactEnter(const Contact& contact) {}
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactExit(const Contact& contact) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    /// After its object, or one above it, has been given another parent: for one whose work depends on what it is
    /// below, such as a collider and the body that carries it.
    virtual void OnParentChanged() {}

    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

    virtual void ListFields(FieldList& fields) { fields("enabled", _enabled); }

private:
    friend struct ComponentType;
    friend struct Hierarchy;
    friend class SceneObject;
    friend struct World;
    friend class detail::HookList;
    friend struct Physics;

    struct Timed {
        detail::FunctionId id;
        Callback<> call;
    };

    template <class T, class Result>
    Timed _Timed(Result (T::*method)())
    {
        static_assert(!std::same_as<Result, Routine>, "Start a routine that waits instead");
        return {detail::IdOf(method), {static_cast<T*>(this), method}};
    }
    template <std::invocable Lambda>
    Timed _Timed(Lambda lambda)
    {
        return {{}, {this, std::move(lambda)}};
    }
    Timed _Timed(std::string_view method);

    // What identifies a timed call, without making the call itself.
    template <class T, class Result>
    static detail::FunctionId _IdOf(Result (T::*method)())
    {
        return detail::IdOf(method);
    }
    template <std::invocable Lambda>
    static detail::FunctionId _IdOf(const Lambda&)
    {
        return {};
    }
    detail::FunctionId _IdOf(std::string_view method) const;

    void _Schedule(float delay, float period, const Timed& timed, bool realTime = false);
    void _Cancel(const detail::FunctionId& id);
    bool _IsPending(const detail::FunctionId& id) const;
    void _StopAllRoutines();
    void _CancelAllCalls();

    void _Create();
    void _FollowFlags();
    void _RunFirstFrame();
    void _JoinFrames();
    void _Die();
    void _Guarded(void (Component::*hook)(), const char* hookName);

    SceneObject* _object = nullptr;
    const ComponentType* _type = nullptr;
    /// From the blocks kept for reuse, as the routines themselves are: a pooled copy that starts its first routine in
    /// the middle of play takes a block that an ended one gave back.
    std::vector<AnyRef, detail::BlockAllocator<AnyRef>> _routineRuns;
    std::array<int, kFrameHookCount> _hookSlots{-1, -1, -1, -1};
    bool _enabled = true;
    bool _hadCreate = false;
    bool _hadFirstFrame = false;
    bool _live = false;
    bool _dying = false;
    /// Its timed calls still to come, so that cancelling all of them need not walk the world's list when it has none:
    /// a graph cancels the calls of every action that it leaves. It fits beside the flags, so that a component takes no
    /// more room; once it reaches kUncounted it stops counting, and cancelling walks the list until all are cancelled.
    uint16_t _pendingCalls = 0;
    static constexpr uint16_t kUncounted = UINT16_MAX;
};

/// Copies the object of a component, and gives the copy of that component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<SceneObject>& parent = {})
{
    const SceneObject& object = original->GetObject();
    int index = 0;
    while (&object.ComponentAt(index) != original.Get())
        ++index;
    const Ref<SceneObject> copy = Instantiate(Ref<SceneObject>{original->GetObject()}, parent);
    return copy ? dynamic_cast<T*>(&copy->ComponentAt(index)) : nullptr;
}

template <class T>
ComponentType ComponentType::Of(const char* name, const ComponentType& base, std::vector<Method> methods)
{
    // A hook that is not overridden is still Component's own; one that is has another type, or is private.
    using Unchanged = void (Component::*)();
    ComponentType type{name, &base, std::move(methods)};
    type.overrides = {!requires {requires std::same_as<decltype(&T::OnFirstFrame), Unchanged>;
}
, !requires { requires std::same_as<decltype(&T::OnFixedStep), Unchanged>; }, !requires {
    requires std::same_as<decltype(&T::OnFrame), Unchanged>;
}, !requires { requires std::same_as<decltype(&T::OnLateFrame), Unchanged>; },
}; // namespace engine
using UnchangedContact = void (Component::*)(const Contact&);
type.hearsContacts = !requires { requires std::same_as<decltype(&T::OnContactEnter), UnchangedContact>; } || !requires {
    requires std::same_as<decltype(&T::OnContactStay), UnchangedContact>;
} || !requires { requires std::same_as<decltype(&T::OnContactExit), UnchangedContact>; };
type.hearsParentChanges = !requires { requires std::same_as<decltype(&T::OnParentChanged), Unchanged>; };
if constexpr (requires { T::template NoteHooks<T>(type); })
    T::template NoteHooks<T>(type);
if constexpr (std::is_default_constructible_v<T>)
    type.construct = []() -> Component* { return new T; };
return type;
}

template <class T, class Pointer>
Method Method::Of(const char* name, Pointer pointer)
{
    const auto call = [](Component& component, const Method& method, const Any& argument) {
        Pointer member;
        std::memcpy(&member, &method.id, sizeof member);
        const auto invoke = [&] { return detail::Invoke(static_cast<T&>(component), member, argument); };
        if constexpr (std::same_as<decltype(invoke()), Routine>)
            component.StartRoutine(invoke(), method.name);
        else
            invoke();
    };
    return {name, detail::IdOf(pointer), call};
}

} // namespace engine
