#include "lobby/shell/notification_manager.h"
#include "support/journey.h"

using LobbyDialogsJourney = Journey;
using DefsReward::RewardType;
using MasterData::BaseReward;

namespace {

struct Closed : engine::Object {
    void Count() { ++times; }
    int times = 0;
};

std::vector<BaseReward> Gold(int count)
{
    std::vector<BaseReward> rewards;
    for (int i = 1; i <= count; ++i)
        rewards.emplace_back(RewardType::GOLD, 0, 100 * i);
    return rewards;
}

} // namespace

TEST_F(LobbyDialogsJourney, HeldDialogsShowByKindOnceEachAndPageTheirRewards)
{
    player.EnterLobby();
    const Ref<NotificationManager> dialogs = NotificationManager::Instance();
    Closed closed;
    dialogs->SetNotificationStop(true);
    dialogs->PushNotification(Make<NotificationLevelUpData>());
    dialogs->PushNotification(Make<NotificationLevelUpData>());
    dialogs->PushNotification(Make<NotificationRewardData>(NotificationRewardCategory::Category_Mail, Gold(7)));
    dialogs->PushNotification(Make<NotificationInfoData>("The first"), {&closed, &Closed::Count});
    player.Wait(1);
    EXPECT_FALSE(player.Sees("NotificationPopup")) << "held";

    dialogs->SetNotificationStop(false);
    EXPECT_EQ(player.Reads("NotificationPopup/label"), "The first") << "information comes before rewards";
    player.Tap("NotificationPopup/OK");

    player.WaitFor("NotificationPopup/Rewards").Look("reward-dialog");
    EXPECT_EQ(player.Count("RewardCell"), 3);
    player.Tap("NotificationPopup/Rewards").Wait(0.2f);
    EXPECT_EQ(player.Count("RewardCell"), 3);
    player.Tap("NotificationPopup/Rewards").Wait(0.2f);
    EXPECT_EQ(player.Count("RewardCell"), 1) << "the last page holds what is left";
    player.Tap("NotificationPopup/Rewards");

    player.WaitFor("NotificationPopup/Main").Look("level-up");
    player.Tap("NotificationPopup/Main/OK").WaitForGone("NotificationPopup");
    player.Wait(1);
    EXPECT_FALSE(player.Sees("NotificationPopup")) << "one level-up of the two";
    EXPECT_EQ(closed.times, 1) << "the latest push's callback runs once, when all have closed";
}
