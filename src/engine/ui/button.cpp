/*
 * Turns hover, press and click calls into a visible state and into calls to listeners. Button
 * keeps `disabled` apart from its touch state; SetState changes both, and hover, press, enabling
 * and deactivation go through it. OnCreate makes the icon and label, and _Dress remembers the
 * parts whose colour is to follow `disabled`. Toggle has no such states: a click goes to SetValue,
 * which also switches off the rest of its group under the same UIRoot.
 */
#include "engine/ui/button.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_root.h"

namespace engine {

ENGINE_REGISTER(Button);
ENGINE_REGISTER(Toggle);

Button::Button()
{
    layout = Flow::Row;
    justify = Align::Center;
}

void Button::SetState(ButtonState state)
{
    if (state == State())
        return;
    const bool wasDisabled = std::exchange(disabled, state == ButtonState::Disabled);
    // Disabling forgets a hover or press, so that Draw adds no glow to a disabled button.
    _touchState = disabled ? ButtonState::Normal : state;
    if (disabled != wasDisabled)
        _TintLettering();
    onStateChange(state);
}

void Button::SetIsEnabled(bool on)
{
    // Equal only when there is something to switch: enabling a button that is held down leaves it
    // Pressed.
    if (on == disabled)
        SetState(on ? ButtonState::Normal : ButtonState::Disabled);
}

Ref<Label> Button::GetLabel()
{
    if (const Ref<Label> existing = GetComponentInChildren<Label>(true))
        return existing;
    const Ref<Label> label = SceneObject::Create("Label", GetObject())->AddComponent<Label>();
    label->SetKey(text.key);
    _Dress(*label);
    return label;
}

void Button::SetText(std::string value)
{
    // Dropped first, or GetLabel would give a new label the old key, and OnCreate could still make
    // a label from it.
    text = {};
    GetLabel()->SetText(std::move(value));
}

void Button::SetOnClick(const Callback<>& action)
{
    click = {};
    clicked.Clear();
    if (action)
        clicked.Add(action);
}

void Button::OnHover(bool over)
{
    if (!disabled && _touchState != ButtonState::Pressed)
        SetState(over ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnPress(bool down)
{
    // A release ends in Normal even with the pointer still over the button; Hover returns with the
    // next OnHover(true).
    if (!disabled)
        SetState(down ? ButtonState::Pressed : ButtonState::Normal);
}

void Button::OnClick()
{
    if (disabled)
        return;
    anyClicked.Raise(*this);
    click(Ref{&GetObject()});
    clicked.Raise();
}

void Button::OnCreate()
{
    // Both are used up here, so that a copy of a live button does not get a second icon and label.
    if (!text.key.empty()) {
        const Ref<Label> label = SceneObject::Create("Label", GetObject())->AddComponent<Label>();
        label->SetKey(std::exchange(text, {}).key);
        label->GetObject().SetSiblingIndex(0);
    }
    if (!icon.name.empty()) {
        const Ref<Sprite> sprite = SceneObject::Create("Icon", GetObject())->AddComponent<Sprite>();
        sprite->SetImage(std::exchange(icon, {}).name);
        sprite->SetSize(Vec2{iconSize});
        // Put at 0 after the label was, so the icon comes first and the label second.
        sprite->GetObject().SetSiblingIndex(0);
        _Dress(*sprite);
    }
    for (const auto& child : GetObject().Children()) {
        if (const Ref<Label> label = child->GetComponent<Label>(); label && label->FontSize() == 0)
            _Dress(*label);
    }
}

void Button::OnDeactivate()
{
    // Ends a hover as well as a press. A disabled button stays disabled, since OnPress ignores it.
    OnPress(false);
}

void Button::Draw(Painter& painter)
{
    constexpr Color kHovered{1, 1, 1, 0.2f};
    constexpr Color kPressed{0.72f, 0.72f, 0.72f, 1};
    constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 0.8f};
    if (disabled && !disabledImage.name.empty())
        DrawImage(painter, disabledImage.name, color);
    else
        DrawImage(painter, image.name,
                  disabled                              ? color * kDimmed
                  : _touchState == ButtonState::Pressed ? color * kPressed
                                                        : color);

    if (const SpriteArt* art = _touchState == ButtonState::Hover ? SpriteLibrary::Find(image.name) : nullptr)
        painter.DrawSprite(*art, FittedFrame(), color * kHovered, {.additive = true});
}

void Button::_Dress(Widget& part)
{
    if (auto* label = dynamic_cast<Label*>(&part)) {
        label->SetFontSize(fontSize);
        label->SetBold(true);
    }
    // A part with a colour of its own keeps it and stays out of `lettering`, so later state
    // changes do not tint it either.
    if (part.GetColor() != Color::White())
        return;
    part.SetColor(disabled ? disabledTextColor : textColor);
    lettering.emplace_back(part);
}

void Button::_TintLettering()
{
    for (const Ref<Widget>& part : lettering) {
        if (part)
            part->SetColor(disabled ? disabledTextColor : textColor);
    }
}

void Toggle::SetValue(bool on)
{
    if (on == value)
        return;
    SetValueSilently(on);
    change(on);
    changed.Raise(on);
}

void Toggle::SetValueSilently(bool on)
{
    value = on;
    if (mark)
        mark->SetActive(on);
    const Ref<UIRoot> root = on && group != 0 ? GetComponentInParent<UIRoot>() : nullptr;
    if (!root)
        return;
    // The others go through SetValue, so their listeners hear of it even when this one changes
    // silently, and before this one's own listeners do. Their `false` finds no root above, which
    // ends the recursion.
    for (const Ref<Toggle>& other : root->GetObject().GetComponentsInChildren<Toggle>()) {
        if (other && other != this && other->group == group)
            other->SetValue(false);
    }
}

void Toggle::OnClick()
{
    // In a group, clicking the toggle that is on asks for true again, which SetValue ignores, so a
    // click never leaves the group without a choice.
    SetValue(!value || group != 0);
}

void Toggle::Draw(Painter& painter)
{
    DrawImage(painter, value && !onImage.name.empty() ? onImage.name : image.name, color);
}

} // namespace engine
