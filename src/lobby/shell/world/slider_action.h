#pragma once

#include "core/prelude.h"
#include "engine/graph/state_graph.h"

namespace engine {
class Slider;
}

/// Fills a bar from one amount to another, measured against a full bar of MaxValue, over Duration seconds. An end
/// beyond a full bar takes more laps: the bar fills, empties and goes on, and stops at what is left on the last lap.
class SliderAction : public engine::GraphAction {
public:
    OptionalRef<SceneObject> SliderObject;
    engine::GraphValue<float> MaxValue;
    engine::GraphValue<float> StartValue;
    engine::GraphValue<float> EndValue;
    engine::GraphValue<float> Duration;
    /// Sent once, when the bar has come to its end.
    std::string EndEvent;

    OptionalRef<engine::Slider> Slider;

private:
    void OnEnter() override;
    void OnUpdate() override;
    void _End(float share);

    float _max = 0;
    float _start = 0;
    float _end = 0;
    float _value = 0;
    /// Seconds that one lap takes.
    float ActionTime = 0;

    ENGINE_COMPONENT(SliderAction, engine::GraphAction, SliderObject, MaxValue, StartValue, EndValue, Duration,
                     EndEvent)
};
