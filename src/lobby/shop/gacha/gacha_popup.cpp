/*
 * Runs the reward presentation as one chain of routines. OnOpenEnter stores the lists, OnOpenEnd
 * starts _ShowResult, and that plays the lists one after another through _PlayBox or _PlayCards,
 * which finish a reward with _CountUp and _WaitForNext. Taps arrive in OnNext, which does not
 * advance the routines itself: it sets flags according to _state and the routines poll them, so
 * _state must be right before a routine suspends. _notShown is shared by all lists and shrinks as
 * rewards come up, because the profile holds the whole grant from the start.
 */
#include "lobby/shop/gacha/gacha_popup.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/master/rows/rewards.h"
#include "engine/anim/animator.h"
#include "engine/scene/time.h"
#include "lobby/armory/add_ons/gun_add_on_card.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/crew/accessories/character_accessory_card.h"
#include "lobby/crew/members/member_card.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "lobby/shop/gacha/gacha_reward_count.h"
#include "lobby/shop/gacha/gacha_reward_info.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "net/web/local_user_data.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "ui/controls/grades.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(GachaPopup, OnNext)

using DefsReward::RewardType;
using engine::NextFrame;
using engine::Seconds;
using engine::Until;
using MasterData::BaseReward;

namespace {

// The predicate keeps a reference, so the reward must outlive it; the callers use it up within one
// find_if. Amounts play no part, so 3 and 5 of one item match.
auto SameKindAs(const BaseReward& reward)
{
    return [&reward](const BaseReward& other) { return other.type1 == reward.type1 && other.type2 == reward.type2; };
}

} // namespace

void GachaPopup::ShowGachaPopup(std::vector<BaseReward> rewards, DefsBox::BoxType boxType, uint32_t boxIndex)
{
    CEO::Instance()->ShowLoadingIndicator(true);
    NotificationManager::Instance()->SetNotificationStop(true);
    // The first callback takes the loading indicator away again; the second lifts the notification
    // stop set above, so the two calls must stay paired.
    PopupManager::Open<GachaPopup>(std::vector<GachaPopupData>{{std::move(rewards), boxType, boxIndex}},
                                   Unowned{[] { CEO::Instance()->ShowLoadingIndicator(false); }}, Unowned{[] {
                                       RadioStation::DoCurrencyAnimation();
                                       NotificationManager::Instance()->SetNotificationStop(false);
                                   }});
}

std::vector<BaseReward> GachaPopup::Ordered(std::vector<BaseReward> rewards)
{
    std::ranges::stable_sort(rewards, {}, [](const BaseReward& reward) { return reward.Order(); });
    return rewards;
}

void GachaPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _data = data.Get<std::vector<GachaPopupData>>();
    // A tap that comes before the routine runs then lands in OnNext's default case and only sets
    // _next, which _WaitForNext clears before it waits.
    _state = GachaState::GachaEnd;
    boxMakerTemplate->InitTemplate();
    rewardCardTemplate->InitTemplate();
    noBoxCardTemplate->InitTemplate();
    PopupBase::OnOpenEnter(data, open);
}

void GachaPopup::OnOpenEnd()
{
    StartRoutine(_ShowResult(), "GachaResult");
}

void GachaPopup::OnNext()
{
    switch (_state) {
    case GachaState::ShowGachaInfo:
        infoAnimator->SetTrigger("TrigSkip");
        // Two waits may be running in this state: _CountUp polls _skip until the count appears,
        // and the count itself polls Skip while it climbs. Setting both means one tap during the
        // first wait also takes the count to its end.
        rewardCount->Skip = true;
        _skip = true;
        break;
    case GachaState::StartBoxOpen:
        // Only the first opening can be cut short; a reopening is quick already.
        if (_firstOpening) {
            if (const Ref<GachaBox> box = boxMakerTemplate->Instance()->LoadedBox())
                box->PlayAppearSkip();
            _skip = true;
            // Leaving StartBoxOpen keeps a second tap from playing the skip again, and tells
            // _PlayBox to wait the skip delay before it shows the reward.
            _state = GachaState::BoxOpenSkipped;
        }
        break;
    default: _next = true; break;
    }
}

Routine GachaPopup::_ShowResult()
{
    _state = GachaState::GachaStart;
    boxRewardRoot->SetActive(false);
    noBoxRewardRoot->SetActive(false);
    boxRoot->SetActive(false);
    SoundManager::Instance()->BGM->VolumeDown(true);
    // The totals must be complete before the first list plays, since a later list may repeat a
    // reward of an earlier one. A list with 3 of an item and another with 2 leave one entry of 5
    // here.
    _notShown.clear();
    for (const GachaPopupData& entry : _data) {
        for (const BaseReward& reward : entry.gachaRewards) {
            const auto same = std::ranges::find_if(_notShown, SameKindAs(reward));
            if (same == _notShown.end())
                _notShown.push_back(reward);
            else
                same->amount += reward.amount;
        }
    }
    co_await NextFrame{};

    for (const GachaPopupData& entry : _data) {
        if (entry.gachaBoxType != DefsBox::BoxType::None) {
            boxRoot->SetActive(true);
            co_await _PlayBox(entry);
        } else {
            boxRoot->SetActive(false);
            co_await _PlayCards(entry);
        }
    }

    co_await NextFrame{};
    _state = GachaState::GachaEnd;
    // Undoes the VolumeDown(true) from the start of the routine; an exit added in between would
    // have to do the same.
    SoundManager::Instance()->BGM->VolumeDown(false);
    Close();
}

Routine GachaPopup::_PlayBox(GachaPopupData entry)
{
    boxRewardRoot->SetActive(true);
    noBoxRewardRoot->SetActive(false);
    rewardCount->GetObject().SetActive(false);
    boxUIRoot->SetActive(false);
    _ShowEffects(false);

    // The sorted copy lives in the routine's own frame, so the reference taken to each element
    // below stays valid across the suspensions.
    const std::vector<BaseReward> rewards = Ordered(std::move(entry.gachaRewards));
    const auto count = static_cast<int>(rewards.size());
    remainCountLabel->SetText(Localize("Label_Gacha_Remain", count - 1));

    const Ref<GachaBoxMaker> maker = boxMakerTemplate->Instance();
    maker->CreateGachaBox(entry.gachaBoxType, entry.gachaBoxIndex);
    const Ref<GachaBox> box = maker->LoadedBox();
    if (!box) {
        // The maker has logged the missing model; the rewards are shown all the same.
        boxRoot->SetActive(false);
        // The list is sorted already, and sorting it again in _PlayCards keeps its order.
        // Returning afterwards skips the opening and vanishing steps, which need a box.
        co_await _PlayCards(GachaPopupData{rewards, DefsBox::BoxType::None, 0});
        co_return;
    }
    box->PlayAppear();
    co_await NextFrame{};

    for (int i = 0; i < count; ++i) {
        const BaseReward& reward = rewards[i];
        newMark->SetActive(false);
        // How many are left after this one: with three rewards the label reads 2, then 1, and is
        // hidden for the last.
        const int remaining = count - i - 1;
        remainCountLabel->SetText(Localize("Label_Gacha_Remain", remaining));
        remainCountLabel->GetObject().SetActive(remaining > 0);

        const auto row = RewardUIManager::GetMasterRewardInfo(reward.type1, reward.type2);
        // A reward without a master row is reported but still presented, with grade 1 for its
        // effects further down.
        if (!row)
            SimpleInfoPopup::ShowWarning(Format("Invalid Reward - type1 :{0} type2 : {1}", reward.type1, reward.type2));
        _ShowBoxCard(reward);
        boxRewardInfo->UpdateReward(row, reward);
        // This call takes the reward off _notShown, so it may run only once per reward; the result
        // is kept for both the new mark and the count.
        const uint32_t toCome = _StillToCome(reward);
        co_await NextFrame{};

        _state = GachaState::StartBoxOpen;
        if (i == 0) {
            box->PlayBoxOpen();
            const float openedAt = engine::Time::Now();
            // A tap during an earlier count may have left _skip set, which would end the wait
            // below at once.
            _skip = false;
            _firstOpening = true;
            const float timeForOpen = box->timeForOpen;
            co_await Until{
                [this, openedAt, timeForOpen] { return _skip || engine::Time::Now() - openedAt >= timeForOpen; }};
            co_await NextFrame{};
        } else {
            // With this cleared, OnNext ignores taps while the box reopens, and the wait runs its
            // full timeForReopen.
            _firstOpening = false;
            box->PlayReopen();
            co_await Seconds(box->timeForReopen);
        }

        // OnNext may have changed _state while the routine was suspended, so this tells a tapped
        // opening from one that ran its time.
        if (_state == GachaState::BoxOpenSkipped)
            co_await Seconds(box->timeForOpenSkipRewardDelay);
        else
            co_await NextFrame{};

        const uint32_t grade = row ? row->RewardGrade : 1;
        _ShowEffects(true, grade, reward.RewardType() == RewardType::GUN);
        rewardCount->GetObject().SetActive(false);
        boxUIRoot->SetActive(true);
        co_await NextFrame{};

        _state = GachaState::ShowGachaInfo;
        infoAnimator->SetTrigger("TrigReward");
        // _CountUp measures timeForGauge from this moment, not from its own start, so the frame
        // spent in between counts towards the wait.
        _lastRewardTime = engine::Time::Now();
        // New is what the player had none of before this presentation, whose later rewards the profile holds too.
        newMark->SetActive(BaseReward{reward.type1, reward.type2, reward.amount + toCome}.IsFirstEarn());
        co_await NextFrame{};

        co_await _CountUp(reward, toCome);
        co_await _WaitForNext();
        boxUIRoot->SetActive(false);
        _ShowEffects(false);
    }

    rewardCount->GetObject().SetActive(false);
    box->PlayDisappear();
    // Gives the box time to vanish before the next list starts or the popup closes.
    co_await Seconds(timeForDisapear);
}

Routine GachaPopup::_PlayCards(GachaPopupData entry)
{
    boxRewardRoot->SetActive(false);
    noBoxRewardRoot->SetActive(true);
    noBoxUIRoot->SetActive(false);
    rewardCount->GetObject().SetActive(false);

    const std::vector<BaseReward> rewards = Ordered(std::move(entry.gachaRewards));
    co_await NextFrame{};

    for (const BaseReward& reward : rewards) {
        rewardCount->GetObject().SetActive(false);
        const auto row = RewardUIManager::GetMasterRewardInfo(reward.type1, reward.type2);
        if (!row)
            Debug::LogErrorFormat("Invalid Reward - type1 :{0} type2 : {1}", reward.type1, reward.type2);
        if (const Ref<RewardCard> card = noBoxCardTemplate->Instance())
            card->SetReward(reward);
        noBoxRewardInfo->UpdateReward(row, reward);
        const uint32_t toCome = _StillToCome(reward);
        _state = GachaState::ShowGachaInfo;
        co_await NextFrame{};

        // A card times its count from its own appearance, as a box reward does.
        noBoxUIRoot->SetActive(true);
        infoAnimator->SetTrigger("TrigReward");
        _lastRewardTime = engine::Time::Now();
        co_await _CountUp(reward, toCome);
        co_await _WaitForNext();
        noBoxUIRoot->SetActive(false);
    }
}

Routine GachaPopup::_CountUp(BaseReward reward, uint32_t toCome)
{
    // Both flags may still be set from a skipped opening or the previous reward's count. Without
    // the reset, this count would appear and finish immediately.
    _skip = false;
    rewardCount->Skip = false;
    co_await Until{[this] { return _skip || engine::Time::Now() - _lastRewardTime >= timeForGauge; }};
    rewardCount->GetObject().SetActive(true);
    co_await rewardCount->UpdateRewardCount(reward, toCome);
}

// Continuing the example of 3 and 2 of one item: the entry of 5 drops to 2 when the first is
// shown, which is returned as still to come, and to 0 with the second.
uint32_t GachaPopup::_StillToCome(const BaseReward& reward)
{
    const auto same = std::ranges::find_if(_notShown, SameKindAs(reward));
    if (same == _notShown.end())
        return 0;
    // The min keeps the unsigned amount from wrapping below zero.
    same->amount -= std::min(same->amount, reward.amount);
    return same->amount;
}

Routine GachaPopup::_WaitForNext()
{
    _state = GachaState::WaitForNextGacha;
    // Drops taps made before the count was done, so moving on takes a fresh one. No suspension
    // lies between the two assignments, so no tap can slip in there.
    _next = false;
    co_await Until{[this] { return _next; }};
}

void GachaPopup::_ShowBoxCard(const BaseReward& reward)
{
    const Ref<RewardCard> rewardCard = rewardCardTemplate->Instance();
    const RewardType type = reward.RewardType();
    // A special card is used only if the reference is set and the type fits. A gun without a
    // gunCard therefore falls through to the plain reward card, as do types with no card of their
    // own.
    const bool gun = gunCard && type == RewardType::GUN;
    const bool member = memberCard && type == RewardType::MEMBER;
    const bool accessory = accessoryCard && type == RewardType::ACCESSORY;
    const bool addOn = addOnCard && type == RewardType::GUN_ADDON;
    // The cards are switched for every reward, off as well as on, because the previous reward may
    // have left another one visible.
    if (gunCard)
        gunCard->GetObject().SetActive(gun);
    if (memberCard)
        memberCard->GetObject().SetActive(member);
    if (accessoryCard)
        accessoryCard->GetObject().SetActive(accessory);
    if (addOnCard)
        addOnCard->GetObject().SetActive(addOn);
    rewardCard->GetObject().SetActive(!gun && !member && !accessory && !addOn);

    // The count widget below shows how many cards there are, so the cards' own gauges are switched off.
    if (gun) {
        // The card draws the player's own record, which should exist by now as the profile already
        // includes the grant. If it is not found, a warning appears and the card is not updated.
        if (const auto owned = LocalUserData::Instance()->GetGunInfo(reward.type2))
            gunCard->UpdateGunIcon(owned, GunIcon::GunSlotCheckType::None, 0);
        else
            SimpleInfoPopup::ShowWarning(Format("Invalid Gun - ID :{0}", reward.type2));
        gunCard->EnableGauge(false);
    } else if (member) {
        if (const auto owned = LocalUserData::Instance()->GetMemberInfo(reward.type2))
            memberCard->Init(owned);
        else
            SimpleInfoPopup::ShowWarning(Format("Invalid Member - ID :{0}", reward.type2));
        memberCard->EnableGauge(false);
    } else if (accessory) {
        accessoryCard->UpdateMyAccessoryCard(reward.type2, false);
        accessoryCard->EnableGauge(false);
    } else if (addOn) {
        addOnCard->UpdateMyGunAddOnCard(reward.type2, false);
        addOnCard->EnableGauge(false);
    } else {
        rewardCard->SetReward(reward);
    }
}

void GachaPopup::_ShowEffects(bool on, uint32_t grade, bool gun)
{
    openEffect->GetObject().SetActive(on);
    gunEffect->GetObject().SetActive(on && gun);
    // Grades matter only when switching on, so callers that switch off can leave the defaults.
    if (!on)
        return;
    openEffect->SetGrade(grade);
    if (gun)
        gunEffect->SetGrade(grade);
}
