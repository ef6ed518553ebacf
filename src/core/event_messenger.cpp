/*
 * Keeps one shared table from message name to listeners, each stored with its owner, method and
 * signature. Adding, removing and broadcasting compare signatures with the name's first listener,
 * which speaks for the rest because a differing one is refused. An entry goes with its last
 * listener, so a name found in the table has a first one to read.
 */
#include "core/event_messenger.h"

#include "engine/base/type_name.h"

#include <algorithm>

using engine::FullTypeName;

void MessengerInternal::AddListener(std::string_view name, Listener listener)
{
    // Done before the check, so that a name whose owners are all gone can take a new signature.
    _ForgetDestroyedListeners(std::string{name});
    std::vector<Listener>& listeners = (*eventTable)[std::string{name}];
    if (!listeners.empty() && *listeners.front().signature != *listener.signature) {
        throw ListenerException{Format("Attempting to add listener with inconsistent signature for event type {0}. "
                                       "Current listeners have type {1} and listener being added has type {2}",
                                       name, FullTypeName(*listeners.front().signature),
                                       FullTypeName(*listener.signature))};
    }
    listeners.push_back(std::move(listener));
}

void MessengerInternal::RemoveListener(std::string_view name, const Listener& listener)
{
    const auto entry = eventTable->find(std::string{name});
    if (entry == eventTable->end()) {
        throw ListenerException{Format(
            "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.", name)};
    }
    std::vector<Listener>& listeners = entry->second;
    if (*listeners.front().signature != *listener.signature) {
        throw ListenerException{Format("Attempting to remove listener with inconsistent signature for event type {0}. "
                                       "Current listeners have type {1} and listener being removed has type {2}",
                                       name, FullTypeName(*listeners.front().signature),
                                       FullTypeName(*listener.signature))};
    }

    const auto newest = std::find_if(listeners.rbegin(), listeners.rend(), [&](const Listener& each) {
        return each.owner == listener.owner && each.method == listener.method;
    });
    // A reverse iterator's base() lies one past its element. With A, B, A, removing A finds index
    // 2, whose base is 3, so one more step gives 2, the place to erase.
    if (newest != listeners.rend())
        listeners.erase(std::next(newest).base());
    if (listeners.empty())
        eventTable->erase(entry);
}

std::vector<MessengerInternal::Listener>
MessengerInternal::GetInvocationList(std::string_view name, const std::type_info& signature, MessengerMode mode)
{
    _ForgetDestroyedListeners(std::string{name});
    const auto entry = eventTable->find(std::string{name});
    if (entry == eventTable->end()) {
        if (mode == MessengerMode::REQUIRE_LISTENER)
            throw BroadcastException{Format("Broadcasting message {0} but no listener found.", name)};
        return {};
    }
    // The result type counts too: a listener that returns bool does not fit a broadcast expecting
    // void. The broadcaster's any_cast relies on this match.
    if (*entry->second.front().signature != signature) {
        throw BroadcastException{
            Format("Broadcasting message {0} but listeners have a different signature than the broadcaster.", name)};
    }
    // Copied, so that listeners may add or remove others while the broadcast walks the list.
    return entry->second;
}

void MessengerInternal::_ForgetDestroyedListeners(const std::string& name)
{
    const auto entry = eventTable->find(name);
    if (entry == eventTable->end())
        return;
    std::erase_if(entry->second, [](const Listener& listener) { return !listener.owner; });
    if (entry->second.empty())
        eventTable->erase(entry);
}
