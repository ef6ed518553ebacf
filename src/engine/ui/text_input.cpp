/*
 * Edits a string while the field is selected and shows it in a label. Typed text is taken once a
 * frame, either in OnFrame or earlier when something else is pressed, and passes through SetValue,
 * which filters it and tells the listeners. The selected field is kept in _focused, and selecting
 * another one deselects it first.
 */
#include "engine/ui/text_input.h"

#include "engine/base/text.h"
#include "engine/device/input.h"
#include "engine/ui/label.h"

namespace engine {

ENGINE_REGISTER(TextInput);

void TextInput::SetValue(std::string_view text)
{
    std::u32string letters = DecodeUtf8(text);
    // Filtered before it is cut, and counted in characters rather than bytes: "12a34" with
    // digitsOnly and a limit of 3 gives "123".
    std::erase_if(letters, [this](char32_t letter) { return digitsOnly && (letter < U'0' || letter > U'9'); });
    if (limit > 0 && std::ssize(letters) > limit)
        letters.resize(limit);

    std::string accepted = EncodeUtf8(letters);
    if (accepted == value)
        return;
    value = std::move(accepted);
    _ShowValue();
    change();
    changed.Raise();
}

void TextInput::SetSelected(bool on)
{
    if (on == IsSelected())
        return;
    // The old field must go first: its own call clears _focused and turns text entry off, which
    // would undo what is set below.
    if (on && *_focused)
        (*_focused)->SetSelected(false);
    _focused = on ? this : nullptr;
    Input::SetTextEntry(on);
    if (on)
        TouchRouter::pressed.Add(this, &TextInput::_OnAnyPress);
    else
        TouchRouter::pressed.Remove(this, &TextInput::_OnAnyPress);
    _ShowValue();
    OnSelect(on);
}

void TextInput::Submit()
{
    SetSelected(false);
    submit();
    submitted.Raise();
}

void TextInput::OnCreate()
{
    if (!valueLabel) {
        valueLabel = SceneObject::Create("Value", GetObject())->AddComponent<Label>();
        valueLabel->SetAnchor(wrap ? Anchor::FillTop : Anchor::Fill);
        valueLabel->SetAlign(Align::Left);
        valueLabel->SetFontSize(fontSize);
        valueLabel->SetWrap(wrap);
        // Typed brackets such as "[-]" must show as they are.
        valueLabel->SetMarkup(false);
    }
    _ShowValue();
}

void TextInput::OnFrame()
{
    if (!IsSelected())
        return;
    _TakeTyped();
    // A field of several lines takes Return as a line break, as the screen keyboard's does; typing goes on in it.
    if (wrap && Input::WasTyped(Key::Return))
        SetValue(value + "\n");
    // Also needed when the value stays the same, since the composition can change without it.
    _ShowValue();
    if (!wrap && Input::WasPressed(Key::Return))
        Submit();
}

void TextInput::_TakeTyped()
{
    // A press may have taken this frame's text already, and taking it again would double the
    // letters.
    if (_typedFrame == Time::Frame())
        return;
    _typedFrame = Time::Frame();
    // While a composition is open, Backspace leaves the value's last letter alone.
    const bool erases = Input::WasTyped(Key::Backspace) && Input::Composition().empty();
    if (erases || !Input::TypedText().empty()) {
        std::u32string letters = DecodeUtf8(value);
        if (erases && !letters.empty())
            letters.pop_back();
        SetValue(EncodeUtf8(letters) + Input::TypedText());
    }
}

void TextInput::Draw(Painter& painter)
{
    Container::Draw(painter);
    if (!IsSelected())
        return;
    DrawImage(painter, focusImage.name, focusColor);
    if (Repeat(Time::RealNow(), 1) < 0.5f) {
        const Rect caret = valueLabel->Caret();
        // The caret is given in the label's space and is moved into this field's before drawing.
        const Vec2 shift{GetObject().ToLocal(valueLabel->GetObject().Position())};
        painter.DrawQuad({caret.min + shift, caret.max + shift}, {}, focusColor);
    }
}

void TextInput::_OnAnyPress(Ref<SceneObject> object)
{
    // A press on the field itself keeps it selected.
    if (object == &GetObject())
        return;
    // The last letter may come in the frame of the press, which is handled before this field's frame: a button that
    // reads the field, such as the one that confirms it, must find the letter there.
    _TakeTyped();
    SetSelected(false);
}

void TextInput::_ShowValue()
{
    constexpr float kPlaceholderAlpha = 0.4f;
    if (!valueLabel)
        return;
    // The placeholder gives way as soon as the field is selected, even before a letter is typed.
    const bool hints = value.empty() && !IsSelected();
    if (hints)
        valueLabel->SetKey(placeholder.key);
    else
        valueLabel->SetText(IsSelected() ? value + Input::Composition() : value);
    valueLabel->SetColor(hints ? textColor.WithAlpha(kPlaceholderAlpha) : textColor);
}

} // namespace engine
