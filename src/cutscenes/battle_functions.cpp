/*
 * Turns a UI type into the scene object that a cut-scene or tutorial can point at, falling back to
 * the root of the battle screen when the part cannot be found.
 */
#include "cutscenes/battle_functions.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/skills/buttons/skill_button_manager.h"
#include "engine/scene/world.h"

Ref<SceneObject> BattleFunctions::GetUITranstorm(INGAME_UI_TYPE uiType)
{
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    Ref<SceneObject> found;
    switch (uiType) {
    case INGAME_UI_TYPE::CAR_DAMAGELEVEL01_UI: found = engine::World::Find("DamageCar_destroy01(Clone)"); break;
    case INGAME_UI_TYPE::CAR_DAMAGELEVEL02_UI: found = engine::World::Find("DamageCar_destroy02(Clone)"); break;
    case INGAME_UI_TYPE::CAR_DAMAGELEVEL03_UI: found = engine::World::Find("DamageCar_destroy03(Clone)"); break;
    case INGAME_UI_TYPE::SKILL_BUTTON01_UI:
    case INGAME_UI_TYPE::SKILL_BUTTON02_UI:
    case INGAME_UI_TYPE::SKILL_BUTTON03_UI:
    case INGAME_UI_TYPE::SKILL_BUTTON04_UI: {
        // Relies on the four button values being consecutive: SKILL_BUTTON03_UI is 6, less 4 for
        // the first button, giving index 2.
        const size_t index =
            static_cast<size_t>(static_cast<int>(uiType) - static_cast<int>(INGAME_UI_TYPE::SKILL_BUTTON01_UI));
        const Ref<SkillButtonManager> buttons = hud ? hud->skillButtonManager : nullptr;
        // A list that is too short or an empty slot leaves `found` unset, which leads to the
        // fallback below.
        if (buttons && buttons->buttonPositions.size() > index && buttons->buttonPositions[index])
            found = buttons->buttonPositions[index]->GetObject();
        break;
    }
    default: break;
    }
    if (found)
        return found;
    // Null only when the battle screen itself is absent.
    return hud ? Ref<SceneObject>{hud->GetObject()} : nullptr;
}
