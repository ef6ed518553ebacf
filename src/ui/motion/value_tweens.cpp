/*
 * Moves a value from a start to an end over a given time, along a curve. In TweenBase, Update
 * hands the eased share to _Show and finishes through _Arrived; ToTweenValue adds up the steps its
 * owner gives it instead.
 */
#include "ui/motion/value_tweens.h"

#include <numbers>

void TweenBase::_Start(float time, TweenEaseType type)
{
    toTime = time;
    start = true;
    arrived = false;
    // The clock is read at the first Update, so time between Start and the first reading does not
    // count.
    startTime.reset();
    if (engine::HasCurve(type))
        tweenType = type;
}

void TweenBase::Update()
{
    if (!start)
        return;
    if (!startTime)
        startTime = engine::Time::Now();
    const float t = engine::Fraction(engine::Time::Now() - *startTime, toTime, 1);
    _Show(engine::Eased(tweenType, t), t >= 1);
    if (t >= 1)
        _Arrived();
}

void TweenBase::_Arrived()
{
    // Cleared before callBack runs, so a callback may call Start again and keep the new run.
    start = false;
    arrived = true;
    callBack();
}

void TweenVector3_Sin::Start(float time, Vec3 startValue, Vec3 targetValue, float addYRatio, TweenEaseType type)
{
    // Forgets the objects of an earlier run, which _Show would otherwise follow. The overload for
    // objects therefore sets its own only after calling this one.
    toTransformStart = toTransformEnd = nullptr;
    addSinYRatio = addYRatio;
    TweenVector3::Start(time, startValue, targetValue, type);
}

void TweenVector3_Sin::Start(float time, Ref<SceneObject> from, Ref<SceneObject> target, float addYRatio,
                             TweenEaseType type)
{
    Start(time, from->Position(), target->Position(), addYRatio, type);
    toTransformStart = std::move(from);
    toTransformEnd = std::move(target);
}

void TweenVector3_Sin::_Show(float share, bool isEnd)
{
    if (toTransformStart)
        toValueStart = toTransformStart->Position();
    if (toTransformEnd)
        toValueEnd = toTransformEnd->Position();
    TweenVector3::_Show(share, isEnd);
    // At a share of 0.5 this adds the full addSinYRatio, at 0.25 about 0.71 of it. The end is left
    // out because the sine of a rounded pi is not exactly 0.
    if (!isEnd)
        nowValue.y += std::sin(share * std::numbers::pi_v<float>) * addSinYRatio;
}

void ToTweenValue::Start(float time, float startValue, float endValue, TWEEN_TYPE kind)
{
    nowValue = toTargetStart = startValue;
    toTargetEnd = endValue;
    targetTime = time;
    nowTime = 0;
    start = true;
    arrived = false;
    type = kind;
}

void ToTweenValue::Update(float dt)
{
    if (!start)
        return;
    const float ratio = engine::Fraction(nowTime, targetTime, 1);
    const TweenEaseType ease = type == TWEEN_TYPE::EASE_IN_OUT          ? TweenEaseType::easeInOutSine
                               : type == TWEEN_TYPE::EASE_IN_OUT_BOUNCE ? TweenEaseType::easeInOutBounce
                                                                        : TweenEaseType::linear;
    nowValue = ratio < 1 ? engine::Eased(ease, toTargetStart, toTargetEnd, ratio) : toTargetEnd;
    // With a target time of 1 and steps of 0.5 the ratios are 0, 0.5 and 1, so the third update
    // arrives.
    if (ratio < 1)
        nowTime += dt;
    else
        _Arrived();
}

void ToTweenValue::_Arrived()
{
    targetTime = nowTime = 0;
    start = false;
    arrived = true;
    callBack();
}
