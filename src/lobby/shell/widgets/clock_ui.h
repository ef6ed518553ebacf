#pragma once

#include "core/prelude.h"
#include "engine/ui/easing.h"

/// A clock hand that ticks round by `speed` degrees a second.
class ClockUI : public Component {
public:
    void UpdateHand();

    Ref<SceneObject> clockHand;
    float speed = 45;
    engine::Ease tweenType = engine::Ease::easeOutBack;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    float _to = 0;

    ENGINE_COMPONENT(ClockUI, Component, clockHand, speed, tweenType)
};
