/*
 * Drives a behaviour tree for a tutorial and puts its memory back to starting values. OnActivate
 * binds the rig but leaves it off until StartAI, which copies the memory into the default fields,
 * resets through ResetAI and switches the rig on. OnFrame then steps it. Without a rig on the
 * object every method returns without effect.
 */
#include "tutorials/dialogue_tutorial.h"

#include "engine/behaviour/behaviour_tree.h"

ENGINE_REGISTER(Tutorial, StartAI, ResetAI, ResetDialogueParam, EndAI)

void Tutorial::OnActivate()
{
    _rig = GetComponent<engine::BehaviourRig>();
    if (!_rig)
        return;
    _rig->SetBody(Ref<SceneObject>{GetObject()});
    _rig->Enable(false);
}

void Tutorial::OnFrame()
{
    if (_rig && _rig->IsStepping())
        _rig->Step(engine::Time::Delta());
}

void Tutorial::StartAI()
{
    if (!_rig)
        return;
    // The values must be copied before ResetAI, which writes the fields over the memory. A Step of
    // 3 held now is the step that later resets return to, so calling this again in mid-run moves
    // the starting point.
    const engine::BehaviourMemory& memory = _rig->Memory();
    defaultStartStep = memory.GetInt(kStep);
    // An empty colour text leaves the field with the colour it had.
    if (const std::string color = memory.GetString(kFontColor); !color.empty())
        ParseText(color, defaultFontColor);
    defaultFontSize = memory.GetInt(kFontSize);
    defaultPositionX = memory.GetFloat(kPositionX);
    defaultPositionY = memory.GetFloat(kPositionY);
    defaultSubRotation = memory.GetFloat(kSubRotation);
    defaultSubPositionX = memory.GetFloat(kSubPositionX);
    defaultSubPositionY = memory.GetFloat(kSubPositionY);
    defaultSubImageName = memory.GetString(kSubImage);
    defaultDialogueImageName = memory.GetString(kDialogueImage);
    defaultStoryName = memory.GetString(kStoryName);
    defaultNextTutorial = memory.GetString(kNextTutorial);
    defaultEnableSubImage = memory.GetBool(kEnableSubImage);
    defaultEffect = memory.GetString(kEffect);
    defaultUntilStep = memory.GetInt(kUntilStep);
    defaultAutoSkipTime = memory.GetFloat(kAutoSkipTime);
    ResetAI();
    _rig->Enable(true);
}

void Tutorial::ResetAI()
{
    if (!_rig)
        return;
    _rig->Memory().SetInt(kStep, defaultStartStep);
    ResetDialogueParam();
}

void Tutorial::ResetDialogueParam()
{
    if (!_rig)
        return;
    engine::BehaviourMemory& memory = _rig->Memory();
    // The first five values have fixed starts, whatever the memory held at StartAI; those from
    // PositionX on come from the fields it filled.
    memory.SetInt(kSubStep, 0);
    memory.SetString(kCurActionDataName, "");
    memory.SetString(kAdditionalActionDataNames, "");
    memory.SetInt(kDialogueStepCount, 1);
    memory.SetString(kDialogueKey, "");
    memory.SetFloat(kPositionX, defaultPositionX);
    memory.SetFloat(kPositionY, defaultPositionY);
    memory.SetFloat(kSubRotation, defaultSubRotation);
    memory.SetInt(kFontSize, defaultFontSize);
    memory.SetString(kFontColor, ToText(defaultFontColor));
    memory.SetString(kSubImage, defaultSubImageName);
    memory.SetString(kDialogueImage, defaultDialogueImageName);
    memory.SetString(kStoryName, defaultStoryName);
    memory.SetString(kNextTutorial, defaultNextTutorial);
    memory.SetBool(kEnableSubImage, defaultEnableSubImage);
    memory.SetString(kEffect, defaultEffect);
    memory.SetInt(kUntilStep, defaultUntilStep);
    memory.SetFloat(kAutoSkipTime, defaultAutoSkipTime);
}

void Tutorial::EndAI()
{
    // The memory is kept, so a later StartAI takes the step reached as its new start.
    if (_rig)
        _rig->Enable(false);
}
