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
    /// Opens the bubble with that text, at the depth of the widget touched.
    static void Show(std::string text, const SceneObject& widget);
    static void Hide();

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override { objectTooltipRoot->SetActive(true); }

private:
    void _UpdateUI(const TooltipPopupData& data);

    Ref<Label> description;
    /// Its one child is the bubble, whose position gives its distance from the touch.
    Ref<SceneObject> objectTooltipRoot;

    ENGINE_COMPONENT(TooltipPopup, PopupBase, description, objectTooltipRoot)
};

/// The text of a stat's tooltip, a line at a time: the stat's name in its colour, whose stat it is at which level
/// with its value there, a line for each bonus that adds to it, and what the stat does.
/// Whether a stat's bonus adds something as it is written: a fraction that its figure rounds to nothing does not, and
/// is left unsaid rather than shown as "+0".
bool BonusShows(float value, std::string_view format = "N0");

class StatTooltipText {
public:
    explicit StatTooltipText(std::string statName);

    StatTooltipText& Level(const std::string& owner, uint32_t level, const engine::FormatArgument& value,
                           std::string_view format = "N0");
    /// Only a bonus that adds something, as written, has a line.
    StatTooltipText& Bonus(const char* key, float value, std::string_view format = "N0");
    /// The text so far, and the description's paragraph after it when there is one.
    std::string Text(const char* description = nullptr) const;

private:
    std::string _statName;
    std::string _text;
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
