// Buttons that do more than dim when they are disabled, and the parts that they dress.
#pragma once

#include "ui/widgets.h"

/// Answers clicks while it is disabled too, with `disableClick`.
class DisableButton : public Button {
public:
    void OnClick() override;

    Event<> onDisableClick;

private:
    static inline Global<bool> _anyIsClicking;
    MethodCall disableClick;

    ENGINE_COMPONENT(DisableButton, Button, disableClick)
};

/// While disabled, turns its sprites grey and gives its UIDisableLabels their other colours.
class GrayScaleButton : public DisableButton {
public:
    void SetIsEnabled(bool on) override;

    ENGINE_COMPONENT(GrayScaleButton, DisableButton)
};

class UIDisableLabel : public Component {
public:
    /// Takes the label's present colours as its normal ones.
    void Init();
    void SetDisable(bool disable);

private:
    void OnCreate() override;

    Color labelDisableColor{0.5f, 0.5f, 0.5f, 1};
    Color labelEffectDisableColor = Color::Clear();
    Color _labelNormalColor;
    Color _labelEffectNormalColor;
    Ref<Label> _label;

    ENGINE_COMPONENT(UIDisableLabel, Component, labelDisableColor, labelEffectDisableColor)
};

struct EffectedChild {
    Ref<Widget> widget;
    Color disableColor;
    Color orignColor;

    ENGINE_RECORD(EffectedChild, widget, disableColor)
};

/// While disabled, gives chosen widgets another colour.
class UIButtonExtension : public Button {
public:
    void SetIsEnabled(bool on) override;

private:
    std::vector<EffectedChild> affectedChildren;

    ENGINE_COMPONENT(UIButtonExtension, Button, affectedChildren)
};

/// A label that follows the state of a button, as that button's one listener.
class UIButtonLabel : public Component {
protected:
    virtual void OnCreated();
    virtual void ButtonStateCallBack(engine::ButtonState /*state*/) {}
    void OnCreate() final { OnCreated(); }

    Ref<Button> button;
    Ref<Label> label;

    ENGINE_COMPONENT(UIButtonLabel, Component, button)
};

/// Has another colour and place while the button is disabled.
class UIButtonLabel_Disable : public UIButtonLabel {
    void OnCreated() override;
    void ButtonStateCallBack(engine::ButtonState state) override;
    void _SaveLook();

    Color color;
    Vec3 localPosition{};
    Color prevColor;
    Vec3 prevLocalPosition{};

    ENGINE_COMPONENT(UIButtonLabel_Disable, UIButtonLabel, color, localPosition)
};

class ButtonEnabler : public Component {
public:
    void BtnEnable() { GetComponent<Button>()->SetIsEnabled(true); }

    ENGINE_COMPONENT(ButtonEnabler, Component)
};

/// A button with a badge.
class ZantoBaseButtonConditionAlram : public Component {
public:
    bool IsEnable() const { return _Button()->isEnabled(); }
    void ShowAlram(bool show) { Alram->SetActive(show); }

private:
    Ref<Button> _Button() const { return GetComponentInChildren<Button>(true); }

    Ref<SceneObject> Alram;

    ENGINE_COMPONENT(ZantoBaseButtonConditionAlram, Component, Alram)
};

/// A "new" mark that stays on while any of its sources reports something new.
class DrawerChecker : public Component {
public:
    void UpdateState(const std::string& objectName, bool state);

private:
    Ref<SceneObject> objectNew;
    OrderedMap<std::string, bool> stateDic;

    ENGINE_COMPONENT(DrawerChecker, Component, objectNew)
};
