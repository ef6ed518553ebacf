#pragma once

#include "core/prelude.h"

#include <any>
#include <functional>
#include <map>

enum class MessengerMode { DONT_REQUIRE_LISTENER, REQUIRE_LISTENER };

/// The names of the messages between the popup manager and its popups.
namespace EventID {
inline constexpr std::string_view POPUPMGR_POP = "POPUPMGR_POP";
inline constexpr std::string_view POPUPMGR_OPEN = "POPUPMGR_OPEN";
inline constexpr std::string_view POPUP_OPEN = "POPUP_OPEN";
inline constexpr std::string_view POPUP_CLOSE = "POPUP_CLOSE";
inline constexpr std::string_view POPUP_END = "POPUP_END";
inline constexpr std::string_view POPUP_FOCUS_OUT = "POPUP_FOCUS_OUT";
inline constexpr std::string_view POPUP_FOCUS_IN = "POPUP_FOCUS_IN";
inline constexpr std::string_view POPUPMGR_CLOSE = "POPUPMGR_CLOSE";
inline constexpr std::string_view POPUPMGR_CLOSEALL = "POPUPMGR_CLOSEALL";
inline constexpr std::string_view POPUPMGR_HIDE = "POPUPMGR_HIDE";
inline constexpr std::string_view POPUPMGR_HIDEALL = "POPUPMGR_HIDEALL";
inline constexpr std::string_view POPUPMGR_UNHIDE = "POPUPMGR_UNHIDE";
inline constexpr std::string_view POPUPMGR_UNHIDEALL = "POPUPMGR_UNHIDEALL";
inline constexpr std::string_view POPUPMGR_UPDATE_DATA = "POPUPMGR_UPDATE";
inline constexpr std::string_view POPUPMGR_GET_POPUP_BASE = "POPUPMGR_GET_POPUP_BASE";
inline constexpr std::string_view POPUPMGR_CLEAR = "POPUPMGR_CLEAR";
inline constexpr std::string_view SHOOTER_FIRE = "SHOTTER_FIRE";
} // namespace EventID

/// The table behind EventMessenger. A name is bound to one signature for as long as it has listeners.
class MessengerInternal {
public:
    struct ListenerException : std::logic_error {
        using logic_error::logic_error;
    };
    struct BroadcastException : std::logic_error {
        using logic_error::logic_error;
    };

    struct Listener {
        Ref<engine::Object> owner;
        engine::detail::FunctionId method;
        const std::type_info* signature;
        /// A std::function of that signature.
        std::any function;
    };

    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    static void AddListener(std::string_view name, Listener listener);
    static void RemoveListener(std::string_view name, const Listener& listener);
    /// A copy of the name's listeners, once the broadcast has been found to fit them.
    static std::vector<Listener> GetInvocationList(std::string_view name, const std::type_info& signature,
                                                   MessengerMode mode);

private:
    static void _ForgetDestroyedListeners(const std::string& name);

    static inline Global<std::map<std::string, std::vector<Listener>>> eventTable;
};

/// Messages by name, with the arguments `Args`. A listener is a method, which may return a result. Listeners run
/// inside the broadcast, oldest first, and what one throws reaches the broadcaster.
template <class... Args>
class EventMessenger {
public:
    template <class Owner, class Method>
    static void AddListener(std::string_view name, Owner* owner, Method method)
    {
        MessengerInternal::AddListener(name, _Bind(owner, method));
    }

    template <class Owner, class Method>
    static void RemoveListener(std::string_view name, Owner* owner, Method method)
    {
        MessengerInternal::RemoveListener(name, _Bind(owner, method));
    }

    static void Broadcast(std::string_view name, const Args&... args,
                          MessengerMode mode = MessengerInternal::DEFAULT_MODE)
    {
        for (const auto& listener : MessengerInternal::GetInvocationList(name, typeid(void(Args...)), mode)) {
            if (listener.owner)
                std::any_cast<const Function<void>&>(listener.function)(args...);
        }
    }

    /// Hands each listener's result to `resultCallback` before the next listener runs.
    template <class TReturn>
    static void Broadcast(std::string_view name, const Args&... args,
                          const Callback<std::type_identity_t<TReturn>>& resultCallback,
                          MessengerMode mode = MessengerInternal::DEFAULT_MODE)
    {
        for (const auto& listener : MessengerInternal::GetInvocationList(name, typeid(TReturn(Args...)), mode)) {
            if (listener.owner)
                resultCallback(std::any_cast<const Function<TReturn>&>(listener.function)(args...));
        }
    }

private:
    template <class Result>
    using Function = std::function<Result(const Args&...)>;

    template <class Owner, class Method>
    static MessengerInternal::Listener _Bind(Owner* owner, Method method)
    {
        using Result = std::invoke_result_t<Method, Owner*, const Args&...>;
        return {owner, engine::detail::IdOf(method), &typeid(Result(Args...)),
                Function<Result>{std::bind_front(method, owner)}};
    }
};
