/*
 * Lets the player pick members for one job slot and sends them with WAS_START_JOB. The picks live
 * in _selectedMemberList, in the order of the places; taps in the grid and on filled places both
 * end in OnMemberSelected, after which _UpdateSelectedMember redraws the cards, upgrade buttons,
 * bingo board, reward and start button from that list. OnOpenEnter must set _currentJob first,
 * since the job's length and gold cap feed these figures. A level-up goes through the server and
 * its own popup, and the grid and picks are refreshed when that popup closes.
 */
#include "modes/jobs/job_member_select_popup.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/jobs.h"
#include "engine/ui/tweens.h"
#include "lobby/crew/members/member_card.h"
#include "lobby/crew/members/member_description_popup.h"
#include "lobby/crew/members/member_list_grid.h"
#include "lobby/shell/money_bar_popup.h"
#include "modes/jobs/base_job.h"
#include "modes/jobs/bingo/bingo_board.h"
#include "modes/jobs/job_list_popup.h"
#include "modes/jobs/ready_job.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/growth_requests.h"
#include "net/web/requests/job_requests.h"
#include "tutorials/tutorial_manager.h"
#include "ui/buy_button.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(JobMemberSelectPopup, OnMemberSelected, OnStartJob, ShowBingoBoard, CloseBingoBoard, SortMember,
                RemoveSelectedMember, SendLevelUpMember)

using MasterData::Member;
using ZANTO::Member::MemberListGridCell;
using ZANTO::Member::MemberListSort;

namespace {

constexpr uint32_t kRewardedMembers = 1;

} // namespace

void JobMemberSelectPopup::OnCreated()
{
    // Taken before the first opening moves the panel to kHiddenBoardX; read later, the hidden
    // place would be taken for the shown one.
    _bingoBoardPosition = bingoBoardPivot->LocalPosition();
    PopupBase::OnCreated();
}

float JobMemberSelectPopup::_JobHours() const
{
    // The division is in float, so 90 minutes give 1.5 hours rather than 1.
    return float(_currentJob->job_time_min) / 60.0f;
}

void JobMemberSelectPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _popupData = data.Get<JobMemberSelectPopupData>();
    _currentJob = LocalUserData::Instance()->GetJobInfo(_popupData.job_slot_master_id);
    // Without the slot's record no member may be sent: the popup does not open.
    if (!_currentJob)
        throw engine::DataError("JobMemberSelectPopup Invalid JobInfo");
    _LoadResource();
    _InitPopup();
    bingoBoard->Init(LocalUserData::Instance()->bingo);
    _ShowBingoBoard(false, true);
    // The currency bar's back and title lie over this page's own: they carry its title while it is open.
    PopupManager::UpdateData<MoneyBarPopup>(
        MoneyBarPopupData{MoneyBarType::JobListScene, Localize("Label_Job_Select_Title")});
    PopupBase::OnOpenEnter(data, open);
}

void JobMemberSelectPopup::OnCloseEnter()
{
    // The title set in OnOpenEnter is replaced only if the job list is open to take the bar back.
    if (PopupManager::IsOpendPopup<JobListPopup>())
        JobListPopup::ShowInMoneyBar();
    PopupBase::OnCloseEnter();
}

void JobMemberSelectPopup::_LoadResource()
{
    // The cards are made once and kept for later openings; _InitPopup empties them each time.
    if (!loadedMemberCard.empty())
        return;
    for (size_t k = 0; k < buttonSelectedMember.size(); ++k) {
        const Ref<Button>& place = buttonSelectedMember[k];
        loadedMemberCard.push_back(engine::Instantiate(memberCardTemplate, place->GetObject()));
        place->clicked.Clear();
        // The index is captured by value, since the loop's k is gone by the time of a tap.
        place->clicked.Add(this, [this, k] { RemoveSelectedMember(int(k)); });
    }
    _UpdateSelectedMember();
}

void JobMemberSelectPopup::_InitPopup()
{
    // The picks of an earlier opening are dropped, as the same popup object may be opened for
    // another slot.
    _selectedMemberList.clear();
    memberGrid->sortType = MemberListSort::GoldPerHour;
    memberGrid->UpdateCell(_JobHours(), GetObject());
    for (size_t k = 0; k < upgradeMemberButtons.size(); ++k)
        _InitUpgradeButton(k);
    for (const auto& card : loadedMemberCard)
        card->Init(nullptr);

    labelJobTime->SetText(ReadyJob::MinToString(_currentJob->job_time_min));
    if (const auto background =
            MasterTable::Instance()->GetMasterJobBackgroundInfo(_currentJob->job_background_master_id)) {
        labelJobName->SetText(background->LocalJobTitle());
        ZANTO::Job::ShowJobArt(_currentJob->job_background_master_id, *jobTexture);
    }
    startJobButton->SetIsEnabled(false);
    rewardCardAmount->SetText("x 1");
    rewardGoldAmount->SetText("0");
    rewardGoldMax->SetText(Format("/{0:N0}", _currentJob->job_reward_gold_max));
}

void JobMemberSelectPopup::_InitUpgradeButton(size_t index)
{
    const Ref<ZantoNewBuyButton>& button = upgradeMemberButtons[index];
    button->callBack = {this, [this, index] { SendLevelUpMember(int(index)); }};
    button->SetActive(false);
}

void JobMemberSelectPopup::OnMemberSelected(const Any& member)
{
    const Shared<Member>* sent = member.TryGet<Shared<Member>>();
    if (!sent || !*sent)
        return;
    const Shared<Member>& picked = *sent;
    // Members are matched by id, not by pointer, because the object sent need not be the one in
    // the list. A second tap takes the member out and the later ones move up: tapping A in A, B, C
    // leaves B and C in the first two places. With three picked, a new member is ignored.
    const auto same = std::ranges::find(_selectedMemberList, picked->member_master_id,
                                        [](const Shared<Member>& each) { return each->member_master_id; });
    if (same != _selectedMemberList.end())
        _selectedMemberList.erase(same);
    else if (_selectedMemberList.size() < kPlaces)
        _selectedMemberList.push_back(picked);
    _UpdateSelectedMember();
}

void JobMemberSelectPopup::_UpdateSelectedMember()
{
    // Every place is redrawn, because a removal shifts the members behind it; places past the
    // picks are emptied and their upgrade buttons hidden.
    for (size_t i = 0; i < loadedMemberCard.size(); ++i) {
        if (i < _selectedMemberList.size()) {
            loadedMemberCard[i]->timeWeight = _currentJob ? _JobHours() : 1;
            loadedMemberCard[i]->Init(_selectedMemberList[i]);
            _ShowUpgradeButton(i, _selectedMemberList[i]);
        } else {
            if (i < upgradeMemberButtons.size())
                upgradeMemberButtons[i]->SetActive(false);
            loadedMemberCard[i]->Init(nullptr);
        }
    }
    memberGrid->SetAvailableSelect(_selectedMemberList.size() < kPlaces);
    bingoBoard->ApplyCollectableBingo(_selectedMemberList, kRewardedMembers);
    _CheckJobReward();
    startJobButton->SetIsEnabled(!_selectedMemberList.empty());
}

void JobMemberSelectPopup::_ShowUpgradeButton(size_t index, const Shared<Member>& member)
{
    if (index >= upgradeMemberButtons.size())
        return;
    const Ref<ZantoNewBuyButton>& button = upgradeMemberButtons[index];
    if (member->IsMaxLevel()) {
        button->SetActive(false);
        return;
    }
    button->SetActive(true);
    button->SetDirtyMoney(member->LevelUpPrice());
    // Below the maximum level the button is shown, but it works only outside a tutorial and with
    // member_count at member_max_count or above. The price is checked later, in SendLevelUpMember.
    button->SetIsEnabled(!TutorialManager::Instance()->isPlaying() && member->member_count >= member->member_max_count);
}

uint32_t JobMemberSelectPopup::_GetRewardAmount() const
{
    float gold = 0;
    // A member of 120 gold per hour on a 30-minute job adds 120 / (60 / 30) = 60. Fractions are
    // summed first and cut off once at the end, so two shares of 10.5 give 21, not 20.
    for (const Shared<Member>& member : _selectedMemberList)
        gold += float(member->GoldPerHour()) / (60.0f / float(_currentJob->job_time_min));
    return uint32_t(gold);
}

void JobMemberSelectPopup::_CheckJobReward()
{
    if (_selectedMemberList.empty()) {
        rewardGoldAmount->SetText("0");
        return;
    }
    // The cap applies to the sum of all picks: 500 earned under a cap of 400 shows 400.
    rewardGoldAmount->SetText(Format("{0:N0}", std::min(_currentJob->job_reward_gold_max, _GetRewardAmount())));
}

void JobMemberSelectPopup::RemoveSelectedMember(int index)
{
    if (index < 0 || size_t(index) >= _selectedMemberList.size())
        return;
    const uint32_t id = _selectedMemberList[size_t(index)]->member_master_id;
    // The removal is done by clicking the member's cell, so the grid's mark and the list change
    // together; erasing from the list here would leave the cell marked. If no cell shows the
    // member, nothing is removed.
    for (const Ref<MemberListGridCell>& cell : memberGrid->Cells<MemberListGridCell>()) {
        const Shared<Member> shown = cell->OwnedMember();
        if (shown && shown->member_master_id == id) {
            cell->OnClickCell();
            return;
        }
    }
}

void JobMemberSelectPopup::OnStartJob()
{
    if (_selectedMemberList.empty())
        return;
    // Unused places are sent as 0, and the picks fill from the first, the order
    // MemberLayout::CountOf relies on: two picks send their ids and then 0.
    const auto idAt = [&](size_t i) {
        return i < _selectedMemberList.size() ? _selectedMemberList[i]->member_master_id : 0;
    };
    WAS_START_JOB::Create({.job_slot_master_id = _popupData.job_slot_master_id,
                           .member_master_id1 = idAt(0),
                           .member_master_id2 = idAt(1),
                           .member_master_id3 = idAt(2)})
        .OnSuccess({this,
                    [this] {
                        CEO::Instance()->ShowLoadingIndicator(false);
                        Close();
                    }})
        .Send();
}

void JobMemberSelectPopup::SendLevelUpMember(int index)
{
    if (index < 0 || size_t(index) >= _selectedMemberList.size())
        return;
    const uint32_t price = _selectedMemberList[size_t(index)]->LevelUpPrice();
    // The currency popup may run this later, so the index is captured by value and
    // _SendLevelUpMember checks it again.
    const auto levelUp = [this, index] { _SendLevelUpMember(size_t(index)); };
    if (LocalUserData::Instance()->IsEnoughDM(price))
        levelUp();
    else
        InfoPopup::NotEnoughCurrency(DefsShop::CURRENCY_TYPE::PRICE_TYPE_DM, price, {this, levelUp});
}

void JobMemberSelectPopup::_SendLevelUpMember(size_t index)
{
    if (index >= _selectedMemberList.size())
        return;
    const Shared<Member> member = _selectedMemberList[index];
    if (member->IsMaxLevel()) {
        PopupManager::InfoOK("Label_Member_Level_Max");
        return;
    }
    // Kept apart from the selection, which may have changed by the time the answer comes.
    _levellingMember = member;
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_LEVEL_UP_MEMBER::Create({.member_master_id = member->member_master_id})
        .OnSuccess({this, &JobMemberSelectPopup::_OnMemberLevelledUp})
        .OnFailure({this, [] { RadioStation::SetStopCurrencyUpdate(false); }})
        .Send();
}

void JobMemberSelectPopup::_OnMemberLevelledUp()
{
    CEO::Instance()->ShowLoadingIndicator(true);
    const auto opened = Unowned([] { CEO::Instance()->ShowLoadingIndicator(false); });
    const PopupCallback closed{this, [this] {
                                   _CheckJobReward();
                                   _UpdateUI();
                                   RadioStation::MemberUpdated();
                                   RadioStation::DoCurrencyAnimation();
                               }};
    // The profile's record is preferred; if it has none, the member that was sent is shown.
    const Shared<Member> levelled = LocalUserData::Instance()->GetMemberInfo(_levellingMember->member_master_id);
    PopupManager::Open<ZANTO::Member::MemberLevelUpPopup>(
        ZANTO::Member::MemberLevelUpPopupData{levelled ? levelled : _levellingMember}, opened, closed);
}

void JobMemberSelectPopup::_UpdateUI()
{
    // The order matters: the cells are refreshed before the picks are marked on them again, and
    // the cards and reward are drawn last, from the synced members.
    memberGrid->UpdateCell(_JobHours(), GetObject());
    for (const Shared<Member>& member : _selectedMemberList)
        member->SyncInfo();
    ResetSelectedMember();
    _UpdateSelectedMember();
}

void JobMemberSelectPopup::ResetSelectedMember()
{
    std::vector<uint32_t> left;
    for (const Shared<Member>& member : _selectedMemberList)
        left.push_back(member->member_master_id);
    for (const Ref<MemberListGridCell>& cell : memberGrid->Cells<MemberListGridCell>()) {
        if (left.empty())
            break;
        const Shared<Member> shown = cell->OwnedMember();
        if (!shown)
            continue;
        // Each id found is struck off, so a pick is marked once and the search can end early.
        // SetSelect is used because a click would toggle the member out of the list.
        if (const auto found = std::ranges::find(left, shown->member_master_id); found != left.end()) {
            left.erase(found);
            cell->SetSelect();
        }
    }
}

void JobMemberSelectPopup::ShowBingoBoard()
{
    _ShowBingoBoard(!_showBingoBoard, false);
}

void JobMemberSelectPopup::CloseBingoBoard()
{
    _ShowBingoBoard(false, false);
}

void JobMemberSelectPopup::_ShowBingoBoard(bool show, bool force)
{
    _showBingoBoard = show;
    const Vec3 hidden{kHiddenBoardX, _bingoBoardPosition.y, 0};
    // Out of sight the panel is also put away, so that nothing of it lingers at the screen's edge.
    if (force) {
        // Used on opening: the panel is set at once, with no slide, and the cells' bingo marks are
        // left alone.
        bingoBoardPivot->SetLocalPosition(show ? _bingoBoardPosition : hidden);
        bingoBoardPivot->SetActive(show);
        return;
    }
    // A slide still running is cancelled, so that two never pull the panel at once. The new one
    // starts where the panel stands, which must be active to be seen moving; only a closing slide
    // puts it away at its end.
    engine::Tweens::Cancel(bingoBoardPivot);
    bingoBoardPivot->SetActive(true);
    Vec3 to = bingoBoardPivot->LocalPosition();
    to.x = show ? _bingoBoardPosition.x : kHiddenBoardX;
    const Callback<> putAway = show ? Callback<>{} : Callback<>{this, [this] { bingoBoardPivot->SetActive(false); }};
    engine::Tweens::MoveLocal(bingoBoardPivot, to, kBoardSlideSeconds,
                              {.ease = engine::Ease::easeOutQuad, .unscaled = true, .then = putAway});
    _CheckCollableBingos(show);
}

void JobMemberSelectPopup::_CheckCollableBingos(bool check)
{
    const std::vector<uint32_t> open = check ? BingoBoard::GetCollectableBingos() : std::vector<uint32_t>{};
    for (const Ref<MemberListGridCell>& cell : memberGrid->Cells<MemberListGridCell>()) {
        if (check)
            cell->CheckCollectableBingos(open);
        else
            cell->UncheckBingos();
    }
}
