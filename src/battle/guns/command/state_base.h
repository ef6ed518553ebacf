#pragma once

#include "core/prelude.h"

/// One state of a commanded graph. Each kind of state is a class that makes its fixed set of instances once; states
/// are compared by identity, so the system passes them as pointers to those instances.
class STATE_BASE {
public:
    explicit STATE_BASE(int32_t value) : _internalValue{value} {}
    virtual ~STATE_BASE() = default;

    int32_t InternalValue() const { return _internalValue; }
    void InternalValue(int32_t value) { _internalValue = value; }

    /// A state of no particular kind has no instances to convert to.
    static const STATE_BASE* FromInt(int32_t /*value*/) { return nullptr; }

private:
    int32_t _internalValue;
};

/// The first of a kind's states that carries the value, or none.
template <class Kind>
const Kind* FirstStateOf(const std::vector<const Kind*>& states, int32_t value)
{
    const auto found = std::ranges::find_if(states, [&](const Kind* state) { return state->InternalValue() == value; });
    return found == states.end() ? nullptr : *found;
}

/// The current and the previous state of one graph, and whoever wants to hear of a change.
class StateDataBase {
public:
    virtual ~StateDataBase() = default;

    const STATE_BASE* state() const { return _state; }
    /// Setting the current state again is a change too: it becomes the old one and the listeners hear of it again.
    void state(const STATE_BASE* value)
    {
        _stateOld = _state;
        _state = value;
        CallForceStateChangeCallBack();
    }
    const STATE_BASE* stateOld() const { return _stateOld; }

    /// Tells every listener the current state. A listener that joins a running object calls this to learn it at once.
    void CallForceStateChangeCallBack() const { ChangeStateCallback.Raise(_state); }

    Event<const STATE_BASE*> ChangeStateCallback;

protected:
    const STATE_BASE* _stateOld = nullptr;
    const STATE_BASE* _state = nullptr;
};
