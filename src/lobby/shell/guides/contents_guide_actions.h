#pragma once

#include "core/prelude.h"
#include "engine/anim/curve.h"
#include "engine/graph/state_graph.h"

/// Flies an effect from where it stands onto the target along two curves, on real time, and shows the end effect
/// there. Without `UseMove` the effect simply appears on the target.
class ContentsOpenPerformance : public engine::GraphAction {
public:
    engine::GraphValue<bool> UseMove;
    engine::Curve X_curve;
    engine::Curve Y_curve;
    OptionalRef<SceneObject> TargetObject;
    OptionalRef<SceneObject> EffectObject;
    OptionalRef<SceneObject> EndEffectObject;
    engine::GraphValue<float> PerformanceDuration{.literal = 2};
    /// Sent when the effect has arrived.
    std::string finished;

private:
    void OnEnter() override;
    void OnUpdate() override;
    void _Arrive();

    bool _moving = false;
    float _startTime = 0;
    Vec2 _end{};

    ENGINE_COMPONENT(ContentsOpenPerformance, engine::GraphAction, UseMove, X_curve, Y_curve, TargetObject,
                     EffectObject, EndEffectObject, PerformanceDuration, finished)
};

/// Plays a league's unlock from a graph, a tutorial's step for instance, and goes on at once.
class ShowContentsGuide : public engine::GraphAction {
public:
    engine::GraphValue<int> ID;
    std::string EndEvent;

private:
    void OnEnter() override;

    ENGINE_COMPONENT(ShowContentsGuide, engine::GraphAction, ID, EndEvent)
};
