#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

/// Counts a time down as minutes and seconds once started, and says when it is up.
class TimeLeft : public Component {
public:
    void SetTime(TimeSpan time) { timeSpan = time; }
    void StartTime();

    Ref<engine::Label> durationLabel;
    Callback<> OnTimeEnd;
    Callback<> OnTimeUpdate;
    TimeSpan timeSpan;
    bool start = false;
    float nowTime = 0;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(TimeLeft, Component, durationLabel)
};
