/*
 * Drives a two-tab screen from one remembered tab value: opening and each tab click go through the
 * same refresh, which sets both buttons and the selector. The tab is not reset on opening, so an
 * instance opened again shows the one last chosen.
 */
#include "lobby/armory/add_ons/add_on_and_accessory_popup.h"

#include "core/zq_scene_manager.h"
#include "lobby/shell/money_bar_popup.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(AddOnAndAccessoryPopup, OnBackButton, OnClickAddOnTab, OnClickAccTab)

void AddOnAndAccessoryPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    _InitBack();
    _UpdateUI();
}

void AddOnAndAccessoryPopup::_InitBack()
{
    PopupManager::UpdateData<MoneyBarPopup>(
        MoneyBarPopupData(MoneyBarType::BackGoldCash, Localize("LABEL_ADDON_ACCESSORY")));
    PushBackAction({this, &AddOnAndAccessoryPopup::OnBackButton});
}

void AddOnAndAccessoryPopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void AddOnAndAccessoryPopup::OnClickAddOnTab()
{
    _addOnAccType = AddOnAccType::AddOn;
    _UpdateUI();
}

void AddOnAndAccessoryPopup::OnClickAccTab()
{
    _addOnAccType = AddOnAccType::Acc;
    _UpdateUI();
}

void AddOnAndAccessoryPopup::_UpdateUI()
{
    // The current tab's button is disabled and the other enabled, so a click always means a
    // change.
    buttonAddOn->SetIsEnabled(_addOnAccType != AddOnAccType::AddOn);
    buttonAcc->SetIsEnabled(_addOnAccType != AddOnAccType::Acc);
    addOnAccSelector->Select(_addOnAccType);
}
