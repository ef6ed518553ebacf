/*
 * Extends buttons with reactions to clicks while disabled and with other looks for the disabled
 * state. Each component that recolours something first saves the normal look, then swaps between
 * the two as the state changes. The saving must happen while the normal look is still showing, or
 * the disabled colours would be restored as normal ones. The last class combines the reports of
 * several sources into one mark.
 */
#include "ui/controls/buttons.h"

ENGINE_REGISTER(DisableButton);
ENGINE_REGISTER(GrayScaleButton);
ENGINE_REGISTER(UIDisableLabel);
ENGINE_REGISTER(UIButtonExtension);
ENGINE_REGISTER(UIButtonLabel);
ENGINE_REGISTER(UIButtonLabel_Disable);
ENGINE_REGISTER(ButtonEnabler, BtnEnable);
ENGINE_REGISTER(ZantoBaseButtonConditionAlram);
ENGINE_REGISTER(DrawerChecker);

void DisableButton::OnClick()
{
    // The flag is shared by all these buttons, so a click raised while another is being handled,
    // even on another button, is dropped.
    if (std::exchange(*_anyIsClicking, true))
        return;
    // A callback logs what is thrown, so the flag cannot be left set.
    Callback<>{this, [this] {
                   if (isEnabled()) {
                       Button::OnClick();
                       return;
                   }
                   // A disabled button calls the method configured on it first, then the event's
                   // listeners.
                   disableClick(Ref{&GetObject()});
                   onDisableClick.Raise();
               }}();
    _anyIsClicking = false;
}

void GrayScaleButton::SetIsEnabled(bool on)
{
    const auto labels = GetObject().GetComponentsInChildren<UIDisableLabel>(true);
    // Asked first so that a label that was never shown learns its normal colours before the button dims it.
    for (const Ref<UIDisableLabel>& label : labels)
        label->SetDisable(false);
    DisableButton::SetIsEnabled(on);
    // A second pass, after the first has made each label save its colours.
    for (const Ref<UIDisableLabel>& label : labels)
        label->SetDisable(!on);
    // Inactive sprites are included, so one shown later already matches the state.
    for (const Ref<Sprite>& sprite : GetObject().GetComponentsInChildren<Sprite>(true))
        sprite->GrayScale(!on);
}

void UIDisableLabel::OnCreate()
{
    // SetDisable may have run Init already and dimmed the label; reading the colours again would
    // save the dimmed ones as normal.
    if (!_label)
        Init();
}

void UIDisableLabel::Init()
{
    _label = GetComponent<Label>();
    _labelNormalColor = _label->GetColor();
    _labelEffectNormalColor = _label->EffectColor();
}

void UIDisableLabel::SetDisable(bool disable)
{
    // Labels in inactive objects can be reached before their OnCreate.
    if (!_label)
        Init();
    _label->SetColor(disable ? labelDisableColor : _labelNormalColor);
    _label->SetEffectColor(disable ? labelEffectDisableColor : _labelEffectNormalColor);
}

void UIButtonExtension::SetIsEnabled(bool on)
{
    // Disabling twice would otherwise save `disableColor` as the original and lose the real one.
    if (on == isEnabled())
        return;
    for (EffectedChild& child : affectedChildren) {
        // Read at each disabling, so a colour given while the button was enabled comes back
        // afterwards.
        if (!on)
            child.orignColor = child.widget->GetColor();
    }
    Button::SetIsEnabled(on);
    for (const EffectedChild& child : affectedChildren)
        child.widget->SetColor(on ? child.orignColor : child.disableColor);
}

void UIButtonLabel::OnCreated()
{
    label = GetComponent<Label>();
    // Assigned, not added: it replaces a listener set earlier.
    button->onStateChange = {this, &UIButtonLabel::ButtonStateCallBack};
}

void UIButtonLabel_Disable::OnCreated()
{
    // The base finds the label that _SaveLook reads, so it goes first.
    UIButtonLabel::OnCreated();
    // Gives the first state change a look to restore if it is not to Disabled.
    _SaveLook();
}

void UIButtonLabel_Disable::ButtonStateCallBack(engine::ButtonState state)
{
    const bool isDisabled = state == engine::ButtonState::Disabled;
    // Saved again on disabling, so that changes made since creation are kept.
    if (isDisabled)
        _SaveLook();
    label->SetColor(isDisabled ? color : prevColor);
    GetObject().SetLocalPosition(isDisabled ? localPosition : prevLocalPosition);
}

void UIButtonLabel_Disable::_SaveLook()
{
    prevColor = label->GetColor();
    prevLocalPosition = GetObject().LocalPosition();
}

void DrawerChecker::UpdateState(const std::string& objectName, bool state)
{
    stateDic[objectName] = state;
    // With sources A on and B off the mark shows; once A reports false it goes out. Each source
    // counts with its last report.
    objectNew->SetActive(std::ranges::any_of(stateDic, [](const auto& source) { return source.second; }));
}
