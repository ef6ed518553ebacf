/*
 * Plays a queue of records as one dialog at a time. New data is appended and sorted, and starts
 * the first dialog if none is up; _Take instantiates the template that matches the record's kind.
 * The dialog's callBackClose comes back to CloseCurrentDialog, which runs the record's own
 * callback, destroys the dialog and moves on through _Next until the queue is empty.
 */
#include "lobby/shell/notifications/notification_popup.h"

#include "core/ceo.h"
#include "engine/ui/container.h"
#include "ui/extend_method.h"

#include <ranges>

ENGINE_REGISTER(NotificationBaseDialog, CloseDialog)
ENGINE_REGISTER(NotificationPopup, CloseCurrentDialog)

void NotificationBaseDialog::CloseDialog()
{
    if (callBackClose)
        callBackClose();
}

void NotificationPopup::CloseCurrentDialog()
{
    // The member is cleared before the callback runs, so a callback that leads back here cannot
    // run the same record's callback twice.
    const NotificationManager::Record record = std::exchange(_currentData, nullptr);
    if (record && record->callbackNotificationDialogClose)
        record->callbackNotificationDialogClose();
    if (_currentDialog)
        std::exchange(_currentDialog, nullptr)->GetObject().Destroy();
    _Next();
}

void NotificationPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    OnUpdateData(data);
    PopupBase::OnOpenEnter(data, open);
}

void NotificationPopup::OnUpdateData(const Any& data)
{
    if (const auto* many = data.TryGet<std::vector<NotificationManager::Record>>())
        notificationQueue.insert(notificationQueue.end(), many->begin(), many->end());
    else if (const auto* one = data.TryGet<NotificationManager::Record>())
        notificationQueue.push_back(*one);
    else
        return Close();
    // Sorting after each addition lets a late Info record overtake a waiting LevelUp one. The
    // dialog already on screen has left the queue and is not interrupted.
    SortByKind(notificationQueue);
    CEO::Instance()->ShowLoadingIndicator(false);
    if (!_currentDialog)
        _Next();
}

void NotificationPopup::OnEventCustomBackBtn()
{
    if (_currentDialog)
        CloseCurrentDialog();
}

void NotificationPopup::_Next()
{
    if (notificationQueue.empty())
        return Close();
    // The stop is looked at only between dialogs: one that is already showing stays up, and the
    // next waits frame by frame until the stop lifts.
    if (NotificationManager::Instance()->GetNotificationStop())
        StartRoutine(_WaitForTheStopToLift(), "WaitForTheStopToLift");
    else
        _Take();
}

Routine NotificationPopup::_WaitForTheStopToLift()
{
    while (NotificationManager::Instance()->GetNotificationStop())
        co_await engine::NextFrame{};
    _Take();
}

void NotificationPopup::_Take()
{
    while (!notificationQueue.empty()) {
        NotificationManager::Record record = std::move(notificationQueue.front());
        notificationQueue.pop_front();
        const auto fits = [&](const Ref<NotificationBaseDialog>& dialog) {
            return dialog->notificationType == record->notificationType;
        };
        const auto found = std::ranges::find_if(dialogTemplates, fits);
        if (found == dialogTemplates.end()) {
            // Nothing could show it: the next record is shown rather than leaving the popup stuck.
            Debug::LogWarning(Format("No dialog shows {0} records", record->notificationType));
            continue;
        }
        _currentData = std::move(record);
        _currentDialog = engine::Instantiate(*found, Ref<SceneObject>{&GetObject()});
        _currentDialog->GetObject().SetActive(true);
        _currentDialog->UpdateDialog(_currentData);
        ExtendMethod::SetLayerOver(*_currentDialog->notificationBasePanel, *panel);
        _currentDialog->callBackClose = {this, &NotificationPopup::CloseCurrentDialog};
        return;
    }
    // Reached only when none of the remaining records had a matching template.
    Close();
}
