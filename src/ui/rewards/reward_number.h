#pragma once

#include "ui/widgets.h"

/// A number that counts up to its value on its label, on real time: the longer the number, the longer it counts.
class RewardNumber : public Component {
public:
    void SetValue(int32_t value);
    /// Starts counting once `time` seconds of real time have passed since start-up.
    Routine ReserveAnim(float time);
    void StartAnim();
    /// Stops counting and shows the value, with a "+" when it is above 0.
    void DirectShow();

private:
    void OnActivate() override { label->SetText(""); }
    void OnFrame() override;

    Ref<Label> label;
    int32_t startValue = 0;
    int32_t endValue = 0;
    float startTime = 0;
    float animLength = 0;
    bool started = false;
    /// A count always takes at least this long, so that a one-digit number still visibly counts.
    static constexpr float kMinimumLength = 0.2f;

    ENGINE_COMPONENT(RewardNumber, Component, label)
};
