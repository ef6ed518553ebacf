#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace engine {
class AudioSource;
}

/// The tooltip appears at the touch, so of `position` only the depth counts and `alignment` does not.
struct TooltipPopupData {
    std::string desc;
    Vec3 position{};
    engine::Align alignment = engine::Align::Center;
};

/// A bubble of text that reaches from the touch towards the middle of the screen.
class TooltipPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override { objectTooltipRoot->SetActive(true); }

private:
    void _UpdateUI(const TooltipPopupData& data);

    Ref<Label> description;
    /// Its one child is the bubble, whose position gives its distance from the touch.
    Ref<SceneObject> objectTooltipRoot;

    ENGINE_COMPONENT(TooltipPopup, PopupBase, description, objectTooltipRoot)
};

/// Shows a tooltip for as long as its widget is held.
class Tooltip : public Component, public engine::TouchHandler {
public:
    void OnPress(bool down) override;

    engine::TextKey localizationKey;

private:
    void OnDeactivate() override { OnPress(false); }
    void _CloseUnlessHeld();

    bool _held = false;

    ENGINE_COMPONENT(Tooltip, Component, localizationKey)
};

/// The tutorial's tooltip: a picture with a text.
class UICustomToolTip : public Component {
public:
    /// A missing picture leaves the last one. No sound is played.
    void Init(const std::string& textureName, const std::string& stringid, const std::string& audioName);

private:
    void OnDeactivate() override { _Silence(); }
    void _Silence();

    Ref<Picture> texture;
    Ref<Label> label;
    OptionalRef<engine::AudioSource> audioSource;
    int tex_height = 160;

    ENGINE_COMPONENT(UICustomToolTip, Component, texture, label, audioSource, tex_height)
};
