// The small components that tutorials put on screens and on their own templates.
#pragma once

#include "core/prelude.h"
#include "engine/ui/localization.h"

namespace engine {
class Animator;
class Button;
class Label;
class TouchEvents;
} // namespace engine

/// Put on a widget that the player is to press: a click becomes an event for the running step.
class TutorialButton : public Component {
public:
    /// Returns whether the widget was a button already. With an empty event name, clicks are not listened for.
    bool InitButton(const std::string& fsmEvent);
    /// Puts the widget back on the ordinary layer and stops listening.
    void RestoreObject();

private:
    void OnDestroy() override { RestoreObject(); }
    void _OnClick();

    Ref<engine::Button> button;
    /// Stands in on a widget that is no button.
    Ref<engine::TouchEvents> _touches;
    std::string strEvent = "FINISHED";

    ENGINE_COMPONENT(TutorialButton, Component, strEvent)
};

/// Keeps the buttons below it usable while a tutorial blocks the rest of the screen.
class TutorialLayer : public Component {
private:
    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override { _MoveTargets(); }
    void _MoveTargets();

    bool _tutorialPlaying = false;
    std::vector<Ref<engine::Button>> targets;

    ENGINE_COMPONENT(TutorialLayer, Component)
};

/// Put on a dialog of the game's own, which may come while a tutorial plays: it then lies over the dimmed layer and
/// whatever the tutorial shows, where the player can read it. Its buttons take touches through a `TutorialLayer`.
class TutorialOverlay : public Component {
private:
    void OnFrame() override;

    ENGINE_COMPONENT(TutorialOverlay, Component)
};

/// A label that pops up one of several messages, each with a picture if it has one.
class TutorialMessage : public Component {
public:
    /// An index without a message hides the label.
    void ShowMessage(int messageIndex);

private:
    Ref<engine::Label> label;
    std::vector<engine::TextKey> strings;
    std::vector<OptionalRef<SceneObject>> images;

    ENGINE_COMPONENT(TutorialMessage, Component, label, strings, images)
};

class TutorialFadePopup : public Component {
public:
    void Next() { _Play("TutorialFadeLooping"); }

private:
    void OnActivate() override { _Play("TutorialFadeAni"); }
    void _Play(const std::string& clip);

    OptionalRef<engine::Animator> ani;

    ENGINE_COMPONENT(TutorialFadePopup, Component, ani)
};

/// Lets a widget's `click` send an event to the running step.
class SendMessageToTutorial : public Component {
public:
    void OnEvent();

private:
    std::string eventName;

    ENGINE_COMPONENT(SendMessageToTutorial, Component, eventName)
};

/// Takes the clicks of the skip buttons. Tutorials cannot be skipped.
class TutorialSkip : public Component {
public:
    void OnSkip() {}
    void OnAllSkip() {}

    ENGINE_COMPONENT(TutorialSkip, Component)
};
