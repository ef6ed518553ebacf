#pragma once

#include "ui/popup_base.h"

class RewardCard;

/// The reward of a board whose rows are all paid. It can be dismissed once it has been seen for `keepTime`.
class BingoResultPopup : public PopupBase {
public:
    /// What the all-complete reward shows, whatever the server granted.
    static constexpr uint32_t kShownGems = 10;

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void SetReward();
    void EnableTouchButton();

private:
    void OnActivate() override;
    void OnDeactivate() override { CancelCall(&BingoResultPopup::EnableTouchButton); }

    Ref<RewardCard> rewardCardTemplate;
    Ref<SceneObject> rewardPivot;
    Ref<SceneObject> touchButton;
    float keepTime = 1;
    Ref<RewardCard> _rewardCard;

    ENGINE_COMPONENT(BingoResultPopup, PopupBase, rewardCardTemplate, rewardPivot, touchButton, keepTime)
};
