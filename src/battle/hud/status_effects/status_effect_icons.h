#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
class Picture;
class Slider;
class Texture;
} // namespace engine

/// One status effect on a player's bar: its picture, how much of its time is left, a count, and a mark for a debuff.
class BaseStatusEffectIcon : public Component {
public:
    void Init(const Shared<engine::Texture>& icon, bool buff);
    void SetStatusEffectGauge(float ratio);
    void SetCount(const std::string& text);

    OptionalRef<engine::Slider> durationSlider;
    Ref<engine::Picture> frontIcon;
    OptionalRef<engine::Picture> backIcon;
    OptionalRef<engine::Label> countLabel;
    OptionalRef<SceneObject> debuffEffect;
    uint32_t id = 0;

    ENGINE_COMPONENT(BaseStatusEffectIcon, Component, durationSlider, frontIcon, backIcon, countLabel, debuffEffect)
};

/// The short description that slides in when an effect starts, stays a moment and rises away.
class BaseStatusEffectDesc : public Component {
public:
    void SetIconDesc(const Shared<engine::Texture>& icon, const std::string& desc, bool buff, Callback<> fadeIn,
                     Callback<> fadeOut);
    void FadeIn();
    void FadeOut();

    OptionalRef<engine::Picture> iconTexture;
    Ref<engine::Label> descLabel;
    Color buffEffectColor = Color::FromBytes(0x2b, 0x6c, 0x3a);
    Color debuffEffectColor = Color::FromBytes(0x8a, 0x22, 0x22);
    /// Seconds shown between the fade-in and the fade-out.
    float duration = 1;
    float fadeInTime = 1;
    float fadeOutTime = 0.5f;
    float fadeOutOffsetY = 100;
    /// +1 when it comes in from the right, -1 from the left: the way its column grows.
    float slideInSide = 1;

private:
    /// A description whose panel was hidden while it was on show lost its routine with it, and fades out as soon as
    /// the panel shows again rather than stay there for the rest of the battle.
    void OnActivate() override;

    Routine _FadeIn();
    Routine _FadeOut();
    /// The whole line, its picture and backing with its name.
    void _FadeAll(float alpha);

    Callback<> _fadeInCallback;
    Callback<> _fadeOutCallback;
    /// Where it came in to rest, from which it rises as it fades out.
    Vec3 _rest{};
    /// From its fade-in until it has faded out.
    bool _onShow = false;

    ENGINE_COMPONENT(BaseStatusEffectDesc, Component, iconTexture, descLabel, buffEffectColor, debuffEffectColor,
                     duration, fadeInTime, fadeOutTime, fadeOutOffsetY)
};
