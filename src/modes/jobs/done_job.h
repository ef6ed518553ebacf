#pragma once

#include "data/master/base_reward.h"
#include "modes/jobs/base_job.h"

class BingoFlyEffect;
namespace ZANTO::Member {
class MemberCard;
}

/// The card of a finished job: the members who went, with the one whose bingo card the job pays face up. Tapping it
/// collects the reward: the cards fly to the bingo button and the reward dialog follows the last of them.
class DoneJob : public BaseJob {
public:
    void InitData(const Shared<JobInfo>& info) override;
    void Collect();

    /// Where flying cards land, and what runs when the reward dialog closes; both set by the cell.
    Ref<SceneObject> bingoButton;
    Callback<> endJobReward;

private:
    void OnCreate() override;

    void _SetMembers(uint32_t m1, uint32_t m2, uint32_t m3, bool selectedM1, bool selectedM2, bool selectedM3);
    Ref<BingoFlyEffect> _CreateFlyBingo(uint32_t bingoMasterID, const Ref<SceneObject>& target, Vec3 position);
    void _ShowRewardPopup();
    void _OnCollected();
    void _OnCollectFailed();
    /// Whether the lobby's dialog queue would drop a reward dialog now, as it does while a forced tutorial waits, or
    /// has no such dialog to show.
    static bool _RewardDialogWouldBeDropped();

    Ref<BingoFlyEffect> bingoTemplate;
    Ref<Label> rewardAmount;
    OptionalRef<Label> jobName;
    Ref<ZANTO::Member::MemberCard> memberCardTemplate;
    Ref<SceneObject> memberCardBackTemplate;
    OptionalRef<SceneObject> memberCardPivot1;
    OptionalRef<SceneObject> memberCardPivot2;
    OptionalRef<SceneObject> memberCardPivot3;

    std::array<Ref<ZANTO::Member::MemberCard>, 3> _loadedMemberCard;
    std::array<Ref<SceneObject>, 3> _loadedMemberCardBack;
    std::vector<MasterData::BaseReward> _rewardList;
    std::vector<uint32_t> _bingoCards;
    /// Where the flights start, taken when the card is tapped: the reply turns it into another face.
    Vec3 _flightStart{};
    bool _collecting = false;

    ENGINE_COMPONENT(DoneJob, BaseJob, bingoTemplate, rewardAmount, memberCardTemplate, memberCardBackTemplate,
                     memberCardPivot1, memberCardPivot2, memberCardPivot3, jobName)
};
