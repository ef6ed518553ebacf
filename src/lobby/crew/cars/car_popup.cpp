/*
 * Runs the car screen: it pages through the shop's cars, shows each with its stats, skills and
 * price, and handles level-up and purchase. CarPopup keeps the shop index and the car ID in step
 * and hands the ID to the information box and the skin panel, then marks the matching page dot.
 * The box draws an owned car from the user's record and any other from its level 1 row and shop
 * row. Successful requests are broadcast through RadioStation, which the popup listens to from
 * OnOpenEnter until OnCloseEnter. Between OnOpenEnd and OnCloseEnd it also borrows the hideout
 * camera to draw the car.
 */
#include "lobby/crew/cars/car_popup.h"

#include "lobby/crew/cars/property_diagram.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "core/game_data_manager.h"
#include "core/money_bar_popup_data.h"
#include "core/radio_station.h"
#include "core/vantor.h"
#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_string.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/shop.h"
#include "engine/render/antialiasing.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/ui/tweens.h"
#include "lobby/crew/cars/car_skin_info.h"
#include "lobby/crew/characters/skill_cell.h"
#include "lobby/crew/stands/car_stand.h"
#include "lobby/crew/stats/add_stat_effect.h"
#include "lobby/crew/talents/character_ui_mine.h"
#include "lobby/crew/talents/talent_popup.h"
#include "modes/league/league_lock.h"
#include "net/web/local_user_data.h"
#include "net/web/records/car_records.h"
#include "net/web/requests/growth_requests.h"
#include "net/web/requests/shop_requests.h"
#include "presentation/camera/camera_render_object.h"
#include "presentation/camera/zanto_camera_manager.h"
#include "ui/buy_button.h"
#include "ui/controls/buttons.h"
#include "ui/grid_base.h"
#include "ui/info_popup.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"
#include "ui/tooltip.h"

ENGINE_REGISTER(CarPageGridCell)
ENGINE_REGISTER(CarScore)
ENGINE_REGISTER(CarStat)
ENGINE_REGISTER(CarSkinUIMine)
ENGINE_REGISTER(CarPopup, Next, Prev, OnTalent, OnBackButton)

using MasterData::MasterCarInfo;
using MasterData::WAS_CarInfo;

namespace {

/// The hideout camera glides between its markers rather than cutting.
constexpr float kCameraMoveSeconds = 0.5f;

// The order of these rows is the order of the pages: carShopIdx and the page dots both count along
// it.
const auto& ShopRows()
{
    return MasterTable::Instance()->master_shop_car;
}

bool IsMarkedNew(uint32_t carID)
{
    return SLUD::IsSavedNewRewardData(DefsReward::RewardType::CAR, carID);
}

} // namespace

void CarPageGridCell::UpdateCellData(const Any& item)
{
    // Data of another type resets the cell to defaults and is logged; the base cell is then left
    // as it was.
    if (!item.TryGet<CarPageGridCellData>()) {
        carPageCellData = {};
        return Debug::LogError("Invalid CarPageGridCellData");
    }
    carPageCellData = item.Get<CarPageGridCellData>();
    // The base cell gets only its own PageGridCellData part, wrapped anew.
    PageGridCell::UpdateCellData(Any{PageGridCellData{carPageCellData}});
    if (objectNew)
        objectNew->SetActive(IsMarkedNew(carPageCellData.CarID));
}

void CarPageGridCell::UpdateIndicator(bool isCurrent)
{
    // exchange stores the new state and returns the old one, so the work is done only on a change.
    // Turning current removes the saved mark but leaves the badge on show; turning away hides the
    // badge; a repeated call with the same value does neither.
    if (std::exchange(lastCurrent, isCurrent) != isCurrent) {
        if (isCurrent)
            GameDataManager::RemoveData(SLUD::FileNameOf(DefsReward::RewardType::CAR), carPageCellData.CarID);
        else if (objectNew)
            objectNew->SetActive(false);
    }
    PageGridCell::UpdateIndicator(isCurrent);
}

void CarScore::UpdateScore(const WAS_CarInfo& car)
{
    _Show(car.GetCarScore(), true);
}

void CarScore::UpdateScore(const MasterCarInfo& row)
{
    _Show(row.GetCarScore(), false);
}

// Shared by both overloads: the score of a car that is not owned is shown greyed.
void CarScore::_Show(float score, bool owned)
{
    spriteIcon->GrayScale(!owned);
    labelScoreName->SetDisable(!owned);
    labelScore->SetDisable(!owned);
    // Floored before formatting, so that rounding cannot show a point not yet reached: 1234.9 is
    // shown as 1234, not 1235.
    labelScore->GetComponent<Label>()->SetText(engine::Format("{0:N0}", std::floor(score)));
}

void CarStat::UpdateCar(const MasterCarInfo& row)
{
    labelLevel->SetText(DefsString::ToLevelString(row.Level));
    labelHP->SetText(engine::Format("{0:N0}", row.HP));
    labelArmor->SetText(engine::Format("{0:N0}", row.Armor));
    // Mobility is stored as a fraction and shown times 100, so 0.35 reads 35; HP and armour are
    // shown as stored.
    labelMobility->SetText(engine::Format("{0:N0}", row.Mobility * 100));
}

void CarSkinUIMine::UpdateUI(bool isMine)
{
    if (colorCorrection)
        _wasGray = colorCorrection->IsGray() && _wasGray;
    for (const Ref<Label>& label : labelBrownColors)
        label->SetColor(isMine ? brownColor : disableColor);
    for (const Ref<Label>& label : labelGrayColors)
        label->SetColor(isMine ? grayColor : disableColor);
    if (colorCorrection)
        colorCorrection->GrayScale(!isMine);
    // The two object lists are opposites: an owned car shows objectEnable and hides objectDisable,
    // any other car the reverse.
    for (const Ref<SceneObject>& object : objectEnable)
        object->SetActive(isMine);
    for (const Ref<SceneObject>& object : objectDisable)
        object->SetActive(!isMine);
}

void CarSkinUIMine::OnDeactivate()
{
    if (colorCorrection)
        colorCorrection->GrayScale(_wasGray);
}

namespace CarEnhance {

ENGINE_REGISTER(CarInfoBox, OnTooltipHP, OnTooltipArmor, OnTooltipMobility, OnCloseTooltip, OnLevelUpButton,
                OnClickCarSkinButton, BuyCar)

void CarInfoBox::OnCreate()
{
    // Set once, as the purchase reads the car on show when it runs. The level-up button gets its
    // callback in SetCarInfo, on the owned path.
    buttonBuy->callBack = {this, &CarInfoBox::BuyCar};
}

void CarInfoBox::SetCarInfo(uint32_t id)
{
    const auto& userData = *LocalUserData::Instance();
    const bool owned = userData.IsPurchasedCar(id);
    State state = State::Owned;
    if (owned) {
        // The level-up effect is stopped only on moving to another car. A redraw of the same one,
        // such as the one after a level-up, lets it play on.
        if (currentCar && currentCar->car_master_id != id)
            RestartEffect(levelUpEffect, false);
        carID = id;
        // From here on a set currentCar means that the car on show is owned; the tooltip and the
        // level-up request rely on this.
        currentCar = userData.GetCarInfo(id);
        masterCar = currentCar->MasterCar();
        for (CarAddStatEffect* stat : {carHPStat.Get(), carArmorStat.Get(), carMobilityStat.Get()})
            stat->SetCharInfo(currentCar);
        carName->SetText(masterCar->GetCarName());
        carLevel->SetText(DefsString::ToLevelString(currentCar->car_level));
        carMaxLevel->SetText(
            Localize("Label_Chracter_Car_Max_Level", MasterTable::Instance()->GetCarMaxLevel(id, userData.user_level)));
        // Two limits are in play: the label above shows the one for this car and user level, while
        // the selector switches only at the global one. With limits of 20 and 50, a car at level
        // 20 still selects 0.
        maxLevelSelector->Select(currentCar->car_level == GlobalValue::Instance()->car_max_level ? 1 : 0);
        levelUpButton->SetIsEnabled(currentCar->IsLeveUpPossible());
        levelUpButton->SetGold(masterCar->LevelUpGold);
        levelUpButton->callBack = {this, &CarInfoBox::OnLevelUpButton};
        // The dot needs both a possible level-up and enough gold, and IsEnough is asked only after
        // SetGold has given the button its price.
        objectRedDot->SetActive(currentCar->IsLeveUpPossible() && levelUpButton->IsEnough());
        // Seen once, a new car is new no more.
        if (objectNewCar)
            objectNewCar->SetActive(SLUD::CheckSavedNewDataAndRemove(DefsReward::RewardType::CAR, id));
        SkillCellData::Show(*skillGrid, masterCar->GetSpecialSkillList(), false);
        carScore->UpdateScore(*currentCar);
        if (carDiagram)
            carDiagram->Apply(*currentCar);
        talentCount->UpdateTalentCount(0);
    } else {
        maxLevelSelector->Select(0);
        if (objectNewCar)
            objectNewCar->SetActive(false);
        // Cleared so that the tooltip shows plain row stats and no level-up can be sent for a car
        // the user does not own.
        currentCar = nullptr;
        // The overload fills in the name, stats, skills and masterCar, which the score below
        // needs.
        SetCarInfo(MasterTable::Instance()->GetMasterCarInfo(id, 1));
        carLevel->SetText(DefsString::ToLevelString(1));
        carMaxLevel->SetText(
            Localize("Label_Chracter_Car_Max_Level", MasterTable::Instance()->GetCarMaxLevel(id, userData.user_level)));
        currentCarShop = MasterTable::Instance()->GetMasterShopCar(id);
        if (currentCarShop) {
            // The league decides the state and the button together: a locked car still shows its
            // price, but its buy button is disabled.
            const bool locked = currentCarShop->IsLockByLeague();
            if (locked)
                leagueLock->SetLock(currentCarShop->UnlockLeague);
            state = locked ? State::Locked : State::OnSale;
            buttonBuy->SetIsEnabled(!locked);
            buttonBuy->SetPrice(DefsShop::CURRENCY_TYPE(currentCarShop->PriceType), currentCarShop->Price);
            // Talent points are shown as something the purchase offers; the owned path passes 0.
            talentCount->UpdateTalentCount(currentCarShop->TalentPoint);
        }
        if (masterCar)
            carScore->UpdateScore(*masterCar);
    }
    objectMine->SetActive(owned);
    objectCarSkin->SetActive(owned);
    uiMine->UpdateUI(owned);
    carStateSelector->Select(state);
}

void CarInfoBox::SetCarInfo(const Shared<MasterCarInfo>& row)
{
    // This path has no level-up to celebrate, so an effect left from an owned car is stopped even
    // before the row is checked.
    RestartEffect(levelUpEffect, false);
    if (!row)
        return;
    carID = row->CarID;
    masterCar = row;
    carName->SetText(row->GetCarName());
    if (carDiagram)
        carDiagram->Apply(*row);
    for (CarAddStatEffect* stat : {carHPStat.Get(), carArmorStat.Get(), carMobilityStat.Get()}) {
        stat->Init();
        // Each stat widget names its own statType, so one loop serves all three and their order
        // does not matter.
        stat->SetCarStat(row->GetCarStatForUI(stat->statType));
    }
    SkillCellData::Show(*skillGrid, row->GetSpecialSkillList(), true);
}

std::string CarInfoBox::_GetToolTipMsg(CarStatType kind) const
{
    static constexpr std::array names{"LABEL_CAR_HP", "LABEL_CAR_ARMOR", "LABEL_CAR_MOBILITY"};
    static constexpr std::array descriptions{"Label_StatsDesc_CarHP", "Label_StatsDesc_CarArmor",
                                             "Label_StatsDesc_CarMobil"};
    // The kind is used as an index, so both arrays must follow the order of CarStatType. A new
    // kind needs an entry in each, or at() throws.
    const auto index = static_cast<size_t>(kind);
    StatTooltipText text{Localize(names.at(index))};
    // Before any car has been shown there is only the stat's name to give.
    if (!masterCar)
        return text.Text();

    if (currentCar) {
        // The bonuses are kept in raw units and need the display multiplier, while the base value
        // comes from a getter that already returns it for display. With a multiplier of 100, a raw
        // bonus of 0.05 is listed as 5.
        const float scale = MasterCarInfo::GetCarStatMultiplierForUI(kind);
        text.Level(masterCar->GetCarName(), currentCar->car_level, currentCar->GetBaseStatForUI(kind))
            .Bonus("Label_ToolTip_Member_Collection_Bonus", currentCar->member_bonus_stats.GetCarStat(kind) * scale)
            .Bonus("Label_ToolTip_Talent_Bonus", currentCar->talent_bonus_stats.GetCarStat(kind) * scale)
            .Bonus("Label_ToolTip_Family_Bonus", currentCar->family_bonus_stats.GetCarStat(kind) * scale);
    } else {
        // A car not owned has no bonuses to list, so only the row's level and value appear.
        text.Level(masterCar->GetCarName(), masterCar->Level, masterCar->GetCarStatForUI(kind));
    }
    return text.Text(descriptions.at(index));
}

void CarInfoBox::OnTooltipHP()
{
    _OpenTooltip(CarStatType::HP, carHPStat->GetObject());
}

void CarInfoBox::OnTooltipArmor()
{
    _OpenTooltip(CarStatType::Armor, carArmorStat->GetObject());
}

void CarInfoBox::OnTooltipMobility()
{
    _OpenTooltip(CarStatType::Mobility, carMobilityStat->GetObject());
}

void CarInfoBox::_OpenTooltip(CarStatType kind, const SceneObject& row)
{
    TooltipPopup::Show(_GetToolTipMsg(kind), row);
}

void CarInfoBox::OnCloseTooltip()
{
    TooltipPopup::Hide();
}

void CarInfoBox::OnLevelUpButton()
{
    _SendLevelUp();
}

void CarInfoBox::_SendLevelUp()
{
    // Without an owned car there is nothing to level up and no request is made.
    if (!currentCar)
        return;
    WAS_LEVEL_UP_CAR::Create({.car_master_id = currentCar->car_master_id})
        .OnSuccess({this, &CarInfoBox::_OnLevelledUp})
        .Send();
}

void CarInfoBox::_OnLevelledUp()
{
    // In the car screen this reaches CarPopup::UpdateUI, so the new level and stats are drawn
    // before the effect starts.
    RadioStation::UserDataUpdated();
    RadioStation::MyATKChanged();
    RestartEffect(levelUpEffect, true);
}

void CarInfoBox::OnClickCarSkinButton()
{
    // SetCarInfo sets this object again from ownership, so a toggle lasts only until the next
    // redraw.
    objectCarSkin->SetActive(!objectCarSkin->IsActiveSelf());
}

void CarInfoBox::BuyCar()
{
    if (!masterCar || !currentCarShop)
        return;
    // Nothing is sent yet: SendBuyCar is handed over as the purchase popup's callback.
    PopupManager::Open<InfoPopup>(InfoPopupData::MakePurchaseInfo(DefsShop::CURRENCY_TYPE(currentCarShop->PriceType),
                                                                  currentCarShop->Price, masterCar->GetCarName(),
                                                                  {this, &CarInfoBox::SendBuyCar}),
                                  [](Ref<PopupBase>) { CEO::Instance()->ShowLoadingIndicator(false); });
}

void CarInfoBox::SendBuyCar()
{
    // Checked again, because this runs later, when the popup calls back, and not straight from
    // BuyCar.
    if (!masterCar || !currentCarShop)
        return;
    // The currency display is held still while the request runs. A failure releases it at once; a
    // success goes on to _OnBought, which ends with the currency animation.
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_BUY_CAR::Create({.shop_car_master_id = currentCarShop->ID})
        .OnSuccess({this, &CarInfoBox::_OnBought})
        .OnFailure([] { RadioStation::SetStopCurrencyUpdate(false); })
        .Send();
}

void CarInfoBox::_OnBought()
{
    // A copy is held because the broadcasts below can redraw the box, while the car ID and name of
    // the bought row are still needed.
    const auto shop = currentCarShop;
    // Reaches CarPopup::ReInitPage, which rebuilds the pages so that the bought car's page is no
    // longer locked.
    RadioStation::SpecifiedCarUpdate(shop->CarID_TCar_CarID);
    RadioStation::UserDataUpdated();
    SetCarInfo(carID);
    SimpleInfoPopup::ShowSimpleInfo(Localize("Code_Purchase_Notification", Localize(shop->Name)));
    RadioStation::DoCurrencyAnimation();
}

} // namespace CarEnhance

void CarPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    engine::Environment::OfScene().fog = false;
    PushBackAction({this, &CarPopup::OnBackButton});
    const auto current = LocalUserData::Instance()->GetCurrentCar();
    carID = current ? current->car_master_id : 0;
    // A negative index, for a car without a shop row, becomes 0, so the screen opens on the first
    // car.
    carShopIdx = std::max(MasterTable::Instance()->GetCarShopIdx(carID), 0);
    if (carShopIdx < static_cast<int>(ShopRows().size()))
        currentCarShop = ShopRows()[carShopIdx];
    // No dot is current until the panel has shown the car: a dot that becomes current uses up the car's new mark,
    // which the panel shows once.
    InitPage(PageIndicator::kNoPage);
    UpdateUI();
    // Added after the first UpdateUI and removed in OnCloseEnter, so the handlers live only while
    // the screen is open.
    RadioStation::OnUserDataUpdated.Add(this, &CarPopup::UpdateUI);
    RadioStation::OnSpecifiedCarUpdate.Add(this, &CarPopup::ReInitPage);
    PopupBase::OnOpenEnter(data, open);
}

void CarPopup::OnOpenEnd()
{
    PopupManager::UpdateData("MoneyBarPopup", MoneyBarPopupData(MoneyBarType::BackCurrency, Localize("Car")));
    auto cameras = ZantoCameraManager::Instance();
    cameras->MoveAgitCamera(VantorAgitCamera::CarPos, kCameraMoveSeconds);
    // The camera and its smoothing component are looked up only while cameraRender has no camera.
    if (!cameraRender->camera) {
        cameraRender->camera = cameras->FindCamera(ZantoCustomCameraType::AgitCamera);
        if (cameraRender->camera)
            anti = cameraRender->camera->GetComponent<engine::Antialiasing>();
    }
    _camera = cameraRender->camera;
    cameraRender->SetTextureAndCreateMaterial(carRender);
    // The car is drawn unsmoothed; the character screen is the one that smooths the stand.
    if (anti)
        anti->SetEnabled(false);
    if (_camera) {
        // The mask is saved before it is narrowed to the car stand's layer; OnCloseEnd puts it
        // back, so the two must stay paired.
        preCullMask = _camera->layers;
        _camera->layers = engine::LayerMask::Of(engine::Layer{CarStand::kLayer});
    }
    cameraRender->InitRenderTarget();
}

void CarPopup::InitPage(int initPage)
{
    std::vector<CarPageGridCellData> pages;
    for (const auto& row : ShopRows()) {
        CarPageGridCellData page;
        // Every shop car gets a page, owned or not; those not bought are marked as locked.
        page.isLock = !LocalUserData::Instance()->IsPurchasedCar(row->CarID_TCar_CarID);
        page.CarID = row->CarID_TCar_CarID;
        pages.push_back(page);
    }
    pageIndicator->InitPage(pages, initPage);
}

void CarPopup::ReInitPage(uint32_t id)
{
    // An update for another car is ignored. For the one on show the pages are rebuilt with no dot
    // current, and UpdateUI then draws the panel and picks the dot.
    if (id == carID) {
        InitPage(PageIndicator::kNoPage);
        UpdateUI();
    }
}

void CarPopup::Select(int index)
{
    const int count = static_cast<int>(ShopRows().size());
    // An empty shop would make the modulo below divide by zero.
    if (count == 0)
        return;
    // Wraps at both ends, adding count because the remainder of a negative number is negative or
    // zero. With 5 cars, index 5 gives 0, and -1 gives -1 + 5 = 4.
    carShopIdx = ((index % count) + count) % count;
    currentCarShop = ShopRows()[carShopIdx];
    carID = currentCarShop->CarID_TCar_CarID;
    UpdateUI();
}

// Also the handler for user data updates, so a level-up made in the box comes back here and
// redraws the car on show.
void CarPopup::UpdateUI()
{
    UpdateUserCar();
    pageIndicator->SelectCurrentPage(carShopIdx);
}

void CarPopup::UpdateUserCar()
{
    infoBox->SetCarInfo(carID);
    carSkinInfo->SetCarInfo(carID);
}

void CarPopup::UpdateCar()
{
    // The selected items are refreshed first, so that listeners called by the broadcast read the
    // new selection.
    LocalUserData::Instance()->UpdateSelectedItems();
    RadioStation::UserDataUpdated();
    Select(carShopIdx);
}

Shared<MasterCarInfo> CarPopup::GetSelectedMasterCarInfo() const
{
    // The row is the one for level 1, whatever level the user's own car has reached.
    return MasterTable::Instance()->GetMasterCarInfo(carID, 1);
}

void CarPopup::UpdateRenderPosition(const Ref<SceneObject>& target)
{
    constexpr float kSeconds = 0.5f;
    // The parent of the picture is moved, so the picture travels with it.
    const Ref<SceneObject> frame = carRender->GetObject().Parent();
    // Tweens still running from an earlier call are dropped, or they would pull the frame towards
    // the old target.
    engine::Tweens::Cancel(frame);
    engine::Tweens::Move(frame, target->Position(), kSeconds);
    engine::Tweens::Scale(frame, target->LocalScale(), kSeconds);
}

void CarPopup::OnTalent()
{
    PopupManager::Open<TalentPopup>();
}

void CarPopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void CarPopup::OnCloseEnter()
{
    // Removed as closing begins, so no broadcast redraws the screen during the close; OnCloseEnd
    // makes its last redraw by calling Select itself.
    RadioStation::OnUserDataUpdated.Remove(this, &CarPopup::UpdateUI);
    RadioStation::OnSpecifiedCarUpdate.Remove(this, &CarPopup::ReInitPage);
}

void CarPopup::OnCloseEnd()
{
    carSkinInfo->InitCarStand();
    const auto current = LocalUserData::Instance()->GetCurrentCar();
    // The car being looked at may not be the user's current one, so the selection goes back to
    // that before the stand is set.
    carID = current ? current->car_master_id : 0;
    Select(std::max(MasterTable::Instance()->GetCarShopIdx(carID), 0));
    // The player's car goes back on the stand: the list showed its default skin and then the one selected.
    if (current && carSkinInfo->carStand)
        carSkinInfo->carStand->SetCar(current->car_skin_master_id);
    ZantoCameraManager::Instance()->MoveAgitCamera(VantorAgitCamera::DefaultPos, kCameraMoveSeconds);
    // Gives the shared camera back the layers saved in OnOpenEnd; without a camera no mask was
    // saved.
    if (_camera)
        _camera->layers = preCullMask;
    cameraRender->Restore();
    // Undoes the switch-off in OnOpenEnd, as the camera is used outside this screen too.
    if (anti)
        anti->SetEnabled(true);
}
