/*
 * Plays a tutorial as a row of steps made one at a time from templates, and passes events and
 * variables on to the state graph beside the running step. Calls on the container go through
 * currentTutorialItem to that step, which looks its graph up anew each time. With no running step,
 * or no graph beside it, such a call does nothing and the state name is empty.
 */
#include "tutorials/tutorial_container.h"

#include "engine/graph/state_graph.h"

#include <utility>

ENGINE_REGISTER(TutorialBase, SendEvent, ForcedUpdate)
ENGINE_REGISTER(TutorialContainer, SendEvent)

Ref<engine::StateGraph> TutorialBase::_fsm() const
{
    return GetComponent<engine::StateGraph>();
}

std::string TutorialBase::stateName() const
{
    const auto graph = _fsm();
    return graph ? graph->CurrentState() : "";
}

void TutorialBase::SendEvent(const std::string& eventName)
{
    if (const auto graph = _fsm())
        graph->SendEvent(eventName);
}

void TutorialBase::SetStringValue(const std::string& name, const std::string& value)
{
    if (const auto graph = _fsm())
        graph->Set(name, value);
}

void TutorialBase::SetIntValue(const std::string& name, int value)
{
    if (const auto graph = _fsm())
        graph->Set(name, value);
}

void TutorialBase::SetBoolValue(const std::string& name, bool value)
{
    if (const auto graph = _fsm())
        graph->Set(name, value);
}

void TutorialBase::ForcedUpdate()
{
    if (const auto graph = _fsm())
        graph->UpdateNow();
}

bool TutorialContainer::Next()
{
    // The old step goes before the count is checked, so a call after the last step returns false
    // and also leaves nothing running.
    DestoryTutorial();
    if (remainTutorialCount() == 0)
        return false;
    // The index moves on even when the template is null or yields no object, so a further call
    // tries the following template.
    const Ref<SceneObject> original = tutorialArray[_nextStep++];
    const Ref<SceneObject> step = original ? engine::Instantiate(original, GetObject()) : nullptr;
    if (!step)
        return false;
    step->ResetLocalTransform();
    currentTutorialItem = step->GetComponent<TutorialBase>();
    if (currentTutorialItem)
        currentTutorialItem->OnEnter();
    return true;
}

void TutorialContainer::DestoryTutorial()
{
    // Emptying the field first means that calls back into the container from OnExit find no
    // running step and cannot end it twice.
    if (const Ref<TutorialBase> step = std::exchange(currentTutorialItem, {})) {
        step->OnExit();
        step->GetObject().Destroy();
    }
}

void TutorialContainer::OnFrame()
{
    if (currentTutorialItem)
        currentTutorialItem->OnUpdate();
}

std::string TutorialContainer::stateName() const
{
    return currentTutorialItem ? currentTutorialItem->stateName() : "";
}

void TutorialContainer::SendEvent(const std::string& eventName)
{
    if (currentTutorialItem)
        currentTutorialItem->SendEvent(eventName);
}

namespace {

bool AwaitedBy(const SceneObject* step, const std::string& eventName)
{
    const Ref<engine::StateGraph> graph = step ? step->GetComponent<engine::StateGraph>() : nullptr;
    return graph && graph->Awaits(eventName);
}

} // namespace

void TutorialContainer::SendEventAhead(const std::string& eventName)
{
    if (!currentTutorialItem || AwaitedBy(&currentTutorialItem->GetObject(), eventName))
        return SendEvent(eventName);
    for (size_t later = _nextStep; later < tutorialArray.size(); ++later) {
        // The template's own graph is asked, so no step has to be made just to find out.
        if (AwaitedBy(tutorialArray[later].Get(), eventName)) {
            // Next() takes the template at this index: with step 0 running and template 3 waiting,
            // _nextStep goes from 1 to 3, and Next() leaves it at 4.
            _nextStep = later;
            if (Next())
                SendEvent(eventName);
            return;
        }
    }
    SendEvent(eventName);
}

void TutorialContainer::SetStringValue(const std::string& name, const std::string& value)
{
    if (currentTutorialItem)
        currentTutorialItem->SetStringValue(name, value);
}

void TutorialContainer::SetIntValue(const std::string& name, int value)
{
    if (currentTutorialItem)
        currentTutorialItem->SetIntValue(name, value);
}

void TutorialContainer::SetBoolValue(const std::string& name, bool value)
{
    if (currentTutorialItem)
        currentTutorialItem->SetBoolValue(name, value);
}
