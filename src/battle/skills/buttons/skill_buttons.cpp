/*
 * Turns the display states sent by a skill into what its button shows, and passes taps and throw
 * strengths back through callbacks. SetExtenalState is the centre: each kind of button overrides
 * it to choose which gauges, labels and inner buttons are visible and whether a tap is accepted.
 * The cooldown button adds charges and a pop, and the driver and throw buttons build on it. The
 * throw button also runs a routine while active, whose swinging time is both the gauge's position
 * and the strength of the throw.
 */
#include "battle/skills/buttons/skill_buttons.h"

#include "core/object_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "tutorials/tutorial_manager.h"

#include <cmath>

ENGINE_REGISTER(BaseSkillButton, ClickButton)
ENGINE_REGISTER(CoolTimeSkillButton, ClickButton)
ENGINE_REGISTER(PassiveSkillButton, ClickButton)
ENGINE_REGISTER(DriverSkillButton, ClickButton)
ENGINE_REGISTER(ThrowSkillButton, ClickButton, Throw)

namespace {

constexpr float kCoolEndEffectSeconds = 2;
constexpr float kPopStartScale = 0.5f;
// Inclusive lower bounds, so Perfect needs a completely full gauge.
constexpr float kPerfect = 1, kGreat = 0.7f, kGood = 0.5f;

void Tutorial(const char* event)
{
    if (TutorialManager::Instance()->isPlaying())
        TutorialManager::Instance()->SendEvent(event);
}

// This overload takes scene objects and the template below takes components; both skip a reference
// that is not set, so a button may lack optional parts.
void Show(const OptionalRef<SceneObject>& object, bool show)
{
    if (object)
        object->SetActive(show);
}

template <class T>
void Show(const OptionalRef<T>& widget, bool show)
{
    if (widget)
        widget->SetActive(show);
}

} // namespace

// BaseSkillButton

void BaseSkillButton::OnCreate()
{
    // A virtual call, so each kind of button starts in its own version of the Activating display.
    SetExtenalState(ButtonState::Activating);
    Show(lockObj, false);
}

bool BaseSkillButton::IsLocked() const
{
    // The lock has no flag of its own: the lock object's active state is the lock. A button
    // without that object therefore cannot be locked.
    return lockObj && lockObj->IsActiveSelf();
}

void BaseSkillButton::ClickButton()
{
    if (IsLocked())
        return;
    if (onRunSkillCallback1)
        onRunSkillCallback1();
}

void BaseSkillButton::LockButton(bool _lock)
{
    Show(lockObj, _lock);
}

void BaseSkillButton::_EnableButton(bool enabled) const
{
    if (skillButton)
        skillButton->SetIsEnabled(enabled);
}

// CoolTimeSkillButton

void CoolTimeSkillButton::OnFirstFrame()
{
    // Decided once, on the first frame, so a tutorial that starts later does not add the event.
    // The member pointer calls the virtual method, which lets the driver's button send its own
    // event.
    if (TutorialManager::Instance()->isPlaying())
        _AdditiveEvent = {this, &CoolTimeSkillButton::SendTutorialEvent};
}

void CoolTimeSkillButton::_ShowCount(bool show) const
{
    Show(skillCountLabel, show);
}

void CoolTimeSkillButton::_ShowFilled(bool show) const
{
    Show(filledGauge, show);
}

void CoolTimeSkillButton::SetSkillCount(int32_t count)
{
    // Only the number and its text change here; whether the label is visible is settled by the
    // next display state, so the count should be set before the state.
    _skillCount = count;
    if (skillCountLabel)
        skillCountLabel->SetText(count >= 1 ? std::to_string(count) : std::string{});
}

void CoolTimeSkillButton::SetCoolTime(float curCoolTime, float maxCoolTime)
{
    // A maximum of zero or less leaves the gauge as it was, which also avoids the division; 3 of 4
    // gives 0.75.
    if (coolGauge && maxCoolTime > 0)
        coolGauge->SetValue(engine::Clamp01(curCoolTime / maxCoolTime));
}

void CoolTimeSkillButton::SetExtenalState(ButtonState type)
{
    // Input2 and None fall to the default and change nothing, which the throw button relies on
    // when it passes its aiming state down.
    switch (type) {
    case ButtonState::Activating:
        _EnableButton(false);
        _ShowCount(false);
        _ShowFilled(false);
        break;
    case ButtonState::Cooling:
        _EnableButton(false);
        _ShowCount(false);
        _ShowFilled(true);
        break;
    case ButtonState::Input1:
        _EnableButton(!disableBtn);
        // A single charge needs no number, so the label appears from two charges up.
        _ShowCount(_skillCount > 1);
        _ShowFilled(false);
        break;
    case ButtonState::CoolingAndInput:
        _EnableButton(!disableBtn);
        _ShowCount(true);
        _ShowFilled(true);
        break;
    default: break;
    }
}

void CoolTimeSkillButton::OnEndCooltime()
{
    if (!GetObject().IsActive())
        return;
    // Starts the pop; OnFrame works out the scale from this moment, in real time.
    _coolEndActionStartTime = Time::RealNow();
    if (!coolEndEffectTemplate)
        return;
    if (const Ref<zqObjectPoolElement> effect =
            zqObjectPoolManager::Instance()->Spawn(Ref<SceneObject>{coolEndEffectTemplate})) {
        effect->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
        effect->GetObject().SetLocalPosition({});
        effect->GetObject().SetLocalRotation(Quat{});
        effect->GetObject().SetLocalScale(Vec3{1, 1, 1});
        // The effect comes from a pool, so it is given back after its two seconds instead of being
        // destroyed.
        effect->Despawn(kCoolEndEffectSeconds);
    }
}

void CoolTimeSkillButton::ClickButton()
{
    BaseSkillButton::ClickButton();
    if (_AdditiveEvent)
        _AdditiveEvent();
}

void CoolTimeSkillButton::OnFrame()
{
    if (!skillButton)
        return;
    const float elapsed = Time::RealNow() - _coolEndActionStartTime;
    float scale = 1;
    // The initial start time of -1000 lies far in the past, so a new button does not pop.
    // Afterwards the scale runs from 0.5 to 1 over the duration; easeOutBack goes slightly past 1
    // before settling. The scale is written every frame, so a scale set elsewhere on this object
    // does not last.
    if (elapsed < duration && duration > 0)
        scale = engine::Eased(coolEnd, kPopStartScale, 1, engine::Clamp01(elapsed / duration));
    skillButton->GetObject().SetLocalScale({scale, scale, 1});
}

void CoolTimeSkillButton::SendTutorialEvent()
{
    Tutorial("GunSkillClick");
}

// PassiveSkillButton

void PassiveSkillButton::SetCoolTime(float, float)
{
    // The exchange returns the old flag, so the first call logs and later ones stay silent.
    if (!std::exchange(_toldCool, true))
        Debug::LogError("Can't apply cool time to passive skill button");
}

void PassiveSkillButton::SetSkillCount(int32_t)
{
    if (!std::exchange(_toldCount, true))
        Debug::LogError("Can't apply skill count to passive skill button");
}

void PassiveSkillButton::SetExtenalState(ButtonState type)
{
    switch (type) {
    case ButtonState::Activating:
    case ButtonState::Input1:
    // A passive skill is not tapped, so even the input states leave the button disabled.
    case ButtonState::Input2: _EnableButton(false); break;
    default:
        if (!std::exchange(_toldState, true))
            Debug::LogError("There is no button state in passive skill button");
        break;
    }
}

// DriverSkillButton

void DriverSkillButton::SetExtenalState(ButtonState type)
{
    // The seconds count down only during the turn; the last of them would otherwise stay under the button after it.
    if (skillLeftTime &&
        (type == ButtonState::Cooling || type == ButtonState::Input1 || type == ButtonState::CoolingAndInput))
        skillLeftTime->SetText("");
    // Replaces the cooldown button's switch without calling it, so the charge label is not handled
    // here. The hit point gauge shows only in Activating.
    switch (type) {
    case ButtonState::Activating:
        Show(driverHPGauge, true);
        _EnableButton(false);
        _ShowFilled(false);
        break;
    case ButtonState::Cooling:
        Show(driverHPGauge, false);
        _EnableButton(false);
        _ShowFilled(true);
        break;
    case ButtonState::Input1:
        Show(driverHPGauge, false);
        _EnableButton(!disableBtn);
        _ShowFilled(false);
        break;
    case ButtonState::CoolingAndInput:
        Show(driverHPGauge, false);
        _EnableButton(!disableBtn);
        _ShowFilled(true);
        break;
    default: break;
    }
}

void DriverSkillButton::SetDriverHP(float ratio) const
{
    if (driverHPGauge)
        driverHPGauge->SetValue(engine::Clamp01(ratio));
}

void DriverSkillButton::SetLeftTime(float sec) const
{
    // Rounded up, so 2.1 seconds reads 3 and 0 appears only when the time is really over.
    if (skillLeftTime)
        skillLeftTime->SetText(engine::Localize("Label_Driver_Skill_left_Time", static_cast<int>(std::ceil(sec))));
}

void DriverSkillButton::ClickButton()
{
    CoolTimeSkillButton::ClickButton();
    Show(dualAttackPanel, true);
}

void DriverSkillButton::SendTutorialEvent()
{
    Tutorial("DriverSkillClick");
}

void DriverSkillButton::BlinkCoolGauge()
{
    // Calling this during a blink starts it again from the beginning.
    _blink = true;
    _blinkTime = 0;
}

void DriverSkillButton::OnFrame()
{
    if (!_blink)
        return;
    _blinkTime += Time::Delta();
    // This exit also covers a blink duration of zero, so the division below is not reached with
    // it.
    if (_blinkTime >= blinkDuration) {
        _blink = false;
        return;
    }
    if (coolGauge)
        coolGauge->SetBarColor(engine::Lerp(blinkColor, Color::White(), engine::Clamp01(_blinkTime / blinkDuration)));
}

// ThrowSkillButton

ThrowSkillButton::HitGrade ThrowSkillButton::GradeOf(float gaugeValue)
{
    // Tested from the highest bound down: 0.7 is Great, 0.69 is Good, 0.49 is Poor.
    if (gaugeValue >= kPerfect)
        return HitGrade::Perfect;
    if (gaugeValue >= kGreat)
        return HitGrade::Great;
    if (gaugeValue >= kGood)
        return HitGrade::Good;
    return HitGrade::Poor;
}

float ThrowSkillButton::GaugeValue() const
{
    // The easing makes the upper grades brief. With easeInQuart and a duration of 1, half the time
    // gives only 0.0625; Good begins near 0.84 seconds and Great near 0.91. A duration of zero or
    // less counts as full.
    return engine::Eased(throwTweenFunc, 0, 1,
                         throwGaugeDuration > 0 ? engine::Clamp01(_gaugeTime / throwGaugeDuration) : 1);
}

void ThrowSkillButton::OnFirstFrame()
{
    CoolTimeSkillButton::OnFirstFrame();
    Show(throwGauge, false);
}

void ThrowSkillButton::OnActivate()
{
    _InitThrowValue();
    // Started on each activation because deactivation stops it; it idles until aiming begins.
    StartRoutine(_UpdateThrowGauge(), "_UpdateThrowGauge");
}

void ThrowSkillButton::OnDeactivate()
{
    StopRoutine("_UpdateThrowGauge");
    // Without this, a grade still pending could appear on a button that has been switched off.
    CancelCall(&ThrowSkillButton::ShowGrenadeGradeText);
}

void ThrowSkillButton::_InitThrowValue()
{
    _signal = 1;
    _gaugeTime = 0;
    if (throwGauge)
        throwGauge->SetValue(0);
}

Routine ThrowSkillButton::_UpdateThrowGauge()
{
    while (true) {
        if (_targeting) {
            // The sign gives the direction, up at 1 and down at -1. Real time drives the swing.
            _gaugeTime += Time::RealDelta() * _signal;
            if (throwGauge)
                throwGauge->SetValue(GaugeValue());
            if (_gaugeTime >= throwGaugeDuration) {
                Tutorial("TutorialCheckPoint");
                // The overshoot of the last frame is cut off before turning, so the way down
                // starts exactly at full. The pause that follows holds the gauge there, giving the
                // player a moment to hit Perfect.
                _gaugeTime = throwGaugeDuration;
                _signal = -1;
                co_await engine::Seconds(maxSleepTime);
            } else if (_gaugeTime <= 0) {
                _gaugeTime = 0;
                _signal = 1;
            }
        }
        co_await engine::NextFrame();
    }
}

void ThrowSkillButton::SetExtenalState(ButtonState type)
{
    switch (type) {
    case ButtonState::Input1:
        // The button is ready for a new throw, so a grade still waiting from the last one is
        // dropped.
        CancelCall(&ThrowSkillButton::ShowGrenadeGradeText);
        Show(skillButton, true);
        Show(throwButton, false);
        Show(throwGauge, false);
        break;
    case ButtonState::Input2:
        _targeting = true;
        // Aiming always begins from an empty, rising gauge, whatever the last throw left behind.
        _InitThrowValue();
        Show(skillButton, false);
        Show(throwButton, true);
        Show(throwGauge, true);
        break;
    case ButtonState::Activating:
    case ButtonState::Cooling:
        Show(skillButton, true);
        Show(throwButton, false);
        // Still aiming: the throw was broken off before the tap, so no grade will come to take the gauge away.
        if (_targeting) {
            _targeting = false;
            Show(throwGauge, false);
        }
        break;
    default: break;
    }
    CoolTimeSkillButton::SetExtenalState(type);
}

void ThrowSkillButton::Throw()
{
    if (!_targeting || !onRunSkillCallback2)
        return;
    // Ending the aim stops the routine from moving the gauge time, so the grade shown later is
    // worked out from the same value as the strength sent here. It also makes a second tap do
    // nothing.
    onRunSkillCallback2(GaugeValue());
    _targeting = false;
    CallAfter(delayGrenadeGrade, &ThrowSkillButton::ShowGrenadeGradeText);
    Tutorial("ThrowButtonClick2");
}

void ThrowSkillButton::ClickButton()
{
    CoolTimeSkillButton::ClickButton();
    Tutorial("ThrowButtonClick");
}

void ThrowSkillButton::ShowGrenadeGradeText()
{
    // Clears the grade of an earlier throw, so that two are not shown together.
    for (const Ref<SceneObject>& grade : hitGrades) {
        if (grade)
            grade->SetActive(false);
    }
    Show(throwGauge, false);
    // The list must follow the order of HitGrade: a gauge at 0.8 picks the entry for Great. A
    // missing entry shows nothing.
    const auto index = static_cast<size_t>(GradeOf(GaugeValue()));
    if (index >= hitGrades.size() || !hitGrades[index])
        return;
    hitGrades[index]->SetActive(true);
    for (const Ref<engine::Tween>& tween : hitGrades[index]->GetComponentsInChildren<engine::Tween>(true)) {
        // The grade objects are reused for each throw, so their tweens have to be rewound before
        // playing.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}
