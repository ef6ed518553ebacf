/*
 * Counts a skill's charges up to the maximum, one per run of the timer. StartCool arms the timer,
 * _OnCool adds the charge and starts the next run, and listeners hear of both through
 * OnCoolCallBack.
 */
#include "battle/skills/skill_cooler.h"

void SkillCooler::ResumeCool(float coolTime)
{
    if (nowChargeCount >= maxChargeCount) {
        _coolTime = coolTime;
        _timer.StopTimer();
        _OnReady();
        return;
    }
    if (!_timer.IsStart())
        StartCool(coolTime);
}

void SkillCooler::StartCool(float coolTime)
{
    if (nowChargeCount >= maxChargeCount) {
        _coolTime = coolTime;
        _timer.StopTimer();
        _OnReady();
        return;
    }
    _coolTime = coolTime;
    // The timer holds the charge once, however often a cool is started before it ends: one charge per cool.
    _timer.ResetCallback();
    _timer.SetCallBack({this, &SkillCooler::_OnCool});
    // The exchange uses up the quick start: with a coolTime of 8 and the default speedChargeTime,
    // the first run lasts 1 second and the following ones 8.
    _timer.Init(std::exchange(speedCharge, false) ? speedChargeTime : coolTime);
    _timer.StartTimer();
}

void SkillCooler::_OnReady()
{
    OnCoolCallBack.Raise(CHARGE_TYPE::READY);
    if (nowChargeCount >= maxChargeCount) {
        nowChargeCount = maxChargeCount;
        _timer.StopTimer();
    }
}

void SkillCooler::_OnCool()
{
    // Counted before the report, so listeners read the new total. With a maximum of 3, going from
    // 1 to 2 starts another run; reaching 3 stops the timer.
    ++nowChargeCount;
    OnCoolCallBack.Raise(CHARGE_TYPE::CHARGED);
    if (nowChargeCount < maxChargeCount) {
        StartCool(_coolTime);
    } else {
        nowChargeCount = maxChargeCount;
        _timer.StopTimer();
    }
}
