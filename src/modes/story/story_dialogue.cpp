/*
 * Runs a pooled caption: SetLabelValue gives it its look and words, and SetValue starts the
 * routine that fades it and returns it to the pool.
 */
#include "modes/story/story_dialogue.h"

#include "core/object_pool.h"
#include "ui/widgets.h"

#include <algorithm>

ENGINE_REGISTER(StoryDialogue)

void StoryDialogue::SetLabelValue(int width, int height, int fontSize, float r, float g, float b, float a,
                                  const std::string& content)
{
    label->SetWidth(float(width));
    label->SetHeight(float(height));
    label->SetFontSize(float(fontSize));
    label->SetColor(Color{r, g, b, a});
    label->SetText(content);
}

void StoryDialogue::SetValue(float duration, float fadeIn, float fadeOut)
{
    _duration = duration;
    _fadeInTime = fadeIn;
    _fadeOutTime = fadeOut;
    // A caption used again may still be fading, and two routines would both write its alpha.
    _fade.Stop();
    _fade = StartRoutine(_UpdateFadeInOut(duration, fadeIn, fadeOut));
}

Routine StoryDialogue::_UpdateFadeInOut(float duration, float fadeIn, float fadeOut)
{
    if (fadeIn > 0) {
        for (float t = 0; t < fadeIn; t += engine::Time::Delta()) {
            // With a fade of 0.5 s, t = 0.2 gives 1 - 0.3 / 0.5 = 0.4.
            label->SetAlpha(1 - std::clamp(fadeIn - t, 0.0f, 1.0f) / fadeIn);
            co_await engine::NextFrame{};
        }
        // The loop ends short of the full value, so it is set outright.
        label->SetAlpha(1);
    }
    if (duration <= 0)
        co_return;
    co_await engine::Seconds(duration);
    if (fadeOut > 0) {
        for (float t = 0; t < fadeOut; t += engine::Time::Delta()) {
            label->SetAlpha(std::clamp(fadeOut - t, 0.0f, 1.0f) / fadeOut);
            co_await engine::NextFrame{};
        }
        label->SetAlpha(0);
    }
    if (const Ref<zqObjectPoolElement> element = GetObject().GetComponent<zqObjectPoolElement>())
        element->Despawn();
}
