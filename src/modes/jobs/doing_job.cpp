/*
 * Runs the card of a job in progress. InitData and UpdateData both lead to the parsed end time,
 * from which SetTimer drives the countdown and CheckCost schedules the price updates.
 * _rewardToggle records which of the two faces shows, and Toggle re-arms its own delay whenever it
 * runs. FinishNow uses the last computed price, asking for confirmation unless it is zero, and
 * then sends the request. When the countdown ends, forceJobUpdate hands the job back to the cell.
 */
#include "modes/jobs/doing_job.h"

#include "core/radio_station.h"
#include "core/util.h"
#include "core/zanto_answer.h"
#include "data/master/global_value.h"
#include "engine/base/random.h"
#include "engine/ui/tweens.h"
#include "lobby/crew/members/member_card.h"
#include "modes/jobs/defs_job.h"
#include "modes/jobs/job_member_layout.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/job_requests.h"
#include "tutorials/tutorial_manager.h"
#include "ui/controls/duration_indicator.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

#include <cmath>

ENGINE_REGISTER(DoingJob, Toggle, FinishNow)

using ZANTO::Job::DefsJob;
using ZANTO::Job::MemberLayout;
using ZANTO::Job::WASJobStatus;

namespace {

constexpr float kFlipTurn = -50;

} // namespace

// The result is rounded up to a whole gem: at 1 gem per five minutes, 301 seconds cost 2, while
// 300.5 rounds to 300 and costs 1. Zero or negative time still costs 1, so a price of 0 is left to
// mean a free finish.
uint32_t DoingJob::FinishNowPrice(float secondsLeft, int32_t gemsPer5Min)
{
    const float rounded = std::nearbyint(secondsLeft);
    const float price = std::ceil(rounded / kSecondsPerPriceStep * float(gemsPer5Min));
    return price < 1 ? 1 : uint32_t(price);
}

void DoingJob::OnCreate()
{
    // The first face is a toss of a coin.
    _rewardToggle = engine::Random::Range(0, 2) == 0;
    memberParent->SetActive(!_rewardToggle);
    rewardParent->SetActive(_rewardToggle);
    // A pivot that is not set leaves its entry in _loadedMemberCard null, and the loops over the
    // cards skip it.
    const OptionalRef<SceneObject> pivots[] = {memberCardPivot1, memberCardPivot2, memberCardPivot3};
    for (size_t i = 0; i < _loadedMemberCard.size(); ++i) {
        if (pivots[i])
            _loadedMemberCard[i] = engine::Instantiate(memberCardTemplate, pivots[i]);
    }
}

void DoingJob::OnActivate()
{
    CallAfter(DefsJob::doingJobToggleSeconds, &DoingJob::Toggle);
    RadioStation::OnTutorialRefresh.Add(this, &DoingJob::TutorialCostUpdate);
    // Back from the background, the time left has jumped.
    RadioStation::OnForgroundApplication.Add(this, &DoingJob::CheckCost);
}

void DoingJob::OnDeactivate()
{
    CancelCall(&DoingJob::Toggle);
    CancelCall(&DoingJob::RepeatingCheckCost);
    RadioStation::OnTutorialRefresh.Remove(this, &DoingJob::TutorialCostUpdate);
    RadioStation::OnForgroundApplication.Remove(this, &DoingJob::CheckCost);
}

// Run when the cell switches to this card. A refresh of a job that is already running goes through
// UpdateData alone and leaves the reward labels as they are.
void DoingJob::InitData(const Shared<JobInfo>& info)
{
    UpdateData(info);
    bingoAmount->SetText("x 1");
    goldAmount->SetText(Format("{0:N0}", info->job_reward_gold));
}

void DoingJob::UpdateData(const Shared<JobInfo>& info)
{
    // The base class holds _curData, which _SetMembers dereferences, so its update comes first.
    BaseJob::UpdateData(info);
    _ShowTitle(*info, jobName);
    _SetMembers(info->job_member_master_id1, info->job_member_master_id2, info->job_member_master_id3);
    // SetTimer and CheckCost both read this time, so it has to be set before them. Text that does
    // not parse falls back to a default DateTime.
    _jobCompleteTime = DateTime::Parse(info->job_end_datetime).value_or(DateTime{});
    SetTimer();
    CheckCost();
}

void DoingJob::_SetMembers(uint32_t m1, uint32_t m2, uint32_t m3)
{
    const int count = MemberLayout::CountOf(*_curData);
    if (count == 0)
        return;
    const uint32_t ids[] = {m1, m2, m3};
    const OptionalRef<SceneObject> pivots[] = {memberCardPivot1, memberCardPivot2, memberCardPivot3};
    const std::vector<float> xs = MemberLayout::PivotsX(count);
    const std::vector<float> turns = MemberLayout::TurnsZ(count);
    for (int i = 0; i < 3; ++i) {
        const Ref<ZANTO::Member::MemberCard>& card = _loadedMemberCard[size_t(i)];
        if (!card)
            continue;
        // With two members the third card is hidden, and the layout is asked for two positions and
        // two tilts only.
        const bool used = i < count;
        card->SetActive(used);
        if (!used)
            continue;
        // The pivot needs no check here, because OnCreate makes a card only under a pivot that is
        // set.
        pivots[i]->SetLocalPosition({xs[size_t(i)], 0, 0});
        card->GetObject().SetLocalRotation(engine::FromEuler({0, 0, turns[size_t(i)]}));
        card->Init(LocalUserData::Instance()->GetMemberInfo(ids[i]));
    }
}

void DoingJob::SetTimer()
{
    timer->SetTime(_jobCompleteTime);
    timer->StartTime(VantorTool::DurationIndicator::Default);
    timer->OnTimeEnd = {this, &DoingJob::OnCompleteJob};
}

// Moves the cell to its done card on the client's own countdown, using the job data already held.
void DoingJob::OnCompleteJob()
{
    if (forceJobUpdate && _curData)
        forceJobUpdate(WASJobStatus::JOB_STATUS_END, _curData);
}

float DoingJob::_SecondsLeft() const
{
    return float(Util::GetTimeDiffFromServer(_jobCompleteTime).TotalSeconds());
}

void DoingJob::RepeatingCheckCost()
{
    if (TutorialManager::Instance()->isPlaying()) {
        // Zero tells FinishNow to skip the gem dialog and send the request directly.
        _finishNowCash = 0;
        finishNowCashCount->SetText(Localize("Label_This_Free"));
        return;
    }
    _finishNowCash = FinishNowPrice(_SecondsLeft(), GlobalValue::Instance()->job_end_gem_per_5min);
    finishNowCashCount->SetText(std::to_string(_finishNowCash));
}

void DoingJob::CheckCost()
{
    // This runs again on data updates, on return to the foreground and on tutorial refreshes;
    // without the cancel, old ticks would go on beside the new ones. With 700 seconds left, the
    // price is recomputed now, after 100 seconds and then every 300. At 300 seconds or less no
    // further tick is scheduled.
    CancelCall(&DoingJob::RepeatingCheckCost);
    const float seconds = _SecondsLeft();
    RepeatingCheckCost();
    // The price drops just as the time left crosses a multiple of five minutes.
    if (seconds > kSecondsPerPriceStep)
        CallEvery(std::fmod(seconds, kSecondsPerPriceStep), kSecondsPerPriceStep, &DoingJob::RepeatingCheckCost);
}

void DoingJob::TutorialCostUpdate()
{
    CancelCall(&DoingJob::RepeatingCheckCost);
    CheckCost();
}

void DoingJob::Toggle()
{
    // A tap arrives here as well as the delay. Cancelling and re-arming keeps a single pending
    // call and gives the new face its full time.
    CancelCall(&DoingJob::Toggle);
    CallAfter(DefsJob::doingJobToggleSeconds, &DoingJob::Toggle);
    if (_curData)
        ShowInfo(!_rewardToggle);
}

void DoingJob::ShowInfo(bool toggle)
{
    // Asking for the face already shown must not replay the flip.
    if (toggle == _rewardToggle)
        return;
    rewardParent->SetActive(toggle);
    memberParent->SetActive(!toggle);
    if (!toggle) {
        const std::array<uint32_t, 3> ids{_curData->job_member_master_id1, _curData->job_member_master_id2,
                                          _curData->job_member_master_id3};
        static_assert(ids.size() == std::tuple_size_v<decltype(_loadedMemberCard)>);
        for (size_t i = 0; i < ids.size(); ++i) {
            const Ref<ZANTO::Member::MemberCard>& card = _loadedMemberCard[i];
            if (!card || ids[i] == 0)
                continue;
            SceneObject& object = card->GetObject();
            object.SetActive(true);
            // The tilt around z comes from the layout and is kept; only the turn around y is
            // animated, from kFlipTurn back to 0.
            const Vec3 turn = engine::ToEuler(object.LocalRotation());
            object.SetLocalRotation(engine::FromEuler({0, kFlipTurn, turn.z}));
            engine::Tweens::Cancel(object);
            engine::Tweens::Rotate(object, {0, 0, turn.z}, DefsJob::selctingMemberCardTime,
                                   {.ease = engine::Ease::easeOutBack, .unscaled = true});
        }
    }
    _rewardToggle = toggle;
}

void DoingJob::FinishNow()
{
    const uint32_t price = _finishNowCash;
    if (price == 0) {
        _SendFinishNow();
        return;
    }
    PopupManager::Open<InfoPopup>(InfoPopupData::MakeCurrencyUseInfo(
        InfoPopupData::Currency::PRICE_TYPE_GEM, price, Localize("Label_Job_Immediately_Desc"),
        Localize("Label_JobFinishNow_Title"), Localize("Label_FinishNow"), {this, &DoingJob::_SendFinishNow}));
}

void DoingJob::_SendFinishNow()
{
    // The dialog calls back later, so the job data is checked here and not only when the button is
    // pressed.
    if (!_curData)
        return;
    // Currency updates are held before the request goes out. The success handler goes on to the
    // currency animation, while the failure handler has to lift the hold itself.
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_END_JOB_NOW::Create({.job_slot_master_id = _curData->job_slot_master_id})
        .OnSuccess({this, &DoingJob::_OnFinishedNow})
        .OnFailure({this, &DoingJob::_OnFinishNowFailed})
        .Send();
}

void DoingJob::_OnFinishedNow()
{
    ZantoAnswer::Log("Job Flow", std::to_string(_curData->job_slot_master_id));
    RadioStation::DoCurrencyAnimation();
}

void DoingJob::_OnFinishNowFailed()
{
    RadioStation::SetStopCurrencyUpdate(false);
}
