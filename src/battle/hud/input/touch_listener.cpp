/*
 * Forwards clicks under a configurable message name, and drag starts and ends under fixed names
 * unless the target is its own object.
 */
#include "battle/hud/input/touch_listener.h"

ENGINE_REGISTER(TouchListener)

void TouchListener::OnClick()
{
    target->Send(clickMessage, Ref<SceneObject>{GetObject()});
    ZantoDebug::Debug::Log("still use this");
}

void TouchListener::OnDragStart()
{
    if (target != &GetObject())
        target->Send("OnDragStart");
}

void TouchListener::OnDragEnd()
{
    if (target != &GetObject())
        target->Send("OnDragEnd");
}
