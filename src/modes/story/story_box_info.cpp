/*
 * Fills the story box's panel in the information popup and keeps its count-down going. UpdateBox
 * shows the box's model, name and prizes and ends in _Refresh, which sets the level display and
 * then goes one of two ways: a box with a ShopBox gets its price and buy button, any other gets
 * the waiting time. _CountDown leads back to _Refresh when the wait is over. UpdateBox has to run
 * first, because _Refresh reads _box without a check.
 */
#include "modes/story/story_box_info.h"

#include "core/util.h"
#include "data/master/master_table.h"
#include "data/master/rows/shop.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_box_level.h"
#include "ui/buy_button.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(StoryBoxInfo)

using DefsReward::RewardType;

void StoryBoxInfo::UpdateBox(const Shared<DefsBox::BaseBoxObject>& baseBox)
{
    _box = baseBox;
    const Ref<GachaBoxMaker> maker = boxMaker->Instance();
    maker->CreateGachaBox(*baseBox);
    if (const Ref<GachaBox> model = maker->LoadedBox())
        model->PlayAppear();

    // A box of no particular level shows the first one.
    _stars = baseBox->ID != 0 ? ScenarioManager::Instance()->StarCount() : 0;
    const StoryBoxLevel level{_stars};
    if (boxName)
        boxName->SetText(RewardUIManager::GetRewardName(static_cast<uint32_t>(RewardType::STORY_BOX), level.Level()));

    if (ShowRewardUI) {
        // Prizes are picked from the level's pool by type, and types other than these two are
        // passed over. A member ticket is shown as a member card with the ticket's amount.
        for (const auto& prize : MasterTable::Instance()->GetMasterStoryBoxPools(level.Level())) {
            if (prize->RewardType1 == static_cast<uint32_t>(RewardType::MEMEBER_GACHA_TICKET))
                memberReward->Instance()->SetReward(RewardType::CARD,
                                                    static_cast<uint32_t>(DefsReward::RewardSubType_CARD::CARD_Member),
                                                    prize->RewardAmount);
            else if (prize->RewardType1 == static_cast<uint32_t>(RewardType::GOLD))
                goldReward->Instance()->SetReward(RewardType::GOLD, 0, prize->RewardAmount);
        }
    }
    _Refresh();
}

void StoryBoxInfo::_Refresh()
{
    const Ref<ZantoNewBuyButton> buy = buyButtonTemplate ? buyButtonTemplate->Instance() : nullptr;
    // Hidden first, since only the shop branch below turns it on again.
    if (buy)
        buy->GetObject().SetActive(false);

    const StoryBoxLevel level{ScenarioManager::Instance()->StarCount()};
    MaxLevelUI->SetActive(level.IsTopLevel());
    NormalLevelUI->SetActive(!level.IsTopLevel());
    ProgressBar->SetValue(level.Gauge());
    StarCountTotal->SetText(level.StarLabel());
    if (BoxLevel)
        BoxLevel->SetText(Format("{0}", level.Level()));
    if (labelStoryLevel)
        labelStoryLevel->SetText(Localize("Label_Story_Reward_Level", level.Level()));

    if (_box->ShopBox) {
        TimeUI->SetActive(false);
        if (!buy)
            return;
        // The shop sells a box of the level that the stars have reached.
        const StoryBoxLevel priced{_stars};
        buy->GetObject().SetActive(true);
        buy->SetPrice(static_cast<DefsShop::CURRENCY_TYPE>(priced.row->PriceType), priced.row->Price);
        buy->callBack = {this, &StoryBoxInfo::_OnBought};
        return;
    }
    const std::optional<DateTime> ready = ScenarioManager::Instance()->GetRewardBoxEndTimeData();
    // A missing end time counts as not waiting, just like one that has passed.
    const bool waiting = ready && Util::GetServerTime() < *ready;
    TimeUI->SetActive(waiting);
    if (waiting)
        _timer = StartRoutine(_CountDown(*ready));
}

void StoryBoxInfo::_OnBought()
{
    _box->ShopBox->OnBuy(Unowned{[] { PopupManager::Close<BoxInfoPopup>(); }});
}

Routine StoryBoxInfo::_CountDown(DateTime readyTime)
{
    // Server time is read anew on each pass, so a late wake-up does not add up. With 3725 seconds
    // left the text says 1 hour 2 minutes, and the next pass comes 5 seconds later.
    while (Util::GetServerTime() < readyTime) {
        const StoryBoxWait wait = StoryBoxWaitText(readyTime - Util::GetServerTime());
        RemainTime->SetText(wait.text);
        co_await engine::Seconds(wait.nextPassSeconds);
    }
    co_await engine::NextFrame{};
    TimeUI->SetActive(false);
    co_await engine::Seconds(0.1);
    // The end time has passed by now, so unless a new one has been set, this finds no wait and
    // starts no further routine.
    _Refresh();
}
