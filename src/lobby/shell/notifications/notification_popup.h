#pragma once

#include "lobby/shell/notification_manager.h"
#include "ui/popup_base.h"

namespace engine {
class Panel;
}

/// One dialog of the notification popup, for one kind of record. Closing it hands over to the next.
class NotificationBaseDialog : public Component {
public:
    virtual void UpdateDialog(const NotificationManager::Record& data) = 0;
    virtual void CloseDialog();

    NotificationPopupType notificationType = NotificationPopupType::None;
    Ref<engine::Panel> notificationBasePanel;
    Callback<> callBackClose;

    ENGINE_COMPONENT(NotificationBaseDialog, Component, notificationType, notificationBasePanel)
};

/// Shows the records it is given one after another, in the order of their kinds, each in the dialog of its kind,
/// and closes when none is left.
class NotificationPopup : public PopupBase {
public:
    void CloseCurrentDialog();

    std::vector<Ref<NotificationBaseDialog>> dialogTemplates;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override;
    void OnEventCustomBackBtn() override;

    void _Next();
    Routine _WaitForTheStopToLift();
    void _Take();

    std::deque<NotificationManager::Record> notificationQueue;
    Ref<NotificationBaseDialog> _currentDialog;
    NotificationManager::Record _currentData;

    ENGINE_COMPONENT(NotificationPopup, PopupBase, dialogTemplates)
};
