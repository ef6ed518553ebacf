#pragma once

#include "engine/base/callback.h"
#include "engine/base/global.h"
#include "engine/base/small_blocks.h"

#include <memory>
#include <vector>

namespace engine {
namespace detail {

/// A list that is replaced rather than changed while a snapshot of it is out, so that a snapshot costs nothing; with
/// none out it is changed in place, as when a routine that waits subscribes and unsubscribes at every wait.
class Subscribers {
public:
    /// From the blocks kept for reuse, as lists are replaced whenever a handler comes or goes during a raise.
    using Handlers = std::vector<ClosureHandle, BlockAllocator<ClosureHandle>>;
    using Snapshot = std::shared_ptr<const Handlers>;

    void Add(const ClosureHandle& handler);
    void Remove(const ClosureHandle& handler);
    void RemoveAll(const Object* owner);
    /// Keeps the list's room unless a snapshot shares it: events that are cleared and filled again, such as a timer's
    /// callback, allocate nothing once the list has grown.
    void Clear();
    bool Contains(const ClosureHandle& handler) const;
    size_t Count() const;
    /// Whether no handler has been added since the list was made or last emptied: a raise then takes no snapshot.
    bool Idle() const { return !_handlers || _handlers->empty(); }
    Snapshot Take() const { return _handlers; }

private:
    /// The list to change: the same one, without the handlers whose owners have gone, unless a snapshot shares it.
    Handlers& _Own();

    std::shared_ptr<Handlers> _handlers;
};

/// The operations of an event, over wherever `Storage` keeps its subscribers.
template <class Storage, class... Args>
class BasicEvent {
public:
    using Handler = Callback<Args...>;

    /// A handler added twice is called twice.
    void Add(const Handler& handler) { _List().Add(handler.Handle()); }
    template <class Owner, class F>
    void Add(const Owner& owner, F function)
    {
        Add(Handler{owner, std::move(function)});
    }

    /// Removes the newest matching subscription, if there is one.
    void Remove(const Handler& handler) { _List().Remove(handler.Handle()); }
    template <class Owner, class Method>
    void Remove(const Owner& owner, Method method)
    {
        Remove(Handler{owner, method});
    }

    void RemoveAll(const Object* owner) { _List().RemoveAll(owner); }
    void Clear() { _List().Clear(); }

    bool Contains(const Handler& handler) const { return _List().Contains(handler.Handle()); }
    size_t Count() const { return _List().Count(); }
    /// Answered in line while nobody has subscribed.
    bool Empty() const { return _List().Idle() || Count() == 0; }

    /// Calls, in order, the handlers subscribed right now whose owners still exist when their turn comes.
    void Raise(Args... args) const
    {
        // Most events of a frame have nobody to tell, and a snapshot is a shared count taken and given back: the test
        // is made in line, and only an event with handlers calls out.
        if (!_List().Idle())
            _RaiseToAll(args...);
    }

    /// As Raise, calling `before` ahead of each handler whose turn comes, for an event whose handlers each give an
    /// answer of their own.
    template <class Before>
    void RaiseEach(const Before& before, Args... args) const
    {
        if (_List().Idle())
            return;
        if (const Subscribers::Snapshot handlers = _List().Take()) {
            for (const ClosureHandle& handler : *handlers) {
                if (!handler.IsCallable())
                    continue;
                before();
                Call<Args...>(handler, args...);
            }
        }
    }

private:
    [[gnu::noinline]] void _RaiseToAll(Args... args) const
    {
        if (const Subscribers::Snapshot handlers = _List().Take()) {
            for (const ClosureHandle& handler : *handlers)
                Call<Args...>(handler, args...);
        }
    }

    Subscribers& _List() const { return _subscribers; }

    mutable Storage _subscribers;
};

} // namespace detail

/// Tells any number of subscribers, each known by its owner and method.
template <class... Args>
using Event = detail::BasicEvent<detail::Subscribers, Args...>;

/// An event to be declared static. It forgets its subscribers with each new world.
template <class... Args>
using GlobalEvent = detail::BasicEvent<Global<detail::Subscribers>, Args...>;

} // namespace engine
