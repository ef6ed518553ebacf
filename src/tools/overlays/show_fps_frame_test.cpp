/*
 * Measures the frame rate between two presses of one button, and tries out vibration and the
 * on-screen keyboard. A routine counts frames and reports each window's rate while it runs;
 * stopping it replaces the last rate with averages over the whole run. The keyboard part is
 * separate: opening it sets a flag, and OnFrame polls until the input is done.
 */
#include "tools/overlays/show_fps_frame_test.h"

#include "engine/device/input.h"
#include "engine/scene/time.h"
#include "engine/ui/label.h"
#include "platform/native_manager.h"

#include <algorithm>

ENGINE_REGISTER(ShowFPS_FrameTest, OnClickSwitch, vibrate, OpenKeyboard)

void ShowFPS_FrameTest::OnClickSwitch()
{
    if (_Start)
        _EndFPS();
    else
        _StartFPS();
}

void ShowFPS_FrameTest::_StartFPS()
{
    _StartFPSFrame.Stop();
    _totalframeCount = 0;
    // Above kRateCap, as 0 is below any real rate, so the first window sets both: a first rate of
    // 30 becomes the lowest and the highest.
    _minFPS = 999;
    _maxFPS = 0;
    _avgCount = 0;
    _avgFPSSum = 0;
    _Start = true;
    _startTime = engine::Time::Now();
    btnLabel->SetText("Stop");
    for (const Ref<engine::Label>& shown : {minLabel, maxLabel, avgLabel1, avgLabel2})
        shown->SetText({});
    _StartFPSFrame = StartRoutine(_StartFPSFrameRoutine());
}

Routine ShowFPS_FrameTest::_StartFPSFrameRoutine()
{
    float windowStart = engine::Time::Now();
    int32_t windowFrames = 0;
    for (;;) {
        ++_totalframeCount;
        ++windowFrames;
        const float elapsed = engine::Time::Now() - windowStart;
        if (elapsed > _intervalTime) {
            // Moves on by the interval, not to the present time, so that a late frame does not
            // shift the later windows.
            windowStart += _intervalTime;
            _UpdateUISec(windowFrames, elapsed);
            windowFrames = 0;
        }
        co_await engine::NextFrame{};
    }
}

void ShowFPS_FrameTest::_UpdateUISec(int32_t frame, float time)
{
    // Divides by the time that really passed: 31 frames in 1.24 seconds give 25, not 31.
    const float rate = std::min(static_cast<float>(frame) / time, kRateCap);
    ++_avgCount;
    _avgFPSSum += rate;
    avgLabel1->SetText(Format("Avg(s) {0} FPS", FormatValue(rate, "F2")));
    if (rate >= _maxFPS) {
        _maxFPS = rate;
        maxLabel->SetText(Format("Max {0} FPS", FormatValue(rate, "F2")));
    }
    if (rate <= _minFPS) {
        _minFPS = rate;
        minLabel->SetText(Format("Min {0} FPS", FormatValue(rate, "F2")));
    }
}

void ShowFPS_FrameTest::_EndFPS()
{
    _StartFPSFrame.Stop();
    _UpdateUIDuringON();
    _Start = false;
    btnLabel->SetText("Start");
}

void ShowFPS_FrameTest::_UpdateUIDuringON()
{
    // With fewer than two windows there is nothing to average, and the labels stay as they are.
    if (_avgCount < 2)
        return;
    // The first average is the mean of the capped window rates, so 60 and 30 give 45; the second
    // divides all frames by the whole time and has no cap.
    avgLabel1->SetText(Format("Avg(s) {0} FPS", FormatValue(_avgFPSSum / _avgCount, "F2")));
    const float running = engine::Time::Now() - _startTime;
    avgLabel2->SetText(Format("Avg(t) {0} FPS", FormatValue(running > 0 ? _totalframeCount / running : 0.0f, "F2")));
}

void ShowFPS_FrameTest::vibrate()
{
    NativeManager::Instance()->Viberate(NativeManager::VIBRATE_TYPE::FIRE);
}

void ShowFPS_FrameTest::OpenKeyboard()
{
    keyBoardInputText->SetText("Input keyboard");
    engine::ScreenKeyboard::Open(text);
    keyboard = true;
}

void ShowFPS_FrameTest::OnFrame()
{
    if (!keyboard || engine::ScreenKeyboard::GetStatus() != engine::ScreenKeyboard::Status::Done)
        return;
    text = "User input is: " + engine::ScreenKeyboard::Text();
    keyBoardInputText->SetText(text);
    // Cleared so that the finished text is taken once and not again on every later frame.
    keyboard = false;
}
