/*
 * Animates numbers on labels and bars, and a pulse in size. The counting classes hand their target
 * to _CountTo, which either settles it at once or lets OnFrame interpolate towards it; both ways
 * end in the subclass's _Show. UIScaleAnimation shares none of this and runs on its own end time.
 */
#include "ui/motion/counters.h"

#include "core/debug.h"
#include "data/master/defs/defs_string.h"

ENGINE_REGISTER(CountingAnimation);
ENGINE_REGISTER(UILabelAnimation);
ENGINE_REGISTER(UIProgressBarAnimation);
ENGINE_REGISTER(UIExpBarAnimation);
ENGINE_REGISTER(UIScaleAnimation, Play);

using engine::Time;

void CountingAnimation::_CountTo(double value, bool doAnimation, const Callback<>& callBack)
{
    _toValue = value;
    // _fromValue changes only when a value settles, so a call during a count starts again from the
    // last settled value, not from the number on screen.
    _counting = doAnimation && (value != _fromValue || _CountsInPlace());
    _animationStartTime = Time::Now() + delayTime;
    _passedTime = 0;
    animationCallBack = callBack;
    if (!_counting) {
        _fromValue = value;
        _Show(value);
    }
}

void CountingAnimation::OnFrame()
{
    if (!_counting || Time::Now() < _animationStartTime)
        return;
    if (Time::Now() > _animationStartTime + duration) {
        // Copied first, because _CountTo overwrites the stored callback. It runs last, when the
        // value is settled, so it may itself start a new count.
        const Callback<> finished = animationCallBack;
        _CountTo(_toValue, false, {});
        finished();
        return;
    }
    _passedTime += Time::Delta();
    const float ratio = engine::Fraction(_passedTime, duration, 1);
    _Show(engine::Lerp(_fromValue, _toValue, ratio));
    _OnCounting(ratio);
}

void UILabelAnimation::SetValue(int64_t value, bool doAnimation, const Callback<>& callBack)
{
    _exactValue = value;
    _CountTo(static_cast<double>(value), doAnimation, callBack);
}

void UILabelAnimation::_Show(double value)
{
    const bool isFinal = value == static_cast<double>(_exactValue);
    label->SetText(FormatValue(isFinal ? _exactValue : engine::RoundToInt<int64_t>(value), "N0"));
}

void UILabelAnimation::_OnCounting(float ratio)
{
    Debug::LogFormat("[AnimatingLabel]", " Ratio :{0}", ratio);
}

void UIProgressBarAnimation::_Show(double value)
{
    labelValue->SetText(FormatValue(value, "P2"));
    progressBar->SetValue(static_cast<float>(value));
}

void UIExpBarAnimation::SetValue(uint32_t level, float value, bool doAnimation, const Callback<>& callBack)
{
    // Level and share travel as one number: level 3 at 0.25 is 3.25, and _Show splits it again.
    // The share must stay below 1, since level 3 at 1.0 would show as level 4 at 0%.
    _CountTo(static_cast<double>(level) + value, doAnimation, callBack);
}

void UIExpBarAnimation::_Show(double value)
{
    const auto level = engine::ToInt<uint32_t>(value);
    labelLevel->SetText(DefsString::ToLevelString(level));
    labelExpValue->SetText(FormatValue(value - level, "P2"));
    progressBar->SetValue(static_cast<float>(value - level));
}

void UIScaleAnimation::OnFrame()
{
    const float target = Time::Now() <= _playEndTime ? maxScale : 1;
    if (_currentScale == target)
        return;
    // The step covers the whole growth in `duration`: with the defaults, a frame of 0.05 s moves
    // the scale by 0.2 * 0.25 = 0.05.
    _currentScale =
        engine::MoveTowards(_currentScale, target, (maxScale - 1) * engine::Fraction(Time::Delta(), duration, 1));
    GetObject().SetLocalScale({_currentScale, _currentScale, 1});
}
