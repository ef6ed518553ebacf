#pragma once

#include "core/prelude.h"

/// A small state machine over the enum T, whose behaviour in each state is a routine. A subclass lists the routine
/// of the state SPAWN as `SPAWN_State` in its ENGINE_REGISTER; a state without one does nothing.
template <class T>
class StateBase : public Component {
public:
    /// Stops every routine of the component. One that calls this itself goes on up to its next wait.
    void NextState(T nextState)
    {
        StopAllRoutines();
        SetState(nextState);
        NextState();
    }

    /// Swaps the current and the previous state. Running routines go on.
    void PrevState()
    {
        SetState(prevState);
        NextState();
    }

    /// Starts no routine.
    void SetState(T nextStete)
    {
        prevState = std::exchange(state, nextStete);
        ForceCallBackFn();
    }

    T GetState() const { return state; }
    T GetPrevState() const { return prevState; }

    /// Enters the start state. The owner calls it the first time; after that every reactivation does.
    virtual void InitState() {}

    /// Hears each change before the new state's routine starts.
    Callback<T> callback;

protected:
    T NowState() const { return state; }

    void NextState()
    {
        const std::string routine = EnumName(state) + "_State";
        Debug::Log(Format("Call State : {0}", routine));
        CallByName(routine);
    }

    void OnActivate() override
    {
        if (std::exchange(reset, false))
            InitState();
    }
    void OnDeactivate() override { reset = true; }

private:
    void ForceCallBackFn() const { callback(state); }
    T prevState{};
    T state{};
    bool reset = false;
};
