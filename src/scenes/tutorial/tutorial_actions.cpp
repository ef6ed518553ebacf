/*
 * Switches objects between the tutorial's and the ordinary touch layer, and starts story
 * cut-scenes by their table row.
 */
#include "scenes/tutorial/tutorial_actions.h"

#include "data/master/master_table.h"
#include "data/master/rows/story.h"
#include "modes/story/scenario_manager.h"

engine::Layer TutorialActions::TouchLayer(bool tutorial)
{
    return tutorial ? "Tutorial" : "UI";
}

void TutorialActions::ChangeEventMask(const Ref<SceneObject>& target, bool toTutorial)
{
    if (target)
        target->layer = TouchLayer(toTutorial);
}

bool TutorialActions::PlayCutScene(uint32_t cutsceneID, PopupCallback callbackOpen, PopupCallback callbackClose)
{
    const Shared<MasterData::MasterStoryCutSceneInfo> row =
        MasterTable::Instance()->GetMasterStoryCutSceneInfo(cutsceneID);
    // Without a row neither callback is called, so a caller that waits for one must look at the
    // result.
    if (!row)
        return false;
    ScenarioManager::Instance()->PlayCutScene(row->Prefab, std::move(callbackOpen), std::move(callbackClose), false);
    return true;
}
