#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

/// A text overlay with the frame rate of the last second, the average since it started, the screen and the memory
/// in use. The text is written every 11th frame, while the rate's window restarts every second.
class ShowFPS : public Component {
public:
    static constexpr int kFramesPerText = 11;

    float updateInterval = 1.0f;
    /// The label on its own object when none is set.
    OptionalRef<engine::Label> label;

    int32_t frames = 0;
    float sum = 0;

    /// What the label shows, for a reader without one.
    const std::string& Text() const { return _text; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void _Write();

    std::string _text;
    /// The rate of the last whole window, shown while a new one has no frame yet.
    float _lastRate = 0;
    float accum = 0;
    float timeleft = 0;
    float startedTime = 0;
    int32_t counterForUpdateLabel = 0;

    ENGINE_COMPONENT(ShowFPS, Component, updateInterval, label)
};
