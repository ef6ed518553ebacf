#pragma once

#include "core/prelude.h"

namespace engine {
class StateGraph;
}

/// One step of a tutorial, beside the graph that scripts it.
class TutorialBase : public Component {
public:
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}

    /// The graph's active state.
    std::string stateName() const;
    void SendEvent(const std::string& eventName);
    /// A variable that the graph lacks is ignored.
    void SetStringValue(const std::string& name, const std::string& value);
    void SetIntValue(const std::string& name, int value);
    void SetBoolValue(const std::string& name, bool value);
    /// Lets the active state react now rather than in its next turn.
    void ForcedUpdate();

    // The parts of the HUD that may show during this step.
    bool Hp_UI = true;
    bool FireBtn = true;
    bool SkillBtnDefault_Btn = true;
    bool SkillButton1_Btn = true;
    bool SkillButton2_Btn = true;
    bool SkillButton_ThrowBtn = true;
    bool Charging = true;
    bool MenuBtn = true;
    bool PvE_UI = false;
    bool GunSwapBtn = true;

protected:
    Ref<engine::StateGraph> _fsm() const;

    ENGINE_COMPONENT(TutorialBase, Component, Hp_UI, FireBtn, SkillBtnDefault_Btn, SkillButton1_Btn, SkillButton2_Btn,
                     SkillButton_ThrowBtn, Charging, MenuBtn, PvE_UI, GunSwapBtn)
};

/// The root of a tutorial's template: it makes the steps, one at a time. Whatever is meant for the running step is
/// dropped while none runs.
class TutorialContainer : public Component {
public:
    /// Replaces the running step by the next. False when there is none.
    bool Next();
    /// Exits and destroys the running step.
    void DestoryTutorial();

    Ref<TutorialBase> CurrentTutorial() const { return currentTutorialItem; }
    bool isInGameTutorial() const { return _isInGameTutorial; }

    std::string stateName() const;
    void SendEvent(const std::string& eventName);
    /// Sends the event to the running step, or, when that step waits for it nowhere, moves on to the first later step
    /// that does and sends it there: the steps in between are never made. For an event that ends all that those steps
    /// were waiting for, as the battle's end does. With no step waiting for it, it is sent to the running one.
    void SendEventAhead(const std::string& eventName);
    void SetStringValue(const std::string& name, const std::string& value);
    void SetIntValue(const std::string& name, int value);
    void SetBoolValue(const std::string& name, bool value);

private:
    /// The steps that have not been made yet.
    int remainTutorialCount() const { return static_cast<int>(tutorialArray.size() - _nextStep); }
    void OnFrame() override;

    /// Whether it is played inside a battle.
    bool _isInGameTutorial = false;
    /// The templates of the steps, in order.
    std::vector<Ref<SceneObject>> tutorialArray;
    size_t _nextStep = 0;
    Ref<TutorialBase> currentTutorialItem;

    ENGINE_COMPONENT(TutorialContainer, Component, _isInGameTutorial, tutorialArray)
};
