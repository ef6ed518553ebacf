#pragma once

#include "core/prelude.h"
#include "engine/ui/touch.h"

/// Passes the clicks and drags of its widget on to another object, by message name.
class TouchListener : public Component, public engine::TouchHandler {
public:
    void OnClick() override;
    void OnDragStart() override;
    void OnDragEnd() override;

    Ref<SceneObject> target;
    std::string clickMessage = "TouchEnded";

    ENGINE_COMPONENT(TouchListener, Component, target, clickMessage)
};
