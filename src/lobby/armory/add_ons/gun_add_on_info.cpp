/*
 * Shows one add-on in detail and carries out what the player does with it: mounting, taking off
 * and levelling up. The panel is filled by id, makes its card and stats on first use, and derives
 * its texts and buttons from what the card found out. Mounting leads through a choice of gun, or
 * through a choice of add-on when the panel was opened for a gun's slot; the other two send their
 * request straight from the panel. The success handlers broadcast the change, on which listening
 * cards and panels read the player's data again.
 */
#include "lobby/armory/add_ons/gun_add_on_info.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/add_ons.h"
#include "data/master/rows/rewards.h"
#include "lobby/armory/add_ons/gun_add_on_card.h"
#include "lobby/armory/add_ons/gun_add_on_slots.h"
#include "lobby/armory/add_ons/gun_add_on_stats.h"
#include "lobby/armory/guns/gun_info_popup.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "lobby/armory/indicators.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "net/web/requests/growth_requests.h"
#include "ui/buy_button.h"
#include "ui/controls/grades.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(GunAddOnEquippedInfo, OnShowSlots, OnCloseSlots)
ENGINE_REGISTER(GunAddOnInfo, OnClickEquip, OnLevelUp, OnLevelUpDisable)
ENGINE_REGISTER(GunAddonDetailPopup)
ENGINE_REGISTER(GunAddOnInfoPopup)
ENGINE_REGISTER(GunAddOnLevelUpPopup)
ENGINE_REGISTER(GunAddOnEquipPopup, OnConfirm)

void AnnounceAddOnChange(uint32_t replacedAddOnID, uint32_t addOnID, uint32_t gunID)
{
    RadioStation::UserDataUpdated();
    // Zero means that no add-on was replaced. Replacing 11 with 12 updates 11 and then 12, as the
    // first has lost its gun; passing 0 and 12 updates 12 alone.
    if (replacedAddOnID != 0)
        RadioStation::GunAddOnUpdate(replacedAddOnID);
    RadioStation::GunAddOnUpdate(addOnID);
    RadioStation::SpecifiedGunUpdate(gunID);
    RadioStation::MyATKChanged();
}

void ShowAddOnTabOfGunInfo()
{
    // Does nothing unless the gun popup is already open, because the panel can also be reached
    // without it.
    if (PopupManager::IsOpendPopup<GunInfoPopup>())
        PopupManager::UpdateData<GunInfoPopup>(GunInfoPopupTab::AddonTab);
}

// The gun that carries the add-on.

void GunAddOnEquippedInfo::UpdateAddOnEquip(const Ref<GunAddOnCard>& addOnCard)
{
    GetObject().SetActive(addOnCard->IsMyCard);
    if (!addOnCard->IsMyCard)
        return;
    const auto gun = LocalUserData::Instance()->GetAddOnEquippedGun(addOnCard->currentGunAddOnID);
    // Zero records that no gun carries the add-on. OnShowSlots relies on it, so it is set before
    // the early return below.
    currentGunID = gun ? gun->gun_master_id : 0;
    // Without a gun the whole group is hidden or, where no group is set, the icon alone.
    if (objectGun)
        objectGun->SetActive(static_cast<bool>(gun));
    else
        textureGunIcon->GetObject().SetActive(static_cast<bool>(gun));
    if (!gun)
        return;
    if (const auto reward = MasterTable::Instance()->GetMasterRewardInfo(
            static_cast<uint32_t>(DefsReward::RewardType::GUN), gun->gun_master_id)) {
        textureGunIcon->SetTexture(reward->GetRewardIcon());
        gunGrade->SetGrade(reward->RewardGrade);
    }
    labelGunName->SetText(gun->GetGunName());
}

void GunAddOnEquippedInfo::OnShowSlots()
{
    // An add-on on no gun has no slots to show.
    if (currentGunID == 0)
        return;
    pivotEquippedAddOn->SetActive(true);
    if (!loadedEquippedAddOnInfo)
        loadedEquippedAddOnInfo = PluginUtil::Instantiate(equippedAddOnInfoTemplate, pivotEquippedAddOn);
    // Set at each showing, since the kept instance may still hold the slots of an earlier gun.
    loadedEquippedAddOnInfo->SetEquippedAddOn(currentGunID);
}

void GunAddOnEquippedInfo::OnCloseSlots()
{
    pivotEquippedAddOn->SetActive(false);
}

// The panel.

void GunAddOnInfo::OnActivate()
{
    if (levelUpButtonTemplate) {
        // The button has one callback for a press while enabled and another for a press while
        // disabled; UpdateInfo decides which applies through SetIsEnabled.
        const Ref<ZantoNewBuyButton> button = levelUpButtonTemplate->Instance();
        button->callBack = {this, &GunAddOnInfo::OnLevelUp};
        button->callBackDisable = {this, &GunAddOnInfo::OnLevelUpDisable};
    }
    RadioStation::OnGunAddOnUpdate.Add(this, &GunAddOnInfo::GunAddOnUpdate);
    RadioStation::OnTutorialRefresh.Add(this, &GunAddOnInfo::UpdateInfo);
}

void GunAddOnInfo::OnDeactivate()
{
    // Mirrors OnActivate: each Add there needs its Remove here, or a hidden panel would go on
    // receiving updates.
    RadioStation::OnGunAddOnUpdate.Remove(this, &GunAddOnInfo::GunAddOnUpdate);
    RadioStation::OnTutorialRefresh.Remove(this, &GunAddOnInfo::UpdateInfo);
}

void GunAddOnInfo::InitTemplates()
{
    if (!loadedCard)
        loadedCard = PluginUtil::Instantiate(addOnCardTemplate, pivotCard);
    if (!loadedAddOnStat)
        loadedAddOnStat = PluginUtil::Instantiate(addOnStatTemplate, pivotAddOnStat);
    // Both setters pass through here, which drops the gun slot remembered for an earlier add-on.
    addOnGunEquipInfo.reset();
}

void GunAddOnInfo::SetGunAddInfo(uint32_t addOnID, bool isMyCard)
{
    InitTemplates();
    // The card has to be updated before UpdateInfo, which reads the master row, the ownership and
    // the level from it.
    loadedCard->UpdateMyGunAddOnCard(addOnID, false);
    loadedAddOnStat->UpdateGunAddOnStat(addOnID, isMyCard);
    UpdateInfo();
}

void GunAddOnInfo::SetGunAddOnID(uint32_t addOnID)
{
    InitTemplates();
    const auto owned = LocalUserData::Instance()->GetGunAddOn(addOnID);
    if (!owned)
        return Debug::LogErrorFormat("Invalid Add-On ID {0}", addOnID);
    SLUD::CheckSavedNewDataAndRemove(DefsReward::RewardType::GUN_ADDON, addOnID);
    loadedCard->UpdateMyGunAddOnCard(owned, true);
    loadedAddOnStat->UpdateGunAddOnStat(addOnID, true);
    UpdateInfo();
}

void GunAddOnInfo::SetAddOnEquippedGunID(const GunAddOnEquipInfo& addOnEquipInfo)
{
    SetGunAddOnID(addOnEquipInfo.gunInfo->GetEquippedAddOnID(addOnEquipInfo.slotNumber));
    // Stored last because SetGunAddOnID clears it by way of InitTemplates. The other way round,
    // OnClickEquip would ask for a gun although the slot is known.
    addOnGunEquipInfo = addOnEquipInfo;
}

void GunAddOnInfo::UpdateInfo()
{
    // The tutorial broadcast also calls this, and it can arrive before any add-on was set; then
    // there is no card to read.
    if (!loadedCard || !loadedCard->masterAddOn)
        return;
    const auto& row = *loadedCard->masterAddOn;
    const uint32_t rarity = row.Rarity_TGunAddonRarity_ID;
    labelName->SetText(row.GetAddOnName());
    if (gradeRibbon)
        gradeRibbon->SetGrade(rarity);
    if (const auto rarityRow = row.MasterRarity())
        labelGrade->SetLabel(rarityRow->GetRarityName(), rarity);
    if (labelMaxLevel) {
        labelMaxLevel->GetObject().SetActive(loadedCard->IsMaxLevel());
        labelMaxLevel->SetGrade(rarity);
    }

    const bool owned = loadedCard->IsMyCard;
    if (levelUpButtonTemplate) {
        const Ref<ZantoNewBuyButton> button = levelUpButtonTemplate->Instance();
        // Three cases: an add-on that is unowned or at its highest level has no button, an owned
        // one that cannot be upgraded yet has a disabled button, and any other has an enabled one.
        button->GetObject().SetActive(owned && !loadedCard->IsMaxLevel());
        if (owned) {
            button->SetDescription(Localize("Label_Upgrade"));
            button->SetGold(row.LevelUpGold());
            button->SetIsEnabled(loadedCard->IsUpgradeable());
        }
    }
    // Asked for every add-on, so that one the player lacks (never upgradeable) clears the red dot of the one before.
    if (addOnIndicator)
        addOnIndicator->UpdateIndicator(row.ID, true);
    if (addOnEquipInfo)
        addOnEquipInfo->UpdateAddOnEquip(loadedCard);
    if (objectEquipButton)
        objectEquipButton->SetActive(owned);
    if (owned) {
        // The same test as in OnClickEquip, so that the label names what a press will do.
        const auto record = loadedCard->GetCurrentAddOn();
        labelEquip->SetKey(record && record->IsEquipped() ? "Label_UnEquip" : "Label_Equip");
    }
}

void GunAddOnInfo::GunAddOnUpdate(uint32_t addOnID)
{
    if (loadedCard && loadedCard->masterAddOn && loadedCard->masterAddOn->ID == addOnID)
        SetGunAddInfo(addOnID, loadedCard->IsMyCard);
}

void GunAddOnInfo::OnClickEquip()
{
    if (!loadedCard || !loadedCard->IsMyCard)
        return;
    const auto record = loadedCard->GetCurrentAddOn();
    // One button has three outcomes. A mounted add-on is taken off; a panel opened for a slot lets
    // the player choose an add-on for that slot; otherwise a gun is chosen first and
    // OpenAddOnEquipPopup carries on with it.
    if (record && record->IsEquipped())
        return SendUnEquipAddOn();
    if (addOnGunEquipInfo)
        return PopupManager::Open<GunAddOnSelectPopup>(*addOnGunEquipInfo);
    PopupManager::Open<GunSelectPopup>(GunSelectPopupData(GUN_SELECT_POPUP_TYPE::SELECT_GUN_ADD_ON,
                                                          Any{loadedCard->masterAddOn},
                                                          {this, &GunAddOnInfo::OpenAddOnEquipPopup}, false));
}

void GunAddOnInfo::OpenAddOnEquipPopup(const std::vector<GunSelectInfo>& selectList)
{
    // An empty list means that no gun was chosen, and front() below needs at least one entry. Of
    // several guns only the first counts.
    if (selectList.empty() || !loadedCard)
        return;
    PopupManager::Open<GunAddOnEquipPopup>(GunAddOnEquipPopupData{.gunMasterID = selectList.front().gun_master_id,
                                                                  .masterGunAddOn = loadedCard->masterAddOn});
}

void GunAddOnInfo::SendUnEquipAddOn()
{
    const uint32_t addOnID = loadedCard->currentGunAddOnID;
    const auto gun = LocalUserData::Instance()->GetAddOnEquippedGun(addOnID);
    // An add-on marked as mounted that no gun carries cannot be taken off: there is no gun and no slot to name.
    if (!gun) {
        CEO::Instance()->ShowLoadingIndicator(false);
        return Debug::LogErrorFormat("GunAddOnInfo - no gun carries the add-on {0}", addOnID);
    }
    CEO::Instance()->ShowLoadingIndicator(true);
    // Gun and add-on are kept in fields for the success handler: by the time the answer comes the
    // panel may show another add-on, and the gun can no longer be found through one that has been
    // taken off.
    unequippedGunID = gun->gun_master_id;
    _sentAddOnID = addOnID;
    WAS_UNEQUIP_GUN_ADDON::Create(
        {.gun_master_id = unequippedGunID, .gun_addon_slot_number = gun->GetEquippedAddOnSlotNumber(addOnID)})
        .OnSuccess({this, &GunAddOnInfo::_OnUnequipped})
        .Send();
}

void GunAddOnInfo::_OnUnequipped()
{
    // The first argument is 0 because nothing took the place of the add-on that was taken off.
    AnnounceAddOnChange(0, _sentAddOnID, unequippedGunID);
    ShowAddOnTabOfGunInfo();
    PopupManager::Close<GunAddOnInfoPopup>();
    SimpleInfoPopup::ShowInfo("Label_Add_On_UnEquipped");
}

void GunAddOnInfo::OnLevelUp()
{
    SendGunAddOnLevelUp();
}

void GunAddOnInfo::OnLevelUpDisable()
{
    SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_Addon_Level_Up");
}

void GunAddOnInfo::SendGunAddOnLevelUp()
{
    if (!loadedCard)
        return;
    // The success handler announces this id and not that of whatever card the panel shows by then.
    _sentAddOnID = loadedCard->currentGunAddOnID;
    WAS_LEVEL_UP_GUN_ADDON::Create({.gun_addon_master_id = _sentAddOnID})
        .OnSuccess({this, &GunAddOnInfo::_OnLevelledUp})
        .Send();
}

void GunAddOnInfo::_OnLevelledUp()
{
    RadioStation::UserDataUpdated();
    RadioStation::GunAddOnUpdate(_sentAddOnID);
    RadioStation::MyATKChanged();
    // The indicator covers the wait for the popup, whose callback takes it off again. The lambda
    // captures nothing, so it does not depend on this panel still being there.
    CEO::Instance()->ShowLoadingIndicator(true);
    PopupManager::Open<GunAddOnLevelUpPopup>(_sentAddOnID,
                                             Unowned{[] { CEO::Instance()->ShowLoadingIndicator(false); }});
}

// The popups.

void GunAddonDetailPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _curAddonID = data.Get<uint32_t>();
    // SetGunAddInfo takes ownership from its caller, so it is looked up here. Add-ons the player
    // lacks can be shown this way, whereas SetGunAddOnID turns them down.
    addOnInfo->SetGunAddInfo(_curAddonID, static_cast<bool>(LocalUserData::Instance()->GetGunAddOn(_curAddonID)));
    PopupBase::OnOpenEnter(data, open);
}

void GunAddOnInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    // Data of any other type is accepted: it empties `_popupData` and leaves the panel as it was.
    const auto* slot = data.TryGet<GunAddOnEquipInfo>();
    _popupData = slot ? std::optional{*slot} : std::nullopt;
    if (_popupData)
        addOnInfo->SetAddOnEquippedGunID(*_popupData);
}

void GunAddOnLevelUpPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const uint32_t id = data.Get<uint32_t>();
    // The card is made at the first opening and kept; later openings only give it another id.
    if (!loadedGunAddOnCard)
        loadedGunAddOnCard = PluginUtil::Instantiate(gunAddOnCardTemplate, pivotGunAddOnCard);
    loadedGunAddOnCard->UpdateMyGunAddOnCard(id, false);
    addOnStatDiff->UpdateGunAddOn(id);
}

void GunAddOnEquipPopup::_InitTemplates()
{
    // Each part is made once, so opening the popup again reuses all three. They must exist before
    // OnOpenEnter fills them.
    if (!loadedAddOnCard)
        loadedAddOnCard = PluginUtil::Instantiate(addOnCardTemplate, pivotAddOnCard);
    if (!loadedAddOnStatInfo)
        loadedAddOnStatInfo = PluginUtil::Instantiate(addOnStatInfoTemplate, pivotAddOnStat);
    if (!loadedGunEquippedAddOn)
        loadedGunEquippedAddOn = PluginUtil::Instantiate(gunEquippedAddOnTemplate, pivotEquippedAddOn);
}

void GunAddOnEquipPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    _InitTemplates();
    // A success leaves the flag set, as only a failure clears it. Without this reset a popup
    // opened again after a successful mounting would ignore its confirm button.
    _sending = false;
    // The data must be a GunAddOnEquipPopupData with `masterGunAddOn` set, because its ID is read
    // at once.
    _popupData = data.Get<GunAddOnEquipPopupData>();
    const auto user = LocalUserData::Instance();
    const uint32_t addOnID = _popupData->masterGunAddOn->ID;
    if (const auto record = user->GetGunAddOn(addOnID)) {
        loadedAddOnCard->UpdateMyGunAddOnCard(record, true);
        labelAddOnName->SetText(record->GetAddOnName());
    }
    loadedAddOnStatInfo->UpdateGunAddOnStat(addOnID, true);
    loadedGunEquippedAddOn->SetEquippedAddOn(_popupData->gunMasterID);
    // Lets the player pick a slot of the gun, which OnConfirm reads back with GetSelectedSlot.
    loadedGunEquippedAddOn->SetSelectSlotMode(true);
    if (const auto gun = user->GetGunInfo(_popupData->gunMasterID))
        labelGunName->SetText(gun->GetGunName());
}

void GunAddOnEquipPopup::OnConfirm()
{
    const auto gun = _popupData ? LocalUserData::Instance()->GetGunInfo(_popupData->gunMasterID) : nullptr;
    const auto slot = loadedGunEquippedAddOn ? static_cast<uint32_t>(loadedGunEquippedAddOn->GetSelectedSlot()) : 0;
    // A press is ignored while a request is under way, when the gun is not found among the
    // player's, or when no slot is chosen, which reads as 0.
    if (_sending || !gun || slot == 0)
        return;
    // Keeps a second press from sending the request twice; a failure clears it so that the player
    // can try again.
    _sending = true;
    // Despite its name this holds the id of an add-on, the one now in the slot. It is read before
    // sending, because after a success the slot holds the new add-on and the replaced one could
    // not be announced.
    _unEquipGunID = gun->GetEquippedAddOnID(static_cast<GunAddOnSlotNumber>(slot));
    WAS_EQUIP_GUN_ADDON::Create({.gun_master_id = _popupData->gunMasterID,
                                 .gun_addon_slot_number = slot,
                                 .gun_addon_master_id = _popupData->masterGunAddOn->ID})
        .OnSuccess({this, &GunAddOnEquipPopup::_OnEquipped})
        .OnFailure({this, [this] { _sending = false; }})
        .Send();
}

void GunAddOnEquipPopup::_OnEquipped()
{
    AnnounceAddOnChange(_unEquipGunID, _popupData->masterGunAddOn->ID, _popupData->gunMasterID);
    // This popup and the gun selection that led to it both close, which takes the player back to
    // where the mounting began.
    Close();
    PopupManager::Close<GunSelectPopup>();
    SimpleInfoPopup::ShowInfo("Label_Add_On_Equipped");
}
