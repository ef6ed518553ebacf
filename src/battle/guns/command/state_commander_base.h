#pragma once

#include "battle/guns/command/command_manager.h"
#include "battle/guns/command/state_base.h"

/// Steers one graph-driven object (a gun, a shooter, a skill). It points the graph's "StateData" variable at itself,
/// so that the graph's actions can find it, and hands the graph to the object's command manager.
class StateCommanderBase : public Component {
public:
    static constexpr char StateControllerString[] = "StateData";

    /// Must run before the first command is built for the object. Derived commanders set up their own state data.
    virtual void Init();

    StateCommanderBase& main() { return *this; }
    const Ref<StateCommanderBase>& sub() const { return subCommander; }
    const STATE_BASE* GetState() const { return stateData->state(); }

    Ref<CommandManager> commandManager;
    Ref<engine::StateGraph> mainState;
    Shared<StateDataBase> stateData = Make<StateDataBase>();
    /// A second graph of the same object, such as a shooter's.
    OptionalRef<StateCommanderBase> subCommander;

    ENGINE_COMPONENT(StateCommanderBase, Component, commandManager, mainState, subCommander)
};

/// The commander that a graph's "StateData" variable points at, or none.
Ref<StateCommanderBase> CommanderOf(const engine::StateGraph& graph);
