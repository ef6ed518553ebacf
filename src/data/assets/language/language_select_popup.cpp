/*
 * Carries a language choice through confirmation, server and restart. SelectLanguage remembers the
 * button and asks, _OnSuccess sends the request once the player agrees, and _OnChanged stores the
 * language and restarts once the server has accepted. `_selectedObject` links the three steps, so
 * the later two do nothing without it.
 */
#include "data/assets/language/language_select_popup.h"

#include "core/ceo.h"
#include "data/assets/locale_info.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/ui/localization.h"
#include "net/web/requests/account_requests.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(LanguageSelectPopup, SelectLanguage)
ENGINE_REGISTER(LocalLanguageObject)

namespace {

LOCAL_ZANTO_LANGUAGE StoredLanguage()
{
    return LOCAL_ZANTO_LANGUAGE(
        ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::LocalLanguage, int(LOCAL_ZANTO_LANGUAGE::None)));
}

} // namespace

void LanguageSelectPopup::OnOpenEnter(const Any&, const Callback<>& open)
{
    open();
}

void LanguageSelectPopup::SelectLanguage(Ref<LocalLanguageObject> value)
{
    // With nothing stored yet StoredLanguage gives None, so either real language goes through.
    if (value->language == StoredLanguage())
        return;
    _selectedObject = value;
    PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::YES_NO,
                                                engine::Localize("Label_Restart_Info_Desc"),
                                                {this, &LanguageSelectPopup::_OnSuccess}},
                                  {}, {this, &LanguageSelectPopup::_OnClose});
}

void LanguageSelectPopup::_OnSuccess()
{
    if (!_selectedObject)
        return;
    WAS_CHANGE_LANGUAGE::Create({.language = zqLocaleInfo::GetLanguageString(_selectedObject->language)})
        .OnSuccess({this, &LanguageSelectPopup::_OnChanged})
        .Send();
}

void LanguageSelectPopup::_OnChanged()
{
    if (!_selectedObject)
        return;
    // Stored only after the server's success, so a failed request leaves the old language in
    // place. It must come before the restart, which is to run in the new language.
    ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::LocalLanguage, int(_selectedObject->language));
    CEO::Instance()->RestartSimple();
}
