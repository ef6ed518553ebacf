#pragma once

#include "engine/base/event.h"

namespace engine {

/// A method named when compiling, for the handler chains that hear many calls a frame: with
/// `slot.Add(this, kMethod<&Room::_OnSay>)` a call reaches the method directly, not through a method pointer, and the
/// compiler may put the method in line. It is found and removed as `(this, &Room::_OnSay)` is.
template <auto Method>
    requires std::is_member_function_pointer_v<decltype(Method)>
constexpr std::integral_constant<decltype(Method), Method> kMethod{};

namespace detail {

template <class F>
constexpr bool kIsMethodConstant = false;
template <class M, M method>
constexpr bool kIsMethodConstant<std::integral_constant<M, method>> = std::is_member_function_pointer_v<M>;

template <class Storage, class... Args>
class BasicHandlerChain {
    /// Calls a method named when compiling on its owner.
    using DirectCall = bool (*)(const Object* owner, Args&... args);

public:
    /// A function that answers with a bool, made like a Callback: it takes all of the arguments or none.
    class Handler {
    public:
        template <class Owner, class F>
        Handler(Owner* owner, F function)
        {
            if constexpr (kIsMethodConstant<F>) {
                _Wrap(_Direct<F::value>(owner), owner, IdOf(F::value));
                _direct = &_CallMethod<F::value, Owner>;
            } else if constexpr (std::is_member_function_pointer_v<F>)
                _Wrap(std::bind_front(function, owner), owner, IdOf(function));
            else
                _Wrap(function, owner, IdOf(function));
        }

        template <class F>
        Handler(Unowned<F> unowned)
        {
            _Wrap(unowned.function, nullptr, IdOf(unowned.function));
        }

        template <class... Parameters>
        Handler(bool (*function)(Parameters...)) : Handler{Unowned{function}}
        {
        }

    private:
        friend BasicHandlerChain;

        template <auto Method, class Owner>
        static auto _Direct(Owner* owner)
        {
            return [owner](Args&... args) -> bool {
                if constexpr (std::is_invocable_v<decltype(Method), Owner*, Args&...>)
                    return (owner->*Method)(args...);
                else
                    return (owner->*Method)();
            };
        }

        template <auto Method, class Owner>
        static bool _CallMethod(const Object* owner, Args&... args)
        {
            auto* target = const_cast<Owner*>(static_cast<const Owner*>(owner));
            if constexpr (std::is_invocable_v<decltype(Method), Owner*, Args&...>)
                return (target->*Method)(args...);
            else
                return (target->*Method)();
        }

        template <class F>
        void _Wrap(F function, const Object* owner, const FunctionId& id)
        {
            auto call = [function](bool& answer, Args... args) mutable {
                answer = false;
                if constexpr (std::is_invocable_v<F&, Args&...>)
                    answer = function(args...);
                else
                    answer = function();
            };
            _closure = {new FunctionClosure<decltype(call), bool&, Args...>{std::move(call)}, owner, id};
        }

        ClosureHandle _closure;
        /// The same call for a method named when compiling, which a chain with no other handler makes directly.
        DirectCall _direct = nullptr;
    };

    void Add(const Handler& handler)
    {
        if constexpr (kKeepsSole) {
            const bool sole = handler._direct && handler._closure.IsCallable() && _List().Count() == 0;
            _sole = sole ? Sole{handler._direct, handler._closure} : Sole{};
        }
        _List().Add(handler._closure);
    }
    template <class Owner, class F>
    void Add(Owner* owner, F function)
    {
        Add(Handler{owner, std::move(function)});
    }

    /// Removes the newest matching handler, if there is one.
    void Remove(const Handler& handler)
    {
        _ForgetSole();
        _List().Remove(handler._closure);
    }
    template <class Owner, class Method>
    void Remove(Owner* owner, Method method)
    {
        Remove(Handler{owner, method});
    }

    void RemoveAll(const Object* owner)
    {
        _ForgetSole();
        _List().RemoveAll(owner);
    }
    void Clear()
    {
        _ForgetSole();
        _List().Clear();
    }
    size_t Count() const { return _List().Count(); }

    /// Calls the handlers as an event does, and returns the answer of the last. False when there is none.
    bool Raise(Args... args) const
    {
        if constexpr (kKeepsSole) {
            // The one handler of a message's slot, named when compiling: called with no snapshot of the list and no
            // call through its closure, which is kept only to tell of a failure, should the call remove it.
            if (const DirectCall direct = _sole.direct) {
                const ClosureHandle held = _sole.handler;
                if (!held.IsCallable())
                    return false;
                try {
                    return direct(held.Owner(), args...);
                } catch (...) {
                    held.LogFailure();
                    return false;
                }
            }
        }
        bool answer = false;
        if (const Subscribers::Snapshot handlers = _List().Take()) {
            for (const ClosureHandle& handler : *handlers)
                Call<bool&, Args...>(handler, answer, args...);
        }
        return answer;
    }

private:
    /// A chain kept where it is declared keeps its first handler beside the list while it is the only one; one kept
    /// in a global, which a reset empties, does not.
    static constexpr bool kKeepsSole = std::same_as<Storage, Subscribers>;
    struct Sole {
        DirectCall direct = nullptr;
        ClosureHandle handler;
    };

    Subscribers& _List() const { return _subscribers; }
    void _ForgetSole()
    {
        if constexpr (kKeepsSole)
            _sole = {};
    }

    mutable Storage _subscribers;
    /// Set while the list holds only a handler that can be called directly.
    Sole _sole;
};

} // namespace detail

/// An event whose handlers answer whether they dealt with it.
template <class... Args>
using HandlerChain = detail::BasicHandlerChain<detail::Subscribers, Args...>;

/// The same, to be declared static.
template <class... Args>
using GlobalHandlerChain = detail::BasicHandlerChain<Global<detail::Subscribers>, Args...>;

} // namespace engine
