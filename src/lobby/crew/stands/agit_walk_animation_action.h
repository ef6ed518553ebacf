#pragma once

#include "core/prelude.h"
#include "engine/graph/state_graph.h"

class CharacterStand;

/// While its state lasts, the player's character walks into the hideout before a camera of its own.
class AgitWalkAnimationAction : public engine::GraphAction {
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    /// The hideout's own when none is set.
    OptionalRef<CharacterStand> characterStand;
    float time = 0;
    /// The event to send after `time`.
    std::string Finished = engine::StateGraph::kFinished;

    Quat characterStandRotateOrigin;
    float timer = 0;

    ENGINE_COMPONENT(AgitWalkAnimationAction, engine::GraphAction, characterStand, time, Finished)
};
