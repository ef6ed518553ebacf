#pragma once

#include "data/master/base_reward.h"
#include "lobby/shop/gacha/box_info_popup.h"

class ObjectSelector;
class RewardCardTemplate;

/// The star box: stars won in league battles fill it, newly won ones counted in one by one, and a full box opens a
/// few times a day.
class LeagueStarBoxInfo : public Component {
public:
    void OnClickGetReward();
    void OnClickStarBoxInfo();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _UpdateUI();
    void _UpdateStarCount();
    Routine _PlayStarCount();
    void _OnRewards(const std::vector<MasterData::BaseReward>& rewards);

    Ref<Label> labelOpenCount;
    Ref<Slider> progressBox;
    Ref<Label> labelProgress;
    Ref<ObjectSelector> selectorCooltime;
    Ref<ObjectSelector> selectorReward;
    /// Seconds before the count starts, and between two stars.
    float timeWaitForStarCount = 0.6f;
    float timeStarCount = 0.35f;
    Ref<SceneObject> starEffect;
    Ref<SceneObject> pivotStarCount;

    std::vector<Ref<SceneObject>> _starCountList;

    ENGINE_COMPONENT(LeagueStarBoxInfo, Component, labelOpenCount, progressBox, labelProgress, selectorCooltime,
                     selectorReward, timeWaitForStarCount, timeStarCount, starEffect, pivotStarCount)
};

/// The star box's page of the box information popup.
class StarBoxInfo : public BaseBoxInfo {
public:
    void UpdateBox(const Shared<DefsBox::BaseBoxObject>& box) override;

private:
    Ref<Label> labelLeagueName;
    Ref<RewardCardTemplate> gemReward;
    Ref<RewardCardTemplate> gunReward;
    Ref<SceneObject> labelSpecify;
    Ref<SceneObject> objectGuaranteeRare;
    Ref<SceneObject> objectGuaranteeEpic;
    Ref<Label> labelGuaranteeRare;
    Ref<Label> labelGuaranteeEpic;

    ENGINE_COMPONENT(StarBoxInfo, BaseBoxInfo, labelLeagueName, gemReward, gunReward, labelSpecify, objectGuaranteeRare,
                     objectGuaranteeEpic, labelGuaranteeRare, labelGuaranteeEpic)
};

/// How full the star box is.
class StarBoxProgress : public Component {
private:
    void OnActivate() override;

    Ref<Slider> progressBox;
    Ref<Label> labelProgress;

    ENGINE_COMPONENT(StarBoxProgress, Component, progressBox, labelProgress)
};
