/*
 * Keeps one cell per job slot and shows in each the card that fits the job's status. InitJobCells
 * drops cells whose slots are gone and passes the rest to AddObject, which updates or creates
 * them; later updates find their cell through CellOf. Within a cell, _jobStatus remembers the
 * status on show, and UpdateJobInfo compares against it to choose between a full InitData and a
 * lighter refresh. ForceJobUpdate lets a running job's countdown change the card ahead of the next
 * profile update.
 */
#include "modes/jobs/job_list_grid.h"

#include "modes/jobs/doing_job.h"
#include "modes/jobs/done_job.h"
#include "modes/jobs/lock_job.h"
#include "modes/jobs/ready_job.h"
#include "ui/object_selector.h"

namespace ZANTO::Job {

ENGINE_REGISTER(JobCell, OnClickJobCell)
ENGINE_REGISTER(JobListGrid)

template <class Card>
Ref<Card> JobCell::_Select(CJobStatus card)
{
    return selector->Select<Card>(int(card));
}

void JobCell::_SetGrey(bool grey)
{
    jobBackground->SetGrayScale(grey);
}

void JobCell::UpdateCellData(const Any& item)
{
    _cellData = item.Get<jobCellData>();
    const Shared<JobInfo>& info = _cellData.jobInfo;
    ShowJobArt(info->job_background_master_id, *jobBackground);
    // The done card gets its button and callback now, whatever the job's status, because later
    // updates go through UpdateJobInfo, which does not set them.
    const Ref<DoneJob> done = _Select<DoneJob>(CJobStatus::Done);
    done->bingoButton = _cellData.bingoButton;
    done->endJobReward = _cellData.updateJobGauge;
    UpdateJobInfo(info);
}

void JobCell::UpdateJobInfo(const Shared<JobInfo>& info)
{
    _cellData.jobInfo = info;
    ShowJobArt(info->job_background_master_id, *jobBackground);
    // With an unchanged status, ready and locked cards are left alone, while running and finished
    // ones take the new data through UpdateData, without InitData's setup.
    const bool same = info->job_status == _jobStatus;
    switch (WASJobStatus(info->job_status)) {
    case WASJobStatus::JOB_STATUS_READY:
        _SetGrey(false);
        if (!same)
            _Select<ReadyJob>(CJobStatus::Ready)->InitData(info);
        break;
    case WASJobStatus::JOB_STATUS_START: {
        _SetGrey(false);
        const Ref<DoingJob> doing = _Select<DoingJob>(CJobStatus::Doing);
        if (same) {
            doing->UpdateData(info);
        } else {
            doing->InitData(info);
            doing->forceJobUpdate = {this, &JobCell::ForceJobUpdate};
        }
        break;
    }
    case WASJobStatus::JOB_STATUS_END: {
        _SetGrey(false);
        const Ref<DoneJob> done = _Select<DoneJob>(CJobStatus::Done);
        if (same)
            done->UpdateData(info);
        else
            done->InitData(info);
        break;
    }
    case WASJobStatus::JOB_STATUS_LOCK:
        _SetGrey(true);
        if (!same)
            _Select<LockJob>(CJobStatus::Lock)->UpdateData(info);
        break;
    default: break;
    }
    // Recorded for an unknown status too: the card on show is then left as it is, and clicks do
    // nothing.
    _jobStatus = info->job_status;
}

// A ready card is told of the new level; for other states only the stored job is replaced.
void JobCell::UpdateJobLevelUp(const Shared<JobInfo>& info)
{
    _cellData.jobInfo = info;
    if (info->job_status == uint32_t(WASJobStatus::JOB_STATUS_READY))
        _Select<ReadyJob>(CJobStatus::Ready)->LevelUp(info);
}

void JobCell::ForceJobUpdate(WASJobStatus status, const Shared<JobInfo>& info)
{
    const std::optional<CJobStatus> card = CardOf(uint32_t(status));
    if (!card)
        return;
    _SetGrey(status == WASJobStatus::JOB_STATUS_LOCK);
    // The given status counts here, not the one inside info, which may still say the job is
    // running. A later update that reports the same status is then treated as a refresh.
    _jobStatus = uint32_t(status);
    selector->Select<BaseJob>(int(*card))->InitData(info);
}

void JobCell::OnClickJobCell()
{
    // Goes by _jobStatus and not by the stored job, since ForceJobUpdate may have moved the card
    // ahead of it.
    switch (WASJobStatus(_jobStatus)) {
    case WASJobStatus::JOB_STATUS_READY: _Select<ReadyJob>(CJobStatus::Ready)->OpenJobMemberPopup(); break;
    case WASJobStatus::JOB_STATUS_START: _Select<DoingJob>(CJobStatus::Doing)->Toggle(); break;
    case WASJobStatus::JOB_STATUS_END: _Select<DoneJob>(CJobStatus::Done)->Collect(); break;
    case WASJobStatus::JOB_STATUS_LOCK: _Select<LockJob>(CJobStatus::Lock)->ShowLockInfo(); break;
    default: break;
    }
}

void JobListGrid::InitJobCells(std::vector<jobCellData> datas)
{
    // Slots that the profile no longer has lose their cells.
    for (auto it = _jobCells.begin(); it != _jobCells.end();) {
        const uint32_t slot = it->first;
        const bool kept = std::ranges::any_of(
            datas, [&](const jobCellData& data) { return data.jobInfo->job_slot_master_id == slot; });
        if (kept) {
            ++it;
            continue;
        }
        it->second->SetActive(false);
        it->second->GetObject().Destroy();
        // The cell is held in both cellList and _jobCells, and has to leave both. The map entry
        // goes last, because it->second is still needed here.
        std::erase(cellList, Ref<GridCellBase>{it->second});
        it = _jobCells.erase(it);
    }
    // AddObject appends new cells, so this order decides how they follow one another; cells that
    // already exist keep their place. Slots with equal background ids stay in the order given.
    std::ranges::stable_sort(datas, {}, [](const jobCellData& data) { return data.jobInfo->job_background_master_id; });
    AddCells(datas);
}

void JobListGrid::AddObject(const Any& item)
{
    const jobCellData& data = item.Get<jobCellData>();
    const uint32_t slot = data.jobInfo->job_slot_master_id;
    // A known slot keeps its cell and takes only the job from the new data; the button and
    // callback remain those of its creation. A slot listed twice therefore still has one cell.
    if (const auto found = _jobCells.find(slot); found != _jobCells.end()) {
        found->second->UpdateJobInfo(data.jobInfo);
        return;
    }
    const Ref<JobCell> cell = CreateObject().As<JobCell>();
    cell->SetCell(item);
    cellList.push_back(cell);
    _jobCells[slot] = cell;
}

void JobListGrid::UpdateJobList(const std::vector<Shared<JobInfo>>& jobs)
{
    for (const Shared<JobInfo>& job : jobs) {
        // Jobs without a cell are skipped; new slots get theirs through InitJobCells.
        if (const Ref<JobCell> cell = CellOf(job->job_slot_master_id))
            cell->UpdateJobInfo(job);
    }
}

void JobListGrid::UpdateJobLevel(const std::vector<Shared<JobInfo>>& jobs)
{
    for (const Shared<JobInfo>& job : jobs) {
        if (const Ref<JobCell> cell = CellOf(job->job_slot_master_id))
            cell->UpdateJobLevelUp(job);
    }
}

Ref<JobCell> JobListGrid::CellOf(uint32_t slotId) const
{
    // Uses find because indexing the map would add an empty cell for an unknown slot; callers get
    // null instead.
    const auto found = _jobCells.find(slotId);
    return found == _jobCells.end() ? nullptr : found->second;
}

} // namespace ZANTO::Job
