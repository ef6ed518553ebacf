#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}
class ObjectSelector;
class ProgressWaveUI;

/// One face of the battle clock: the normal one or the alarm. It writes only what changes, and goes when it reads 0.
class TimerUIObject : public Component {
public:
    void SetTime(int32_t timeValue);
    void OnEndTime() { SetActive(false); }

    Ref<engine::Label> time;
    /// Switched off and on again with each new value, so that its animation restarts.
    OptionalRef<SceneObject> resetUpdateObject;

private:
    void OnCreate() override;

    int32_t _oldTimer = 0;

    ENGINE_COMPONENT(TimerUIObject, Component, time, resetUpdateObject)
};

ENGINE_ENUM(timerType, Normal = 0, Alram = 1);

/// The count-down of a time-limited battle. It counts in real time and ticks in game time; time spent in the
/// background does not count. In the last seconds the alarm face takes over and the clock changes places with the
/// wave plate.
class TimerUI : public Component {
public:
    void StartTimer(int32_t totalSeconds);
    /// Holds the clock at what it shows: a battle that has ended counts no further and calls no end of its own.
    void StopTimer();
    void MoveToSwapPosion(float time);
    void MoveToOriginPosion(float time);

    float swapMoveTime = 0.2f;
    /// Called once when the count-down has run out.
    Callback<> OnEndTime;
    /// The faces by `timerType`.
    Ref<ObjectSelector> time;
    int32_t alramRemainTime = 10;
    OptionalRef<ProgressWaveUI> swapObject;
    Vec3 originPosition{};

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    Routine UpdateTimer();
    Routine _MoveTo(Vec3 to, float time);
    void _SwapOnceLaidOut();
    void _StartMove(Vec3 to, float time);
    void _SwapToAlram();
    void _SwapToNormal();
    void _Select(timerType type);
    void _OnBackground();
    void _OnForground();

    OptionalRef<TimerUIObject> _nowTimerObject;
    int32_t _totalSeconds = 0;
    bool _swapping = false;
    float _NowTime = 0;
    float _EndTime = 0;
    Vec3 _to{};
    float _time = 0;
    RoutineHandle _updateTimer;
    RoutineHandle _moveTo;
    // Whether a tick or a move was cut off by deactivation, to be taken up again on activation.
    bool _counting = false;
    bool _moving = false;
    bool _background = false;
    float _backgroundTime = 0;

    ENGINE_COMPONENT(TimerUI, Component, swapMoveTime, time, alramRemainTime, swapObject)
};
