#pragma once

#include "core/prelude.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>

/// One owner's event hub: the callbacks that want to hear each event type, called in the order they were added.
/// `Value` is the one value that an event carries, or nothing.
template <class EventType, class... Value>
class FunctionHandler {
    static_assert(std::is_enum_v<EventType> || std::is_integral_v<EventType>, "a hub's events are numbered");

public:
    FunctionHandler() = default;
    FunctionHandler(const FunctionHandler& other) : callbacks{other.callbacks} { _CountAll(1); }
    FunctionHandler(FunctionHandler&& other) noexcept { callbacks.swap(other.callbacks); }
    FunctionHandler& operator=(const FunctionHandler& other)
    {
        if (this != &other) {
            _CountAll(-1);
            callbacks = other.callbacks;
            _CountAll(1);
        }
        return *this;
    }
    FunctionHandler& operator=(FunctionHandler&& other) noexcept
    {
        if (this != &other) {
            EraseAll();
            callbacks.swap(other.callbacks);
        }
        return *this;
    }
    ~FunctionHandler() { _CountAll(-1); }

    void AddEvent(EventType eventType, Callback<Value...> callback)
    {
        const auto [entry, added] = callbacks.try_emplace(eventType);
        if (added)
            _Count(eventType, 1);
        entry->second.Add(std::move(callback));
    }

    /// Takes back the latest registration of the same owner and method.
    void EraseEvent(EventType eventType, const Callback<Value...>& callback)
    {
        const auto entry = callbacks.find(eventType);
        if (entry == callbacks.end())
            return;
        entry->second.Remove(callback);
        if (entry->second.Empty()) {
            callbacks.erase(entry);
            _Count(eventType, -1);
        }
    }

    void EraseAll()
    {
        _CountAll(-1);
        callbacks.clear();
    }

    /// Calls those registered at this moment, whatever they add or erase meanwhile.
    void CallEvent(EventType eventType, const Value&... value) const
    {
        // Most events have nobody to tell on any hub: that is known without reading this one, which lies among its
        // owner's members that little else reads, as a sync tells each unit that it names.
        if (_listened[_Bucket(eventType)].load(std::memory_order_relaxed) == 0)
            return;
        if (callbacks.empty())
            return;
        if (const auto entry = callbacks.find(eventType); entry != callbacks.end())
            entry->second.Raise(value...);
    }

private:
    /// A prime, so that the hundreds and tens that event types are numbered by fall apart.
    static constexpr size_t kBuckets = 67;
    static size_t _Bucket(EventType eventType)
    {
        return static_cast<size_t>(static_cast<uint64_t>(eventType) % kBuckets);
    }
    static void _Count(EventType eventType, int32_t change)
    {
        _listened[_Bucket(eventType)].fetch_add(change, std::memory_order_relaxed);
    }
    void _CountAll(int32_t change) const
    {
        for (const auto& entry : callbacks)
            _Count(entry.first, change);
    }

    std::map<EventType, Event<Value...>> callbacks;
    /// How many hubs of this kind, on every thread, hold an entry of an event type, by a bucket of its value: one that
    /// shares a bucket with an event that is heard only looks in the hub.
    static inline std::array<std::atomic<int32_t>, kBuckets> _listened{};
};
