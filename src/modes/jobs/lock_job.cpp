/*
 * Fills a locked slot's card by going from the unlocking chapter and spot to the spot's group, and
 * from there to the episode. Both lookups come before either label is written, so a miss leaves
 * both texts as they were.
 */
#include "modes/jobs/lock_job.h"

#include "modes/story/scenario_manager.h"
#include "net/web/records/job_records.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(LockJob, ShowLockInfo)

namespace {

// The unlocking spot is looked up in this one difficulty only.
constexpr uint32_t kStoryDifficulty = 1;

} // namespace

void LockJob::UpdateData(const Shared<JobInfo>& info)
{
    BaseJob::UpdateData(info);
    const auto spot =
        ScenarioManager::GetMasterSpotInfo(kStoryDifficulty, info->job_unlock_chapter, info->job_unlock_spot);
    if (!spot)
        return;
    const auto episode = ScenarioManager::GetEpisodeInfo(spot->GroupID, info->job_unlock_episode);
    if (!episode)
        return;
    labelChapter->SetText(Localize("Code_Chapter", " " + std::to_string(info->job_unlock_chapter)));
    labelEpisode->SetText(Localize(episode->Name));
}

void LockJob::ShowLockInfo()
{
    if (disableInfo)
        disableInfo->ShowInfo();
}
