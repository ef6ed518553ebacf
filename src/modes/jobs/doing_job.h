#pragma once

#include "modes/jobs/base_job.h"
#include "net/web/records/job_records.h"

namespace VantorTool {
class DurationIndicator;
}
namespace ZANTO::Member {
class MemberCard;
}

/// The card of a running job: its countdown, the members at work or what the job pays (the two faces take turns
/// every minute, or when the card is tapped), and the gem price of finishing it now.
class DoingJob : public BaseJob {
public:
    void InitData(const Shared<JobInfo>& info) override;
    void UpdateData(const Shared<JobInfo>& info) override;

    void Toggle();
    void FinishNow();
    void OnCompleteJob();
    void ShowInfo(bool toggle);

    /// The gems that finishing a job costs with so many seconds left: a step of `gemsPer5Min` for every five
    /// minutes, rounded up, and at least one. The seconds are rounded half to even first.
    static uint32_t FinishNowPrice(float secondsLeft, int32_t gemsPer5Min);

    /// The cell's ForceJobUpdate, run when the countdown ends.
    Callback<ZANTO::Job::WASJobStatus, const Shared<JobInfo>&> forceJobUpdate;

private:
    void CheckCost();
    void RepeatingCheckCost();
    void TutorialCostUpdate();
    void SetTimer();
    static constexpr float kSecondsPerPriceStep = 300;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void _SetMembers(uint32_t m1, uint32_t m2, uint32_t m3);
    void _SendFinishNow();
    void _OnFinishedNow();
    void _OnFinishNowFailed();
    float _SecondsLeft() const;

    Ref<VantorTool::DurationIndicator> timer;
    Ref<Label> finishNowCashCount;
    Ref<SceneObject> memberParent;
    Ref<SceneObject> rewardParent;
    Ref<Label> goldAmount;
    Ref<Label> bingoAmount;
    OptionalRef<Label> jobName;
    Ref<ZANTO::Member::MemberCard> memberCardTemplate;
    OptionalRef<SceneObject> memberCardPivot1;
    OptionalRef<SceneObject> memberCardPivot2;
    OptionalRef<SceneObject> memberCardPivot3;

    DateTime _jobCompleteTime;
    uint32_t _finishNowCash = 0;
    bool _rewardToggle = false;
    std::array<Ref<ZANTO::Member::MemberCard>, 3> _loadedMemberCard;

    ENGINE_COMPONENT(DoingJob, BaseJob, timer, finishNowCashCount, memberParent, rewardParent, goldAmount, bingoAmount,
                     memberCardTemplate, memberCardPivot1, memberCardPivot2, memberCardPivot3, jobName)
};
