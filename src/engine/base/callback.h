#pragma once

#include "engine/base/ref.h"
#include "engine/base/small_blocks.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace engine {
namespace detail {

/// The bytes of a method or function pointer, by which a subscription is found again. All zero for a lambda.
using FunctionId = std::array<char, 16>;

template <class F>
FunctionId IdOf(const F& function)
{
    FunctionId id{};
    if constexpr (std::is_member_function_pointer_v<F> || std::is_pointer_v<F>)
        std::memcpy(id.data(), static_cast<const void*>(&function), sizeof function);
    return id;
}

/// Made for nearly every callback, so it comes from the small blocks.
struct Closure : FromBlocks {
    virtual ~Closure() = default;

    AnyRef owner; ///< Never set for a closure that needs none.
    FunctionId id{};
    int holders = 1;
};

/// Shares a closure. Not std::shared_ptr, which costs each lambda in the game several kilobytes of code.
class ClosureHandle {
public:
    ClosureHandle() = default;
    ClosureHandle(Closure* closure, const Object* owner, const FunctionId& id);
    ClosureHandle(const ClosureHandle& other);
    ClosureHandle& operator=(ClosureHandle other) noexcept;
    ~ClosureHandle();

    /// In line: a frame asks it of every handler that it calls and of every callback that it tests.
    bool IsCallable() const { return _closure && (_closure->owner || !_closure->owner.Identity()); }
    bool IsSameAs(const ClosureHandle& other) const;
    const Object* Owner() const { return _closure ? _closure->owner.Target() : nullptr; }
    Closure* Get() const { return _closure; }
    void LogFailure() const;

private:
    Closure* _closure = nullptr;
};

template <class... Args>
struct ClosureTaking : Closure {
    virtual void Call(Args... args) = 0;
};

template <class F, class... Args>
struct FunctionClosure final : ClosureTaking<Args...> {
    explicit FunctionClosure(F function) : function{std::move(function)} {}

    void Call(Args... args) override
    {
        if constexpr (std::is_invocable_v<F&, Args&...>)
            function(args...);
        else
            function();
    }

    F function;
};

template <class Owner, class Method, class... Args>
struct MethodClosure final : ClosureTaking<Args...> {
    explicit MethodClosure(Method method) : method{method} {}

    void Call(Args... args) override
    {
        auto* target = static_cast<Owner*>(this->owner.Target());
        if constexpr (std::is_invocable_v<Method, Owner*, Args&...>)
            (target->*method)(args...);
        else
            (target->*method)();
    }

    Method method;
};

/// The handle is taken by value: a callback may well be replaced by the function that it calls.
template <class... Args>
void Call(ClosureHandle handle, std::type_identity_t<Args>&... args)
{
    if (!handle.IsCallable())
        return;
    try {
        static_cast<ClosureTaking<Args...>*>(handle.Get())->Call(args...);
    } catch (...) {
        handle.LogFailure();
    }
}

} // namespace detail

/// Vouches that a lambda captures nothing that can die before it is called: values, Refs and Shareds only.
template <class F>
struct Unowned {
    explicit Unowned(F function) : function{std::move(function)} {}
    F function;
};

/// A function to call later, skipped once its owner is gone: `{this, &Shop::_OnBought}` or `{this, [this] {...}}`.
/// The function takes all of the arguments or none. Calling an empty callback does nothing, and an exception that
/// escapes the function is logged rather than passed to the caller.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Owner, class F>
    Callback(Owner* owner, F function)
    {
        if (!owner)
            return;
        const detail::FunctionId id = detail::IdOf(function);
        if constexpr (std::is_member_function_pointer_v<F>)
            _closure = {new detail::MethodClosure<Owner, F, Args...>{function}, owner, id};
        else
            _closure = {new detail::FunctionClosure<F, Args...>{std::move(function)}, owner, id};
    }

    template <class Owner, class F>
    Callback(const Ref<Owner>& owner, F function) : Callback{owner.Get(), std::move(function)}
    {
    }

    /// A plain function or a lambda without captures needs no owner.
    template <class F>
        requires((std::is_empty_v<F> || std::is_pointer_v<F>) &&
                 (std::is_invocable_v<F&, Args&...> || std::is_invocable_v<F&>))
    Callback(F function) : Callback{Unowned{function}}
    {
    }

    template <class F>
    Callback(Unowned<F> unowned)
    {
        const detail::FunctionId id = detail::IdOf(unowned.function);
        _closure = {new detail::FunctionClosure<F, Args...>{std::move(unowned.function)}, nullptr, id};
    }

    void operator()(Args... args) const { detail::Call<Args...>(_closure, args...); }

    /// False when empty, and once the owner is gone.
    explicit operator bool() const { return _closure.IsCallable(); }

    /// True for copies of one callback, and for the same method of the same owner.
    bool operator==(const Callback& other) const { return _closure.IsSameAs(other._closure); }

    const detail::ClosureHandle& Handle() const { return _closure; }

private:
    detail::ClosureHandle _closure;
};

} // namespace engine
