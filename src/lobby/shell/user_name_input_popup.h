#pragma once

#include "ui/popup_base.h"

namespace engine {
class Button;
class TextInput;
} // namespace engine

/// Asks a new player for a nickname. Its opener closes it once the account exists.
class UserNameInputPopup : public PopupBase {
public:
    void OnChange();
    void OnSubmit();

    Callback<const std::string&> submitCallback;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<engine::TextInput> input;
    Ref<engine::Button> okButton;

    ENGINE_COMPONENT(UserNameInputPopup, PopupBase, input, okButton)
};
