#pragma once

#include "ui/widgets.h"

namespace MasterData {
struct WASObject_JobInfo;
}

/// The common base of the four cards of a job slot (ready, doing, done, locked): the cell calls `InitData` when the
/// card becomes the slot's visible face and `UpdateData` with newer data while it stays so.
class BaseJob : public Component {
public:
    using JobInfo = MasterData::WASObject_JobInfo;

    virtual void InitData(const Shared<JobInfo>& info) { _curData = info; }
    virtual void UpdateData(const Shared<JobInfo>& info) { _curData = info; }

    const Shared<JobInfo>& CurrentData() const { return _curData; }

protected:
    /// Shows the job's title in `label`, when the card has one and the slot's background has a row.
    static void _ShowTitle(const JobInfo& info, const OptionalRef<Label>& label);

    Shared<JobInfo> _curData;

    ENGINE_COMPONENT(BaseJob, Component)
};

namespace ZANTO::Job {

/// Loads a job slot's art into a picture. A background id without a row leaves it as it was. The art is among the
/// pictures that the lobby prepares while it loads.
void ShowJobArt(uint32_t backgroundId, Picture& picture);

} // namespace ZANTO::Job
