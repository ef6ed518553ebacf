#pragma once

#include "core/prelude.h"
#include "engine/anim/curve.h"

class PopupBase;
namespace engine {
class Label;
class Slider;
} // namespace engine

/// The bar of a tutorial's loading page: it fills along its curve over its duration, whatever the battle behind it
/// does, and starts again from nothing each time the page shows.
class FakeTutorialLoading : public Component {
public:
    Ref<engine::Slider> ProgressBar;
    OptionalRef<engine::Label> labelProgress;
    /// From the share of the duration gone to the bar's value.
    engine::Curve progressCurve;
    float duration = 2;
    OptionalRef<PopupBase> popup;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    Routine _Fill();
    void _Show(float value) const;

    engine::RoutineHandle _filling;

    ENGINE_COMPONENT(FakeTutorialLoading, Component, ProgressBar, labelProgress, progressCurve, duration, popup)
};
