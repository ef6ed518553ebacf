#pragma once

#include "engine/base/errors.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
/// What the references to one object share. It outlives the object, and so can tell them that it is gone.
struct Lifeline {
    Object* target = nullptr;
    int holders = 1;
};
} // namespace detail

/// Anything that a Ref can point at and that can own callbacks. A copy is a new identity.
class Object {
public:
    Object() { _Count(1); }
    Object(const Object&) { _Count(1); }
    // A copy keeps its own identity, so assigning one object to another changes neither.
    Object& operator=(const Object&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Object();

    /// How many exist right now, on all threads. For finding leaks.
    static size_t LiveCount();

    /// How logs name this object.
    virtual std::string Describe() const;

    /// True once references to it read as empty, which for scene objects is a moment before the memory goes.
    bool IsExpired() const { return _lifeline && !_lifeline->target; }

protected:
    void Expire();
    /// Gives the object a new identity: references made so far read as empty, as though it had been destroyed, and
    /// references made from now on reach it. For pools that hand out a kept object again as a new one.
    void Renew();

private:
    friend class AnyRef;
    // Once an object, at its first reference: cold, so that the callers' paths to it lie apart from the hot ones.
    [[gnu::cold]] detail::Lifeline* _MakeLifeline() const;
    static void _Count(int change);

    mutable detail::Lifeline* _lifeline = nullptr;
};

/// A Ref without its type. Game code uses Ref.
class AnyRef {
public:
    // Copied and dropped all the time, so all but the first reference to an object and the last are written here.
    AnyRef() = default;
    explicit AnyRef(const Object* target)
        : _lifeline{target ? (target->_lifeline ? target->_lifeline : target->_MakeLifeline()) : nullptr},
          _target{const_cast<Object*>(target)}
    {
        // A new lifeline's holders start at one by their member initialiser, which the analyser does not follow.
        if (_lifeline)
            ++_lifeline->holders; // NOLINT(clang-analyzer-core.uninitialized.Assign)
    }
    AnyRef(const AnyRef& other) noexcept : _lifeline{other._lifeline}, _target{other._target}
    {
        if (_lifeline)
            ++_lifeline->holders;
    }
    AnyRef(AnyRef&& other) noexcept
        : _lifeline{std::exchange(other._lifeline, nullptr)}, _target{std::exchange(other._target, nullptr)}
    {
    }
    AnyRef& operator=(AnyRef other) noexcept
    {
        std::swap(_lifeline, other._lifeline);
        std::swap(_target, other._target);
        return *this;
    }
    ~AnyRef()
    {
        if (_lifeline && --_lifeline->holders == 0)
            _Free(_lifeline);
    }

    Object* Target() const
    {
        // A reference has a lifeline only when it was made from an object, so a target that stands has an address: a
        // caller's question whether there is one is answered with the lifeline's.
        if (_lifeline && _lifeline->target) [[likely]] {
            __builtin_assume(_target != nullptr);
            return _target;
        }
        return nullptr;
    }
    explicit operator bool() const { return Target() != nullptr; }

    /// Stays the same when the target is destroyed, so that a Ref can be a key.
    const void* Identity() const { return _lifeline; }

private:
    // Once an object, after it has gone and its last reference with it.
    [[gnu::cold]] static void _Free(detail::Lifeline* lifeline) noexcept;

    detail::Lifeline* _lifeline = nullptr;
    /// The target's address, kept beside its lifeline: a read through the reference goes out with the lifeline's read
    /// rather than after it, and the lifeline only confirms that the target still stands. Chains of references, which
    /// the battle's handlers walk from a cold cache, then wait for one line at each step where they waited for two.
    Object* _target = nullptr;
};

namespace detail {
/// U is a component class with its own type that derives from the component class T.
template <class T, class U>
constexpr bool kLinedDown = requires(const T& from) {
    requires std::is_base_of_v<T, U>;
    requires std::same_as<typename U::RegisteredComponent, U>;
    from.Type();
};
} // namespace detail

/// Refers to an object without owning it. Reads as empty once the object is destroyed; going through it then throws.
/// T only has to be declared where the Ref is merely stored.
template <class T>
class Ref : public AnyRef {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : AnyRef{target} {}
    Ref(T& target) : AnyRef{&target} {}

    template <class U>
        requires(!std::same_as<T, U> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : AnyRef{other}
    {
    }

    T* Get() const { return static_cast<T*>(Target()); }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!Target())
            ThrowEmptyReference(typeid(Ref));
        return Get();
    }

    /// The target as a U; empty when it is something else.
    template <class U>
    Ref<U> As() const
    {
        // Between two component classes with types of their own, the type's line of bases tells, where a cast
        // between classes of shared modules compares the names of types.
        if constexpr (detail::kLinedDown<T, U>)
            return Target() && Get()->Type().Derives(U::StaticType()) ? static_cast<U*>(Get()) : nullptr;
        else
            return dynamic_cast<U*>(Target());
    }

    /// Two references are equal when they were made from the same object, whether or not it still exists.
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return Identity() == other.Identity();
    }
    bool operator==(const Object* other) const { return Target() == other; }
    bool operator<(const Ref& other) const { return std::less<>{}(Identity(), other.Identity()); }
};

/// A reference field that a template may leave unbound.
template <class T>
class OptionalRef : public Ref<T> {
public:
    using Ref<T>::Ref;
    OptionalRef(const Ref<T>& other) : Ref<T>{other} {}
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const { return hash<const void*>{}(ref.Identity()); }
};
