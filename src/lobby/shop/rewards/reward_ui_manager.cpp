/*
 * Chooses and opens the presentation for granted rewards. ShowRewardUI looks up the reward's row
 * and sends the list to the gacha popup, a toast or the notification queue. The gun draws all end
 * in the one ShowGacha that takes several lists, and the member draws end in the one
 * ShowMemberGacha that takes popup data. Presentations opened here also have to see that a held
 * currency bar moves on, either directly or through a waiting notification.
 */
#include "lobby/shop/rewards/reward_ui_manager.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"
#include "engine/assets/asset.h"
#include "lobby/crew/members/member_buy_result_popup.h"
#include "lobby/shop/gacha/gacha_popup.h"
#include "net/web/records/crew_records.h"
#include "net/web/records/gun_records.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_rows.h"
#include "ui/simple_info_popup.h"

using DefsReward::RewardType;
using DefsReward::RewardUIType;
using MasterData::BaseReward;

namespace {

constexpr std::string_view kInvalidReward = "Invalid reward type {0} {1}";

// Puts the gun's master id in type2 and the count in amount, the form in which the gacha popup
// data takes its rewards.
RewardUIManager::Rewards ToRewards(const RecordList<MasterData::WasObject_GachaGunInfo>& guns)
{
    RewardUIManager::Rewards rewards;
    for (const auto& gun : guns)
        rewards.emplace_back(RewardType::GUN, gun->gun_master_id, gun->count);
    return rewards;
}

} // namespace

Shared<MasterData::MasterRewardTable> RewardUIManager::GetMasterRewardInfo(uint32_t type1, uint32_t type2)
{
    return RewardRows::GetMasterRewardInfo(type1, type2);
}

Shared<engine::Texture> RewardUIManager::GetRewardIconTexture(uint32_t type1, uint32_t type2)
{
    return RewardRows::GetRewardIconTexture(type1, type2);
}

std::string RewardUIManager::GetRewardName(uint32_t type1, uint32_t type2)
{
    return RewardRows::GetRewardName(type1, type2);
}

void RewardUIManager::ShowRewardUI(uint32_t type1, uint32_t type2, Rewards rewards, PopupCallback open,
                                   PopupCallback close)
{
    // Without a row the kind is unknown; the plain dialog shows any list and releases the currency bar.
    const auto row = GetMasterRewardInfo(type1, type2);
    if (!row)
        Debug::LogErrorFormat(kInvalidReward, type1, type2);
    // A missing row becomes None, which is no box and no wildcard, so the list falls through to
    // the plain dialog at the end.
    const RewardUIType uiType = row ? row->RewardUI() : RewardUIType::None;

    if (const DefsBox::BoxType boxType = RewardUITypeToBoxType(uiType); boxType != DefsBox::BoxType::None) {
        // The row is set here, since without one the kind is None. Grades count from 1 and box
        // indexes from 0: grade 3 opens box 2. Grade 0 stays at 0, because subtracting from it
        // would wrap round to a huge index.
        const uint32_t boxIndex = row->RewardGrade > 0 ? row->RewardGrade - 1 : 0;
        ShowGacha(GachaPopupData{std::move(rewards), boxType, boxIndex}, std::move(open), std::move(close));
        return;
    }
    // The toast shows one total for the list, so amounts of 3 and 2 read as 5. Neither callback is
    // run on this path.
    if (uiType == RewardUIType::WildCard) {
        uint64_t total = 0;
        for (const BaseReward& reward : rewards)
            total += reward.amount;
        SimpleInfoPopup::ShowSimpleInfo(Localize("Label_Reward_WildCard_Done", total));
        // Nothing else will let the currency bar go on: the toast is the whole presentation.
        RadioStation::DoCurrencyAnimation();
        return;
    }
    ShowBaseRewardUI(std::move(rewards), NotificationRewardCategory::Category_Mail);
}

void RewardUIManager::ShowBaseRewardUI(Rewards rewards, NotificationRewardCategory category, Callback<> close)
{
    // Goes through the notification queue, so it can wait behind an open gacha popup, which stops
    // notifications until it closes.
    NotificationManager::Instance()->PushNotification(Make<NotificationRewardData>(category, std::move(rewards)),
                                                      std::move(close));
}

void RewardUIManager::ShowGacha(GachaPopupData data, PopupCallback open, PopupCallback close)
{
    ShowGacha(std::vector<GachaPopupData>{std::move(data)}, std::move(open), std::move(close));
}

void RewardUIManager::ShowGacha(std::vector<GachaPopupData> data, PopupCallback open, PopupCallback close)
{
    // Covers the time until the popup has opened; the open callback takes the indicator away
    // before the caller's own callback runs.
    CEO::Instance()->ShowLoadingIndicator(true);
    // Keeps reward dialogs from appearing over the boxes. The close callback is what lifts this,
    // so the two must stay paired.
    NotificationManager::Instance()->SetNotificationStop(true);
    PopupManager::Open<GachaPopup>(std::move(data), Unowned{[open](Ref<PopupBase> popup) {
                                       CEO::Instance()->ShowLoadingIndicator(false);
                                       open(popup);
                                   }},
                                   Unowned{[close](Ref<PopupBase> popup) {
                                       // The order matters. The caller's callback goes first
                                       // because it may push a notification, which the next test
                                       // must see. With one waiting, the currency animation is
                                       // left to it; otherwise it is started here. Notifications
                                       // are let through last, so that the test is made while they
                                       // are still held back.
                                       close(popup);
                                       if (!NotificationManager::Instance()->HasNotification())
                                           RadioStation::DoCurrencyAnimation();
                                       NotificationManager::Instance()->SetNotificationStop(false);
                                   }});
}

void RewardUIManager::ShowGacha(const RecordList<MasterData::WasObject_GachaGunInfo>& guns, PopupCallback open,
                                PopupCallback close)
{
    // The gun draws differ only in the box index they pass on, which sets the look of the PvP box.
    _ShowGunGacha(ToRewards(guns), kGunGachaBoxIndex, std::move(open), std::move(close));
}

void RewardUIManager::ShowGunGachaCompany(Rewards rewards, uint32_t /*companyID*/, PopupCallback open,
                                          PopupCallback close)
{
    _ShowGunGacha(std::move(rewards), kGunGachaCompanyBoxIndex, std::move(open), std::move(close));
}

void RewardUIManager::ShowGunGachaTicket(Rewards rewards, GunGrade /*grade*/, PopupCallback open, PopupCallback close)
{
    _ShowGunGacha(std::move(rewards), kGunGachaTicketBoxIndex, std::move(open), std::move(close));
}

void RewardUIManager::_ShowGunGacha(Rewards rewards, uint32_t boxIndex, PopupCallback open, PopupCallback close)
{
    ShowGacha(GachaPopupData{std::move(rewards), DefsBox::BoxType::PvpBox, boxIndex}, std::move(open),
              std::move(close));
}

// Takes type2 of each reward as a member id without looking at type1, so the list must hold
// members only.
void RewardUIManager::ShowMemberGacha(const Rewards& rewards, Callback<> callback)
{
    ZANTO::Member::MemberBuyResultPopupData data;
    for (const BaseReward& reward : rewards)
        data.gachaMember.push_back({.member_master_id = reward.type2, .count = reward.amount});
    ShowMemberGacha(std::move(data), std::move(callback));
}

void RewardUIManager::ShowMemberGacha(const RecordList<MasterData::WasObject_GachaMemberInfo>& members,
                                      Callback<> callback)
{
    ZANTO::Member::MemberBuyResultPopupData data;
    // Copies each record, so the popup's data does not depend on the reply's list staying alive.
    for (const auto& member : members)
        data.gachaMember.push_back(*member);
    ShowMemberGacha(std::move(data), std::move(callback));
}

void RewardUIManager::ShowMemberGacha(ZANTO::Member::MemberBuyResultPopupData data, Callback<> callback)
{
    // The callback goes in the close slot, after an empty open callback.
    PopupManager::Open<ZANTO::Member::MemberBuyResultPopup>(std::move(data), {}, Unowned{[callback] { callback(); }});
}

// Turns a presentation kind into a box type by arithmetic. The kinds from StoryBox to MemberBox
// must stay contiguous and in the order of DefsBox::BoxType, whose values lie 2 lower: a kind of
// value 5 within the range gives box type 3. Kinds outside the range give None, which ShowRewardUI
// reads as not a box. Adding or moving an entry in either enumeration means checking this offset.
DefsBox::BoxType RewardUIManager::RewardUITypeToBoxType(RewardUIType uiType)
{
    const auto value = static_cast<int>(uiType);
    if (value < static_cast<int>(RewardUIType::StoryBox) || value > static_cast<int>(RewardUIType::MemberBox))
        return DefsBox::BoxType::None;
    return static_cast<DefsBox::BoxType>(value - 2);
}
