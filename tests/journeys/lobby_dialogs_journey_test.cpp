/*
 * Drives the lobby's queued dialogs and its alarm banners, one test for the notification queue and
 * one for the alarm list. Both tests enter the lobby, feed the manager singletons directly and
 * then read from the screen what the player would see. The managers keep their own queues, so the
 * order of the pushes and the moment the hold is lifted decide what appears.
 */
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shell/system_alarm_manager.h"
#include "support/journey.h"

using LobbyDialogsJourney = Journey;
using DefsReward::RewardType;
using MasterData::BaseReward;

namespace {

// Counts how often it is called back, so that a callback that never runs and one that runs twice
// can both be told from a single run.
struct Closed : engine::Object {
    void Count() { ++times; }
    int times = 0;
};

// The amounts differ, 100 apart: Gold(7) holds 100 to 700, and a count of 0 gives an empty list.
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
    // The dialog's callback is pushed with this object's address, so it has to stay in scope until
    // the last dialog has closed.
    Closed closed;
    // Held before the first push, or a dialog could open before the others are queued and the
    // order by kind would prove nothing.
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
    // Seven rewards at three to a page show as 3, 3 and 1, so the third tap leaves the rewards
    // behind.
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

TEST_F(LobbyDialogsJourney, AlarmsComeByPriorityAndTheirBannersGo)
{
    ZantoPlayerPrefs::SetULong(ZantoPlayerPrefs::FamilyID, 41);
    player.EnterLobby().WaitForGone("SystemAlarmPopup");
    EXPECT_EQ(ZantoPlayerPrefs::GetULong(ZantoPlayerPrefs::FamilyID, 0), 0u) << "the lost family is told of once";

    const Ref<SystemAlarmManager> alarms = SystemAlarmManager::Instance();
    // Due in an hour, so it stays in the list while the server's message is shown and is the one
    // alarm left afterwards.
    alarms->AddAlarm(27, 0, 0, Util::GetServerTime() + TimeSpan::FromHours(1));
    alarms->AddSystemServerAlarm(0, "Drinks on the house tonight.");
    EXPECT_EQ(alarms->Alarms().front().content, "Drinks on the house tonight.") << "a lower priority goes first";
    player.WaitFor("SystemAlarmPopup").Wait(0.5f).Look("alarm");
    EXPECT_EQ(player.Reads("SystemAlarmPopup"), "Drinks on the house tonight.");
    player.WaitForGone("SystemAlarmPopup").Wait(2);
    EXPECT_FALSE(player.Sees("SystemAlarmPopup")) << "the story box is not due yet";
    ASSERT_EQ(alarms->Alarms().size(), 1u);

    alarms->AddSystemServerAlarm(1, "");
    EXPECT_EQ(alarms->Alarms().front().content, "The servers go down for maintenance soon.") << "the row's own text";
    // The two that remain are the story box and the maintenance notice; 99 leaves the count as it
    // was.
    alarms->AddSystemServerAlarm(99, "");
    EXPECT_EQ(alarms->Alarms().size(), 2u) << "a kind without a row adds nothing";
}
