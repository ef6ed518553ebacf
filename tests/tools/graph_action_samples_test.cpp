/*
 * Runs a state graph action on physics bodies in a small scene. The action finds its targets by
 * how their graph variables' names begin, puts them on a layer, turns their gravity on and pushes
 * them away from the activator.
 */
#include "tools/samples/graph_action_samples.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

TEST(TriggerEventActionTest, ThrowsTheNamedObjectsBodiesAwayFromTheActivator)
{
    // ThrowCrate begins with the targetStartName "Throw" and Other does not. The bystander has the
    // same components as the crate, so only the variable's name sets them apart.
    engine::Templates::Add(R"(<Templates><Template name="Blast">
      <Object>
        <Object name="Activator" position="0 0 -2"/>
        <Object name="Crate" position="0 0 2" with="BoxCollider RigidBody" size="1 1 1" useGravity="false"/>
        <Object name="Bystander" position="4 0 0" with="BoxCollider RigidBody" size="1 1 1" useGravity="false"/>
        <StateGraph>
          <GraphVariable name="activator" type="Object" target="Activator"/>
          <GraphVariable name="ThrowCrate" type="Object" target="Crate"/>
          <GraphVariable name="Other" type="Object" target="Bystander"/>
          <GraphState name="Throw"><TriggerEventActionTest targetStartName="Throw" layerName="Trigger" force="500"/></GraphState>
        </StateGraph>
      </Object></Template></Templates>)");
    const Ref<SceneObject> scene = engine::Templates::Instantiate("Blast");
    RunFrames(3);
    const Ref<engine::RigidBody> crate = scene->FindDescendant("Crate")->GetComponent<engine::RigidBody>();
    const Ref<engine::RigidBody> bystander = scene->FindDescendant("Bystander")->GetComponent<engine::RigidBody>();
    EXPECT_EQ(crate->GetObject().layer.Name(), "Trigger");
    EXPECT_TRUE(crate->useGravity);
    // The activator is at z = -2 and the crate at z = 2, so away is towards +z.
    EXPECT_GT(crate->Velocity().z, 0.1f) << "pushed away from the activator";
    EXPECT_NE(bystander->GetObject().layer.Name(), "Trigger");
    EXPECT_FALSE(bystander->useGravity);
}

} // namespace
