#pragma once

#include "modes/jobs/base_job.h"

class SimpleInfo;

/// The card of a slot that a story spot has still to unlock: which chapter and episode open it.
class LockJob : public BaseJob {
public:
    void UpdateData(const Shared<JobInfo>& info) override;
    void ShowLockInfo();

private:
    Ref<Label> labelChapter;
    Ref<Label> labelEpisode;
    OptionalRef<SimpleInfo> disableInfo;

    ENGINE_COMPONENT(LockJob, BaseJob, labelChapter, labelEpisode, disableInfo)
};
