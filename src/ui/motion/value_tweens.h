// Tweens that game code owns and steps itself.
#pragma once

#include "core/prelude.h"
#include "engine/ui/easing.h"

using TweenEaseType = engine::Ease;

/// Runs on the frame clock from its first step. Reading the value is stepping, so the owner reads it once a frame.
class TweenBase {
public:
    virtual ~TweenBase() = default;

    bool Arrived() const { return arrived; }
    /// Finishes now.
    void _Arrived();

    /// Called once on arrival.
    Callback<> callBack;
    /// Whether it is running.
    bool start = false;

protected:
    /// A kind without a curve keeps the curve that it had, which at first is linear.
    void _Start(float time, TweenEaseType type);
    void Update();
    /// `share` is eased, and exactly 1 at the end.
    virtual void _Show(float share, bool isEnd) = 0;

private:
    float toTime = 0;
    std::optional<float> startTime;
    TweenEaseType tweenType = TweenEaseType::linear;
    bool arrived = false;
};

template <class T>
class ValueTween : public TweenBase {
public:
    void Start(float time, T startValue, T endValue, TweenEaseType type)
    {
        toValueStart = startValue;
        toValueEnd = endValue;
        _Start(time, type);
    }

    T GetValue()
    {
        Update();
        return nowValue;
    }

    T toValueStart{};
    T toValueEnd{};
    T nowValue{};

protected:
    void _Show(float share, bool isEnd) override
    {
        nowValue = isEnd ? toValueEnd : toValueStart + (toValueEnd - toValueStart) * share;
    }
};

using TweenFloat = ValueTween<float>;
using TweenVector3 = ValueTween<Vec3>;

/// Flies in an arc `addYRatio` high.
class TweenVector3_Sin : public TweenVector3 {
public:
    void Start(float time, Vec3 startValue, Vec3 targetValue, float addYRatio, TweenEaseType type);
    /// Between two objects, which may move meanwhile. One that is destroyed counts as where it last was.
    void Start(float time, Ref<SceneObject> from, Ref<SceneObject> target, float addYRatio, TweenEaseType type);

private:
    void _Show(float share, bool isEnd) override;

    float addSinYRatio = 0;
    Ref<SceneObject> toTransformStart;
    Ref<SceneObject> toTransformEnd;
};

ENGINE_ENUM(TWEEN_TYPE, EASE_IN_OUT, EASE_IN_OUT_BOUNCE, LINEAR);

/// A number that its owner steps. Each step shows the time before that step, so the first shows the start.
class ToTweenValue {
public:
    /// From its present value.
    void Start(float time, float target, TWEEN_TYPE kind) { Start(time, nowValue, target, kind); }
    void Start(float time, float startValue, float endValue, TWEEN_TYPE kind);
    void Update(float dt);

    float GetValue() const { return nowValue; }
    bool Arrived() const { return arrived; }
    /// Finishes now.
    void _Arrived();

    Callback<> callBack;
    float nowValue = 0;
    /// Whether it is running.
    bool start = false;

private:
    float toTargetStart = 0;
    float toTargetEnd = 0;
    float targetTime = 0;
    float nowTime = 0;
    bool arrived = false;
    TWEEN_TYPE type = TWEEN_TYPE::EASE_IN_OUT;
};
