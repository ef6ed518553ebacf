/*
 * Shows one open job slot and animates its gold maximum when that grows. `InitData` fills the card
 * through `UpdateData` and then settles the new mark and the level-up effect. `LevelUp` counts
 * from the maximum that the last `UpdateData` kept in `_prevGoldMax`, so the card has to be filled
 * once before it. The counting routine writes to the same gold label and ends in `UpdateData`,
 * which puts the exact figure there.
 */
#include "modes/jobs/ready_job.h"

#include "data/assets/zanto_player_prefs.h"
#include "data/master/master_table.h"
#include "data/master/rows/jobs.h"
#include "modes/jobs/defs_job.h"
#include "modes/jobs/job_member_select_popup.h"
#include "net/web/records/job_records.h"
#include "ui/controls/duration_indicator.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(ReadyJob, OpenJobMemberPopup)

using ZANTO::Job::DefsJob;

namespace {

std::string GoldOutOf(double gold)
{
    return "0/" + Format("{0:N0}", gold);
}

} // namespace

void ReadyJob::UpdateData(const Shared<JobInfo>& info)
{
    BaseJob::UpdateData(info);
    if (const auto background = MasterTable::Instance()->GetMasterJobBackgroundInfo(info->job_background_master_id)) {
        jobName->SetText(background->LocalJobTitle());
        if (jobBackground)
            ZANTO::Job::ShowJobArt(info->job_background_master_id, *jobBackground);
    }
    bingoAmount->SetText("x 1");
    jobTime->SetText(MinToString(info->job_time_min));
    goldAmount->SetText(GoldOutOf(info->job_reward_gold_max));
    _prevGoldMax = info->job_reward_gold_max;
}

void ReadyJob::InitData(const Shared<JobInfo>& info)
{
    UpdateData(info);
    // The badge in the lobby notes a slot that it first met locked; the mark shows once, when it is open.
    const std::string key = DefsJob::LockSlotKey(info->job_slot_master_id);
    const bool newlyUnlocked = ZantoPlayerPrefs::GetBool(key);
    if (newlyUnlocked)
        ZantoPlayerPrefs::SetBool(key, false);
    newIcon->SetActive(newlyUnlocked);
    jobLevelUpEffect->SetActive(false);
}

void ReadyJob::LevelUp(const Shared<JobInfo>& info)
{
    // Compared before the `UpdateData` below, which overwrites `_prevGoldMax` with the new maximum
    // and would hide the growth.
    if (_prevGoldMax < info->job_reward_gold_max) {
        jobLevelUpEffect->SetActive(true);
        // Two counting routines would write to the same label in turn, so an earlier one is
        // stopped first.
        StopRoutine("AnimatingGold");
        StartRoutine(_Routine_AnimatingGold(_prevGoldMax, info->job_reward_gold_max, info), "AnimatingGold");
    }
    UpdateData(info);
}

Routine ReadyJob::_Routine_AnimatingGold(uint32_t from, uint32_t to, Shared<JobInfo> info)
{
    float elapsed = 0;
    // Gold per second: from 100 to 300 it is 200, so a frame of 0.1 s adds 20. The running value
    // is a double so that small steps are not lost to rounding.
    const double speed = double(to) - double(from);
    double value = from;
    while (elapsed <= DefsJob::jobRewardUpAnimatingTime) {
        const float delta = engine::Time::Delta();
        value += speed * delta;
        goldAmount->SetText(GoldOutOf(value));
        elapsed += delta;
        co_await engine::NextFrame();
    }
    UpdateData(info);
}

// 90 gives 1 hour and 30 minutes, 120 only its 2 hours and 45 only its minutes; 0 leaves the text
// empty.
std::string ReadyJob::MinToString(uint32_t mins)
{
    std::string text;
    if (mins > 59)
        VantorTool::DurationIndicator::AddHour(int(mins / 60), text);
    if (mins % 60 != 0)
        VantorTool::DurationIndicator::AddMin(int(mins % 60), text);
    return text;
}

void ReadyJob::OpenJobMemberPopup()
{
    if (_curData)
        PopupManager::Open<JobMemberSelectPopup>(JobMemberSelectPopupData{_curData->job_slot_master_id});
}
