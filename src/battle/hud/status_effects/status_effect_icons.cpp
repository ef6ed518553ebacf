#include "battle/hud/status_effects/status_effect_icons.h"

#include "engine/base/numbers.h"
#include "engine/render/texture.h"
#include "engine/ui/easing.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

ENGINE_REGISTER(BaseStatusEffectIcon)
ENGINE_REGISTER(BaseStatusEffectDesc, _FadeIn, _FadeOut)

namespace {

/// How far a description slides in to its place. Not across the screen: the two sides' columns stand at its edges.
constexpr float kSlideIn = 240;

void ShowPicture(const Ref<engine::Picture>& picture, const Shared<engine::Texture>& texture)
{
    if (!picture)
        return;
    picture->SetTexture(texture);
    picture->SetAlpha(1);
}

} // namespace

void BaseStatusEffectIcon::Init(const Shared<engine::Texture>& icon, bool buff)
{
    ShowPicture(frontIcon, icon);
    ShowPicture(backIcon, icon);
    if (debuffEffect)
        debuffEffect->SetActive(!buff);
    SetStatusEffectGauge(1);
    SetCount({});
}

void BaseStatusEffectIcon::SetStatusEffectGauge(float ratio)
{
    if (durationSlider)
        durationSlider->SetValue(ratio);
}

void BaseStatusEffectIcon::SetCount(const std::string& text)
{
    if (countLabel)
        countLabel->SetText(text);
}

void BaseStatusEffectDesc::SetIconDesc(const Shared<engine::Texture>& icon, const std::string& desc, bool buff,
                                       Callback<> fadeIn, Callback<> fadeOut)
{
    ShowPicture(iconTexture, icon);
    descLabel->SetText(desc);
    descLabel->SetAlpha(1);
    _FadeAll(1);
    _fadeInCallback = std::move(fadeIn);
    _fadeOutCallback = std::move(fadeOut);
    descLabel->SetEffectColor(buff ? buffEffectColor : debuffEffectColor);
}

void BaseStatusEffectDesc::FadeIn()
{
    StopRoutine("_FadeIn");
    _onShow = true;
    StartRoutine(_FadeIn(), "_FadeIn");
}

void BaseStatusEffectDesc::OnActivate()
{
    if (_onShow)
        FadeOut();
}

void BaseStatusEffectDesc::FadeOut()
{
    StopRoutine("_FadeIn");
    StopRoutine("_FadeOut");
    StartRoutine(_FadeOut(), "_FadeOut");
}

Routine BaseStatusEffectDesc::_FadeIn()
{
    // It comes in from the middle of the screen, the way its column grows, so that it never crosses the ones that
    // are still shown nearer the edge.
    _rest = GetObject().LocalPosition();
    const Vec3 start = _rest + Vec3{slideInSide * kSlideIn, 0, 0};
    for (float time = 0; time <= fadeInTime;) {
        time += Time::RealDelta();
        const float r = engine::Clamp01(fadeInTime > 0 ? time / fadeInTime : 1);
        descLabel->SetAlpha(r);
        GetObject().SetLocalPosition(
            {engine::Eased(engine::Ease::easeOutQuart, start.x, _rest.x, r), start.y, start.z});
        co_await engine::NextFrame{};
    }
    _fadeInCallback();
    co_await engine::RealSeconds(duration);
    co_await _FadeOut();
}

void BaseStatusEffectDesc::_FadeAll(float alpha)
{
    if (const Ref<engine::Widget> whole = GetComponent<engine::Widget>())
        whole->SetAlpha(alpha);
}

Routine BaseStatusEffectDesc::_FadeOut()
{
    for (float time = 0; time <= fadeOutTime;) {
        time += Time::RealDelta();
        const float r = engine::Clamp01(fadeOutTime > 0 ? time / fadeOutTime : 1);
        descLabel->SetAlpha(1 - r);
        // Its picture and its backing go with the name, rather than rise on empty.
        _FadeAll(1 - r);
        GetObject().SetLocalPosition(_rest + Vec3{0, engine::Eased(engine::Ease::easeInBack, 0, fadeOutOffsetY, r), 0});
        co_await engine::NextFrame{};
    }
    _onShow = false;
    _fadeOutCallback();
}
