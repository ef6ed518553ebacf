#pragma once

#include "core/prelude.h"
#include "engine/graph/state_graph.h"

/// A state that throws bodies away from whatever set the graph's "activator": every body at or below each object
/// variable whose name starts with `targetStartName` wakes, falls, is pushed and moves to `layerName`.
class TriggerEventActionTest : public engine::GraphAction {
public:
    static constexpr char kActivator[] = "activator";

    std::string targetStartName;
    std::string layerName;
    float force = 0;

protected:
    void OnEnter() override;

    ENGINE_COMPONENT(TriggerEventActionTest, GraphAction, targetStartName, layerName, force)
};

/// A state kept for a test graph of a shooter; entering it does nothing.
class TestShooterAction : public engine::GraphAction {
    ENGINE_COMPONENT(TestShooterAction, GraphAction)
};
