#include "lobby/shell/notification_manager.h"

ENGINE_REGISTER(NotificationManager)

void NotificationManager::PushNotification(Shared<NotificationData>, Callback<>)
{
    // TODO(unbuilt): queue the dialog and show it in the lobby
}
