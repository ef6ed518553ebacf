#pragma once

#include "core/prelude.h"
#include "engine/ui/text_input.h"

/// A text field that shows an object while it has the focus, and tells when it loses that.
class CustomUIInput : public engine::TextInput {
public:
    Callback<> OnDeselecect;

private:
    void OnFirstFrame() override { _ShowFocus(IsSelected()); }
    void OnSelect(bool selected) override;
    void _ShowFocus(bool shown);

    OptionalRef<SceneObject> focus;

    ENGINE_COMPONENT(CustomUIInput, TextInput, focus)
};
