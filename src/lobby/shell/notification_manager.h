#pragma once

#include "core/singleton.h"
#include "data/master/base_reward.h"

namespace MasterData {
struct MasterShopPackageBase;
}

ENGINE_ENUM(NotificationRewardCategory, Category_Mail, Category_Member_Collection, Category_MissionBoard,
            Category_Purchase, Category_Family, Category_Story, Category_Reward);

/// One lobby dialog that waits its turn.
struct NotificationData {
    explicit NotificationData(Callback<> callBack) : callbackNotificationDialogClose(std::move(callBack)) {}
    virtual ~NotificationData() = default;

    Callback<> callbackNotificationDialogClose;
};

struct NotificationLevelUpData : NotificationData {
    explicit NotificationLevelUpData(Callback<> callBack = {}) : NotificationData(std::move(callBack)) {}
};

struct NotificationRewardData : NotificationData {
    NotificationRewardData(NotificationRewardCategory category, std::vector<MasterData::BaseReward> rewards,
                           Callback<> callBack = {})
        : NotificationData(std::move(callBack)), rewardCategory(category), notificationData(std::move(rewards))
    {
    }

    NotificationRewardCategory rewardCategory;
    std::vector<MasterData::BaseReward> notificationData;
};

/// The offer of a package, with its panel and the policy notice of its tab.
struct NotificationProductsData : NotificationData {
    explicit NotificationProductsData(Shared<MasterData::MasterShopPackageBase> offer, Callback<> callBack = {})
        : NotificationData(std::move(callBack)), package(std::move(offer))
    {
    }

    Shared<MasterData::MasterShopPackageBase> package;
};

/// Shows the lobby's dialogs one at a time.
class NotificationManager : public Singleton<NotificationManager> {
public:
    void PushNotification(Shared<NotificationData> data, Callback<> callBack = {});
    // TODO(unbuilt): queue an action under a key, and take in the dialogs that were held back for a tutorial.
    void PushCustomThings(const std::string& customKey, Callback<> customThings, Callback<> failCallback) {}
    void PushReservedNotification() {}
    // TODO(unbuilt): keep a dialog for later, and tell whether dialogs wait.
    void ReserveNotification(Shared<NotificationData> data) {}
    bool HasNotification() const { return false; }
    /// Holds the queue, or lets it go on.
    void SetNotificationStop(bool stop) { _stopped = stop; }
    void CheckNotificationLoginExit() {}
    void CheckNotificationBattleExit() {}

private:
    bool _stopped = false;

    ENGINE_COMPONENT(NotificationManager, Component)
};
