#pragma once

#include "core/prelude.h"
#include "engine/scene/method_call.h"
#include "engine/ui/touch.h"

/// Calls a method when a finger goes down on its button and another when it comes up, for controls that act while
/// held, such as the trigger. A press on a disabled button does nothing; the release is always told, so that a
/// trigger pulled before the button went grey is let go.
class HoldButton : public Component, public engine::TouchHandler {
public:
    void OnPress(bool down) override;
    /// For a finger that rests on the button, pressed before it went grey or while it was: presses again, as the
    /// finger would once the button works, so that its lifting is then told as a release. Does nothing while grey.
    void PressAgain();

    bool held() const { return _held; }

private:
    void OnDeactivate() override;

    engine::MethodCall press;
    engine::MethodCall release;
    bool _held = false;

    ENGINE_COMPONENT(HoldButton, Component, press, release)
};

/// Shows its children one after another, evenly over `duration` seconds of real time, from each activation on: the
/// digits of a count-down.
class StepSequence : public Component {
public:
    float duration = 3;

private:
    void OnActivate() override;
    Routine _Run();

    ENGINE_COMPONENT(StepSequence, Component, duration)
};
