/*
 * Sends one named message, with its own object as the argument, on the first frame.
 */
#include "ui/behaviours/send_message.h"

#include "core/battle_link.h"

ENGINE_REGISTER(SendMessage);

void SendMessage::OnFirstFrame()
{
    // `target` is read only when `toGameManager` is off, so it may otherwise stay empty.
    SceneObject& receiver = toGameManager ? BattleLink::Get().RootObject() : *target;
    receiver.Send(message, Ref{&GetObject()});
}
