#pragma once

#include "core/timers.h"

class zqSkillBase;

/// The charges of one live skill and the clock that brings them back: one charge per cool while it holds fewer than
/// its maximum. It runs on real time and only counts: the skill's state actions resume it, step it, pause it while
/// the skill runs and hear its reports. A battle starts with no charge; unless told otherwise, the first cool is short.
class SkillCooler : public engine::Object {
public:
    ENGINE_NESTED_ENUM(CHARGE_TYPE, READY, CHARGED);

    SkillCooler(const Ref<zqSkillBase>& skill, int32_t max) : Owner{skill}, maxChargeCount{max} {}

    int32_t GetMaxChargeCount() const { return maxChargeCount; }
    int32_t GetNowChargeCount() const { return nowChargeCount; }
    float RemainTime() const { return _timer.GetRemainTime(); }
    void SetSpeedCharge(bool value) { speedCharge = value; }
    /// Nothing: the first cool's shortness is decided when the cooler is made.
    void ReserveSpeedCharge() {}
    /// No lower bound: a skill run on another client's order may spend a charge it lacks.
    void ReduceChargeCount() { --nowChargeCount; }

    /// On entering the cool states: a cool already running goes on.
    void ResumeCool(float coolTime);
    void StartCool(float coolTime);
    void Pause() { _timer.Pause(); }
    void Resume() { _timer.Resume(); }
    void ReduceTime(float seconds) { _timer.ReduceTime(seconds); }
    /// A cool that has ended gives its charge inside this call.
    void Update() { _timer.Update(); }

    OptionalRef<zqSkillBase> Owner;
    int32_t maxChargeCount = 0;
    int32_t nowChargeCount = 0;
    Event<CHARGE_TYPE> OnCoolCallBack;
    /// The next cool started is the quick first one.
    bool speedCharge = true;
    float speedChargeTime = 1;

private:
    void _OnReady();
    void _OnCool();

    float _coolTime = 1;
    ZANTO::zqPausableGolbalTimer _timer;
};
