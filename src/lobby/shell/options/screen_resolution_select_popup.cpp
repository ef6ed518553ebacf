/*
 * Asks for confirmation of a chosen screen resolution, then stores it and restarts the game. The
 * pressed button's object is remembered across the question, and its LocalResoultionObject
 * supplies the value.
 */
#include "lobby/shell/options/screen_resolution_select_popup.h"

#include "core/ceo.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/ui/button.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

using engine::Localize;

ENGINE_REGISTER(LocalResoultionObject)
ENGINE_REGISTER(ScreenResolutionSelectPopup, SelectResoultion)

void ScreenResolutionSelectPopup::SelectResoultion(Ref<engine::Button> choice)
{
    _selectedObject = choice ? Ref<SceneObject>{&choice->GetObject()} : nullptr;
    PopupManager::Open<InfoPopup>(InfoPopupData{
        InfoPopupType::YES_NO, Localize("Label_Restart_Info_Desc"), {this, &ScreenResolutionSelectPopup::_OnConfirm}});
}

void ScreenResolutionSelectPopup::_OnConfirm()
{
    const Ref<LocalResoultionObject> choice =
        _selectedObject ? _selectedObject->GetComponent<LocalResoultionObject>() : nullptr;
    // No button, or one without a resolution, changes nothing and does not restart.
    if (!choice)
        return;
    ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::ScreenResolution, static_cast<int32_t>(choice->resolution));
    // Written out before the restart, so that the new choice is already stored when the game
    // starts again.
    ZantoPlayerPrefs::Save();
    CEO::Instance()->RestartSimple();
}
