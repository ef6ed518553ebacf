/*
 * Fills the sponsor and story cards of the adventure list from the player's data, the master
 * tables and the scenario manager. The sponsor card builds its week of day cells once and renews
 * its reward count at each activation. The story card redraws at activation and when the reward
 * request calls back, choosing its locked, waiting or ready face from the star count and the
 * cooldown.
 */
#include "modes/story/sponsor/adventure_cards.h"

#include "core/util.h"
#include "data/master/defs/defs_box.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/sponsors.h"
#include "data/master/rows/story.h"
#include "lobby/shop/gacha/box_info_popup.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_box_info.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

ENGINE_REGISTER(AdditiveSponsorDay)
ENGINE_REGISTER(AdditiveSponsor)
ENGINE_REGISTER(AdditiveStory, ShowRewardPopup)
ENGINE_REGISTER(SponsorBattleChecker)

namespace {

constexpr int kDaysOfWeek = 7;

} // namespace

void AdditiveSponsorDay::UpdateDay(int day)
{
    // A day outside the sprite list keeps the sprite it had; scale and mark are still set.
    if (day >= 0 && size_t(day) < daySprites.size())
        daySprite->SetImage(daySprites[size_t(day)]);
    const auto today = LocalUserData::Instance()->CurrentSponsor();
    const auto row = today ? today->MasterData() : nullptr;
    const bool isToday = row && int(row->Day()) == day;
    GetObject().SetLocalScale(Vec3{isToday ? selectedScale : 1.0f});
    todayMark->SetActive(isToday);
}

void AdditiveSponsor::OnActivate()
{
    // Cells are made on the first activation only, so showing the card again adds no second week.
    if (!_built) {
        _built = true;
        for (int day = 0; day < kDaysOfWeek; ++day) {
            const Ref<SceneObject> cell = engine::Instantiate(dayTemplate, dayTable);
            cell->SetActive(true);
            cell->GetComponent<AdditiveSponsorDay>()->UpdateDay(day);
        }
    }
    const uint32_t perDay = GlobalValue::Instance()->sponsor_reward_count_per_day;
    const uint32_t collected = LocalUserData::Instance()->sponsor_reward_count;
    // The minimum keeps the unsigned subtraction from wrapping: with 3 a day, 1 collected gives 2
    // of 3, and 5 collected gives 0 of 3.
    rewardLabel->SetText(
        Localize("Label_Adventure_Sponsor_Daily_Reward", perDay - std::min(perDay, collected), perDay));
}

bool AdditiveStory::IsWaitTime() const
{
    const Ref<ScenarioManager> story = ScenarioManager::Instance();
    // A box that was never opened counts as opened at the earliest date, so it has no wait.
    const DateTime opened = story->LastOpenDateTime().value_or(DateTime::Min());
    return Util::GetServerTime() < opened.AddSeconds(GlobalValue::Instance()->story_box_cooltime_sec);
}

void AdditiveStory::UpdateUI()
{
    const uint32_t stars = ScenarioManager::Instance()->StarCount();
    lockUI->SetActive(stars == 0);
    if (stars > 0) {
        normalUI->SetActive(IsWaitTime());
        rewardUI->SetActive(!IsWaitTime());
        const auto row = MasterTable::Instance()->GetMasterStoryBoxInfoByStar(stars);
        // Kept in a member because ShowRewardPopup describes the waiting box with it. Without a
        // matching row the level is 1.
        _boxLevel = row ? row->PoolID : 1;
        levelLabel->SetText(Format("{0}", _boxLevel));
    } else {
        normalUI->SetActive(false);
        rewardUI->SetActive(false);
        _boxLevel = 1;
        levelLabel->SetText(Format("{0}", _boxLevel));
    }
    if (boxInfo)
        boxInfo->UpdateBox(Make<DefsBox::StoryBoxObject>(nullptr, _boxLevel));
}

void AdditiveStory::ShowRewardPopup()
{
    // The checks run from tutorial to lock to cooldown; the box is requested only when none of
    // them holds.
    if (TutorialManager::Instance()->isPlaying())
        return;
    if (ScenarioManager::Instance()->StarCount() == 0) {
        SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_Story_Box_Lock");
        return;
    }
    if (IsWaitTime()) {
        PopupManager::Open<BoxInfoPopup>(
            Shared<DefsBox::BaseBoxObject>(Make<DefsBox::StoryBoxObject>(nullptr, _boxLevel)));
        return;
    }
    ScenarioManager::Instance()->RequestRewardBox({this, &AdditiveStory::WaitForEpisodeReward});
}
