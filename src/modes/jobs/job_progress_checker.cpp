/*
 * Sets the badge from the profile's jobs in two steps: Evaluate looks first for newly unlocked
 * slots, and only if there are none does it count finished jobs. Counting also schedules the next
 * Evaluate for the soonest end of a running job. Stored flags tell a newly unlocked slot from one
 * that was open when first seen.
 */
#include "modes/jobs/job_progress_checker.h"

#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "modes/jobs/defs_job.h"
#include "net/web/local_user_data.h"

#include <cmath>

ENGINE_REGISTER(JobProgressChecker, Evaluate)

using ZANTO::Job::DefsJob;
using ZANTO::Job::WASJobStatus;

void JobProgressChecker::Evaluate()
{
    // Only the soonest check is kept; each evaluation schedules again for the jobs still running.
    CancelCall(&JobProgressChecker::Evaluate);
    _ShowCount(false);
    newJobSlotAlaram->SetActive(false);
    if (_CheckUnlockJobSlot()) {
        newJobSlotAlaram->SetActive(true);
        return;
    }
    if (const int count = _CheckJobCompleteCount(); count >= 1) {
        _ShowCount(true);
        labelJobEndCount->SetText(std::to_string(count));
    }
}

void JobProgressChecker::_ShowCount(bool show)
{
    labelJobEndCount->SetActive(show);
    if (countBackground)
        countBackground->SetActive(show);
}

bool JobProgressChecker::_CheckUnlockJobSlot()
{
    int unlocked = 0;
    for (const auto& job : LocalUserData::Instance()->job()) {
        const std::string key = DefsJob::LockSlotKey(job->job_slot_master_id);
        // A slot seen for the first time only has its state stored. One stored as locked and now
        // ready counts as unlocked, and the flag is not reset here.
        if (!ZantoPlayerPrefs::HasKey(key))
            ZantoPlayerPrefs::SetBool(key, job->job_status == uint32_t(WASJobStatus::JOB_STATUS_LOCK));
        else if (job->job_status == uint32_t(WASJobStatus::JOB_STATUS_READY) && ZantoPlayerPrefs::GetBool(key))
            ++unlocked;
    }
    return unlocked > 0;
}

int JobProgressChecker::_CheckJobCompleteCount()
{
    int count = 0;
    float soonest = -1;
    for (const auto& job : LocalUserData::Instance()->job()) {
        if (job->job_status == uint32_t(WASJobStatus::JOB_STATUS_END)) {
            ++count;
        } else if (job->job_status == uint32_t(WASJobStatus::JOB_STATUS_START)) {
            const std::optional<DateTime> end = DateTime::Parse(job->job_end_datetime);
            const float seconds = end ? float(Util::GetTimeDiffFromServer(*end).TotalSeconds()) : 0;
            // Seconds are rounded up so that the check does not run before the job ends: jobs with
            // 12.3 and 40 seconds left give 13. An end that has passed or cannot be parsed counts
            // as finished.
            if (seconds > 0)
                soonest = soonest < 0 ? std::ceil(seconds) : std::min(soonest, std::ceil(seconds));
            else
                ++count;
        }
    }
    if (soonest > 0)
        CallAfter(soonest, &JobProgressChecker::Evaluate);
    return count;
}
