#pragma once

#include "core/prelude.h"
#include "net/web/records/job_records.h"

namespace ZANTO::Job {

/// The four cards of a job cell, in the order in which they sit under the cell's selector.
ENGINE_ENUM(CJobStatus, Ready, Doing, Done, Lock);

/// The constants of the job screens.
struct DefsJob {
    /// Job-level gauge fill per second while it animates.
    static constexpr float jobGaugeAnimationSpeed = 1.0f;
    /// Seconds of the gold-maximum count-up on a ready card.
    static constexpr float jobRewardUpAnimatingTime = 1.0f;
    /// Seconds between the two faces of a running job's card.
    static constexpr float doingJobToggleSeconds = 60.0f;
    /// Spacing of the member cards on a card: three at -136, 0, 136, two at -68, 68.
    static constexpr float jobMemberCardWidth = 136.0f;
    /// Seconds of the member-card flip and punch tweens.
    static constexpr float selctingMemberCardTime = 0.5f;
    /// With a slot id after it, the preference that remembers a slot met while locked.
    static constexpr char jobLockSlot[] = "jobLockSlot";
    static constexpr int initialJobMaxSlotIndex = 2;

    static std::string LockSlotKey(uint32_t slotId) { return jobLockSlot + std::to_string(slotId); }
};

/// The card that shows a slot of that status, or none for a status that the cell does not know.
std::optional<CJobStatus> CardOf(uint32_t jobStatus);

/// One slot of the job list, with what its cards need of the list.
struct jobCellData {
    Shared<MasterData::WASObject_JobInfo> jobInfo;
    /// Where flying bingo cards land.
    Ref<SceneObject> bingoButton;
    /// Runs when a collected job's reward dialog closes.
    Callback<> updateJobGauge;
};

} // namespace ZANTO::Job
