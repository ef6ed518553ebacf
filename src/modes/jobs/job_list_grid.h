#pragma once

#include "modes/jobs/defs_job.h"
#include "ui/grid_base.h"
#include "ui/widgets.h"

class ObjectSelector;

namespace ZANTO::Job {

/// One job slot of the list: its art, and the one of its four cards that its state calls for.
class JobCell : public GridCellBase {
public:
    using JobInfo = MasterData::WASObject_JobInfo;

    void UpdateCellData(const Any& item) override;
    void UpdateJobInfo(const Shared<JobInfo>& info);
    /// After a job level-up; only a ready slot shows it.
    void UpdateJobLevelUp(const Shared<JobInfo>& info);
    /// The running card's countdown has ended: shows the card of `status` before the server says so.
    void ForceJobUpdate(WASJobStatus status, const Shared<JobInfo>& info);
    void OnClickJobCell();

    uint32_t JobStatus() const { return _jobStatus; }
    const Shared<JobInfo>& Info() const { return _cellData.jobInfo; }

private:
    template <class Card>
    Ref<Card> _Select(CJobStatus card);
    void _SetGrey(bool grey);

    Ref<ObjectSelector> selector;
    Ref<Picture> jobBackground;

    uint32_t _jobStatus = uint32_t(WASJobStatus::JOB_STATUS_NONE);
    jobCellData _cellData;

    ENGINE_COMPONENT(JobCell, GridCellBase, selector, jobBackground)
};

/// The job slots side by side, in the order of their backgrounds. Cells are kept by slot id and reused.
class JobListGrid : public GridBase {
public:
    using JobInfo = MasterData::WASObject_JobInfo;

    void InitJobCells(std::vector<jobCellData> datas);
    void UpdateJobList(const std::vector<Shared<JobInfo>>& jobs);
    void UpdateJobLevel(const std::vector<Shared<JobInfo>>& jobs);
    void AddObject(const Any& item) override;

private:
    Ref<JobCell> CellOf(uint32_t slotId) const;
    std::map<uint32_t, Ref<JobCell>> _jobCells;

    ENGINE_COMPONENT(JobListGrid, GridBase)
};

} // namespace ZANTO::Job
