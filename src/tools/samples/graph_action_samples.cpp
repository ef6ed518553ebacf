/*
 * On entering the state, walks the graph's object variables and pushes the matching bodies away
 * from the activator, all in one pass, then ends the state.
 */
#include "tools/samples/graph_action_samples.h"

#include "engine/physics/rigid_body.h"

ENGINE_REGISTER(TriggerEventActionTest)
ENGINE_REGISTER(TestShooterAction)

void TriggerEventActionTest::OnEnter()
{
    const Ref<SceneObject> activator = Graph().Get<Ref<SceneObject>>(kActivator);
    for (const Ref<engine::GraphVariable>& variable :
         Graph().GetObject().GetComponentsInChildren<engine::GraphVariable>(true)) {
        if (!variable->GetObject().name.starts_with(targetStartName))
            continue;
        const Ref<SceneObject>* target = variable->Get().TryGet<Ref<SceneObject>>();
        // Passes over a variable that holds another type, or an object reference that is empty.
        if (!target || !*target)
            continue;
        for (const Ref<engine::RigidBody>& body : (*target)->GetComponentsInChildren<engine::RigidBody>(true)) {
            body->WakeUp();
            body->useGravity = true;
            // Normalizing leaves `force` alone to set the strength, whatever the distance.
            body->AddForce(engine::Normalized(body->GetObject().Position() - activator->Position()) * force);
            body->GetObject().SetLayerOfAll(engine::Layer{layerName});
        }
    }
    Finish();
}
