/*
 * Runs a slider from a start amount to an end amount as one action of a state graph. OnEnter reads
 * the amounts once, OnUpdate moves the shown share on each frame, and _End sets the last share,
 * sends the event and finishes.
 */
#include "lobby/shell/world/slider_action.h"

#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(SliderAction)

void SliderAction::OnEnter()
{
    Slider = SliderObject ? SliderObject->GetComponent<engine::Slider>() : nullptr;
    _max = ValueOf(MaxValue);
    _start = ValueOf(StartValue);
    _end = ValueOf(EndValue);
    if (_max <= 0) {
        // There is no bar to measure against: it is left empty rather than divided by nothing.
        Debug::LogError(Format("SliderAction has a full bar of {0}", _max));
        return _End(0);
    }
    _value = _start / _max;
    if (Slider)
        Slider->SetValue(_value);
    if (_start > _max)
        Debug::LogError("SliderAction 시작 값이 최대 값보다 큽니다. 확인이 필요합니다.");
    const float laps = std::max(1.0f, std::ceil(_end / _max - 1));
    ActionTime = ValueOf(Duration) / laps;
}

void SliderAction::OnUpdate()
{
    if (!Slider)
        return;
    // This comes before the step below, which would divide by a lap time of 0. Whole bars come off
    // first: 250 of 100 leaves 50, a share of 0.5, while 200 stops at 100, a full bar.
    if (ValueOf(Duration) == 0) {
        while (_end > _max)
            _end -= _max;
        return _End(_end / _max);
    }

    const bool lastLap = _end <= _max;
    // A lap whose end lies beyond a full bar fills the bar.
    const float lapEnd = lastLap ? _end : std::min(_end - _max, _max);
    // Amounts become a share of the bar here: 20 to 80 of 100 in 2 seconds adds 0.3 a second.
    _value += (lapEnd - _start) / _max / ActionTime * Time::Delta();
    Slider->SetValue(_value);
    if (_value < lapEnd / _max)
        return;
    if (lastLap)
        return _End(_end / _max);
    _value = 0;
    _start = 0;
    _end -= _max;
    Slider->SetValue(0);
}

void SliderAction::_End(float share)
{
    if (Slider)
        Slider->SetValue(share);
    SendEvent(EndEvent);
    Finish();
}
