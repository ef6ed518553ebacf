#pragma once

#include "data/master/base_reward.h"
#include "ui/widgets.h"

class LabelGradeBase;
class ObjectSelector;
class RewardCardTemplate;

/// The league's battle mission: its name, progress and reward, collected when complete or given up for another.
/// After a battle that moved it, the card opens by itself and counts the progress up.
class BattleMissionInfo : public Component {
public:
    void ToggleBattleMission();
    void OnClickGetReward();
    void OnClickSkipMission();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void _RequestMission();
    void _CheckMissionUpdated();
    void _OnMissionNetError();
    void _UpdateUI();
    void _UpdateRedDot();
    void _ShowProgress(uint32_t current, uint32_t max);
    Routine _PlayProgress();
    void _StartBattleLoading();
    void _SkipMission();
    void _OnRewards(const std::vector<MasterData::BaseReward>& rewards);
    void _OnRewarded();
    void _OnRewardFailed();
    void _OnGivenUp();

    Ref<SceneObject> uiRoot;
    Ref<SceneObject> redDot;
    Ref<Label> labelName;
    Ref<RewardCardTemplate> rewardInProgress;
    Ref<RewardCardTemplate> rewardComplete;
    Ref<Slider> progressBar;
    Ref<Label> labelProgress;
    Ref<Label> labelCount;
    Ref<LabelGradeBase> labelCountGrade;
    Ref<ObjectSelector> statusSelector;
    Ref<ObjectSelector> processingSelector;
    /// Seconds: the pause before the count-up, and the length of each of its steps.
    float timeForDelay = 0.4f;

    bool _noMisstionInfo = true;
    /// Whether the reward dialog, which lets the currency bar go on, was queued for the last collection.
    bool _rewardShown = false;

    ENGINE_COMPONENT(BattleMissionInfo, Component, uiRoot, redDot, labelName, rewardInProgress, rewardComplete,
                     progressBar, labelProgress, labelCount, labelCountGrade, statusSelector, processingSelector,
                     timeForDelay)
};
