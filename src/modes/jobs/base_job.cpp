#include "modes/jobs/base_job.h"

#include "data/assets/asset_pool.h"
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

namespace {

struct ArtRequest {
    Ref<Picture> picture;
    uint64_t id = 0;
};

/// The latest art asked for by each picture that is still waiting for its turn.
Global<std::vector<ArtRequest>> waitingArt;
Global<uint64_t> lastArtRequest;
/// The first frame in which no art has been decoded yet.
Global<int64_t> nextArtFrame;

void LoadArt(Picture& picture, const std::string& bundle, const std::string& art)
{
    picture.SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        bundle, art, LoadedAssetType::OutGameAsset));
}

/// Forgets what the picture asked for before.
void Forget(const Picture& picture)
{
    std::erase_if(*waitingArt,
                  [&](const ArtRequest& request) { return !request.picture || request.picture == &picture; });
}

Routine LoadArtInTurn(ArtRequest request, std::string bundle, std::string art)
{
    const int64_t turn = std::max(Time::Frame() + 1, *nextArtFrame);
    *nextArtFrame = turn + 1;
    while (Time::Frame() < turn)
        co_await engine::NextFrame();

    const auto waiting =
        std::ranges::find_if(*waitingArt, [&](const ArtRequest& each) { return each.id == request.id; });
    // A later call for the same picture has taken over, or the picture is gone.
    if (waiting == waitingArt->end() || !request.picture)
        co_return;
    waitingArt->erase(waiting);
    LoadArt(*request.picture, bundle, art);
}

} // namespace

void ZANTO::Job::ShowJobArt(uint32_t backgroundId, Picture& picture)
{
    const auto background = MasterTable::Instance()->GetMasterJobBackgroundInfo(backgroundId);
    if (!background)
        return;
    Forget(picture);
    if (AssetPool::Instance()->IsLoadedAsset(background->Art_AssetBundleName, background->Art)) {
        LoadArt(picture, background->Art_AssetBundleName, background->Art);
        return;
    }
    const ArtRequest request{picture, ++*lastArtRequest};
    waitingArt->push_back(request);
    // The manager lasts as long as the game, whether or not the picture is shown meanwhile.
    ResourceManager::Instance()->StartRoutine(LoadArtInTurn(request, background->Art_AssetBundleName, background->Art));
}

std::optional<ZANTO::Job::CJobStatus> ZANTO::Job::CardOf(uint32_t jobStatus)
{
    switch (WASJobStatus(jobStatus)) {
    case WASJobStatus::JOB_STATUS_READY: return CJobStatus::Ready;
    case WASJobStatus::JOB_STATUS_START: return CJobStatus::Doing;
    case WASJobStatus::JOB_STATUS_END: return CJobStatus::Done;
    case WASJobStatus::JOB_STATUS_LOCK: return CJobStatus::Lock;
    default: return std::nullopt;
    }
}
