#pragma once

#include "core/prelude.h"
#include "engine/ui/easing.h"

namespace engine {
class Button;
class Label;
class Picture;
class Slider;
class Sprite;
} // namespace engine

/// A skill's button on the battle screen. It shows what the skill's state graph tells it and reports a tap, or an
/// input value, through its two callbacks.
class BaseSkillButton : public Component {
public:
    ENGINE_NESTED_ENUM(ButtonState, None, Activating, Cooling, Input1, Input2, CoolingAndInput);

    virtual void SetSkillCount(int32_t count) {}
    virtual void SetCoolTime(float curCoolTime, float maxCoolTime) = 0;
    virtual void SetExtenalState(ButtonState type) {}
    virtual void OnEndCooltime() {}
    /// Applied by the next display state.
    virtual void SetDisable(bool disable) { disableBtn = disable; }
    /// Ignored while locked.
    virtual void ClickButton();
    virtual void LockButton(bool _lock);
    virtual void BlinkCoolGauge() {}

    bool IsLocked() const;

    OptionalRef<SceneObject> lockObj;
    OptionalRef<engine::Picture> skillIcon;
    OptionalRef<engine::Button> skillButton;
    OptionalRef<engine::Label> skillCountLabel;
    bool disableBtn = false;
    OptionalRef<SceneObject> coolEndEffectTemplate;
    Callback<> onRunSkillCallback1;
    Callback<float> onRunSkillCallback2;

protected:
    void OnCreate() override;
    void _EnableButton(bool enabled) const;

    ENGINE_COMPONENT(BaseSkillButton, Component, lockObj, skillIcon, skillButton, skillCountLabel,
                     coolEndEffectTemplate)
};

/// The button of a skill that cools down: a gauge fills while it cools, the count shows the charges, and it pops
/// when a charge is ready.
class CoolTimeSkillButton : public BaseSkillButton {
public:
    void SetSkillCount(int32_t count) override;
    void SetCoolTime(float curCoolTime, float maxCoolTime) override;
    void SetExtenalState(ButtonState type) override;
    void OnEndCooltime() override;
    void ClickButton() override;
    virtual void SendTutorialEvent();

    OptionalRef<engine::Slider> coolGauge;
    OptionalRef<engine::Sprite> filledGauge;
    /// Seconds of the pop when a charge is ready.
    float duration = 0.2f;
    engine::Ease coolEnd = engine::Ease::easeOutBack;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void _ShowCount(bool show) const;
    void _ShowFilled(bool show) const;

    float _coolEndActionStartTime = -1000;
    Callback<> _AdditiveEvent;
    int32_t _skillCount = 0;

    ENGINE_COMPONENT(CoolTimeSkillButton, BaseSkillButton, coolGauge, filledGauge, duration, coolEnd)
};

/// A passive skill has nothing to cool or count; it says so when asked, once for each misuse.
class PassiveSkillButton : public BaseSkillButton {
public:
    void SetSkillCount(int32_t count) override;
    void SetCoolTime(float curCoolTime, float maxCoolTime) override;
    void SetExtenalState(ButtonState type) override;

private:
    bool _toldCount = false;
    bool _toldCool = false;
    bool _toldState = false;

    ENGINE_COMPONENT(PassiveSkillButton, BaseSkillButton)
};

/// The driver's button: while the driver is out it shows his hit points and the time left.
class DriverSkillButton : public CoolTimeSkillButton {
public:
    void SetExtenalState(ButtonState type) override;
    void SetDriverHP(float ratio) const;
    void SetLeftTime(float sec) const;
    void ClickButton() override;
    void SendTutorialEvent() override;
    void BlinkCoolGauge() override;

    OptionalRef<SceneObject> dualAttackPanel;
    Color blinkColor = Color::FromBytes(0xff, 0x5a, 0x3c);
    float blinkDuration = 0.2f;
    OptionalRef<engine::Slider> driverHPGauge;
    OptionalRef<engine::Label> skillLeftTime;

private:
    void OnFrame() override;

    bool _blink = false;
    float _blinkTime = 0;

    ENGINE_COMPONENT(DriverSkillButton, CoolTimeSkillButton, dualAttackPanel, blinkColor, blinkDuration, driverHPGauge,
                     skillLeftTime)
};

/// The throw button: once the skill asks for its input, a gauge swings between empty and full until the player
/// throws; the gauge's value is the throw's strength, and its grade is shown a moment later.
class ThrowSkillButton : public CoolTimeSkillButton {
public:
    ENGINE_NESTED_ENUM(HitGrade, Perfect, Great, Good, Poor);

    void SetExtenalState(ButtonState type) override;
    void ClickButton() override;
    /// The throw button's tap.
    void Throw();
    static HitGrade GradeOf(float gaugeValue);

    OptionalRef<engine::Button> throwButton;
    std::vector<Ref<SceneObject>> hitGrades;
    OptionalRef<engine::Slider> throwGauge;
    float throwGaugeDuration = 1;
    float maxSleepTime = 0.1f;
    float delayGrenadeGrade = 1;
    engine::Ease throwTweenFunc = engine::Ease::easeInQuart;

private:
    float GaugeValue() const;
    void OnFirstFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void _InitThrowValue();
    Routine _UpdateThrowGauge();
    void ShowGrenadeGradeText();

    bool _targeting = false;
    float _signal = 1;
    float _gaugeTime = 0;

    ENGINE_COMPONENT(ThrowSkillButton, CoolTimeSkillButton, throwButton, hitGrades, throwGauge, throwGaugeDuration,
                     maxSleepTime, delayGrenadeGrade, throwTweenFunc)
};
