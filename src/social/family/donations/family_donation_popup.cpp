/*
 * Lets a player pick spare guns or add-ons and give them to the family for points. The popup opens
 * the first tab, and the tab grid passes selection, refresh and donation on to the list in view. A
 * cell keeps its own donationCount and reports each change to its list, which updates the pick,
 * the gauge and the button and then redraws the cells. Donate sends the pick; only a successful
 * answer clears it, collects the rewards and starts the gauge's sweep. Cells need their list
 * pointer before they receive data.
 */
#include "social/family/donations/family_donation_popup.h"

#include "core/radio_station.h"
#include "core/util.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/add_ons.h"
#include "lobby/armory/add_ons/gun_add_on_card.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_server_client.h"
#include "social/family/donations/donation_gauge.h"
#include "ui/controls/buttons.h"
#include "ui/object_selector.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyDonationPopup, OnBackButton, OpenDonationInfo, CloseDonationInfo)
ENGINE_REGISTER(DonationTabButtonGridCell, OnSelectTab)
ENGINE_REGISTER(DonationTabButtonGrid, Donate)
ENGINE_REGISTER(DonationList, Donate)
ENGINE_REGISTER(DonationCell, OnSelectCell, OnDiselectCell, OnPressSelectedCell, OnReleseSelectedCell,
                OnPressDiselectedCell, OnReleseDiselectedCell, OnDragStart, OnDragEnd)
ENGINE_REGISTER(GunCellForDonation)
ENGINE_REGISTER(GunAddOnCellForDonation)
ENGINE_REGISTER(DonationGunList)
ENGINE_REGISTER(DonationAddonList)
ENGINE_REGISTER(DonationResourceList)
ENGINE_REGISTER(ResourceCellForDonation, OnSelectResource, OnDiselectResource)

namespace {

constexpr uint32_t kFamilyPointReward = 23;
constexpr uint32_t kFamilyExpReward = 24;
// Sets the order of the rows in the point table.
constexpr std::array kGrades{GunGrade::Common, GunGrade::Rare, GunGrade::Epic, GunGrade::Legendary};

LocalUserData& Me()
{
    return *LocalUserData::Instance();
}

const ServerConstants& Rules()
{
    return *GlobalValue::Instance();
}

bool GunGradePasses(GunGrade grade)
{
    return grade != GunGrade::Count && static_cast<uint32_t>(grade) <= Rules().family_donatable_gun_grade;
}

/// The add-on grades that can be given are those up to the limit; legendary ones never.
bool AddOnGradePasses(GunGrade grade)
{
    return grade != GunGrade::Count && grade != GunGrade::Legendary &&
           static_cast<uint32_t>(grade) <= Rules().family_donatable_gun_addon_grade;
}

// Gives the add-on's points the signature that _ShowPointTable takes, since GetFamilyPoint there
// works on a plain number.
uint32_t AddOnPoints(GunGrade grade)
{
    return GunAddOnCellForDonation::GetFamilyPoint(static_cast<uint32_t>(grade));
}

template <class Cell>
uint32_t PickedPoints(const std::vector<Ref<Cell>>& picked)
{
    // Three copies at 10 points and one at 50 make 80. The counts are read from the cells, so this
    // has to run before they are set back to 0.
    uint32_t total = 0;
    for (const Ref<Cell>& cell : picked)
        total += cell->FamilyPoint() * cell->donationCount;
    return total;
}

/// A cell joins the pick with its first copy and leaves it with its last.
template <class Cell>
void UpdatePick(std::vector<Ref<Cell>>& picked, const Ref<Cell>& cell)
{
    // The count must already be changed when this runs. An unknown cell is added without a look at
    // its count, so a cell at 0 that was never picked must not get here; OnDiselectCell returns
    // early for that case. A cell already in the pick stays where it is, so none appears twice.
    const auto found = std::ranges::find(picked, cell);
    if (found == picked.end())
        picked.push_back(cell);
    else if (cell->donationCount == 0)
        picked.erase(found);
}

} // namespace

// The popup.

void FamilyDonationPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PushBackAction({this, &FamilyDonationPopup::OnBackButton});
    tabGrid->Init();
    _CheckRefreshTime();
    PopupBase::OnOpenEnter(data, open);
}

void FamilyDonationPopup::OnBackButton()
{
    Close();
}

void FamilyDonationPopup::OpenDonationInfo()
{
    tooltip->SetActive(true);
}

void FamilyDonationPopup::CloseDonationInfo()
{
    tooltip->SetActive(false);
}

void FamilyDonationPopup::_CheckRefreshTime()
{
    // The delay is the time to the next 00:00 of the server, 7200 seconds at 22:00. Both uses of
    // the date share one reading, and an earlier call is cancelled so that two never wait
    // together.
    const DateTime now = Util::GetServerTime();
    CancelCall(&FamilyDonationPopup::_OnRefreshData);
    CallAfter(static_cast<float>((now.Date().AddDays(1) - now).TotalSeconds()), &FamilyDonationPopup::_OnRefreshData);
}

void FamilyDonationPopup::_OnRefreshData()
{
    // The list is refreshed only when the answer succeeds; a failed request leaves the gauge and
    // the pick as they are.
    WAS_GET_FAMILY_POINT_INFO::Create().OnSuccess({tabGrid, &DonationTabButtonGrid::OnUpdateList}).Send();
}

void FamilyDonationPopup::OnCloseEnd()
{
    // Without this the midnight call could still fire after the popup has closed.
    CancelCall(&FamilyDonationPopup::_OnRefreshData);
}

// The tabs.

void DonationTabButtonGrid::OnCreated()
{
    GridBase::OnCreated();
    std::vector<DonationTabButtonGridCellData> tabs;
    for (const DonationCategory category : {DonationCategory::Gun, DonationCategory::Addon})
        tabs.push_back({category, this});
    AddCells(tabs);
    // Read back after AddCells, because the cells do not exist before it.
    _tabCellList = Cells<DonationTabButtonGridCell>();
}

void DonationTabButtonGrid::Init()
{
    // Each opening starts from the first tab, whichever was in view last.
    if (!_tabCellList.empty())
        OnSelectTab(_tabCellList.front());
}

void DonationTabButtonGrid::OnSelectTab(Ref<DonationTabButtonGridCell> cell)
{
    // The chosen tab's own button is disabled, so a second press cannot rebuild its list and lose
    // the pick.
    for (const Ref<DonationTabButtonGridCell>& tab : _tabCellList)
        tab->ButtonEnable(tab != cell);
    // The list being left drops its pick before the next one is shown. The category doubles as the
    // selector's index, Gun being 0 and Addon 1, so the enum and the selector must keep the same
    // order.
    if (_prevList)
        _prevList->ClearDonationInfo();
    _prevList = listSelector->Select<DonationList>(static_cast<int>(cell->Category()));
    if (_prevList)
        _prevList->InitDonationList();
}

void DonationTabButtonGrid::OnUpdateList()
{
    if (_prevList)
        _prevList->OutDateDonationList();
}

void DonationTabButtonGrid::Donate()
{
    if (_prevList)
        _prevList->Donate();
}

void DonationTabButtonGridCell::UpdateCellData(const Any& data)
{
    _cellData = data.Get<DonationTabButtonGridCellData>();
    // Builds a localization key such as DonationCategory_Gun, so renaming an enum value changes
    // the key that is looked up.
    categoryLabel->SetKey(Format("DonationCategory_{0}", EnumName(_cellData.familyCategory)));
    categoryButton->SetIsEnabled(true);
}

void DonationTabButtonGridCell::OnSelectTab()
{
    _cellData.tabButtonGrid->OnSelectTab(this);
}

void DonationTabButtonGridCell::ButtonEnable(bool enable)
{
    categoryButton->SetIsEnabled(enable);
}

// What every list shares.

DonationGaugeController& DonationList::Gauge()
{
    return *familyPointGauge;
}

// The shared start of a tab: the derived lists call this first and then fill their own grid.
// InitDonationInfo is the derived list's version and runs last here.
void DonationList::InitDonationList()
{
    CheckDonatable();
    familyPointGauge->Reset();
    listScrView->ResetPosition();
    InitDonationInfo();
}

void DonationList::OutDateDonationList()
{
    // Reset also sets the gauge's picked points to 0 while the cells keep their counts, so the gun
    // and add-on lists add their pick again afterwards.
    familyPointGauge->Reset();
    InitDonationInfo();
}

void DonationList::_DisableDonate(std::string_view warning)
{
    donateButton->SetIsEnabled(false);
    // Clearing first leaves one handler, so a click on the closed button shows one warning, the
    // latest. The key is copied into the handler because the view may not outlive this call.
    donateButton->onDisableClick.Clear();
    donateButton->onDisableClick.Add(this, [key = std::string(warning)] { SimpleInfoPopup::ShowWarning(key); });
}

void DonationList::_ShowPointTable(bool (*passes)(GunGrade), uint32_t (*points)(GunGrade))
{
    donationInfoPanel->SetActive(false);
    donationInfoGrid->ClearChilds();
    std::vector<DonationInfoCellData> rows;
    for (const GunGrade grade : kGrades) {
        // A delay of 0 makes the row appear at once instead of sliding in.
        if (passes(grade))
            rows.push_back({Localize(Format("Donation_{0}", EnumName(grade))), points(grade), 0});
    }
    donationInfoGrid->AddCells(rows);
}

void DonationList::_SendDonation(WASPacketBase& request)
{
    // Currency updates are held before the request goes out. A failure releases them at once,
    // while a success leaves that to the reward dialog.
    RadioStation::SetStopCurrencyUpdate(true);
    request
        .OnKey<uint32_t>(
            "reward_family_point",
            {this, [this](uint32_t amount) { _WaitForDonationResponseCustom("reward_family_point", amount); }})
        .OnKey<uint32_t>(
            "reward_family_exp",
            {this, [this](uint32_t amount) { _WaitForDonationResponseCustom("reward_family_exp", amount); }})
        .OnSuccess({this, &DonationList::_WaitForDonationResponseSuccess})
        .OnFailure(Unowned([] { RadioStation::SetStopCurrencyUpdate(false); }))
        .Send();
}

void DonationList::_WaitForDonationResponseCustom(const std::string& key, uint32_t amount)
{
    // Amounts gather here under their reward type until the success handler turns them into one
    // notification.
    _rewards.emplace_back(key == "reward_family_point" ? kFamilyPointReward : kFamilyExpReward, amount);
}

void DonationList::_WaitForDonationResponseSuccess()
{
    // The counts go back to 0 before the cells are redrawn, so the cards come back without a pick.
    _ClearDonatedCell();
    _UpdateCell();
    familyPointGauge->Reset();
    if (const auto& family = Me().family)
        familyPointGauge->StartRoutine(
            familyPointGauge->UpdatingFamilyGauge(SafeRatio(family->family_exp, family->family_max_exp)));
    std::vector<MasterData::BaseReward> rewards;
    for (const auto& [type, amount] : _rewards)
        rewards.emplace_back(type, 0, amount);
    // Closing the reward dialog lets the currency bar count up again.
    NotificationManager::Instance()->PushNotification(Make<NotificationRewardData>(
        NotificationRewardCategory::Category_Family, std::move(rewards), Unowned(&RadioStation::DoCurrencyAnimation)));
    // Emptied once handed over, or the next donation would show these rewards again.
    _rewards.clear();
    ChatServerClient::Instance()->SendGuildInfoUpdate();
    // Closes the button again and picks its warning by the new daily total.
    CheckDonatable();
}

// A card.

bool DonationCell::_Selectable() const
{
    // The same rule as in OnSelectCell, asked ahead to shade the card. With 3 owned and 1 picked
    // another copy can go, as 2 < 3; with 2 picked it cannot.
    return List().Gauge().IsAbleToDonation(FamilyPoint()) && donationCount + 1 < OwnedCount();
}

void DonationCell::_ShowCard(bool selectable)
{
    ownedLabel->SetText(Format("x{0}", OwnedCount()));
    ownedLabel->SetColor(selectable ? Color::White() : Color{1, 1, 1, 0.5f});
    // The count, the minus button and the frame appear together from the first picked copy.
    const bool picked = donationCount > 0;
    donationCountLabel->SetActive(picked);
    minusButton->SetActive(picked);
    selected->SetActive(picked);
    donationCountLabel->SetText(std::to_string(donationCount));
}

void DonationCell::OnSelectCell()
{
    const uint32_t owned = OwnedCount();
    // A refresh can bring the owned number below the pick; the test then gives 0 where the
    // unsigned subtraction would wrap to a huge number.
    const uint32_t remaining = owned > donationCount ? owned - donationCount : 0;
    const bool able = List().Gauge().IsAbleToDonation(FamilyPoint());
    // The last copy always stays.
    if (remaining > DefsFamily::leastOwnedGunCount && able) {
        // The count rises before the list hears of it, since UpdatePick and PickedPoints both read
        // it from the cell.
        ++donationCount;
        if (auto* gun = dynamic_cast<GunCellForDonation*>(this))
            gun->gunList->SetDonationInfo(gun);
        else if (auto* addOn = dynamic_cast<GunAddOnCellForDonation*>(this))
            addOn->addonList->SetDonationInfo(addOn);
        return;
    }
    // Stops the repeat of a held button, which would otherwise raise the warning again every 0.1
    // seconds. When both limits are reached, the message about full points is the one shown.
    CancelCall("OnSelectCell");
    SimpleInfoPopup::ShowWarning(able ? "Label_Simple_Info_Msg_LackOfGun"
                                      : "Label_Simple_Info_Msg_full_familyDonation");
}

void DonationCell::OnDiselectCell()
{
    // At 0 the held button stops repeating, and the unsigned count never drops below 0.
    if (donationCount == 0) {
        CancelCall("OnDiselectCell");
        return;
    }
    --donationCount;
    if (auto* gun = dynamic_cast<GunCellForDonation*>(this))
        gun->gunList->SetDonationInfo(gun);
    else if (auto* addOn = dynamic_cast<GunAddOnCellForDonation*>(this))
        addOn->addonList->SetDonationInfo(addOn);
}

void DonationCell::OnPressSelectedCell()
{
    // Held for a second, the button adds about six copies: the first after 0.5 seconds, then one
    // every 0.1. The method is called by its name as a string, so a rename has to reach the
    // registration and each CancelCall too.
    if (_pressenable)
        CallEvery(DefsFamily::pressedThreshold, DefsFamily::pressedRepeatRate, "OnSelectCell");
}

void DonationCell::OnReleseSelectedCell()
{
    CancelCall("OnSelectCell");
}

void DonationCell::OnPressDiselectedCell()
{
    CallEvery(DefsFamily::pressedThreshold, DefsFamily::pressedRepeatRate, "OnDiselectCell");
}

void DonationCell::OnReleseDiselectedCell()
{
    CancelCall("OnDiselectCell");
}

void DonationCell::OnDragStart()
{
    // Scrolling can begin with a finger on a card. The drag ends a running repeat and blocks new
    // ones until OnDragEnd, so that moving the list does not pick copies.
    _pressenable = false;
    CancelCall("OnSelectCell");
}

void DonationCell::OnDragEnd()
{
    _pressenable = true;
}

uint32_t GunCellForDonation::GetFamilyPoint(GunGrade grade)
{
    switch (grade) {
    case GunGrade::Common: return Rules().family_point_common_gun;
    case GunGrade::Rare: return Rules().family_point_rare_gun;
    case GunGrade::Epic: return Rules().family_point_epic_gun;
    // Any other grade, Legendary included, is worth 0 points.
    default: return 0;
    }
}

uint32_t GunCellForDonation::FamilyPoint() const
{
    // Until data arrives the points, the ID and the owned count are all 0, and _Selectable is then
    // false.
    return _cellData ? GetFamilyPoint(_cellData->GunGrade()) : 0;
}

uint32_t GunCellForDonation::GunID() const
{
    return _cellData ? _cellData->gun_master_id : 0;
}

uint32_t GunCellForDonation::OwnedCount() const
{
    return _cellData ? _cellData->gun_count : 0;
}

DonationList& GunCellForDonation::List() const
{
    return *gunList;
}

void GunCellForDonation::UpdateCellData(const Any& data)
{
    // Stored before _Selectable, which reads the points and the owned count from it. The pick is
    // not touched here, so a redraw keeps donationCount.
    _cellData = data.Get<Shared<MasterData::WAS_GunInfo>>();
    const bool selectable = _Selectable();
    const Ref<GunIcon> card = gunCard->Instance();
    card->UpdateGunIcon(_cellData, GunIcon::GunSlotCheckType::None, 0);
    card->ShowUnavailable(!selectable);
    _ShowCard(selectable);
}

uint32_t GunAddOnCellForDonation::GetFamilyPoint(uint32_t rarity)
{
    // Works on the rarity number of the master row; anything outside 1 to 3 earns 0.
    switch (rarity) {
    case 1: return Rules().family_point_common_gun_addon;
    case 2: return Rules().family_point_rare_gun_addon;
    case 3: return Rules().family_point_epic_gun_addon;
    default: return 0;
    }
}

uint32_t GunAddOnCellForDonation::FamilyPoint() const
{
    return _cellData ? GetFamilyPoint(_cellData->addonRarity) : 0;
}

uint32_t GunAddOnCellForDonation::AddonID() const
{
    return _cellData ? _cellData->addOnInfo->gun_addon_master_id : 0;
}

uint32_t GunAddOnCellForDonation::OwnedCount() const
{
    return _cellData ? _cellData->addOnInfo->gun_addon_count : 0;
}

DonationList& GunAddOnCellForDonation::List() const
{
    return *addonList;
}

void GunAddOnCellForDonation::UpdateCellData(const Any& data)
{
    // Has to come first, as the points and the owned count below are taken from it.
    _cellData = data.Get<GunAddOnCellForDonationData>();
    const auto& addOn = *_cellData->addOnInfo;
    const bool selectable = _Selectable();
    const Ref<GunAddOnCard> card = addOnCard->Instance();
    card->UpdateMyGunAddOnCard(addOn.gun_addon_master_id, true);
    card->ShowUnavailable(!selectable);
    _ShowCard(selectable);
}

// What can be given.

std::vector<Shared<MasterData::WAS_GunInfo>> DonatableGuns()
{
    std::vector<Shared<MasterData::WAS_GunInfo>> guns;
    for (const auto& gun : Me().gun) {
        // Guns with a single copy are listed as well; their cells show as unavailable because the
        // last copy stays.
        if (GunGradePasses(gun->GunGrade()))
            guns.push_back(gun);
    }
    // Equal grades keep the inventory's order. A cell holds the count while its gun is handed to
    // it anew on each refill, so a changed order would move a pick to another gun.
    std::ranges::stable_sort(guns, {}, [](const auto& gun) { return static_cast<int>(gun->GunGrade()); });
    return guns;
}

std::vector<GunAddOnCellForDonationData> DonatableAddOns()
{
    // The rarity found here travels with the add-on, so the cells can value it without another
    // lookup.
    std::vector<GunAddOnCellForDonationData> addOns;
    for (const auto& addOn : Me().gun_addon) {
        // An add-on without a master row has no grade, so it cannot be valued: it is not offered.
        const auto row = MasterTable::Instance()->GetMasterGunAddOn(addOn->gun_addon_master_id, 1);
        if (row && row->Rarity_TGunAddonRarity_ID <= Rules().family_donatable_gun_addon_grade)
            addOns.push_back({addOn, row->Rarity_TGunAddonRarity_ID});
    }
    // Stable, so that a refill hands each cell the same add-on.
    std::ranges::stable_sort(addOns, {}, &GunAddOnCellForDonationData::addonRarity);
    return addOns;
}

// Guns.

void DonationGunList::InitDonationInfo()
{
    _ShowPointTable(&GunGradePasses, &GunCellForDonation::GetFamilyPoint);
}

void DonationGunList::InitDonationList()
{
    DonationList::InitDonationList();
    donationGridList->ClearChilds();
    _gunDonations.clear();
    for (const Ref<GunCellForDonation>& cell : donationGridList->Cells<GunCellForDonation>())
        cell->gunList = this;
    const auto guns = DonatableGuns();
    // The template needs the list before AddCells, because a cell reaches the gauge through
    // gunList as soon as it gets its data.
    donationGridList->cellTemplate.As<GunCellForDonation>()->gunList = this;
    donationGridList->AddCells(guns);
    donateLabel->SetKey("Family_Donation_Gun");
    _DisableDonate("Label_Simple_info_Msg_No_Select_Gun");
}

void DonationGunList::OutDateDonationList()
{
    DonationList::OutDateDonationList();
    _UpdateCell();
    // A pick made before the refresh still counts against the new cap.
    familyPointGauge->AddDonationGauge(PickedPoints(_gunDonations));
}

void DonationGunList::ClearDonationInfo()
{
    donateButton->SetIsEnabled(false);
    // Only the pick is dropped when the tab is left; InitDonationList rebuilds the grid on the
    // next visit.
    _gunDonations.clear();
}

void DonationGunList::_UpdateCell()
{
    donationGridList->UpdateCells(DonatableGuns());
}

void DonationGunList::_ClearDonatedCell()
{
    // The counts are reset while the pick still names its cells; once it is emptied they could not
    // be found this way.
    for (const Ref<GunCellForDonation>& cell : _gunDonations)
        cell->donationCount = 0;
    _gunDonations.clear();
}

void DonationGunList::SetDonationInfo(Ref<GunCellForDonation> cell)
{
    UpdatePick(_gunDonations, cell);
    const uint32_t total = PickedPoints(_gunDonations);
    // The button follows the points, not the number of cells, so a pick worth 0 keeps it closed.
    // Two copies at 20 points open it with a total of 40.
    donateButton->SetIsEnabled(total != 0);
    // The gauge learns the new total before the redraw, since each cell asks it whether another
    // copy still fits.
    familyPointGauge->AddDonationGauge(total);
    _UpdateCell();
}

void DonationGunList::Donate()
{
    if (_gunDonations.empty())
        return;
    std::vector<GunSelectInfo> guns;
    // One entry per cell with its number of copies. The pick stays until the answer succeeds, so
    // after a failure it can be sent again.
    for (const Ref<GunCellForDonation>& cell : _gunDonations)
        guns.push_back({cell->GunID(), static_cast<int32_t>(cell->donationCount)});
    _SendDonation(WAS_DONATE_GUN_TO_FAMILY::Create({.donate_guns = guns}));
}

void DonationGunList::CheckDonatable()
{
    // The button closes in either case; the day's points only decide which warning a click shows.
    _DisableDonate(Me().daily_fp < Me().daily_max_fp ? "Label_Simple_info_Msg_No_Select_Gun"
                                                     : "Label_Simple_Info_Msg_Already_Full_Fp");
}

// Add-ons.

void DonationAddonList::InitDonationInfo()
{
    _ShowPointTable(&AddOnGradePasses, &AddOnPoints);
}

void DonationAddonList::InitDonationList()
{
    DonationList::InitDonationList();
    donationGridList->ClearChilds();
    _addonDonations.clear();
    // Judged by the whole inventory, so the notice stays hidden when the player owns add-ons of
    // which none may be given.
    noAddon->SetActive(Me().gun_addon.empty());
    // Set before AddCells, as each new cell uses addonList while it draws itself.
    donationGridList->cellTemplate.As<GunAddOnCellForDonation>()->addonList = this;
    if (!Me().gun_addon.empty())
        donationGridList->AddCells(DonatableAddOns());
    donateLabel->SetKey("Family_Donation_Addon");
    _DisableDonate("Label_Simple_info_Msg_No_Select_Addon");
}

void DonationAddonList::OutDateDonationList()
{
    DonationList::OutDateDonationList();
    noAddon->SetActive(Me().gun_addon.empty());
    if (Me().gun_addon.empty())
        return;
    _UpdateCell();
    familyPointGauge->AddDonationGauge(PickedPoints(_addonDonations));
}

void DonationAddonList::ClearDonationInfo()
{
    donateButton->SetIsEnabled(false);
    _addonDonations.clear();
}

void DonationAddonList::_UpdateCell()
{
    // Builds the offer afresh from the inventory, so owned counts that changed since the last draw
    // show up.
    donationGridList->UpdateCells(DonatableAddOns());
}

void DonationAddonList::_ClearDonatedCell()
{
    // Cells first, then the pick, which is the list of cells to reset.
    for (const Ref<GunAddOnCellForDonation>& cell : _addonDonations)
        cell->donationCount = 0;
    _addonDonations.clear();
}

void DonationAddonList::SetDonationInfo(Ref<GunAddOnCellForDonation> cell)
{
    // Expects the cell's count to be changed already. The total is taken after the pick is
    // updated, and the gauge has it before the cells redraw and ask for room.
    UpdatePick(_addonDonations, cell);
    const uint32_t total = PickedPoints(_addonDonations);
    donateButton->SetIsEnabled(total != 0);
    familyPointGauge->AddDonationGauge(total);
    _UpdateCell();
}

void DonationAddonList::Donate()
{
    // An empty pick sends nothing.
    if (_addonDonations.empty())
        return;
    std::vector<GunAddonSelectInfo> addOns;
    for (const Ref<GunAddOnCellForDonation>& cell : _addonDonations)
        addOns.push_back({cell->AddonID(), cell->donationCount});
    _SendDonation(WAS_DONATE_GUN_ADDON_TO_FAMILY::Create({.donate_gun_addons = addOns}));
}

void DonationAddonList::CheckDonatable()
{
    // Chooses between asking for a selection and telling that the day's points are full; both
    // leave the button closed.
    _DisableDonate(Me().daily_fp < Me().daily_max_fp ? "Label_Simple_info_Msg_No_Select_Addon"
                                                     : "Label_Simple_Info_Msg_Already_Full_Fp");
}

// Currencies.

void DonationResourceList::InitDonationInfo()
{
    donationInfoGrid->ClearChilds();
    // Currencies have no point table. This runs last in the base InitDonationList, so this warning
    // replaces one set earlier there.
    _DisableDonate("Family_Donation_RESOURCE");
}

void DonationResourceList::InitDonationList()
{
    DonationList::InitDonationList();
    donationGridList->ClearChilds();
    donateButton->SetIsEnabled(false);
}

void DonationResourceList::_ClearDonatedCell()
{
    for (const Ref<ResourceCellForDonation>& cell : _resourceDonations)
        cell->donationCount = 0;
    _resourceDonations.clear();
}

void DonationResourceList::SetDonationInfo(Ref<ResourceCellForDonation> cell)
{
    // Currency earns nothing: the pick only grows, and the button stays as it is.
    if (std::ranges::find(_resourceDonations, cell) == _resourceDonations.end())
        _resourceDonations.push_back(cell);
    // With 0 picked points the gauge hides its increment, and IsAbleToDonation weighs today's
    // points alone.
    familyPointGauge->AddDonationGauge(0);
    _UpdateCell();
}

void ResourceCellForDonation::UpdateCellData(const Any& data)
{
    _cellData = data.Get<ResourceCellForDonationData>();
    static constexpr std::array kIcons{"icon_dm", "icon_gold", "icon_gem"};
    const int type = static_cast<int>(_cellData->resourceType);
    // Asked with 0 because currency adds no points; the answer holds while the day's total is not
    // above the cap.
    const bool selectable = List().Gauge().IsAbleToDonation(0) && _cellData->availableDonation;
    if (icon) {
        // A negative type is kept away from the array, where it would turn into a huge index; a
        // type above 2 makes at() throw.
        icon->SetImage(type >= 0 ? kIcons.at(static_cast<size_t>(type)) : "");
        icon->GrayScale(!selectable);
    }
    if (nameLabel)
        nameLabel->SetText(Format("{0}", _cellData->resourceAmount));
    _ShowCard(selectable);
}

DonationList& ResourceCellForDonation::List() const
{
    return *resourceList;
}

void ResourceCellForDonation::OnSelectResource()
{
    // The two null tests must stand before List(), which dereferences resourceList.
    if (!_cellData || !resourceList || !List().Gauge().IsAbleToDonation(0) || !_cellData->availableDonation)
        return;
    ++donationCount;
    resourceList->SetDonationInfo(this);
}

void ResourceCellForDonation::OnDiselectResource()
{
    // Returning at 0 keeps the unsigned count from wrapping.
    if (donationCount == 0 || !resourceList)
        return;
    --donationCount;
    resourceList->SetDonationInfo(this);
}

} // namespace ZANTO::Family
