/*
 * Shows the time left until an end time and reports when it has run out. StartTime turns on
 * automatic updates and starts a call each second, which measures the time against the server,
 * writes the text and runs the callbacks. SetDuration shows a fixed span instead. The slider
 * variant shares the measuring and the text but also moves a gauge.
 */
#include "ui/controls/duration_indicator.h"

#include "core/util.h"

namespace VantorTool {

ENGINE_REGISTER(DurationIndicator);
ENGINE_REGISTER(SliderDurationIndcator);

namespace {

std::string WithUnit(int amount, std::string_view unitKey)
{
    return Format("{0}{1}", amount, Localize(unitKey));
}

void AddUnit(int amount, std::string_view unitKey, std::string& text)
{
    // A zero amount adds nothing, so the text shows no empty second unit.
    if (amount >= 1)
        text += " " + WithUnit(amount, unitKey);
}

} // namespace

void DurationIndicator::StartTime(TimeType type)
{
    curType = type;
    // Set before the object is activated, since OnActivated restarts the updates only when this is
    // on.
    autoUpdate = true;
    SetActive(true);
    Reset();
}

void DurationIndicator::SetDuration(TimeSpan span)
{
    durationLabel->SetText(SecondsToString(span, curType));
    // Ends pending updates, which would overwrite the fixed text.
    CancelAllCalls();
}

void DurationIndicator::Reset()
{
    // Ends the earlier cycle so that two never run side by side.
    Stop();
    CallEvery(0, 1, &DurationIndicator::UpdateDuration);
}

void DurationIndicator::UpdateDuration()
{
    _MeasureTimeLeft();
    if (timeSpan > TimeSpan{}) {
        durationLabel->SetText(TimeToString()(timeSpan, curType));
        OnTimeUpdate();
    } else {
        // Stopped and hidden before OnTimeEnd, so a callback that starts a new count-down is not
        // undone.
        Stop();
        SetActive(false);
        OnTimeEnd();
    }
}

// Shows at most two neighbouring units, the smaller only if its flag is set. With Hour, 1 day 5 h
// 40 min reads as 1 day and 5 hours; with no flag, as 1 day.
std::string DurationIndicator::SecondsToString(TimeSpan span, TimeType type)
{
    std::string text;
    if (span.Days() >= 1) {
        text = WithUnit(span.Days(), "CODE_DAY");
        AddHour(type & Hour ? span.Hours() : 0, text);
    } else if (span.Hours() >= 1) {
        text = WithUnit(span.Hours(), "CODE_HOUR");
        AddMin(type & Min ? span.Minutes() : 0, text);
    } else if (span.Minutes() >= 1) {
        text = WithUnit(span.Minutes(), "CODE_MIN");
        AddSec(type & Second ? span.Seconds() : 0, text);
    } else if (type & Second) {
        // Less than a second still reads as 1. Without the Second flag, anything below a minute
        // gives an empty text.
        text = WithUnit(std::max(span.Seconds(), 1), "CODE_SEC");
    }
    // An empty text gets no suffix, which would otherwise stand alone.
    if (type & Remain && !text.empty())
        text += " " + Localize("Label_Remain");
    return text;
}

void DurationIndicator::AddHour(int hour, std::string& text)
{
    AddUnit(hour, "CODE_HOUR", text);
}

void DurationIndicator::AddMin(int min, std::string& text)
{
    AddUnit(min, "CODE_MIN", text);
}

void DurationIndicator::AddSec(int sec, std::string& text)
{
    AddUnit(sec, "CODE_SEC", text);
}

DurationIndicator::Formatter DurationIndicator::TimeToString() const
{
    // A custom formatter replaces SecondsToString altogether, and has to heed the type flags
    // itself.
    return customTimeToString ? customTimeToString : Formatter{&SecondsToString};
}

void DurationIndicator::OnActivated()
{
    // Takes the updates up again when the object is shown after being hidden.
    if (autoUpdate)
        Reset();
}

void DurationIndicator::_MeasureTimeLeft()
{
    // Without automatic updates `timeSpan` keeps its value and the repeating call ends.
    if (autoUpdate)
        timeSpan = Util::GetTimeDiffFromServer(endTime);
    else
        CancelAllCalls();
}

void SliderDurationIndcator::StartTime(TimeType timeType)
{
    DurationIndicator::StartTime(timeType);
    disableUpdate = false;
}

void SliderDurationIndcator::UpdateDuration()
{
    if (disableUpdate)
        return;
    _MeasureTimeLeft();
    // Ends below one second, not at zero, and leaves the object visible, unlike the base. With a
    // callback set, the flag keeps it from running again each second.
    if (timeSpan.TotalSeconds() < 1) {
        // Set first, so that a callback which starts the next count-down is not switched off again.
        disableUpdate = static_cast<bool>(OnTimeEnd);
        OnTimeEnd();
        return;
    }
    durationLabel->SetText(TimeToString()(timeSpan, curType));
    // With 30 of 120 seconds left this is 0.25: a declining gauge shows 0.25, the other kind 0.75.
    const float left = engine::Fraction(timeSpan.TotalSeconds(), _totalTime.TotalSeconds());
    timeSlider->SetValue(type == GaugeType::Decline ? left : 1 - left);
    OnTimeUpdate();
}

} // namespace VantorTool
