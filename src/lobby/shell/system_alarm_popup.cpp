/*
 * Shows one alarm's icon and text, then slides out when its duration has passed or on the back
 * button. Opening and updating both go through _Show, which restarts the countdown, so one banner
 * can be reused for the next alarm.
 */
#include "lobby/shell/system_alarm_popup.h"

#include "data/assets/resource_manager.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/shell/system_alarm_manager.h"

ENGINE_REGISTER(SystemAlarmPopup, StartClosing, Close)

void SystemAlarmPopup::StartClosing()
{
    // SystemAlarmManager reads this flag to avoid closing the same banner twice.
    IsClosing = true;
    alarmFSM->SendEvent("CloseTween");
}

void SystemAlarmPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _Show(data);
    PopupBase::OnOpenEnter(data, open);
}

void SystemAlarmPopup::OnUpdateData(const Any& data)
{
    // An update can arrive while the banner slides out; it counts as open again from here.
    IsClosing = false;
    _Show(data);
}

void SystemAlarmPopup::OnEventCustomBackBtn()
{
    if (IsClosing)
        return;
    // The countdown would otherwise send a second close.
    CancelCall(&SystemAlarmPopup::StartClosing);
    StartClosing();
}

void SystemAlarmPopup::_Show(const Any& data)
{
    // Whoever opens or updates this popup has to pass a SystemAlarmPopupData.
    const auto& alarm = data.Get<SystemAlarmPopupData>();
    icon->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        "ui_texture_systemalarm", alarm.iconName, LoadedAssetType::CommonAsset));
    alarmMessage->SetText(alarm.content);
    alarmFSM->SendEvent("StartOpen");
    // Drops the countdown of the previous alarm. If a 2 second banner is updated after 1.5 seconds
    // with one of 3 seconds, it closes at 4.5 and not at 2.
    CancelCall(&SystemAlarmPopup::StartClosing);
    CallAfter(alarm.duration, &SystemAlarmPopup::StartClosing);
}
