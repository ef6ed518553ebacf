#pragma once

#include "data/master/base_reward.h"
#include "data/master/defs/defs_gun.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shop/gacha/gacha_popup_data.h"
#include "net/web/records/record.h"
#include "ui/popup_base.h"

namespace engine {
class Texture;
}
namespace MasterData {
struct MasterRewardTable;
struct WasObject_GachaGunInfo;
struct WasObject_GachaMemberInfo;
} // namespace MasterData
namespace ZANTO::Member {
struct MemberBuyResultPopupData;
}

/// Where every granted reward goes to be shown: the gacha popup for boxes, a toast for wildcards, the lobby's reward
/// dialog for the rest. The reply is in the profile by then, so the presentations read the new counts from there.
class RewardUIManager {
public:
    using Rewards = std::vector<MasterData::BaseReward>;

    static Shared<MasterData::MasterRewardTable> GetMasterRewardInfo(uint32_t type1, uint32_t type2);
    static Shared<MasterData::MasterRewardTable> GetMasterRewardInfo(DefsReward::RewardType type1, uint32_t type2)
    {
        return GetMasterRewardInfo(static_cast<uint32_t>(type1), type2);
    }
    /// The default texture, and a logged error, for a reward of no known kind.
    static Shared<engine::Texture> GetRewardIconTexture(uint32_t type1, uint32_t type2);
    static Shared<engine::Texture> GetRewardIconTexture(const MasterData::BaseReward& reward)
    {
        return GetRewardIconTexture(reward.type1, reward.type2);
    }
    /// Empty, and a logged error, for a reward of no known kind.
    static std::string GetRewardName(uint32_t type1, uint32_t type2);

    /// Presents a list by the kind of (type1, type2). The callbacks are used only when that is a box.
    static void ShowRewardUI(uint32_t type1, uint32_t type2, Rewards rewards, PopupCallback open = {},
                             PopupCallback close = {});

    static void ShowGacha(GachaPopupData data, PopupCallback open = {}, PopupCallback close = {});
    /// Several lists in a row, in one popup. Closing it animates the currency bar unless a dialog waits.
    static void ShowGacha(std::vector<GachaPopupData> data, PopupCallback open = {}, PopupCallback close = {});
    static void ShowGacha(const RecordList<MasterData::WasObject_GachaGunInfo>& guns, PopupCallback open = {},
                          PopupCallback close = {});
    /// The company and grade do not change how the draw looks.
    static void ShowGunGachaCompany(Rewards rewards, uint32_t companyID, PopupCallback open = {},
                                    PopupCallback close = {});
    static void ShowGunGachaTicket(Rewards rewards, GunGrade grade, PopupCallback open = {}, PopupCallback close = {});

    /// The crew members that a draw gave, on the member result screen. `callback` runs when that has closed.
    static void ShowMemberGacha(const Rewards& rewards, Callback<> callback = {});
    static void ShowMemberGacha(const RecordList<MasterData::WasObject_GachaMemberInfo>& members,
                                Callback<> callback = {});
    static void ShowMemberGacha(ZANTO::Member::MemberBuyResultPopupData data, Callback<> callback = {});

    static DefsBox::BoxType RewardUITypeToBoxType(DefsReward::RewardUIType uiType);

    /// The box index of a gun draw shown as a PvP box.
    static constexpr uint32_t kGunGachaBoxIndex = 1;
    static constexpr uint32_t kGunGachaCompanyBoxIndex = 2;
    static constexpr uint32_t kGunGachaTicketBoxIndex = 3;

private:
    static void ShowBaseRewardUI(Rewards rewards, NotificationRewardCategory category, Callback<> close = {});
    static void _ShowGunGacha(Rewards rewards, uint32_t boxIndex, PopupCallback open, PopupCallback close);
};
