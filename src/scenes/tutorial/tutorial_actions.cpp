#include "scenes/tutorial/tutorial_actions.h"

engine::Layer TutorialActions::TouchLayer(bool tutorial)
{
    return tutorial ? "Tutorial" : "UI";
}

void TutorialActions::ChangeEventMask(const Ref<SceneObject>& target, bool toTutorial)
{
    if (target)
        target->layer = TouchLayer(toTutorial);
}
