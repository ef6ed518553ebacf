/*
 * Shows the boxes won in league battles slot by slot and takes each from waiting, through its
 * count-down, to its rewards. The views read their boxes from LocalUserData and keep no list of
 * their own. When a request succeeds or a cell's count-down ends, a RadioStation broadcast makes
 * the grid rebuild its cells and the red dot check again. A tap on a cell opens a ready box at
 * once; otherwise the popup's PvpBoxSlotInfo starts it, finishes it for gems or opens it. Both
 * ways of opening hold back currency updates before sending and release them on failure.
 */
#include "modes/league/pvp_box_slots.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "core/util.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/scene/routine.h"
#include "engine/ui/tween.h"
#include "lobby/shop/gacha/box_info_popup.h"
#include "lobby/shop/gacha/gacha_popup.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "modes/league/pvp_box_info.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/league_requests.h"
#include "ui/buy_button.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"

ENGINE_REGISTER(PvPBoxSlot)
ENGINE_REGISTER(PvpBoxStatus)
ENGINE_REGISTER(PvpBoxIdleStatus, PlayAnim1, PlayAnim2, PlayAnim3)
ENGINE_REGISTER(PvpBoxUnlockStatus)
ENGINE_REGISTER(LeaguePvpBoxCell, OnClickCell)
ENGINE_REGISTER(PvpBoxSlotInfo, OnClickOpen, OnClickOpenImmediately, OnClickOpenImmediatelyFail, OnClickGetReward)
ENGINE_REGISTER(PvPBoxInfoPopup)
ENGINE_REGISTER(PvPBattleHelpPopup)
ENGINE_REGISTER(BattleButtonIndicator)
ENGINE_REGISTER(Trophy)

using DefsReward::RewardType;

namespace {

/// A count-down shows at most two units: hours and minutes, or minutes and seconds.
constexpr int kTimeUnits = 2;

// ThisUnlocking also covers a box whose time is up; UnlockingView then tells counting from ready.
enum class SlotStatus { StartPossible = 0, ThisUnlocking = 1, OtherUnlocking = 2 };
enum class UnlockingView { Counting = 0, Ready = 1 };
constexpr float kFaintTrophy = 0.5f;

bool IsReady(const MasterData::WasObject_LeaguePvPBox& box)
{
    // The opening time counts only for a started box, status 1. Exactly 0 seconds left is already
    // ready, which agrees with the popup: it counts down only while the opening time is later than
    // the server's.
    return box.league_pvp_box_status == 1 &&
           Util::GetTimeDiffFromServer(box.league_pvp_box_openable_datetime).TotalSeconds() <= 0;
}

uint32_t GemsFor(TimeSpan left)
{
    return GlobalValue::Instance()->GetPvPBoxCoolTimeGem(left);
}

} // namespace

// The slot grid.

void PvPBoxSlot::OnActivated()
{
    GridBase::OnActivated();
    RadioStation::OnPvPBoxUpdate.Add(this, &PvPBoxSlot::InitSlot);
    InitSlot();
}

void PvPBoxSlot::OnDeactivate()
{
    // Must name the same object and method as the Add in OnActivated, or the broadcast would go on
    // rebuilding an inactive grid.
    RadioStation::OnPvPBoxUpdate.Remove(this, &PvPBoxSlot::InitSlot);
}

void PvPBoxSlot::InitSlot()
{
    // This runs on every box update, so the old cells go first; otherwise each update would add
    // another full set.
    ClearChilds();
    std::vector<uint32_t> slots;
    // Slots are numbered from 1: a league_pvp_box_count of 3 gives cells 1, 2 and 3, whether or
    // not they hold a box.
    for (uint32_t slot = 1; slot <= GlobalValue::Instance()->league_pvp_box_count; ++slot)
        slots.push_back(slot);
    AddCells(slots);
    const GridCellEvent event =
        LocalUserData::Instance()->GetOpeningPvPBox() ? GridCellEvent::Run : GridCellEvent::Ready;
    // Sent after AddCells, so that the new cells hear it. One opening box puts all cells into Run,
    // which hides their objectTab, not just the cell that holds it.
    for (const Ref<GridCellBase>& cell : cellList)
        cell->ProcessGridCellEvent(event);
}

// The views of a box in its slot.

void PvpBoxIdleStatus::UpdatePvpBox(const Shared<MasterData::WasObject_LeaguePvPBox>& box)
{
    const auto row = box->MasterData();
    if (!row) {
        Debug::LogErrorFormat("PvpBoxIdleStatus - Invalid pvp box {0}", box->league_pvp_box_master_id);
        timeLabel->SetText("Invalid box");
        return;
    }
    timeLabel->SetText(PluginUtil::TimeToString(TimeSpan::FromSeconds(row->Cooltime), kTimeUnits));
    const auto league = MasterTable::Instance()->GetMasterLeagueInfo(row->LeagueID);
    if (!league) {
        Debug::LogErrorFormat("PvpBoxIdleStatus - Invalid pvp box leagueInfo pvpbox:{0} league:{1}", row->ID,
                              row->LeagueID);
        return;
    }
    auto& me = *LocalUserData::Instance();
    // The flag is cleared once the clip has been started, so the next rebuild of the grid does not
    // replay it. Slots count from 1 and clips from 0: a box in slot 3 plays clip 2.
    if (me.has_new_pvp_box && me.CheckLastPvPBox(*box)) {
        _PlayAppear(box->league_pvp_box_slot - 1);
        me.has_new_pvp_box = false;
    }
    boxIconObject->SetLocalScale(boxScale);
    boxNameLabel->SetText(row->GetBoxName());
    leagueNameLabel->SetText(league->LocalLeagueName());
}

void PvpBoxIdleStatus::_PlayAppear(size_t clip)
{
    // Stopping the earlier run by name keeps two routines from switching uiRoot on and off against
    // each other.
    StopRoutine("Appear");
    StartRoutine(_Appear(clip), "Appear");
}

Routine PvpBoxIdleStatus::_Appear(size_t clip)
{
    uiRoot->SetActive(false);
    co_await engine::NextFrame{};
    // A clip number past the end, or an empty entry, skips the animation; uiRoot still comes back
    // after the one frame it was hidden.
    if (clip < BoxAnimationClips.size() && BoxAnimationClips[clip]) {
        const Ref<engine::Tween> animation = BoxAnimationClips[clip];
        co_await engine::NextFrame{};
        animation->Restart();
        // uiRoot stays hidden for the whole tween, its delay included: a delay of 0.2 and a
        // duration of 0.5 make 0.7 seconds.
        co_await engine::RealSeconds(animation->delay + animation->duration);
    }
    uiRoot->SetActive(true);
}

void PvpBoxUnlockStatus::UpdatePvpBox(const Shared<MasterData::WasObject_LeaguePvPBox>& box)
{
    boxIconObject->SetLocalScale(boxScale);
    _openTime = box->league_pvp_box_openable_datetime;
    // A box already due selects Ready here without a broadcast. A broadcast at this point would
    // rebuild the grid, which calls this method again, and so on without end.
    _needUpdate = _openTime > Util::GetServerTime();
    selector->Select(_needUpdate ? UnlockingView::Counting : UnlockingView::Ready);
    // Fills both labels now, so the view does not show old text until the next frame.
    if (_needUpdate)
        OnFrame();
}

void PvpBoxUnlockStatus::OnFrame()
{
    if (!_needUpdate)
        return;
    const TimeSpan left = _openTime - Util::GetServerTime();
    if (left.TotalSeconds() > 0) {
        timeLabel->SetText(PluginUtil::TimeToString(left, kTimeUnits));
        // The price to open it now, which a tutorial's box does not cost: as its popup's button says.
        gemLabel->SetText(ZantoNewBuyButton::PriceText(GemsFor(left)));
        return;
    }
    // Cleared before the broadcast, so that it goes out once per count-down and not on every later
    // frame. The rebuilt cell then finds the time passed and shows Ready, and the red dot gets its
    // cue to check again.
    _needUpdate = false;
    RadioStation::PvPBoxUpdate();
}

// A slot.

void LeaguePvpBoxCell::UpdateCellData(const Any& item)
{
    // The item is the slot number from InitSlot, not a box; the box is looked up anew here and
    // again on a tap, so a change in between is seen.
    _currentBoxSlot = item.Get<uint32_t>();
    GetObject().name = Format("Slot_{0}", _currentBoxSlot);
    const auto box = LocalUserData::Instance()->GetPvPBoxInfo(_currentBoxSlot);
    if (!box) {
        if (textureBox)
            textureBox->GetObject().SetActive(false);
        if (emptySelector)
            emptySelector->Select(BoxEmpty::Empty);
        unlockSelector->Disable();
        return;
    }
    if (textureBox) {
        textureBox->GetObject().SetActive(true);
        textureBox->SetTexture(RewardUIManager::GetRewardIconTexture(static_cast<uint32_t>(RewardType::PVP_BOX),
                                                                     box->league_pvp_box_master_id));
    }
    if (emptySelector)
        emptySelector->Select(BoxEmpty::HasBox);
    // The status number itself picks the view, so the selector's entries must stay in status
    // order. A choice without a PvpBoxStatus gives null and is passed over.
    if (const Ref<PvpBoxStatus> view =
            unlockSelector->Select<PvpBoxStatus>(static_cast<int>(box->league_pvp_box_status)))
        view->UpdatePvpBox(box);
}

void LeaguePvpBoxCell::ProcessGridCellEvent(GridCellEvent event)
{
    if (event == GridCellEvent::Run)
        objectTab->SetActive(false);
    else if (event == GridCellEvent::Ready)
        objectTab->SetActive(true);
}

void LeaguePvpBoxCell::OnClickCell()
{
    const auto box = LocalUserData::Instance()->GetPvPBoxInfo(_currentBoxSlot);
    if (!box)
        return;
    if (!IsReady(*box)) {
        PopupManager::Open<PvPBoxInfoPopup>(_currentBoxSlot);
        return;
    }
    RadioStation::SetStopCurrencyUpdate(true);
    // Kept for _OnRewards, which receives only the reward list and still needs the grade to show
    // the right box.
    _currentBoxGrade = box->league_pvp_box_grade;
    WAS_OPEN_LEAGUE_PVP_BOX::Create({.league_pvp_box_idx = box->league_pvp_box_idx})
        .OnKey<std::vector<MasterData::BaseReward>>("league_pvp_box_rewards", {this, &LeaguePvpBoxCell::_OnRewards})
        .OnSuccess({this, &LeaguePvpBoxCell::_OnOpened})
        .OnFailure({this, &LeaguePvpBoxCell::_OnFailed})
        .Send();
}

void LeaguePvpBoxCell::_OnRewards(const std::vector<MasterData::BaseReward>& rewards)
{
    SLUD::SaveNewRewardData(rewards);
    // Grades start at 1 and the popup's box index at 0: grade 2 is shown as box 1.
    GachaPopup::ShowGachaPopup(rewards, DefsBox::BoxType::PvpBox, _currentBoxGrade - 1);
}

void LeaguePvpBoxCell::_OnOpened()
{
    RadioStation::UserDataUpdated();
    RadioStation::PvPBoxUpdate();
    CEO::Instance()->ShowLoadingIndicator(false);
}

void LeaguePvpBoxCell::_OnFailed()
{
    RadioStation::SetStopCurrencyUpdate(false);
}

// The box popup.

void PvPBoxInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    slotInfo->UpdateBox(DataOr<uint32_t>(data));
}

void PvpBoxSlotInfo::UpdateBox(uint32_t slot)
{
    // Flags left from an earlier box would block this one's buttons or keep OnFrame counting
    // towards the old time, so they are cleared before the early return below.
    _cooltimeReset = false;
    _getReward = false;
    _updateMyTime = false;
    _currentBoxSlot = slot;
    openNowButton->callBack = {this, &PvpBoxSlotInfo::OnClickOpenImmediately};
    openNowButton->callBackEnd = {this, &PvpBoxSlotInfo::OnClickOpenImmediatelyFail};

    auto& me = *LocalUserData::Instance();
    const auto box = me.GetPvPBoxInfo(slot);
    if (!box)
        return;
    _currentBoxIdx = box->league_pvp_box_idx;
    const auto row = box->MasterData();
    // A panel of another type is skipped. A null row is passed on, and UpdatePvpBoxInfo logs it
    // and leaves the panel alone.
    if (const Ref<BaseBoxInfo> panel = boxInfo->Instance(); const Ref<PvpBoxInfo> info = panel.As<PvpBoxInfo>())
        info->UpdatePvpBoxInfo(row);

    const auto opening = me.GetOpeningPvPBox();
    // If box 7 is opening, box 9 gets OtherUnlocking and box 7 itself ThisUnlocking. In the next
    // branch a non-null opening can therefore only be this box; the status test adds a started box
    // when none is reported as opening.
    if (opening && opening->league_pvp_box_idx != box->league_pvp_box_idx) {
        statusSelector->Select(SlotStatus::OtherUnlocking);
    } else if (opening || box->league_pvp_box_status == 1) {
        statusSelector->Select(SlotStatus::ThisUnlocking);
        _boxOpenTime = box->league_pvp_box_openable_datetime;
        if (_boxOpenTime > Util::GetServerTime()) {
            // Must be set before the OnFrame call below, which otherwise returns at once and
            // leaves the time and price unfilled.
            _updateMyTime = true;
            unlockingSelector->Select(UnlockingView::Counting);
            OnFrame();
        } else {
            _ShowReady();
        }
    } else {
        statusSelector->Select(SlotStatus::StartPossible);
        fullTimeLabel->SetText(PluginUtil::TimeToString(TimeSpan::FromSeconds(row ? row->Cooltime : 0), kTimeUnits));
    }
}

void PvpBoxSlotInfo::OnFrame()
{
    if (!_updateMyTime)
        return;
    const TimeSpan left = _boxOpenTime - Util::GetServerTime();
    if (left.TotalSeconds() <= 0)
        return _ShowReady();
    countDownLabel->SetText(PluginUtil::TimeToString(left, kTimeUnits));
    // The price is worked out from the time left on every frame, so it follows the count-down
    // while the popup is open.
    openNowButton->SetCash(GemsFor(left));
}

void PvpBoxSlotInfo::_ShowReady()
{
    _updateMyTime = false;
    unlockingSelector->Select(UnlockingView::Ready);
    countDownLabel->SetText(Localize("Label_PvP_Box_Reward_Desc"));
}

void PvpBoxSlotInfo::OnClickOpen()
{
    WAS_START_LEAGUE_PVP_BOX::Create({.league_pvp_box_idx = _currentBoxIdx})
        .OnSuccess({this, &PvpBoxSlotInfo::_OnStarted})
        .Send();
}

void PvpBoxSlotInfo::_OnStarted()
{
    RadioStation::UserDataUpdated();
    RadioStation::PvPBoxUpdate();
    CEO::Instance()->ShowLoadingIndicator(false);
    PopupManager::Close<PvPBoxInfoPopup>();
}

void PvpBoxSlotInfo::OnClickOpenImmediately()
{
    _SendResetCoolTime();
}

void PvpBoxSlotInfo::OnClickOpenImmediatelyFail()
{
    PopupManager::Close<PvPBoxInfoPopup>();
}

void PvpBoxSlotInfo::_SendResetCoolTime()
{
    if (_cooltimeReset)
        return;
    // Set before sending, so a second press cannot send a second paid reset while the first is
    // pending. After a success it stays set until UpdateBox runs again.
    _cooltimeReset = true;
    CEO::Instance()->ShowLoadingIndicator(true);
    // A refusal (gems spent elsewhere) has said why by the time it is heard: the button may be pressed again.
    WAS_RESET_COOLTIME_LEAGUE_PVP_BOX::Create({.league_pvp_box_idx = _currentBoxIdx})
        .OnSuccess({this, &PvpBoxSlotInfo::_OnCoolTimeReset})
        .OnFailure({this, [this] { _cooltimeReset = false; }})
        .Send(false);
}

void PvpBoxSlotInfo::_OnCoolTimeReset()
{
    RadioStation::UserDataUpdated();
    // Paying leads straight on to opening: the reset only ends the wait, and the rewards come from
    // the second request sent here.
    OnClickGetReward();
}

void PvpBoxSlotInfo::OnClickGetReward()
{
    if (_getReward)
        return;
    _getReward = true;
    const auto box = LocalUserData::Instance()->GetPvPBoxInfo(_currentBoxSlot);
    // With no box in the slot the grade falls back to 1, so the unsigned subtraction in _OnRewards
    // gives 0 and does not wrap round.
    _currentBoxGrade = box ? box->league_pvp_box_grade : 1;
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_OPEN_LEAGUE_PVP_BOX::Create({.league_pvp_box_idx = _currentBoxIdx})
        .OnKey<std::vector<MasterData::BaseReward>>("league_pvp_box_rewards", {this, &PvpBoxSlotInfo::_OnRewards})
        .OnSuccess({this, &PvpBoxSlotInfo::_OnOpened})
        .OnFailure({this, &PvpBoxSlotInfo::_OnOpenFailed})
        .Send();
}

void PvpBoxSlotInfo::_OnRewards(const std::vector<MasterData::BaseReward>& rewards)
{
    SLUD::SaveNewRewardData(rewards);
    GachaPopup::ShowGachaPopup(rewards, DefsBox::BoxType::PvpBox, _currentBoxGrade - 1);
}

void PvpBoxSlotInfo::_OnOpened()
{
    RadioStation::UserDataUpdated();
    RadioStation::PvPBoxUpdate();
    PopupManager::Close<PvPBoxInfoPopup>();
}

void PvpBoxSlotInfo::_OnOpenFailed()
{
    // Undoes both steps taken before sending: the reward button works again and currency updates
    // resume.
    _getReward = false;
    RadioStation::SetStopCurrencyUpdate(false);
}

// Small league widgets.

void PvPBattleHelpPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const auto& league = LocalUserData::Instance()->league;
    const auto row = league ? league->MasterLeague() : nullptr;
    // Without a league or its row the labels keep the text they had.
    if (!row)
        return;
    labelExp->SetText(Localize("Code_Add_Value", FormatValue(row->RewardUserExp, "N0")));
    labelDM->SetText(Localize("Code_Add_Value", FormatValue(row->RewardDM, "N0")));
    labelSeasonGem->SetText(Localize("Code_Add_Value", FormatValue(row->SeasonRewardGem, "N0")));
}

bool BattleButtonIndicator::AnyBoxReady()
{
    return std::ranges::any_of(LocalUserData::Instance()->league_pvp_box,
                               [](const auto& box) { return IsReady(*box); });
}

void BattleButtonIndicator::OnActivate()
{
    RadioStation::OnPvPBoxUpdate.Add(this, &BattleButtonIndicator::_Refresh);
    _Refresh();
}

void BattleButtonIndicator::OnDeactivate()
{
    RadioStation::OnPvPBoxUpdate.Remove(this, &BattleButtonIndicator::_Refresh);
}

void BattleButtonIndicator::_Refresh()
{
    // Switched off first, so a dot that is still due goes off and on again at each refresh. There
    // is no check per frame: the dot changes on activation and on box updates.
    redDot->SetActive(false);
    redDot->SetActive(AnyBoxReady());
}

void Trophy::SetCount(uint32_t count)
{
    countLabel->SetText(FormatValue(count, "N0"));
    trophySprite->SetAlpha(count != 0 ? 1.0f : kFaintTrophy);
}
