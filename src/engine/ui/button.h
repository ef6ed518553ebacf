#pragma once

#include "engine/ui/container.h"
#include "engine/ui/localization.h"
#include "engine/ui/touch.h"

namespace engine {

class Label;

ENGINE_ENUM(ButtonState, Normal, Hover, Pressed, Disabled);

/// A row that can be clicked. It makes its own icon and label from `icon` and `text`, and gives its lettering to
/// the labels directly in it that have no font size. A disabled button stops touches and still hears OnClick.
class Button : public Container, public TouchHandler {
public:
    Button();

    ButtonState State() const { return disabled ? ButtonState::Disabled : _touchState; }
    void SetState(ButtonState state);
    /// Whether it answers clicks; not to be confused with the component being enabled.
    virtual bool isEnabled() const { return !disabled; }
    virtual void SetIsEnabled(bool on);

    /// Its first label, made now if it has none.
    Ref<Label> GetLabel();
    void SetText(std::string value);
    /// Replaces whatever a click did so far, the template's `click` included.
    void SetOnClick(const Callback<>& action);
    /// While disabled it fades, with all in it, by `disabledAlpha`.
    float DrawnAlpha() const override { return disabled ? Widget::DrawnAlpha() * disabledAlpha : Widget::DrawnAlpha(); }

    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void OnClick() override;

    Event<> clicked;
    /// Told after each change of state.
    Callback<ButtonState> onStateChange;
    /// Raised for every click on an enabled button, before its handlers: for a sound.
    static inline GlobalEvent<Button&> anyClicked;

protected:
    void OnCreate() override;
    void OnDeactivate() override;
    void Draw(Painter& painter) override;

    /// The method may take the button's object.
    MethodCall click;
    TextKey text;
    SpriteName icon;
    float iconSize = 24;
    float fontSize = 20;
    Color textColor;
    bool disabled = false;
    /// Without one it is drawn dimmed.
    SpriteName disabledImage;
    Color disabledTextColor{0.5f, 0.5f, 0.5f, 1};
    /// For a button whose own icon and labels do not take the disabled colours.
    float disabledAlpha = 1;

private:
    void _Dress(Widget& part);
    void _TintLettering();

    ButtonState _touchState = ButtonState::Normal;
    /// The icon and labels that take `textColor`.
    std::vector<Ref<Widget>> lettering;

    ENGINE_COMPONENT(Button, Container, click, text, icon, iconSize, fontSize, textColor, disabled, disabledImage,
                     disabledTextColor, disabledAlpha, lettering)
};

/// Switches on and off with each click. Within a `group` other than 0, switching one on switches the others off.
class Toggle : public Container, public TouchHandler {
public:
    bool Value() const { return value; }
    /// Tells the listeners when that is a change.
    void SetValue(bool on);
    void SetValueSilently(bool on);

    void OnClick() override;

    Event<bool> changed;

protected:
    void OnCreate() override { SetValueSilently(value); }
    void Draw(Painter& painter) override;

private:
    bool value = false;
    /// Takes the place of `image` while it is on.
    SpriteName onImage;
    /// Shown while it is on.
    OptionalRef<SceneObject> mark;
    int group = 0;
    /// The method may take the new value.
    MethodCall change;

    ENGINE_COMPONENT(Toggle, Container, value, onImage, mark, group, change)
};

} // namespace engine
