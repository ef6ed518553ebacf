#pragma once

#include "core/prelude.h"
#include "engine/ui/touch.h"

/// Records whether a finger rests on its widget and whether it drags, for code that asks rather than listens.
class TouchEventWriter : public Component, public engine::TouchHandler {
public:
    void OnPress(bool down) override { pressEvent = down; }
    void OnDragStart() override { drag = true; }
    void OnDragEnd() override { drag = false; }
    void ResetEvent() { pressEvent = drag = false; }

    bool pressEvent = false;
    bool drag = false;

    ENGINE_COMPONENT(TouchEventWriter, Component)
};
