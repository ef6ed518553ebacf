#pragma once

#include "engine/ui/container.h"
#include "engine/ui/localization.h"
#include "engine/ui/touch.h"

namespace engine {

class Label;

/// A field to type in. A click gives it the focus; Return submits (in a field that wraps, of several lines, it breaks
/// the line), and a press anywhere else leaves it.
class TextInput : public Container, public TouchHandler {
public:
    const std::string& Value() const { return value; }
    /// Cuts the text to `limit` letters, and tells the listeners when that is a change.
    void SetValue(std::string_view text);

    static Ref<TextInput> Focused() { return *_focused; }
    bool IsSelected() const { return Focused() == this; }
    void SetSelected(bool on);
    void Submit();

    void OnClick() override { SetSelected(true); }

    Event<> changed;
    Event<> submitted;

protected:
    void OnCreate() override;
    void OnDeactivate() override { SetSelected(false); }
    void OnFrame() override;
    void Draw(Painter& painter) override;
    /// Called when it gains or loses the focus.
    virtual void OnSelect(bool /*selected*/) {}

private:
    void _OnAnyPress(Ref<SceneObject> object);
    /// Adds what was typed this frame, once however often it is asked.
    void _TakeTyped();
    void _ShowValue();

    static inline Global<Ref<TextInput>> _focused;

    std::string value;
    /// Shown while it is empty.
    TextKey placeholder;
    /// The most letters it holds; 0 for any number.
    int limit = 0;
    bool digitsOnly = false;
    bool wrap = false;
    float fontSize = 20;
    Color textColor;
    /// Drawn over it while it has the focus.
    SpriteName focusImage;
    Color focusColor;
    MethodCall change;
    MethodCall submit;
    OptionalRef<Label> valueLabel;
    /// The frame whose typing was last taken.
    int64_t _typedFrame = -1;

    ENGINE_COMPONENT(TextInput, Container, value, placeholder, limit, digitsOnly, wrap, fontSize, textColor, focusImage,
                     focusColor, change, submit, valueLabel)
};

} // namespace engine
