/*
 * Links a commander and its graph both ways: Init stores the commander's object in the graph's
 * variable, and CommanderOf follows that variable back. A nested commander is set up after its
 * owner.
 */
#include "battle/guns/command/state_commander_base.h"

#include "engine/graph/state_graph.h"

ENGINE_REGISTER(StateCommanderBase)

void StateCommanderBase::Init()
{
    if (mainState) {
        // The variable is written before the command manager gets the graph, so CommanderOf can
        // already resolve the graph at that point.
        mainState->Set(StateControllerString, Ref<SceneObject>{GetObject()});
        commandManager->Init(mainState);
    }
    if (subCommander)
        subCommander->Init();
}

Ref<StateCommanderBase> CommanderOf(const engine::StateGraph& graph)
{
    const Ref<engine::GraphVariable> variable = graph.FindVariable(StateCommanderBase::StateControllerString);
    if (!variable)
        return {};
    const Ref<SceneObject> object = variable->Get().Get<Ref<SceneObject>>();
    return object ? object->GetComponent<StateCommanderBase>() : nullptr;
}
