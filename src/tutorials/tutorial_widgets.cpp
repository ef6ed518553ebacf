/*
 * Connects widgets on the screen with the running tutorial. Clicks travel as named events to
 * TutorialManager::SendEvent, while per-frame checks of isPlaying decide which touch layer buttons
 * sit on and when a dialog's panel is lifted. The message and fade widgets only display.
 */
#include "tutorials/tutorial_widgets.h"

#include "core/debug.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/container.h"
#include "engine/ui/label.h"
#include "engine/ui/tween.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/extend_method.h"

ENGINE_REGISTER(TutorialButton, InitButton, RestoreObject)
ENGINE_REGISTER(TutorialLayer)
ENGINE_REGISTER(TutorialOverlay)
ENGINE_REGISTER(TutorialMessage, ShowMessage)
ENGINE_REGISTER(TutorialFadePopup, Next)
ENGINE_REGISTER(SendMessageToTutorial, OnEvent)
ENGINE_REGISTER(TutorialSkip, OnSkip, OnAllSkip)

bool TutorialButton::InitButton(const std::string& fsmEvent)
{
    button = GetComponent<engine::Button>();
    strEvent = fsmEvent;
    if (!fsmEvent.empty()) {
        if (!button)
            _touches = GetObject().GetOrAddComponent<engine::TouchEvents>();
        Event<>& clicked = button ? button->clicked : _touches->clicked;
        // Clears this component's earlier listener first, so calling InitButton twice doesn't make
        // one click send two events.
        clicked.RemoveAll(this);
        clicked.Add(this, &TutorialButton::_OnClick);
    }
    return static_cast<bool>(button);
}

// Also runs on destruction, perhaps after an explicit call or without any InitButton, hence the
// null tests.
void TutorialButton::RestoreObject()
{
    TutorialActions::ChangeEventMask(GetObject(), false);
    if (button)
        button->clicked.RemoveAll(this);
    if (_touches)
        _touches->clicked.RemoveAll(this);
}

void TutorialButton::_OnClick()
{
    Debug::Log(strEvent);
    // A listener from an earlier InitButton call survives a later one with an empty name; this
    // test keeps it silent.
    if (!strEvent.empty())
        TutorialManager::Instance()->SendEvent(strEvent);
}

void TutorialLayer::OnActivate()
{
    _tutorialPlaying = TutorialManager::Instance()->isPlaying();
    targets = GetObject().GetComponentsInChildren<engine::Button>(true);
    _MoveTargets();
}

void TutorialLayer::OnFrame()
{
    std::erase_if(targets, [](const Ref<engine::Button>& target) { return !target; });
    if (targets.empty())
        return;
    const bool playing = TutorialManager::Instance()->isPlaying();
    // The first button's layer stands for all: if RestoreObject put it back on the ordinary layer
    // mid-tutorial, the whole group is moved again.
    if (playing == _tutorialPlaying && targets.front()->GetObject().layer == TutorialActions::TouchLayer(playing))
        return;
    _tutorialPlaying = playing;
    _MoveTargets();
}

void TutorialLayer::_MoveTargets()
{
    for (const Ref<engine::Button>& target : targets) {
        if (target)
            TutorialActions::ChangeEventMask(target->GetObject(), _tutorialPlaying);
    }
}

void TutorialOverlay::OnFrame()
{
    if (!TutorialManager::Instance()->isPlaying())
        return;
    const Ref<engine::Panel> panel = GetComponent<engine::Panel>();
    // An equal depth counts as too low: with both at 10 the panel is lifted, at 11 it stays.
    const int highest = TutorialActions::Instance()->HighestDepth();
    // Checked every frame, as a step may lift its widgets higher while the dialog is up.
    if (panel && panel->Depth() <= highest)
        ExtendMethod::SetLayerOver(*panel, highest);
}

void TutorialMessage::ShowMessage(int messageIndex)
{
    // With three strings, 0 to 2 show a message, while -1 and 3 hide the label.
    const bool exists = messageIndex >= 0 && messageIndex < std::ssize(strings);
    label->SetActive(exists);
    if (!exists)
        return;
    if (const auto labelTween = label->GetComponent<engine::TweenScale>())
        labelTween->Restart();
    label->SetKey(strings[messageIndex].key);

    for (const Ref<SceneObject>& image : images) {
        if (image)
            image->SetActive(false);
    }
    // The picture list may be shorter than the messages or have gaps: with two pictures, message 2
    // shows none.
    if (messageIndex < std::ssize(images) && images[messageIndex])
        images[messageIndex]->SetActive(true);
}

void TutorialFadePopup::_Play(const std::string& clip)
{
    if (ani)
        ani->Play(clip);
}

void SendMessageToTutorial::OnEvent()
{
    TutorialManager::Instance()->SendEvent(eventName);
}
