#pragma once

#include "core/prelude.h"

/// The parts of the battle screen that cut-scenes and tutorials point at.
ENGINE_ENUM(INGAME_UI_TYPE, NONE = 0, CAR_DAMAGELEVEL01_UI = 1, CAR_DAMAGELEVEL02_UI = 2, CAR_DAMAGELEVEL03_UI = 3,
            SKILL_BUTTON01_UI = 4, SKILL_BUTTON02_UI = 5, SKILL_BUTTON03_UI = 6, SKILL_BUTTON04_UI = 7);

/// Finds the battle screen's parts for graphs and tutorials.
class BattleFunctions {
public:
    /// The car-damage panel of a level or the place of a skill button; the screen's root when there is none.
    static Ref<SceneObject> GetUITranstorm(INGAME_UI_TYPE uiType);
};
