#pragma once

#include "core/singleton.h"
#include "data/master/base_reward.h"
#include "data/master/defs/defs_scenario.h"
#include "net/web/records/league_records.h"

#include <deque>

namespace MasterData {
struct MasterShopPackageBase;
}

/// The kind of a lobby dialog, which is also its place in the queue: lower kinds show first.
ENGINE_ENUM(NotificationPopupType, None = -1, Info, Reward, LevelUp, LeagueStart, ContentsUnlock, ProductShop);

ENGINE_ENUM(NotificationRewardCategory, Category_Mail, Category_Member_Collection, Category_MissionBoard,
            Category_Purchase, Category_Family, Category_Story, Category_Reward);

/// One lobby dialog that waits its turn.
struct NotificationData {
    NotificationData(NotificationPopupType type, Callback<> callBack)
        : notificationType(type), callbackNotificationDialogClose(std::move(callBack))
    {
    }
    virtual ~NotificationData() = default;

    /// Whether a queued dialog makes this one superfluous: by default, any of the same kind.
    virtual bool Equals(const NotificationData& other) const { return notificationType == other.notificationType; }

    NotificationPopupType notificationType;
    Callback<> callbackNotificationDialogClose;
};

struct NotificationInfoData : NotificationData {
    NotificationInfoData(std::string desc, Callback<> callBack = {})
        : NotificationData(NotificationPopupType::Info, std::move(callBack)), Desc(std::move(desc))
    {
    }
    bool Equals(const NotificationData&) const override { return false; }

    std::string Desc;
};

struct NotificationRewardData : NotificationData {
    NotificationRewardData(NotificationRewardCategory category, std::vector<MasterData::BaseReward> rewards,
                           Callback<> callBack = {})
        : NotificationData(NotificationPopupType::Reward, std::move(callBack)),
          rewardCategory(category),
          notificationData(std::move(rewards))
    {
    }
    NotificationRewardData(NotificationRewardCategory category, MasterData::BaseReward reward, Callback<> callBack = {})
        : NotificationRewardData(category, std::vector{reward}, std::move(callBack))
    {
    }
    bool Equals(const NotificationData&) const override { return false; }

    NotificationRewardCategory rewardCategory;
    std::vector<MasterData::BaseReward> notificationData;
};

struct NotificationLevelUpData : NotificationData {
    explicit NotificationLevelUpData(Callback<> callBack = {})
        : NotificationData(NotificationPopupType::LevelUp, std::move(callBack))
    {
    }
};

/// Last season's result, shown when a new season has begun.
struct NotificationLeagueStart : NotificationData {
    NotificationLeagueStart(MasterData::WASObject_LeagueHistory history, std::vector<MasterData::BaseReward> reward,
                            Callback<> callBack = {})
        : NotificationData(NotificationPopupType::LeagueStart, std::move(callBack)),
          leagueHistory(std::move(history)),
          leagueReward(std::move(reward))
    {
    }

    MasterData::WASObject_LeagueHistory leagueHistory;
    std::vector<MasterData::BaseReward> leagueReward;
};

/// The offer of a package, with its panel and the policy notice of its tab.
struct NotificationProductsData : NotificationData {
    explicit NotificationProductsData(Shared<MasterData::MasterShopPackageBase> offer)
        : NotificationData(NotificationPopupType::ProductShop, {}), masterShopPackage(std::move(offer))
    {
    }

    Shared<MasterData::MasterShopPackageBase> masterShopPackage;
};

/// Something of another screen's that must wait, like a dialog, until no dialog is up. One of a key waits at a time.
struct CustomNotificationData {
    std::string customKey;
    Callback<> customCallback;
};

/// Shows the lobby's dialogs one at a time, in the order of their kinds, while nothing holds them back; between
/// dialogs it runs the waiting custom things. The queues last for the whole run.
class NotificationManager : public Singleton<NotificationManager> {
public:
    using Record = Shared<NotificationData>;

    /// `callBack` runs when the dialogs have all closed; the latest push decides it. A kind that the tutorial
    /// does not allow now is dropped, callback and all.
    void PushNotification(Record data, Callback<> callBack = {});
    /// Keeps a dialog aside until PushReservedNotification.
    void ReserveNotification(Record data) { notificationReserveQueue.push_back(std::move(data)); }
    void PushReservedNotification();
    /// Runs `failCallback` instead when the tutorial does not allow custom things yet.
    void PushCustomThings(const std::string& customKey, Callback<> customThings, Callback<> failCallback);
    /// As PushCustomThings, but one of that key already waiting takes `customThings` in its place: for a caller
    /// whose action does all that the waiting one would, and more that must not be lost.
    void ReplaceCustomThings(const std::string& customKey, Callback<> customThings, Callback<> failCallback);

    void SetNotificationStop(bool value);
    bool GetNotificationStop() const { return _notificationStop; }
    bool HasNotification() const { return !notificationQueue.empty(); }
    bool HasCustomThings() const { return !customNotificationLikeThings.empty(); }
    void CheckNotificationLoginExit() {}
    void CheckNotificationBattleExit() {}

    /// The notification popup has closed.
    void CallBackNotiPopup();

    /// The tutorials that keep custom things waiting while they can still be played: the family's, which the lobby
    /// starts itself, so that its notices do not open under its dimmed screen. The manager is made before any
    /// content is loaded, hence here rather than in a template.
    std::vector<TutorialID> _checkTutorialList{TutorialID::FAMILY};

private:
    /// How often the queues are looked at, in real seconds.
    static constexpr float kTick = 0.1f;

    void OnCreate() override;
    void OnActivate() override { StartRoutine(_Launcher(), "Launcher"); }
    Routine _Launcher();
    void _ShowNotification(Record record);
    static bool _IsNotificationPushable(NotificationPopupType kind);
    bool _IsCustomNotificationPushable() const;

    std::deque<Record> notificationQueue;
    std::deque<Record> notificationReserveQueue;
    std::deque<CustomNotificationData> customNotificationLikeThings;
    Callback<> _callBack;
    bool _notificationStop = false;
    bool _notificationStopCustom = false;

    ENGINE_COMPONENT(NotificationManager, Component, _checkTutorialList)
};

/// Keeps records in the order of their kinds, and records of one kind in their order of arrival.
void SortByKind(std::deque<NotificationManager::Record>& queue);
