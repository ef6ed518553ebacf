#pragma once

#include "ui/widgets.h"

/// A bar with a "value / maximum" label, on a Slider. It can run through several fills, as for levels gained.
class ZantoSlider : public Component {
public:
    float Value() const { return _Slider()->Value(); }
    void SetValue(float share) { _Slider()->SetValue(share); }

    /// These take any kind of number.
    void SetValue(double curValue, double maxValue) { SetValueWithMinimum(curValue, maxValue, 0); }
    void SetValue(double curValue, double addValue, double maxValue);
    /// Runs to the share `value` of the fill numbered `referenceStep`.
    void SetValueInterp(float value, int referenceStep, bool immediately);

    OptionalRef<Label> label;
    /// The number of the fill that is shown.
    int lastStep = 0;
    /// Fills a second.
    float interpRatio = 2;

private:
    void SetValueWithLabel(double curValue, double maxValue, std::string stringLabel);
    /// The bar shows at least the share `min`.
    void SetValueWithMinimum(double curValue, double maxValue, float min);
    Ref<Slider> _Slider() const { return GetComponent<Slider>(); }
    Routine _Animate(float interpValue, int interpStep);

    RoutineHandle _animation;

    ENGINE_COMPONENT(ZantoSlider, Component, label, interpRatio)
};

/// A stat with what is added to it, and optionally three bars on a logarithmic scale.
class StatGauge : public Component {
public:
    virtual void SetValue(float baseStat, float max, float cur, float limit);

protected:
    Ref<Label> stat;
    OptionalRef<Slider> gaugeCurr;
    OptionalRef<Slider> gaugeMax;
    OptionalRef<Slider> gaugeGap;

    ENGINE_COMPONENT(StatGauge, Component, stat, gaugeCurr, gaugeMax, gaugeGap)
};

/// Makes the slider of its object follow another.
class SliderCopy : public Component {
    void OnFrame() override { GetComponent<Slider>()->SetValue(target->Value()); }

    Ref<Slider> target;

    ENGINE_COMPONENT(SliderCopy, Component, target)
};

/// Slides the texture of its object's Picture, by shares of its size. The slide is what the picture's shown rectangle
/// starts from; a value written again unchanged leaves the picture alone.
class CustomTextureSlider : public Component {
public:
    float SliderX() const { return _sliderX; }
    float SliderY() const { return _sliderY; }
    void SetSliderX(float x);
    void SetSlide(float x, float y);
    /// Nothing happens while the picture shows no texture yet.
    void ForceUpdate();

private:
    /// Taken on first use.
    OptionalRef<Picture> _uiTexture;
    float _sliderX = 0;
    float _sliderY = 0;

    ENGINE_COMPONENT(CustomTextureSlider, Component)
};
