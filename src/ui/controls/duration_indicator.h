#pragma once

#include "ui/widgets.h"

namespace VantorTool {

/// A label that counts down against the server's clock, once a second, and hides its object when the time is up.
///
///     timer->SetTime(endTime);
///     timer->StartTime();
///     timer->OnTimeEnd = {this, &Shop::_Refresh};
class DurationIndicator : public Component {
public:
    /// Flags: which units may follow the largest one, and whether "left" is added.
    enum TimeType { Day = 0, Hour = 1, Min = 2, Second = 4, Remain = 8, HourMinSecond = 7, Default = HourMinSecond };
    friend constexpr TimeType operator|(TimeType a, TimeType b) { return static_cast<TimeType>(int{a} | int{b}); }
    using Formatter = std::string (*)(TimeSpan span, TimeType type);

    void SetTime(DateTime time) { endTime = time; }
    /// Shows its object and starts counting. The first step comes after the call.
    virtual void StartTime(TimeType type = Default);
    /// Shows a fixed time and stops counting.
    void SetDuration(TimeSpan span);
    void Reset();
    void Stop() { CancelCall(&DurationIndicator::UpdateDuration); }
    virtual void UpdateDuration();

    /// At most two units: "1d 5h", "3m 20s left".
    static std::string SecondsToString(TimeSpan span, TimeType type);
    static std::string SecondsToString(double seconds)
    {
        return SecondsToString(TimeSpan::FromSeconds(seconds), Default);
    }
    /// These append a blank, the number and its unit, unless the number is 0.
    static void AddHour(int hour, std::string& text);
    static void AddMin(int min, std::string& text);
    static void AddSec(int sec, std::string& text);

    Ref<Label> durationLabel;
    Callback<> OnTimeEnd;
    Callback<> OnTimeUpdate;
    Formatter customTimeToString = nullptr;
    bool autoUpdate = false;
    TimeType curType = Default;
    DateTime endTime;
    /// What was left at the last step.
    TimeSpan timeSpan;

protected:
    virtual Formatter TimeToString() const;
    virtual void OnActivated();
    virtual void OnDeactivated() { Stop(); }
    void OnActivate() final { OnActivated(); }
    void OnDeactivate() final { OnDeactivated(); }
    void _MeasureTimeLeft();

    ENGINE_COMPONENT(DurationIndicator, Component, durationLabel, autoUpdate)
};

/// A count-down with a bar. It stays visible when the time is up.
class SliderDurationIndcator : public DurationIndicator {
public:
    ENGINE_NESTED_ENUM(GaugeType, Accumulating, Decline);

    void SetTotalTime(TimeSpan time) { _totalTime = time; }
    void StartTime(TimeType timeType = Default) override;
    void UpdateDuration() override;

    Ref<Slider> timeSlider;
    GaugeType type = GaugeType::Accumulating;
    bool disableUpdate = false;

private:
    TimeSpan _totalTime;

    ENGINE_COMPONENT(SliderDurationIndcator, DurationIndicator, timeSlider, type)
};

} // namespace VantorTool
