/*
 * Runs the battle clock as a routine that works out the seconds left from a stored end time and
 * hands them to the current face. Once few enough remain, it selects the alarm face and trades
 * places with the wave plate; at the end it selects the normal face, reports and moves back. Flags
 * record a running count or move, so that activation can restart its routine.
 */
#include "battle/hud/pve/timer_ui.h"

#include "battle/hud/pve/wave_ui.h"
#include "core/radio_station.h"
#include "engine/base/numbers.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(TimerUIObject)
ENGINE_REGISTER(TimerUI)

void TimerUIObject::OnCreate()
{
    time->SetText({});
}

void TimerUIObject::SetTime(int32_t timeValue)
{
    // This also skips a first value of 0, which is what `_oldTimer` starts with.
    if (timeValue == _oldTimer)
        return;
    _oldTimer = timeValue;
    if (!IsActiveSelf())
        SetActive(true);
    time->SetText(std::to_string(timeValue));
    if (resetUpdateObject) {
        resetUpdateObject->SetActive(false);
        resetUpdateObject->SetActive(true);
    }
    if (timeValue == 0)
        SetActive(false);
}

void TimerUI::OnFirstFrame()
{
    originPosition = GetObject().Position();
}

void TimerUI::OnActivate()
{
    RadioStation::OnBackgroundApplication.Add(this, &TimerUI::_OnBackground);
    RadioStation::OnForgroundApplication.Add(this, &TimerUI::_OnForground);
    // What deactivation cut off goes on: the tick works out the time left from the end, so no second is lost.
    if (_counting && !_updateTimer)
        _updateTimer = StartRoutine(UpdateTimer());
    if (_moving && !_moveTo)
        _moveTo = StartRoutine(_MoveTo(_to, _time));
}

void TimerUI::OnDeactivate()
{
    RadioStation::OnBackgroundApplication.Remove(this, &TimerUI::_OnBackground);
    RadioStation::OnForgroundApplication.Remove(this, &TimerUI::_OnForground);
}

void TimerUI::StartTimer(int32_t totalSeconds)
{
    _totalSeconds = totalSeconds;
    _Select(timerType::Normal);
    _EndTime = static_cast<float>(totalSeconds) + Time::RealNow();
    _counting = true;
    _updateTimer = StartRoutine(UpdateTimer());
}

void TimerUI::StopTimer()
{
    // Cleared as well as stopping the routine, or the next activation would start the count again.
    _counting = false;
    _updateTimer.Stop();
}

void TimerUI::_Select(timerType type)
{
    if (const auto face = time->Select<TimerUIObject>(static_cast<int>(type)))
        _nowTimerObject = face;
}

Routine TimerUI::UpdateTimer()
{
    while (true) {
        _NowTime = Time::RealNow();
        // Rounding hides small delays between ticks: one that comes 0.02 s late finds 8.98 left
        // and still shows 9.
        const int32_t remain = engine::RoundToInt<int32_t>(_EndTime - _NowTime);
        // True on every tick from here down; `_swapping` lets only the first one swap. The swap
        // comes before SetTime so that the new face gets this tick's value.
        if (alramRemainTime >= remain)
            _SwapToAlram();
        if (_nowTimerObject)
            _nowTimerObject->SetTime(remain);
        co_await engine::Seconds(1);
        // `remain` dates from before the wait, so the end is reported about a second after 0 was
        // reached. A late tick that jumps below 0 ends the count too.
        if (remain < 1) {
            _SwapToNormal();
            if (_nowTimerObject)
                _nowTimerObject->OnEndTime();
            // Cleared before the callback, so that a StartTimer called from it keeps the flag it
            // sets.
            _counting = false;
            OnEndTime();
            MoveToOriginPosion(swapMoveTime);
            co_return;
        }
    }
}

void TimerUI::_SwapToAlram()
{
    if (_swapping)
        return;
    _swapping = true;
    _Select(timerType::Alram);
    // The two start hidden, and a battle shorter than the alarm swaps them in the frame that shows them, before the
    // layout has placed them: where they rest is read once it has.
    if (engine::Widget* clock = engine::Widget::Of(GetObject()))
        clock->AfterFirstLayout({this, &TimerUI::_SwapOnceLaidOut});
    else
        _SwapOnceLaidOut();
}

void TimerUI::_SwapOnceLaidOut()
{
    originPosition = GetObject().Position();
    if (swapObject)
        swapObject->originPosition = swapObject->GetObject().Position();
    MoveToSwapPosion(swapMoveTime);
}

void TimerUI::_SwapToNormal()
{
    if (!_swapping)
        return;
    _swapping = false;
    _Select(timerType::Normal);
}

void TimerUI::MoveToSwapPosion(float time)
{
    _moveTo.Stop();
    _moving = false;
    if (!swapObject)
        return;
    // Each takes the other's resting place, so both origins must have been read before this.
    _StartMove(swapObject->originPosition, time);
    swapObject->MoveToSwapPosion(originPosition, time);
}

void TimerUI::MoveToOriginPosion(float time)
{
    _moveTo.Stop();
    _StartMove(originPosition, time);
    if (swapObject)
        swapObject->MoveToOriginPosion(time);
}

// While inactive it only records the move: `_moving` without a running handle is what makes
// OnActivate start it.
void TimerUI::_StartMove(Vec3 to, float time)
{
    _to = to;
    _time = time;
    _moving = true;
    if (IsActive())
        _moveTo = StartRoutine(_MoveTo(to, time));
}

Routine TimerUI::_MoveTo(Vec3 to, float time)
{
    co_await MoveFromOrigin(Ref<SceneObject>{GetObject()}, originPosition, to, time);
    _moving = false;
}

void TimerUI::_OnBackground()
{
    // A repeated notice must not overwrite the moment the background time began.
    if (_background)
        return;
    _background = true;
    _backgroundTime = Time::RealNow();
}

void TimerUI::_OnForground()
{
    if (!_background)
        return;
    _background = false;
    // The end moves by the time away: left at 100 with the end at 160 and back at 130, the end
    // becomes 190 and 60 seconds still remain.
    _EndTime += Time::RealNow() - _backgroundTime;
}
