/*
 * Shows the three equipped guns as cards and changes the gun of a slot through the server.
 * EquippedGuns creates the cards and maps a slot to its card or pivot; the gun list's strip, the
 * equip popup and the preset popup build on that or on cards of their own. Each of those three
 * remembers a selected slot, sends it with a gun ID, and after success announces first the user
 * data update and then the equip. What they draw comes from the shared LocalUserData, not from the
 * request they sent.
 */
#include "lobby/armory/guns/equipped_guns.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "lobby/armory/guns/gun_info_popup.h"
#include "lobby/armory/guns/gun_list.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "lobby/armory/indicators.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "net/web/requests/loadout_requests.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"

using MasterData::WAS_GunInfo;
using enum GunIcon::GunSlotCheckType;

ENGINE_REGISTER(EquippedGuns)
ENGINE_REGISTER(MyEquippedGunInfo, OnSelectMainGun, OnSelectSubGun, OnSelectDriverGun, OnGunInfo, OnChangeGun)
ENGINE_REGISTER(GunEquipPopup, OnSelectSlot1, OnSelectSlot2, OnSelectSlotDriver, OnEquipGun, OnBackButton)
ENGINE_REGISTER(EquipPresetPopup, ChangeMainGun, ChangeSubGun, ChangeDriverGun)
ENGINE_REGISTER(EquipPresetButtonCell)
ENGINE_REGISTER(GunEquipper, EquipBtnsHide, EquipIt)

void SendEquipGun(uint32_t gunID, GunSlot slot, Callback<> done)
{
    // The callback is captured by value, so it is still there when the answer arrives after this
    // function has returned. Only success is handled here: a failed request never runs it, and the
    // caller's view stays as it was.
    WAS_EQUIP_GUN::Create({.gun_master_id = gunID, .gun_position = static_cast<uint32_t>(slot)})
        .OnSuccess(Unowned{[done] { done(); }})
        .Send();
}

namespace {

/// The gun of the first choice; 0 when there was none.
uint32_t FirstChoice(const std::vector<GunSelectInfo>& selectList)
{
    // Only the first entry counts, since a slot holds one gun. Callers use the 0 as a false
    // condition, so an empty choice sends no request.
    return selectList.empty() ? 0 : selectList.front().gun_master_id;
}

void OpenSlotChange(GunSlot slot, Callback<const std::vector<GunSelectInfo>&> chosen)
{
    PopupManager::Open<GunSelectPopup>(
        GunSelectPopupData(GUN_SELECT_POPUP_TYPE::CHANGE_GUN, Any{slot}, std::move(chosen), true));
}

} // namespace

// The strip of three.

Ref<GunIcon> EquippedGuns::_Card(OptionalRef<GunIcon>& card, const Ref<SceneObject>& pivot)
{
    // The card is taken by reference to the member, so the new instance is stored there and later
    // calls return the same one. Without a template or a pivot the result is null, which callers
    // must test.
    if (!card && gunIconTemplate && pivot)
        card = PluginUtil::Instantiate(Ref<GunIcon>{gunIconTemplate}, pivot);
    return card;
}

Ref<GunIcon> EquippedGuns::MainGun()
{
    return _Card(mainGun, pivotMainGun);
}

Ref<GunIcon> EquippedGuns::SubGun()
{
    return _Card(subGun, pivotSubGun);
}

Ref<GunIcon> EquippedGuns::DriverGun()
{
    return _Card(driverGun, pivotDriverGun);
}

Ref<GunIcon> EquippedGuns::CardOf(GunSlot slot)
{
    // Asking for a card may create it, which is why this isn't const while PivotOf is.
    // GunSlot::NONE gives null in both.
    switch (slot) {
    case GunSlot::Slot1: return MainGun();
    case GunSlot::Slot2: return SubGun();
    case GunSlot::SlotDriver: return DriverGun();
    default: return nullptr;
    }
}

Ref<SceneObject> EquippedGuns::PivotOf(GunSlot slot) const
{
    switch (slot) {
    case GunSlot::Slot1: return pivotMainGun;
    case GunSlot::Slot2: return pivotSubGun;
    case GunSlot::SlotDriver: return pivotDriverGun;
    default: return nullptr;
    }
}

void EquippedGuns::UpdateGuns(Shared<WAS_GunInfo> mainGunInfo, Shared<WAS_GunInfo> subGunInfo,
                              Shared<WAS_GunInfo> driverGunInfo, GunIcon::GunSlotCheckType checkType,
                              uint32_t slotCheckVar)
{
    // Building this list also creates the cards that don't exist yet.
    const std::array<std::pair<Ref<GunIcon>, Shared<WAS_GunInfo>>, 3> slots = {
        std::pair{MainGun(), mainGunInfo}, std::pair{SubGun(), subGunInfo}, std::pair{DriverGun(), driverGunInfo}};
    for (const auto& [card, gun] : slots) {
        if (!card)
            continue;
        // Called for an empty slot too: the card then drops its old record, which OnGunInfo tests
        // before it opens anything.
        card->UpdateGunIcon(gun, checkType, slotCheckVar);
        // A reused card of an empty slot would still show the gun it had.
        card->GetObject().SetActive(static_cast<bool>(gun));
    }
}

// The strip of the gun list.

void MyEquippedGunInfo::OnActivate()
{
    // Listens only while active; OnDeactivate must remove the same handler.
    RadioStation::OnUserDataUpdated.Add(this, &MyEquippedGunInfo::UpdateUI);
}

void MyEquippedGunInfo::OnDeactivate()
{
    RadioStation::OnUserDataUpdated.Remove(this, &MyEquippedGunInfo::UpdateUI);
}

void MyEquippedGunInfo::UpdateMyGuns()
{
    // Only this entry forgets the selected slot. UpdateUI keeps it, so a user data update that
    // arrives while the player is choosing a gun doesn't lose the slot being changed.
    _selectedSlot = GunSlot::NONE;
    UpdateUI();
}

void MyEquippedGunInfo::UpdateUI()
{
    const auto user = LocalUserData::Instance();
    UpdateGuns(user->selectedShooterGun1, user->selectedShooterGun2, user->selectedDriverGun, MyEquip, 0);
    // The indicators are held by pointer to the members, so the loop tests and uses the members
    // themselves. An empty slot or a layout without the indicator is skipped.
    const std::array<std::pair<const OptionalRef<GunIndicator_List>*, Shared<WAS_GunInfo>>, 3> badges = {
        std::pair{&indicatorMainGun, user->selectedShooterGun1}, std::pair{&indicatorSubGun, user->selectedShooterGun2},
        std::pair{&indicatorDriverGun, user->selectedDriverGun}};
    for (const auto& [indicator, gun] : badges) {
        if (gun && *indicator)
            (*indicator)->UpdateIndicator(gun->gun_master_id);
    }
}

void MyEquippedGunInfo::OnSelectMainGun()
{
    _selectedSlot = GunSlot::Slot1;
    OnGunInfo();
}

void MyEquippedGunInfo::OnSelectSubGun()
{
    _selectedSlot = GunSlot::Slot2;
    OnGunInfo();
}

void MyEquippedGunInfo::OnSelectDriverGun()
{
    _selectedSlot = GunSlot::SlotDriver;
    OnGunInfo();
}

void MyEquippedGunInfo::OnGunInfo()
{
    // The tap has already stored the slot, so tapping an empty one opens no info but still makes
    // it the target of the change button.
    const Ref<GunIcon> card = CardOf(_selectedSlot);
    if (!card || !card->CurrentWASGunInfo())
        return;
    const uint32_t gunID = card->CurrentWASGunInfo()->gun_master_id;
    GunList::OpenGunInfo(gunID);
    // Opening the info counts as having seen the gun, so its saved new mark goes.
    SLUD::RemoveSavedNewGunData(gunID);
}

void MyEquippedGunInfo::OnChangeGun()
{
    // Before any card has been tapped the change is for the main gun, as the choice's heading then says: a slot of none
    // would leave the button doing nothing, or ask the server to equip no slot.
    if (_selectedSlot == GunSlot::NONE)
        _selectedSlot = GunSlot::Slot1;
    OpenSlotChange(_selectedSlot, {this, &MyEquippedGunInfo::OnSelectChangeGun});
}

void MyEquippedGunInfo::OnSelectChangeGun(const std::vector<GunSelectInfo>& selectList)
{
    // The slot is read when the choice comes back, not when it was opened, so _selectedSlot must
    // keep its value in between.
    if (const uint32_t gunID = FirstChoice(selectList))
        SendEquipGun(gunID, _selectedSlot, {this, &MyEquippedGunInfo::EquipGunSuccess});
}

void MyEquippedGunInfo::EquipGunSuccess()
{
    RadioStation::UserDataUpdated();
    RadioStation::GunEquipped();
    UpdateUI();
    CEO::Instance()->ShowLoadingIndicator(false);
    SimpleInfoPopup::ShowInfo("Label_Notification_Gun_Change");
}

// The equip popup.

void GunEquipPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // State from an earlier opening is cleared here. EquipGunSuccess closes the popup with
    // _sending still set, so without this reset a reopened popup would ignore the equip button.
    _selectedSlot = GunSlot::NONE;
    _sending = false;
    objectSelect->SetActive(false);
    PushBackAction({this, &GunEquipPopup::OnBackButton});
    LoadResource(data.Get<Ref<GunIcon>>());
    PopupBase::OnOpenEnter(data, open);
}

void GunEquipPopup::LoadResource(const Ref<GunIcon>& selectedGunIcon)
{
    // Removes the copy made by the previous opening, so that cards don't pile up under the pivot.
    if (_shownGunIcon)
        _shownGunIcon->GetObject().Destroy();
    _shownGunIcon = PluginUtil::Instantiate(selectedGunIcon, pivotGunIcon);
    // The copy is filled from the source card's record with no slot check, so it shows the gun
    // without a slot badge.
    _shownGunIcon->UpdateGunIcon(selectedGunIcon->CurrentWASGunInfo(), None, 0);
}

void GunEquipPopup::OnOpenEnd()
{
    UpdateGunIcons();
    // No slot is chosen yet at this point, so this hides the mark and disables the equip button
    // until the player picks one.
    _UpdateSelectedUI();
}

void GunEquipPopup::UpdateGunIcons()
{
    const auto user = LocalUserData::Instance();
    equippedGun->UpdateGuns(user->selectedShooterGun1, user->selectedShooterGun2, user->selectedDriverGun, MyEquip, 0);
}

void GunEquipPopup::_Choose(GunSlot slot)
{
    _selectedSlot = slot;
    _UpdateSelectedUI();
}

void GunEquipPopup::OnSelectSlot1()
{
    _Choose(GunSlot::Slot1);
}

void GunEquipPopup::OnSelectSlot2()
{
    _Choose(GunSlot::Slot2);
}

void GunEquipPopup::OnSelectSlotDriver()
{
    _Choose(GunSlot::SlotDriver);
}

void GunEquipPopup::_UpdateSelectedUI()
{
    // GunSlot::NONE has no pivot, nor has a slot that the layout leaves out; both hide the mark
    // and disable the button.
    const Ref<SceneObject> pivot = equippedGun->PivotOf(_selectedSlot);
    objectSelect->SetActive(static_cast<bool>(pivot));
    // The mark goes over the chosen slot, and the layout fits it there.
    if (pivot)
        PluginUtil::AttachObject(objectSelect, pivot->Parent());
    buttonEquip->SetIsEnabled(static_cast<bool>(pivot));
}

void GunEquipPopup::OnEquipGun()
{
    // A second tap while a request is under way is ignored. Failure clears the flag so that the
    // player can try again; success closes the popup instead.
    if (_sending || !_shownGunIcon || !_shownGunIcon->CurrentWASGunInfo() || _selectedSlot == GunSlot::NONE)
        return;
    _sending = true;
    WAS_EQUIP_GUN::Create({.gun_master_id = _shownGunIcon->CurrentWASGunInfo()->gun_master_id,
                           .gun_position = static_cast<uint32_t>(_selectedSlot)})
        .OnSuccess({this, &GunEquipPopup::EquipGunSuccess})
        .OnFailure({this, [this] { _sending = false; }})
        .Send();
}

void GunEquipPopup::EquipGunSuccess()
{
    RadioStation::UserDataUpdated();
    RadioStation::GunEquipped();
    Close();
    // The gun's info popup is closed along with this one, before the notice is shown.
    PopupManager::Close<GunInfoPopup>();
    CEO::Instance()->ShowLoadingIndicator(false);
    SimpleInfoPopup::ShowInfo("Label_Notification_Gun_Change");
}

// The preset popup.

void EquipPresetPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    buttonSelect->SetIsEnabled(false);
    _UpdateGun();
}

void EquipPresetPopup::_UpdateGun()
{
    const auto user = LocalUserData::Instance();
    // These cards come from templates rather than an EquippedGuns strip, and an empty slot passes
    // null to its card.
    templateSlot1->Instance()->UpdateGunIcon(user->selectedShooterGun1, None, 0);
    templateSlot2->Instance()->UpdateGunIcon(user->selectedShooterGun2, None, 0);
    templateSlotDriver->Instance()->UpdateGunIcon(user->selectedDriverGun, None, 0);
}

void EquipPresetPopup::ChangeMainGun()
{
    _selectedSlot = GunSlot::Slot1;
    _OnChangeGun();
}

void EquipPresetPopup::ChangeSubGun()
{
    _selectedSlot = GunSlot::Slot2;
    _OnChangeGun();
}

void EquipPresetPopup::ChangeDriverGun()
{
    _selectedSlot = GunSlot::SlotDriver;
    _OnChangeGun();
}

void EquipPresetPopup::_OnChangeGun()
{
    // Virtual, so a derived popup can replace how the choice is made. The three callers store the
    // slot first, because both the choice and its callback read it.
    OpenSlotChange(_selectedSlot, {this, &EquipPresetPopup::OnSelectChangeGun});
}

void EquipPresetPopup::OnSelectChangeGun(const std::vector<GunSelectInfo>& selectList)
{
    if (const uint32_t gunID = FirstChoice(selectList))
        SendEquipGun(gunID, _selectedSlot, {this, &EquipPresetPopup::_OnEquipped});
}

void EquipPresetPopup::_OnEquipped()
{
    RadioStation::UserDataUpdated();
    RadioStation::GunEquipped();
    // This class adds no listener of its own, so it redraws its cards itself after the
    // announcements.
    _UpdateGun();
}

// The two buttons.

void GunEquipper::EquipBtnsHide()
{
    // Also runs on every activation, so the buttons start hidden until EquipIt is called. A layout
    // may have just one of them, hence the separate tests.
    if (driverEquipButton)
        driverEquipButton->SetActive(false);
    if (shooterEquipButton)
        shooterEquipButton->SetActive(false);
}

void GunEquipper::EquipIt()
{
    if (driverEquipButton)
        driverEquipButton->SetActive(true);
    if (shooterEquipButton)
        shooterEquipButton->SetActive(true);
}
