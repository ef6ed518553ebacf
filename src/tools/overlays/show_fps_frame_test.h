#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

/// A panel that measures the frame rate between a start and a stop: each second's rate, the lowest, the highest and
/// the averages. Two more buttons try the phone's vibration and its on-screen keyboard.
class ShowFPS_FrameTest : public Component {
public:
    /// The rate shown is never above this.
    static constexpr float kRateCap = 60;

    void OnClickSwitch();
    void vibrate();
    void OpenKeyboard();

    void _UpdateUISec(int32_t frame, float time);

    Ref<engine::Label> btnLabel;
    Ref<engine::Label> minLabel;
    Ref<engine::Label> maxLabel;
    Ref<engine::Label> avgLabel1;
    Ref<engine::Label> avgLabel2;
    Ref<engine::Label> keyBoardInputText;

    float _startTime = 0;
    bool _Start = false;
    /// Whether this panel opened the keyboard and waits for its text.
    bool keyboard = false;
    std::string text;

private:
    void _StartFPS();
    void _EndFPS();
    Routine _StartFPSFrameRoutine();
    void _UpdateUIDuringON();
    void OnFrame() override;

    float _intervalTime = 1.0f;
    RoutineHandle _StartFPSFrame;
    int32_t _totalframeCount = 0;
    float _minFPS = 999;
    float _maxFPS = 0;
    int32_t _avgCount = 0;
    float _avgFPSSum = 0;

    ENGINE_COMPONENT(ShowFPS_FrameTest, Component, btnLabel, minLabel, maxLabel, avgLabel1, avgLabel2,
                     keyBoardInputText)
};
