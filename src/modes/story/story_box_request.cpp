// Opening the story box at the server, and showing what it held.

#include "core/ceo.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shell/system_alarm_manager.h"
#include "lobby/shop/gacha/gacha_popup_data.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "modes/story/scenario_manager.h"
#include "net/web/requests/story_requests.h"
#include "ui/rewards/new_item_marks.h"

using Rewards = std::vector<MasterData::BaseReward>;

// Lets one request run at a time. The mark is held from the send until the reward popup's
// callback, and wasCustomcallback runs on that path alone: a call turned away here, a reply
// without rewards or an error does not reach it, so callers must not rely on it for cleaning up.
void ScenarioManager::RequestRewardBox(const Callback<>& wasCustomcallback)
{
    if (isRequestRewardBox)
        return;
    isRequestRewardBox = true;
    // The mark must clear however the request ends, or the box could never be opened again.
    const auto done = [this] { isRequestRewardBox = false; };
    // Each outcome has its own way to clear the mark: rewards through the popup's callback, a
    // reply without them in OnSuccess, and the two error handlers directly.
    WAS_OPEN_STORY_BOX::Create({})
        .OnKey<Rewards>("story_box_rewards",
                        {this,
                         [this, done, wasCustomcallback](const Rewards& rewards) {
                             // Recorded before the popup opens, so that it does not depend on the
                             // player closing it.
                             SLUD::SaveNewRewardData(rewards);
                             NotificationManager::Instance()->SetNotificationStop(true);
                             SystemAlarmManager::Instance()->RefreshStoryBoxRewardAlarm();
                             RewardUIManager::ShowGacha(
                                 GachaPopupData{.gachaRewards = rewards, .gachaBoxType = DefsBox::BoxType::StoryBox},
                                 {this, [done, wasCustomcallback](Ref<PopupBase>) {
                                      CEO::Instance()->ShowLoadingIndicator(false);
                                      // Cleared before the caller's callback, because a new
                                      // request made from inside that callback would otherwise be
                                      // ignored.
                                      done();
                                      wasCustomcallback();
                                  }});
                         }})
        .OnSuccess({this,
                    [done](WASPacketBase& packet) {
                        // A reply without rewards opens nothing that would clear the mark.
                        if (!packet.FindMember("story_box_rewards"))
                            done();
                    }})
        .OnError({this, [done] { done(); }})
        .OnNetErrorInstead({this,
                            [done] {
                                done();
                                CEO::Instance()->ShowWaitForServer(Unowned{[] { CEO::Instance()->RestartGame(); }});
                            }})
        .Send();
}
