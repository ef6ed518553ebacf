/*
 * Shows short messages in one label, either a queue fed by AddMessage or a single text passed on
 * opening or updating.
 */
#include "lobby/shell/widgets/message_notification_popup.h"

#include "engine/ui/label.h"

ENGINE_REGISTER(MessageNotificationPopup, AddMessage, ShowMessage, ClosePopup)

namespace {

std::string TextOf(const Any& data)
{
    const auto* text = data.TryGet<std::string>();
    // Data that is not a string gives an empty line.
    return text ? *text : "";
}

} // namespace

void MessageNotificationPopup::AddMessage(std::string message)
{
    messageQueue.push_back(std::move(message));
    // Only the first message starts the timer; later ones just wait in the queue.
    if (std::exchange(_showing, true))
        return;
    ShowMessage();
    CallEvery(durationTime, durationTime, &MessageNotificationPopup::ShowMessage);
}

void MessageNotificationPopup::ShowMessage()
{
    // With a durationTime of 2, two messages queued together show at 0 and 2 seconds, and the call
    // at 4 finds the queue empty, stops the timer and closes.
    if (messageQueue.empty()) {
        CancelCall(&MessageNotificationPopup::ShowMessage);
        _showing = false;
        return ClosePopup();
    }
    messageLabel->SetText(std::move(messageQueue.front()));
    messageQueue.pop_front();
}

void MessageNotificationPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    messageLabel->SetText(TextOf(data));
    PopupBase::OnOpenEnter(data, open);
}

void MessageNotificationPopup::OnOpenEnd()
{
    // Counted from the end of the opening, so the animation takes nothing from the reading time.
    CallAfter(durationTime, &MessageNotificationPopup::ClosePopup);
}

void MessageNotificationPopup::OnUpdateData(const Any& data)
{
    messageLabel->SetText(TextOf(data));
    CallAfter(durationTime, &MessageNotificationPopup::ClosePopup);
}
