/*
 * Fills in what the job cards share, the title and the art, from the master row of the job's
 * background, and turns the numeric job status into a kind of card. A missing label or row ends
 * the work early and leaves the widget as it was.
 */
#include "modes/jobs/base_job.h"

#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/jobs.h"
#include "modes/jobs/defs_job.h"
#include "net/web/records/job_records.h"

ENGINE_REGISTER(BaseJob)

void BaseJob::_ShowTitle(const JobInfo& info, const OptionalRef<Label>& label)
{
    if (!label)
        return;
    if (const auto background = MasterTable::Instance()->GetMasterJobBackgroundInfo(info.job_background_master_id))
        label->SetText(background->LocalJobTitle());
}

void ZANTO::Job::ShowJobArt(uint32_t backgroundId, Picture& picture)
{
    const auto background = MasterTable::Instance()->GetMasterJobBackgroundInfo(backgroundId);
    if (!background)
        return;
    picture.SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        background->Art_AssetBundleName, background->Art, LoadedAssetType::OutGameAsset));
}

std::optional<ZANTO::Job::CJobStatus> ZANTO::Job::CardOf(uint32_t jobStatus)
{
    // The cast takes any number, so a status outside the four cases reaches the default and yields
    // no card instead of a wrong one.
    switch (WASJobStatus(jobStatus)) {
    case WASJobStatus::JOB_STATUS_READY: return CJobStatus::Ready;
    case WASJobStatus::JOB_STATUS_START: return CJobStatus::Doing;
    case WASJobStatus::JOB_STATUS_END: return CJobStatus::Done;
    case WASJobStatus::JOB_STATUS_LOCK: return CJobStatus::Lock;
    default: return std::nullopt;
    }
}
