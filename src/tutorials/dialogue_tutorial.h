#pragma once

#include "core/prelude.h"

namespace engine {
class BehaviourRig;
class Button;
} // namespace engine

/// An older kind of tutorial: a behaviour tree on the same object walks through its dialogue steps, reading what to
/// show from its memory. This component keeps that memory's dialogue values and gives them back their starting values
/// whenever a step begins again. Colours live in the memory as their text.
class Tutorial : public Component {
public:
    // The memory's names.
    static constexpr char kStep[] = "Step";
    static constexpr char kSubStep[] = "SubStep";
    static constexpr char kCurActionDataName[] = "CurActionDataName";
    static constexpr char kAdditionalActionDataNames[] = "AdditionalActionDataNames";
    static constexpr char kDialogueStepCount[] = "DialogueStepCount";
    static constexpr char kDialogueKey[] = "DialogueKey";
    static constexpr char kPositionX[] = "PositionX";
    static constexpr char kPositionY[] = "PositionY";
    static constexpr char kSubPositionX[] = "SubPositionX";
    static constexpr char kSubPositionY[] = "SubPositionY";
    static constexpr char kSubRotation[] = "SubRotation";
    static constexpr char kFontSize[] = "FontSize";
    static constexpr char kFontColor[] = "FontColor";
    static constexpr char kSubImage[] = "SubImage";
    static constexpr char kDialogueImage[] = "DialogueImage";
    static constexpr char kStoryName[] = "StoryName";
    static constexpr char kNextTutorial[] = "nextTutorial";
    static constexpr char kEnableSubImage[] = "EnableSubImage";
    static constexpr char kCondition[] = "Condition";
    static constexpr char kAIState[] = "AIState";
    static constexpr char kEffect[] = "effect";
    static constexpr char kUntilStep[] = "untilStep";
    static constexpr char kAutoSkipTime[] = "autoSkipTime";

    /// Keeps what the memory holds now as the starting values, starts from the first step and lets the tree run.
    void StartAI();
    /// Back to the first step, with the dialogue's starting values.
    void ResetAI();
    /// The dialogue's values as they started; the step is left alone.
    void ResetDialogueParam();
    /// Stops the tree.
    void EndAI();

    int tutorialMasterID = -1;
    std::string tutorialName;

private:
    void OnActivate() override;
    /// The rig thinks only when asked.
    void OnFrame() override;
    void OnDestroy() override { EndAI(); }

    OptionalRef<engine::BehaviourRig> _rig;
    Color defaultFontColor;
    int defaultFontSize = 0;
    std::string defaultSubImageName;
    std::string defaultDialogueImageName;
    float defaultPositionX = 0;
    float defaultPositionY = 0;
    float defaultSubRotation = 0;
    float defaultSubPositionX = 0;
    float defaultSubPositionY = 0;
    std::string defaultStoryName;
    int defaultStartStep = 0;
    std::string defaultNextTutorial;
    bool defaultEnableSubImage = false;
    std::string defaultEffect;
    int defaultUntilStep = 0;
    float defaultAutoSkipTime = 0;
    std::map<std::string, OptionalRef<engine::Button>> buttonMap;

    ENGINE_COMPONENT(Tutorial, Component, tutorialMasterID, tutorialName)
};
