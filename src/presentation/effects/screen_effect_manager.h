#pragma once

#include "core/prelude.h"

/// Effects laid over the battle screen, such as a gun's scope.
// TODO(unbuilt): loading, showing and resetting the effects.
class ScreenEffectManager : public Component {
public:
    void ShowUI(bool /*show*/) {}
    void Show(const std::string& /*bundle*/, const std::string& /*name*/) {}
    /// False when the effect cannot be shown.
    bool Show(const Ref<SceneObject>& /*effect*/) { return false; }
    void Hide(const std::string& /*name*/) {}
    void Reset(const std::string& /*name*/) {}
    void OnDrag(Vec2 /*delta*/) {}

    ENGINE_COMPONENT(ScreenEffectManager, Component)
};
