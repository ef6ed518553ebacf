/*
 * Fills sliders as gauges and writes the numbers beside them. The ZantoSlider setters turn a value
 * and its maximum into a share and a localized label, while the animated path moves the share
 * frame by frame and carries lastStep along as whole fills pass. StatGauge writes a stat with its
 * difference and puts its bars on a logarithmic scale. CustomTextureSlider keeps a slide and moves
 * the shown part of a texture to it.
 */
#include "ui/controls/gauges.h"

#include "core/plugin_util.h"

ENGINE_REGISTER(ZantoSlider);
ENGINE_REGISTER(StatGauge);
ENGINE_REGISTER(SliderCopy);
ENGINE_REGISTER(CustomTextureSlider);

namespace {

constexpr char kValuePerMax[] = "CODE_VALUE_PER_MAXVALUE";

/// Seven digits are all that a stat or a count carries; the rest is noise from single precision.
std::string General(double number)
{
    // A whole number skips the cast to float, which would turn 123456789 into 123456792.
    return number == std::trunc(number) ? FormatValue(engine::ToInt<int64_t>(number))
                                        : FormatValue(static_cast<float>(number));
}

float CutToHundredths(float number)
{
    return static_cast<float>(engine::ToInt(number * 100) / 100.0);
}

/// Keeps a full bar full and lifts small values, so that an early stat still shows.
float Logarithmic(float share)
{
    constexpr float kBase = 30;
    // A share of 1 gives 1, 0.1 gives about 0.32 and 1/30 gives 0.
    return std::log(kBase * share) / std::log(kBase);
}

} // namespace

void ZantoSlider::SetValue(double curValue, double addValue, double maxValue)
{
    const std::string sum =
        PluginUtil::MakeAdditiveValueText(static_cast<float>(curValue), static_cast<float>(addValue));
    SetValueWithLabel(curValue + addValue, maxValue, Localize(kValuePerMax, sum, General(maxValue)));
}

void ZantoSlider::SetValueWithLabel(double curValue, double maxValue, std::string stringLabel)
{
    SetValue(engine::Fraction(curValue, maxValue, curValue > 0 ? 1 : 0));
    if (label)
        label->SetText(std::move(stringLabel));
}

void ZantoSlider::SetValueWithMinimum(double curValue, double maxValue, float min)
{
    SetValueWithLabel(curValue, maxValue, Localize(kValuePerMax, General(curValue), General(maxValue)));
    // Raises only the bar, after the label is written: 1 of 100 with a `min` of 0.05 fills 5% and
    // still reads as 1.
    SetValue(std::max(Value(), min));
}

void ZantoSlider::SetValueInterp(float value, int referenceStep, bool immediately)
{
    // Stopped first, or two routines would write the slider and lastStep in turn.
    _animation.Stop();
    if (immediately || !IsActive()) {
        SetValue(value);
        lastStep = referenceStep;
    } else {
        // Clamped because the routine ends only when the slider holds exactly this share.
        _animation = StartRoutine(_Animate(engine::Clamp01(value), referenceStep));
    }
}

// Moves one stride a frame until both the share and the fill number match. From 0.8 in fill 2 to
// 0.3 in fill 4, the bar runs past 1 twice, raising lastStep each time, and then climbs from 0 to
// 0.3. Going down, an emptied bar lowers lastStep and goes on from full.
Routine ZantoSlider::_Animate(float interpValue, int interpStep)
{
    while (Value() != interpValue || lastStep != interpStep) {
        const float stride = engine::Time::Delta() * interpRatio;
        float value = Value();
        if (lastStep == interpStep) {
            // In the right fill the bar stops on the target itself; adding strides could step over
            // it and never end the loop.
            value = engine::MoveTowards(value, interpValue, stride);
        } else if (lastStep > interpStep) {
            if (value <= 0 || value >= 1) {
                value = 1;
                --lastStep;
            }
            value -= stride;
        } else {
            value += stride;
            // The next fill starts empty, unless it is the last and is to end full.
            if (value > 1)
                value = ++lastStep == interpStep && interpValue == 1 ? 1 : 0;
        }
        SetValue(value);
        co_await engine::EndOfFrame{};
    }
}

void StatGauge::SetValue(float baseStat, float max, float cur, float limit)
{
    const float base = CutToHundredths(baseStat);
    const float gap = CutToHundredths(cur - baseStat);
    // The plus sign has to be written, while a negative gap brings its own minus.
    stat->SetText(gap == 0 ? FormatValue(base) : Format("{0} ({1}{2})", base, gap > 0 ? " +" : "", gap));

    // Each bar is a share of `limit`. gaugeCurr takes the base stat without the gap, which has a
    // bar of its own.
    for (const auto& [gauge, amount] : {std::pair{gaugeCurr, base}, {gaugeMax, max}, {gaugeGap, gap}}) {
        if (gauge)
            gauge->SetValue(Logarithmic(engine::Fraction(amount, limit)));
    }
}

void CustomTextureSlider::SetSliderX(float x)
{
    if (x != _sliderX)
        SetSlide(x, _sliderY);
}

void CustomTextureSlider::SetSlide(float x, float y)
{
    // Stored before the picture is looked up, so a slide set while there is no texture is kept for
    // a later ForceUpdate.
    _sliderX = x;
    _sliderY = y;
    ForceUpdate();
}

void CustomTextureSlider::ForceUpdate()
{
    if (!_uiTexture)
        _uiTexture = GetComponent<Picture>();
    if (!_uiTexture || !_uiTexture->GetTexture())
        return;
    const Vec2 slide{_sliderX, _sliderY};
    // Moves the rectangle and keeps its size: a slide of (0.25, 0) on a size of (0.5, 1) shows
    // (0.25, 0) to (0.75, 1).
    _uiTexture->SetUvRect({slide, slide + _uiTexture->UvRect().Size()});
}
