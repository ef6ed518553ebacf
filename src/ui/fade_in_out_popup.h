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

/// Covers the screen with a colour, on real time. Closing it fades the colour out first. A fade asked for while
/// one is on the screen, even on its way out, covers it again, and every waiting callback runs once it is covered.
class FadeInOutPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override;
    void Close() override;

private:
    void _Cover(const FadeInOutData& fade);
    Routine _FadeIn();
    Routine _FadeOut();
    Routine _Fade(float from, float to, float seconds);

    Ref<engine::Sprite> sprite;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    bool _fadingOut = false;
    bool _autoClose = false;
    std::vector<Callback<>> _whenCovered;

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
