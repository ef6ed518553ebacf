#pragma once

#include "core/prelude.h"

#include <map>

/// One owner's event hub: the callbacks that want to hear each event type, called in the order they were added.
/// `Value` is the one value that an event carries, or nothing.
template <class EventType, class... Value>
class FunctionHandler {
public:
    void AddEvent(EventType eventType, Callback<Value...> callback) { callbacks[eventType].Add(std::move(callback)); }

    /// Takes back the latest registration of the same owner and method. The event type's entry stays when its last
    /// listener goes, so that a listener that comes and goes (a gun's watch on the death of whatever it aims at, at
    /// every change of target) finds its room again rather than having a new one made each time.
    void EraseEvent(EventType eventType, const Callback<Value...>& callback)
    {
        if (const auto entry = callbacks.find(eventType); entry != callbacks.end())
            entry->second.Remove(callback);
    }

    void EraseAll() { callbacks.clear(); }

    /// Whether a call of that event type would reach anybody now.
    bool Hears(EventType eventType) const
    {
        if (callbacks.empty())
            return false;
        const auto entry = callbacks.find(eventType);
        return entry != callbacks.end() && !entry->second.Empty();
    }

    /// Calls those registered at this moment, whatever they add or erase meanwhile. False when the event type never had
    /// anybody to tell, so that nothing was called: a caller that keeps what it read around the call may trust it then.
    bool CallEvent(EventType eventType, const Value&... value) const
    {
        // Most hubs have never had anybody to tell of most events.
        if (callbacks.empty())
            return false;
        const auto entry = callbacks.find(eventType);
        if (entry == callbacks.end())
            return false;
        entry->second.Raise(value...);
        return true;
    }

private:
    std::map<EventType, Event<Value...>> callbacks;
};
