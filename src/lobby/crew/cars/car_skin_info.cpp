/*
 * Fills a grid with the skins of one car, shows the chosen skin on the car stand, and sends the
 * requests that buy or equip one. CarSkinInfo::SetCarInfo builds the cell data, and each
 * CarSkinButton then works out its own state from LocalUserData and the shop table. A click
 * travels back through ReportSelect to the grid, which changes the model and clears the selection
 * of the other cells. The list of new skins is loaded on activation and copied into the cells as
 * they are filled, so activation has to come before SetCarInfo for the marks to appear.
 */
#include "lobby/crew/cars/car_skin_info.h"

#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/shop.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "lobby/crew/stands/car_stand.h"
#include "modes/league/league_lock.h"
#include "net/web/local_user_data.h"
#include "net/web/records/car_records.h"
#include "net/web/requests/loadout_requests.h"
#include "net/web/requests/shop_requests.h"
#include "ui/buy_button.h"
#include "ui/info_popup.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(CarSkinButton, OnClickButton, BuyCarSkin, OnEquip)
ENGINE_REGISTER(CarSkinInfo)

void CarSkinButton::OnCreated()
{
    GridCellBase::OnCreated();
    buyCarSkinButton->callBack = {this, &CarSkinButton::BuyCarSkin};
}

void CarSkinButton::UpdateCellData(const Any& item)
{
    carSkinButtonData = item.Get<CarSkinButtonData>();
    _UpdateUI();
}

// Derives the whole look of the cell from the current user data, so it can be run again after a
// purchase or an equip.
void CarSkinButton::_UpdateUI()
{
    const uint32_t id = CarSkinID();
    const auto& userData = *LocalUserData::Instance();
    objectNew->SetActive(carSkinButtonData.isNewSkin);
    objectSelect->SetActive(false);

    Status status = Status::Owned;
    if (userData.IsUnlockedCarSkin(id)) {
        labelTalent->GetObject().SetActive(false);
        const auto current = userData.GetCurrentCar();
        const bool equipped = current && current->car_skin_master_id == id;
        objectCheck->SetActive(equipped);
        // The equipped skin cannot be equipped again, so its select button is disabled.
        carSelectButton->SetIsEnabled(!equipped);
        if (equipped)
            OnClickButton();
    } else {
        objectCheck->SetActive(false);
        carSkinShop = MasterTable::Instance()->GetMasterShopCarSkin(id);
        // A skin that is neither owned nor sold has no price: it shows its locked look, without buttons.
        if (carSkinShop && carSkinShop->IsHide()) {
            // A hidden skin takes its whole cell off the grid; the SetActive(true) further down
            // brings the cell back when it is given a skin to show.
            GetObject().SetActive(false);
            return;
        }
        if (!carSkinShop || carSkinShop->IsLockByLeague()) {
            if (carSkinShop)
                leagueLock->SetLock(carSkinShop->UnlockLeague);
            status = Status::Locked;
        } else {
            buyCarSkinButton->SetPrice(DefsShop::CURRENCY_TYPE(carSkinShop->PriceType), carSkinShop->Price);
            status = Status::OnSale;
        }
        // Zero points, or no shop row, hides the label; 20 points show as "+20".
        const uint32_t talent = carSkinShop ? carSkinShop->TalentPoint : 0;
        labelTalent->GetObject().SetActive(talent != 0);
        labelTalent->SetText(engine::Format("+{0}", talent));
    }
    GetObject().SetActive(true);
    // Without a shop row there is no badge or price to show: nothing but the locked icon.
    const bool unsold = status == Status::Locked && !carSkinShop;
    // The enum value doubles as the selector index: Locked is 0, OnSale 1 and Owned 2, so the
    // order of Status must match the selector's children.
    statusSelector->Select(unsold ? -1 : int(status));
    if (const auto skin = MasterTable::Instance()->GetMasterCarSkinInfo(id)) {
        textureIcon->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            skin->Icon_AssetBundleName, status == Status::Locked ? skin->DisableIcon_Rtexture : skin->Icon_Rtexture,
            LoadedAssetType::OutGameAsset));
    }
}

// Also called by _UpdateUI for the equipped skin, so that filling the grid selects that skin
// without a tap.
void CarSkinButton::OnClickButton()
{
    objectNew->SetActive(false);
    objectSelect->SetActive(true);
    ReportSelect();
}

void CarSkinButton::ProcessGridCellEvent(GridCellEvent event)
{
    if (event == GridCellEvent::UnSelect)
        objectSelect->SetActive(false);
}

// Only asks for confirmation; the request itself goes out from SendBuyCarSkin, which the popup
// receives as its callback.
void CarSkinButton::BuyCarSkin()
{
    if (!carSkinShop)
        return;
    PopupManager::Open<InfoPopup>(InfoPopupData::MakePurchaseInfo(DefsShop::CURRENCY_TYPE(carSkinShop->PriceType),
                                                                  carSkinShop->Price, Localize(carSkinShop->Name),
                                                                  {this, &CarSkinButton::SendBuyCarSkin}),
                                  [](Ref<PopupBase>) { CEO::Instance()->ShowLoadingIndicator(false); });
}

void CarSkinButton::SendBuyCarSkin()
{
    // Tested again because this runs later, from the popup, and _UpdateUI may have loaded another
    // row into the cell meanwhile.
    if (!carSkinShop)
        return;
    WAS_BUY_CAR_SKIN::Create({.shop_car_skin_master_id = carSkinShop->ID})
        .OnSuccess({this, &CarSkinButton::_OnBought})
        .Send();
}

void CarSkinButton::_OnBought()
{
    SimpleInfoPopup::ShowSimpleInfo(Localize("Code_Purchase_Notification", Localize(carSkinShop->Name)));
    RadioStation::UserDataUpdated();
    // The answer may arrive after the cell was switched off, and _UpdateUI would switch it on
    // again.
    if (GetObject().IsActive())
        _UpdateUI();
}

void CarSkinButton::OnEquip()
{
    const auto skin = MasterTable::Instance()->GetMasterCarSkinInfo(CarSkinID());
    if (!skin)
        return;
    // The car is taken from the skin's own row, so the pair sent always belongs together.
    WAS_CHANGE_CAR::Create({.car_master_id = skin->CarID_TCar_CarID, .car_skin_master_id = CarSkinID()})
        .OnSuccess({this, &CarSkinButton::_OnEquipped})
        .Send();
}

void CarSkinButton::_OnEquipped()
{
    // Must precede _UpdateUI, which reads the equipped skin from LocalUserData to place the check
    // mark.
    LocalUserData::Instance()->UpdateSelectedItems();
    _UpdateUI();
    RadioStation::UserDataUpdated();
    SimpleInfoPopup::ShowInfo("Label_Notification_CarSkin_Change");
}

// The first call finds the stand and remembers its rotation; later calls turn it back to that, so
// a drag on one car does not carry over to the next. Without a stand it returns early and leaves
// the current car and cells as they were.
void CarSkinInfo::SetCarInfo(uint32_t carID)
{
    if (!carStand) {
        const Ref<CarStand> found = engine::World::FindComponent<CarStand>();
        if (!found)
            return;
        carStand = found;
        carStandRotateOrigin = found->GetObject().LocalRotation();
    } else {
        InitCarStand();
    }
    currentCarID = carID;
    UpdateCarSkin();
}

void CarSkinInfo::InitCarStand()
{
    if (carStand)
        carStand->GetObject().SetLocalRotation(carStandRotateOrigin);
}

void CarSkinInfo::UpdateCarSkin()
{
    const auto car = MasterTable::Instance()->GetMasterCarInfo(currentCarID, 1);
    // The default skin goes on first; for an owned car, the cell of the equipped skin then selects
    // itself and replaces it. A car not owned keeps the default.
    if (car && carStand)
        carStand->SetCar(car->DefaultSkin_TCarSkin_ID);
    isPurchasedCar = LocalUserData::Instance()->IsPurchasedCar(currentCarID);
    // Another car's cells must not linger: they would offer skins that this car cannot wear.
    ClearChilds();
    if (!isPurchasedCar || !car)
        return;

    std::vector<CarSkinButtonData> skins{{car->DefaultSkin_TCarSkin_ID, IsNewCarSkin(car->DefaultSkin_TCarSkin_ID)}};
    if (const auto* offered = MasterTableClassified::Instance()->shop_car_skin_classified.Find(currentCarID)) {
        for (const auto& row : *offered) {
            // The shop may list the default skin too, and it is already first. With default 10 and
            // offers 10, 11 and 12, the cells are 10, 11 and 12.
            if (row->CarSkinID_TCarSkin_ID != car->DefaultSkin_TCarSkin_ID)
                skins.push_back({row->CarSkinID_TCarSkin_ID, IsNewCarSkin(row->CarSkinID_TCarSkin_ID)});
        }
    }
    AddCells(skins);
}

bool CarSkinInfo::IsNewCarSkin(uint32_t id) const
{
    return std::ranges::find(newCarSkinSavedData, id) != newCarSkinSavedData.end();
}

// Changes only the list in memory; it is written out on deactivation or when one of the
// application events fires.
void CarSkinInfo::RemoveNewCarSkin(uint32_t id)
{
    std::erase(newCarSkinSavedData, id);
}

void CarSkinInfo::Drag(float dx, float /*dy*/)
{
    if (!carStand)
        return;
    SceneObject& stand = carStand->GetObject();
    // Multiplying on the right applies the turn in the stand's own space, on top of the rotation
    // it already has.
    stand.SetLocalRotation(stand.LocalRotation() * engine::FromEuler(Vec3{0, -dx, 0}));
}

void CarSkinInfo::ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event)
{
    const Ref<CarSkinButton> button = cell.As<CarSkinButton>();
    if (event != GridBaseEvent::Select || !button)
        return;
    if (carStand)
        carStand->SetCar(button->CarSkinID());
    for (const Ref<GridCellBase>& other : cellList) {
        // The clicked cell is skipped because it has just turned its own selection mark on.
        if (other != cell)
            other->ProcessGridCellEvent(GridCellEvent::UnSelect);
    }
    RemoveNewCarSkin(button->CarSkinID());
}

void CarSkinInfo::OnActivated()
{
    GridBase::OnActivated();
    // Loaded before the handlers are added, since they write out whatever the list holds at that
    // moment.
    _LoadNewCarSkinData();
    RadioStation::OnBackgroundApplication.Add(this, &CarSkinInfo::_SaveNewCarSkinData);
    RadioStation::OnForgroundApplication.Add(this, &CarSkinInfo::_SaveNewCarSkinData);
}

void CarSkinInfo::OnDeactivate()
{
    // Both handlers are removed here to match OnActivated; otherwise they would pile up with each
    // activation and still fire while the grid is off.
    RadioStation::OnBackgroundApplication.Remove(this, &CarSkinInfo::_SaveNewCarSkinData);
    RadioStation::OnForgroundApplication.Remove(this, &CarSkinInfo::_SaveNewCarSkinData);
    _SaveNewCarSkinData();
}

void CarSkinInfo::_LoadNewCarSkinData()
{
    newCarSkinSavedData =
        SLUD::LoadSavedNewRewardData(DefsReward::RewardType::CAR_SKIN).value_or(std::vector<uint32_t>{});
}

void CarSkinInfo::_SaveNewCarSkinData()
{
    GameDataManager::SaveGameData(kNewCarSkinFile, newCarSkinSavedData);
}
