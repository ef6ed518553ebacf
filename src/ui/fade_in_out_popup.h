#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace ZANTO {

struct FadeInOutData {
    Color fadeColor = Color::Black();
    /// Fades out again as soon as the screen is covered.
    bool autoClose = false;
    Callback<> fadeInDoneCallback{};
};

/// Covers the screen with a colour, on real time. Closing it fades the colour out first.
class FadeInOutPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void Close() override;

private:
    Routine _FadeIn(FadeInOutData fade);
    Routine _FadeOut();
    Routine _Fade(float from, float to, float seconds);

    Ref<engine::Sprite> sprite;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    bool _fadingOut = false;

    ENGINE_COMPONENT(FadeInOutPopup, PopupBase, sprite, fadeInTime, fadeOutTime)
};

} // namespace ZANTO

/// The tutorial's black screen. Its data is the key of a text to show, if any.
class BlackScreenPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<engine::Label> Label;

    ENGINE_COMPONENT(BlackScreenPopup, PopupBase, Label)
};
