#pragma once

#include "core/prelude.h"

namespace engine {
class StateGraph;
}

class CommandManager;

/// One request to a commanded object. It is entered, may wait across frames, and when it is left sends its event to
/// the object's graph. Commands are used once: the builders make a new one for every request.
class CommandBase : public std::enable_shared_from_this<CommandBase> {
public:
    /// Copies the owner's graph, so the owner must have been given it already.
    CommandBase(const Ref<CommandManager>& owner, bool force, bool immediatly);
    virtual ~CommandBase() = default;

    /// Once, on the first pass that reaches the command. A one-shot command decides here and calls _Finish.
    virtual void OnEnter() {}
    /// On every later pass until the command has finished.
    virtual void OnUpdate() {}
    /// Once, after the end: sends the command's event and sets the graph's variables.
    virtual void OnLeave() {}

    bool IsStarted() const { return _isStart; }
    bool IsEnd() const { return _isEnd; }
    void Start() { _isStart = true; }
    /// Clears both flags and hands the command to its owner to be dropped.
    void EndProcess();

    bool isImmediatlyCommand = true;
    bool isForceCommand = false;

protected:
    void _Finish() { _isEnd = true; }

    bool _isStart = false;
    bool _isEnd = false;
    Ref<CommandManager> _owner;
    Ref<engine::StateGraph> _fsm;

private:
    friend class CommandManager;

    /// Its end has been dealt with in some pass, so a pass nested inside its OnLeave leaves it alone.
    bool _done = false;
};

/// Runs the commands of one object: immediate ones at once and side by side, deferred ones one at a time from a stack.
class CommandManager : public Component {
public:
    /// Binds the graph, and makes the lists' room for as many commands as a gunner keeps in flight.
    void Init(const Ref<engine::StateGraph>& fsm);
    const Ref<engine::StateGraph>& FSM() const { return _fsm; }

    /// A deferred command waits on the stack for the frame's step. An immediate one runs inside the call, together
    /// with every immediate command still waiting, and a one-shot one is over and dropped when the call returns.
    void AddCommand(const Shared<CommandBase>& command);
    void EraseCommand(const Shared<CommandBase>& command);

    size_t StackCount() const { return commandStack.size(); }
    size_t ImmediateCount() const { return immeidateCommands.size(); }

private:
    void OnFrame() override;

    void _StackStep();
    void _ImmediateStep();
    void _EraseStep();
    /// A command that throws is logged and ends, so that it cannot stall the others.
    bool _Run(CommandBase& command, void (CommandBase::*hook)());

    Ref<engine::StateGraph> _fsm;
    std::vector<Shared<CommandBase>> commandStack; ///< The last pushed is at the back and runs first.
    std::vector<Shared<CommandBase>> immeidateCommands;
    std::vector<Shared<CommandBase>> eraseCommands;

    ENGINE_COMPONENT(CommandManager, Component)
};
