#pragma once

#include "ui/popup_base.h"

namespace engine {
class Button;
}

namespace ZANTO {
/// The sizes that the game can draw at, as the preference "ScreenResolution" stores them.
ENGINE_ENUM(SCREEN_RESOLUTION_TYPE, NONE, ScreenType_HighQuality, ScreenType_Quality, ScreenType_LowQuality, MAX_COUNT);
} // namespace ZANTO

/// Says which resolution a choice of the resolution popup stands for.
class LocalResoultionObject : public Component {
public:
    ZANTO::SCREEN_RESOLUTION_TYPE resolution = ZANTO::SCREEN_RESOLUTION_TYPE::NONE;

    ENGINE_COMPONENT(LocalResoultionObject, Component, resolution)
};

/// Chooses the resolution to draw at. It takes effect after the quick restart that a choice asks for.
class ScreenResolutionSelectPopup : public PopupBase {
public:
    /// Asks to restart with the resolution of the choice that was tapped.
    void SelectResoultion(Ref<engine::Button> choice);

private:
    void OnOpenEnter(const Any& /*data*/, const Callback<>& open) override { open(); }
    void _OnConfirm();

    Ref<SceneObject> _selectedObject;

    ENGINE_COMPONENT(ScreenResolutionSelectPopup, PopupBase)
};
