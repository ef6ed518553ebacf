#pragma once

#include "modes/jobs/base_job.h"

/// The card of an open slot: the job's title, art and length, the gold it can pay, and a mark for a slot that has
/// just been unlocked. Tapping it picks the members to send.
class ReadyJob : public BaseJob {
public:
    void InitData(const Shared<JobInfo>& info) override;
    void UpdateData(const Shared<JobInfo>& info) override;
    /// After a job level-up: counts the gold maximum up to its new value when it has grown.
    void LevelUp(const Shared<JobInfo>& info);
    void OpenJobMemberPopup();

    /// " 1h 30m": the hours and minutes parts of a duration, either left out when it is 0.
    static std::string MinToString(uint32_t mins);

private:
    Routine _Routine_AnimatingGold(uint32_t from, uint32_t to, Shared<JobInfo> info);

    Ref<Label> jobName;
    OptionalRef<Picture> jobBackground;
    Ref<Label> goldAmount;
    Ref<Label> bingoAmount;
    Ref<Label> jobTime;
    Ref<SceneObject> jobLevelUpEffect;
    Ref<SceneObject> newIcon;

    uint32_t _prevGoldMax = 0;

    ENGINE_COMPONENT(ReadyJob, BaseJob, jobName, jobBackground, goldAmount, bingoAmount, jobTime, jobLevelUpEffect,
                     newIcon)
};
