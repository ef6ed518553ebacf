/*
 * Shows the player's job slots, the job level gauge and the bingo button, all read from the
 * LocalUserData profile. Opening builds the cells and hands each one EndJobReward, so a collected
 * job comes back here to move the gauge and ask for a collectable bingo row. Requests go out from
 * the level-up and bingo methods, and their success handlers open a popup with the result. While
 * the screen is active, RadioStation::OnUpdateJob refreshes the cells.
 */
#include "modes/jobs/job_list_popup.h"

#include "core/object_pool.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/global_value.h"
#include "lobby/shell/money_bar_popup.h"
#include "modes/jobs/bingo/bingo_board.h"
#include "modes/jobs/bingo/bingo_fly_effect.h"
#include "modes/jobs/bingo/bingo_row_reward_popup.h"
#include "modes/jobs/bingo/job_bingo_popup.h"
#include "modes/jobs/job_level_up_popup.h"
#include "modes/jobs/job_list_grid.h"
#include "modes/jobs/job_member_select_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/job_requests.h"
#include "tutorials/tutorial_manager.h"
#include "ui/info_popup.h"
#include "ui/motion/counters.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(JobListPopup, OnBackButton, EndJobReward, LevelUpJobList, OpenJobBingPopup, OpenTooltipPopup)

using ZANTO::Job::DefsJob;

namespace {

constexpr ObjectPoolData kFlyingCards{.initSize = 10, .increasement = true, .increasementSize = 1};

LocalUserData& Me()
{
    return *LocalUserData::Instance();
}

} // namespace

void JobListPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PushBackAction({this, &JobListPopup::OnBackButton});
    if (tutorialTouchLock)
        tutorialTouchLock->SetActive(TutorialManager::Instance()->isPlaying());

    // The pool is keyed by the template, so a second opening finds the one already made instead of
    // creating another; OnDestroy clears it by the same key.
    const Ref<zqObjectPoolManager> pools = zqObjectPoolManager::Instance();
    if (!pools->IsAlreadyPool(bingoTemplate->GetObject()))
        pools->CreateUIPool(bingoTemplate->GetObject(), bingoButton->GetObject(), kFlyingCards);

    std::vector<ZANTO::Job::jobCellData> cells;
    for (const Shared<MasterData::WASObject_JobInfo>& job : Me().job())
        cells.push_back({job, bingoButton->GetObject(), {this, &JobListPopup::EndJobReward}});
    jobListGrid->InitJobCells(std::move(cells));
    scrollView->ResetPosition();

    _UpdateGaugeFromProfile();
    // A row may already be collectable on arrival, so the check is made here as well as after a
    // collected job.
    _CheckBingoReward();
    PopupBase::OnOpenEnter(data, open);
}

void JobListPopup::OnOpenEnd()
{
    ShowInMoneyBar();
}

void JobListPopup::ShowInMoneyBar()
{
    PopupManager::UpdateData<MoneyBarPopup>(MoneyBarPopupData{MoneyBarType::JobListScene, Localize("Label_JobList")});
}

void JobListPopup::OnActivate()
{
    RadioStation::OnUpdateJob.Add(this, &JobListPopup::_UpdateJobList);
}

void JobListPopup::OnDeactivate()
{
    RadioStation::OnUpdateJob.Remove(this, &JobListPopup::_UpdateJobList);
}

void JobListPopup::OnDestroy()
{
    zqObjectPoolManager::Instance()->ClearPool(bingoTemplate->GetObject());
}

void JobListPopup::OnBackButton()
{
    PopupManager::Close<JobMemberSelectPopup>();
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void JobListPopup::_UpdateJobList()
{
    jobListGrid->UpdateJobList(Me().job());
}

void JobListPopup::_UpdateGaugeFromProfile()
{
    _UpdateJobGaugeValue(Me().user_job_level, Me().user_job_exp, Me().user_job_max_exp);
}

void JobListPopup::_UpdateJobGaugeValue(uint32_t level, uint32_t exp, uint32_t maxExp)
{
    const bool atMaximum = level == GlobalValue::Instance()->job_max_level;
    jobMaxLevelSelector->Select(atMaximum ? 1 : 0);
    jobLevelDesc->SetText(atMaximum ? Localize("Code_Level_Gauage_Max", level)
                                    : Localize("Code_Level_Gauage", level, exp, maxExp));
    // A maximum of 0 counts as a full gauge.
    const bool full = exp >= maxExp;
    // The full test comes first, so a maximum of 0 is never divided by. With 30 of 120 the gauge
    // stands at 0.25 and the button is disabled; with 120 of 120 it stands at 1 and the button is
    // enabled, though at the maximum level it stays hidden.
    jobLevelGauge->SetValue(full ? 1 : float(exp) / float(maxExp));
    jobLevelUpAnimation->SetActive(full);
    jobLevelUpButton->SetIsEnabled(full);
    jobLevelUpButton->SetActive(!atMaximum);
}

void JobListPopup::EndJobReward()
{
    _CheckBingoReward();
    // The slider may still show the value from before the job: with 30 of 120 on it and 90 in the
    // profile, it fills from 0.25 to 0.75.
    if (jobLevelGauge->Value() < 1) {
        const uint32_t maxExp = Me().user_job_max_exp;
        const float target = maxExp == 0 ? 1 : std::min(1.0f, float(Me().user_job_exp) / float(maxExp));
        // A reward that ends during an earlier fill stops it, so two routines never move the
        // slider at once; the new one goes on from where the slider stands.
        StopRoutine("Gauge");
        StartRoutine(_AnimateGauge(target), "Gauge");
    } else {
        // A full gauge has nothing to fill, but its figure counts the job all the same.
        _UpdateGaugeFromProfile();
    }
}

Routine JobListPopup::_AnimateGauge(float target)
{
    float value = jobLevelGauge->Value();
    while (value < target) {
        value += engine::Time::Delta() * DefsJob::jobGaugeAnimationSpeed;
        jobLevelGauge->SetValue(std::min(value, target));
        co_await engine::NextFrame();
    }
    // Only the slider moves during the fill; the text, the level-up button and its animation
    // change here. This also sets the right value when the target lay below the start and the loop
    // never ran.
    _UpdateGaugeFromProfile();
}

void JobListPopup::LevelUpJobList()
{
    _LevelUpJobList();
}

void JobListPopup::_LevelUpJobList()
{
    WAS_LEVEL_UP_JOB_LEVEL::Create()
        .OnSuccess({this,
                    [this] {
                        // The level is read when the answer arrives, not when the request is sent;
                        // the cells and the gauge follow once this popup closes.
                        PopupManager::Open<JobLevelUpPopup>(Me().user_job_level, {},
                                                            {this, &JobListPopup::OnCloseJobLevelUpPopup});
                    }})
        .Send();
}

void JobListPopup::OnCloseJobLevelUpPopup()
{
    jobListGrid->UpdateJobLevel(Me().job());
    _UpdateGaugeFromProfile();
}

void JobListPopup::_CheckBingoReward()
{
    if (const Shared<MasterData::WASObject_BingoRow> row = BingoBoard::CollectableBingoReward(Me().bingo))
        _RequestBingoRowReward(row);
}

void JobListPopup::_RequestBingoRowReward(const Shared<MasterData::WASObject_BingoRow>& row)
{
    _requestedRow = row;
    // Set before sending, so that the currency display is already held when the answer comes; both
    // error handlers lift it again.
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_GET_BINGO_ROW_REWARD::Create({.bingo_row_number = row->bingo_row_number})
        .OnSuccess({this, &JobListPopup::_OnBingoRowRewarded})
        .OnError({this, &JobListPopup::_OnBingoRowFailed})
        .OnNetError({this, &JobListPopup::_OnBingoRowUnstable})
        .Send();
}

void JobListPopup::_OnBingoRowRewarded()
{
    // The reward popup shows the row, which the server has paid; the bar may count up underneath.
    RadioStation::DoCurrencyAnimation();
    PopupManager::Open<BingoRowRewardPopup>(_requestedRow);
}

void JobListPopup::_OnBingoRowFailed()
{
    RadioStation::SetStopCurrencyUpdate(false);
}

void JobListPopup::_OnBingoRowUnstable()
{
    RadioStation::SetStopCurrencyUpdate(false);
    PopupManager::InfoOK("Info_Msg_UnstableServer", {this, &JobListPopup::Close});
}

void JobListPopup::OpenJobBingPopup()
{
    PopupManager::Open<JobBingoPopup>();
}

void JobListPopup::OpenTooltipPopup()
{
    PopupManager::InfoOK("Label_Job_Tooltip");
}
