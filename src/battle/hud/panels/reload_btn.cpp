/*
 * Switches the button, its label and its sprites between three looks, and lets the spinner run
 * down while neither kind of reload is on offer. SetEnable acts on a change of state and puts the
 * spin speed back; from then on OnFrame leaves the spinner alone until both flags are off, when it
 * damps the speed towards zero.
 */
#include "battle/hud/panels/reload_btn.h"

#include "battle/ai/track/track_math.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"

ENGINE_REGISTER(ReloadBtn)

namespace {

constexpr float kWindDownSeconds = 0.5f;

} // namespace

void ReloadBtn::OnFirstFrame()
{
    reloadButton = GetComponentInChildren<engine::Button>(true);
    spin = GetComponentInChildren<engine::Spinner>(true);
    sprites = GetObject().GetComponentsInChildren<engine::Sprite>(true);
    if (spin)
        originalSpinSpeed = spin->rotationsPerSecond;
    SetEnable(false, false);
}

void ReloadBtn::SetEnable(bool curReloadable, bool curFastReloadable)
{
    const bool enabled = reloadButton && reloadButton->isEnabled();
    // The button's own enabled flag stands for the last `curReloadable`, so a repeated state
    // leaves colours and spin untouched.
    if (curReloadable == enabled && curFastReloadable == fastReloadable)
        return;
    fastReloadText->SetActive(curFastReloadable);
    const Color color = curFastReloadable ? fastReloadColor : curReloadable ? originalColor : disableColor;
    for (const auto& sprite : sprites)
        sprite->SetColor(color);
    fastReloadText->SetColor(color);
    if (spin && (curReloadable || curFastReloadable)) {
        spin->rotationsPerSecond = originalSpinSpeed;
        // Cleared with the speed, or the next wind-down would begin with the damping velocity left
        // by the last one.
        spinSpeedVelocity = {};
    }
    if (reloadButton)
        reloadButton->SetIsEnabled(curReloadable);
    fastReloadable = curFastReloadable;
}

void ReloadBtn::OnFrame()
{
    if (!spin || fastReloadable || (reloadButton && reloadButton->isEnabled()))
        return;
    Vec3& speed = spin->rotationsPerSecond;
    for (int axis = 0; axis < 3; ++axis)
        speed[axis] = track::SmoothDamp(speed[axis], 0, spinSpeedVelocity[axis], kWindDownSeconds, Time::Delta());
}
