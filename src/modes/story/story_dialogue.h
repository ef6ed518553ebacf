#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

/// A caption over a cut-scene: it fades in, stays for a while, fades out and goes back to its pool.
class StoryDialogue : public Component {
public:
    void SetLabelValue(int width, int height, int fontSize, float r, float g, float b, float a,
                       const std::string& content);
    /// A duration of 0 or less keeps it shown.
    void SetValue(float duration, float fadeIn, float fadeOut);

private:
    Routine _UpdateFadeInOut(float duration, float fadeIn, float fadeOut);

    Ref<engine::Label> label;
    float _duration = 0;
    float _fadeInTime = 0;
    float _fadeOutTime = 0;
    RoutineHandle _fade;

    ENGINE_COMPONENT(StoryDialogue, Component, label)
};
