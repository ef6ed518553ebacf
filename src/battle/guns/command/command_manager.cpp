#include "battle/guns/command/command_manager.h"

#include "engine/base/borrowed_list.h"
#include "engine/graph/state_graph.h"

ENGINE_REGISTER(CommandManager)

CommandBase::CommandBase(const Ref<CommandManager>& owner, bool force, bool immediatly)
    : isImmediatlyCommand{immediatly}, isForceCommand{force}, _owner{owner}, _fsm{owner->FSM()}
{
}

namespace {
/// A gun's trigger, zoom and reload, and a shooter's posture and skill, may all be in flight at once.
constexpr size_t kCommandsAtOnce = 8;
} // namespace

void CommandManager::Init(const Ref<engine::StateGraph>& fsm)
{
    _fsm = fsm;
    for (std::vector<Shared<CommandBase>>* list : {&commandStack, &immeidateCommands, &eraseCommands})
        list->reserve(kCommandsAtOnce);
}

void CommandBase::EndProcess()
{
    _isStart = false;
    _isEnd = false;
    _done = true;
    _owner->EraseCommand(Shared<CommandBase>{shared_from_this()});
}

void CommandManager::AddCommand(const Shared<CommandBase>& command)
{
    if (!command)
        return;
    if (!command->isImmediatlyCommand) {
        commandStack.push_back(command);
        return;
    }
    immeidateCommands.push_back(command);
    _ImmediateStep();
    _EraseStep();
}

void CommandManager::EraseCommand(const Shared<CommandBase>& command)
{
    eraseCommands.push_back(command);
}

void CommandManager::OnFrame()
{
    // Every gun and gunner has a manager, and most frames find nothing in flight.
    if (commandStack.empty() && immeidateCommands.empty() && eraseCommands.empty())
        return;
    _StackStep();
    _ImmediateStep();
    _EraseStep();
}

bool CommandManager::_Run(CommandBase& command, void (CommandBase::*hook)())
{
    try {
        (command.*hook)();
        return true;
    } catch (...) {
        engine::LogCaughtException(Describe());
        return false;
    }
}

void CommandManager::_StackStep()
{
    if (commandStack.empty())
        return;
    const Shared<CommandBase> top = commandStack.back();
    // One action a frame: entered, updated until it ends, then left and popped. One that throws is popped.
    bool leaves = false;
    if (!top->IsStarted()) {
        top->Start();
        leaves = !_Run(*top, &CommandBase::OnEnter);
    } else if (!top->IsEnd()) {
        leaves = !_Run(*top, &CommandBase::OnUpdate);
    } else {
        _Run(*top, &CommandBase::OnLeave);
        leaves = true;
    }
    // Whatever its event caused may have pushed more, so it is found rather than popped from the back.
    if (const auto found = std::ranges::find(commandStack, top); leaves && found != commandStack.end())
        commandStack.erase(found);
}

void CommandManager::_ImmediateStep()
{
    // The length is read anew each time: commands added by a leaving command's event run in this same walk.
    for (size_t i = 0; i < immeidateCommands.size(); ++i) {
        const Shared<CommandBase> command = immeidateCommands[i];
        if (command->_done)
            continue;
        if (!command->IsStarted()) {
            command->Start();
            const bool entered = _Run(*command, &CommandBase::OnEnter);
            if (entered && !command->IsEnd())
                continue;
            command->EndProcess();
            if (entered)
                _Run(*command, &CommandBase::OnLeave);
        } else if (!command->IsEnd()) {
            if (!_Run(*command, &CommandBase::OnUpdate))
                command->EndProcess();
        } else {
            command->_done = true;
            _Run(*command, &CommandBase::OnLeave);
            command->EndProcess();
        }
    }
}

void CommandManager::_EraseStep()
{
    // Every gun and gunner asks at every frame, and hardly a frame ends a command: one that ends none borrows no list.
    if (eraseCommands.empty())
        return;
    // Copied into a borrowed list rather than swapped with it, so that the manager's own list keeps its room rather
    // than taking whatever room the borrowed one had.
    engine::BorrowedList<Shared<CommandBase>> erased;
    erased->assign(eraseCommands.begin(), eraseCommands.end());
    eraseCommands.clear();
    for (const Shared<CommandBase>& command : *erased) {
        if (!command->isImmediatlyCommand)
            continue;
        if (const auto found = std::ranges::find(immeidateCommands, command); found != immeidateCommands.end())
            immeidateCommands.erase(found);
    }
}
