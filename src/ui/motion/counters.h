// Numbers that count up to their new value.
#pragma once

#include "ui/widgets.h"

/// Waits `delayTime`, then counts for `duration` from the value last settled, and then calls back once.
class CountingAnimation : public Component {
public:
    float duration = 1;
    float delayTime = 1;

protected:
    void OnFrame() override;

    /// Without animation the value is shown at once and the callback is dropped.
    void _CountTo(double value, bool doAnimation, const Callback<>& callBack);
    virtual void _Show(double value) = 0;
    virtual void _OnCounting(float /*ratio*/) {}
    /// Whether a count to the value that it already has still ends in the callback.
    virtual bool _CountsInPlace() const { return false; }

private:
    double _fromValue = 0;
    double _toValue = 0;
    float _animationStartTime = 0;
    float _passedTime = 0;
    bool _counting = false;
    Callback<> animationCallBack;

    ENGINE_COMPONENT(CountingAnimation, Component, duration, delayTime)
};

class UILabelAnimation : public CountingAnimation {
public:
    void SetValue(int64_t value, bool doAnimation = false, const Callback<>& callBack = {});

    Ref<Label> label;

private:
    void _Show(double value) override;
    void _OnCounting(float ratio) override;

    /// A double would lose the last digits of the very largest amounts.
    int64_t _exactValue = 0;

    ENGINE_COMPONENT(UILabelAnimation, CountingAnimation, label)
};

/// A share from 0 to 1, as a bar and a percentage.
class UIProgressBarAnimation : public CountingAnimation {
public:
    void SetValue(float value, bool doAnimation = false, const Callback<>& callBack = {})
    {
        _CountTo(value, doAnimation, callBack);
    }

private:
    void _Show(double value) override;

    Ref<Label> labelValue;
    Ref<Slider> progressBar;

    ENGINE_COMPONENT(UIProgressBarAnimation, CountingAnimation, labelValue, progressBar)
};

/// A level and the share of it reached. The bar fills once for each level gained.
class UIExpBarAnimation : public CountingAnimation {
public:
    void SetValue(uint32_t level, float value, bool doAnimation = false, const Callback<>& callBack = {});

private:
    void _Show(double value) override;
    bool _CountsInPlace() const override { return true; }

    Ref<Label> labelLevel;
    Ref<Label> labelExpValue;
    Ref<Slider> progressBar;

    ENGINE_COMPONENT(UIExpBarAnimation, CountingAnimation, labelLevel, labelExpValue, progressBar)
};

/// A pulse: its object grows for `duration` and shrinks back for as long.
class UIScaleAnimation : public Component {
public:
    void Play() { _playEndTime = engine::Time::Now() + duration; }

    float maxScale = 1.2f;
    float duration = 0.2f;

private:
    void OnFirstFrame() override { GetObject().SetLocalScale(Vec3{1}); }
    void OnFrame() override;

    float _playEndTime = -1;
    float _currentScale = 1;

    ENGINE_COMPONENT(UIScaleAnimation, Component, maxScale, duration)
};
