#pragma once

#include "data/assets/language.h"
#include "ui/popup_base.h"

/// Marks a button of the language selection with the language it stands for.
class LocalLanguageObject : public Component {
public:
    LOCAL_ZANTO_LANGUAGE language = LOCAL_ZANTO_LANGUAGE::None;

    ENGINE_COMPONENT(LocalLanguageObject, Component, language)
};

/// Lets the player choose the game's language. The server is told, and the game restarts in it.
class LanguageSelectPopup : public PopupBase {
public:
    /// Bound to the language buttons: `value` carries a LocalLanguageObject.
    void SelectLanguage(Ref<LocalLanguageObject> value);

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void _OnSuccess();
    void _OnChanged();
    void _OnClose(Ref<PopupBase>) {}

    OptionalRef<LocalLanguageObject> _selectedObject;

    ENGINE_COMPONENT(LanguageSelectPopup, PopupBase)
};
