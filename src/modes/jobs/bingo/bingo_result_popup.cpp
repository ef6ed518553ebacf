/*
 * Shows a fixed gem reward on a card that is created once and reused, and hides the touch button
 * until a delayed call enables it; deactivation cancels that call if it is still pending.
 */
#include "modes/jobs/bingo/bingo_result_popup.h"

#include "data/master/defs/defs_reward.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(BingoResultPopup, SetReward, EnableTouchButton)

void BingoResultPopup::OnActivate()
{
    touchButton->SetActive(false);
}

void BingoResultPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    SetReward();
    PopupBase::OnOpenEnter(data, open);
}

void BingoResultPopup::SetReward()
{
    if (!_rewardCard)
        _rewardCard = RewardCard::InstanciateRewardCard(rewardCardTemplate, *rewardPivot);
    _rewardCard->SetReward(DefsReward::RewardType::GEM, 0, kShownGems);
    CallAfter(keepTime, &BingoResultPopup::EnableTouchButton);
}

void BingoResultPopup::EnableTouchButton()
{
    touchButton->SetActive(true);
}
