#pragma once

#include "lobby/shop/gacha/box_info_popup.h"

class NewBuyButtonTemplate;
class RewardCardTemplate;

/// The story box's panel of the box information popup: its level and stars, what it pays, and either the time
/// until it is ready or, for the box sold in the shop, its buy button.
class StoryBoxInfo : public BaseBoxInfo {
public:
    void UpdateBox(const Shared<DefsBox::BaseBoxObject>& baseBox) override;

private:
    void OnDeactivate() override { _timer.Stop(); }
    void _Refresh();
    Routine _CountDown(DateTime readyTime);
    void _OnBought();

    OptionalRef<Label> labelStoryLevel;
    Ref<RewardCardTemplate> memberReward;
    Ref<RewardCardTemplate> goldReward;
    Ref<Label> RemainTime;
    Ref<Label> StarCountTotal;
    OptionalRef<Label> BoxLevel;
    OptionalRef<NewBuyButtonTemplate> buyButtonTemplate;
    Ref<Slider> ProgressBar;
    Ref<SceneObject> TimeUI;
    Ref<SceneObject> NormalLevelUI;
    Ref<SceneObject> MaxLevelUI;
    bool ShowRewardUI = true;

    Shared<DefsBox::BaseBoxObject> _box;
    uint32_t _stars = 0;
    RoutineHandle _timer;

    ENGINE_COMPONENT(StoryBoxInfo, BaseBoxInfo, labelStoryLevel, memberReward, goldReward, RemainTime, StarCountTotal,
                     BoxLevel, buyButtonTemplate, ProgressBar, TimeUI, NormalLevelUI, MaxLevelUI, ShowRewardUI)
};
