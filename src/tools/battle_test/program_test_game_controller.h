#pragma once

#include "core/prelude.h"

/// A playground for looking at cars and characters: two buttons in the screen's corner put one more of each on a
/// grid under `carParent`, eleven to a row.
class ProgramTestGameController : public Component {
public:
    static constexpr int SIZE = 10;
    static constexpr char kCarTemplate[] = "Car_Bulldog_Black";
    static constexpr char kCharacterTemplate[] = "Character_Vera";

    /// Puts a copy of the template on the next place of the grid.
    Ref<SceneObject> Create(const std::string& templateName);

    Ref<SceneObject> carParent;

private:
    void OnLateFrame() override;

    int32_t newPosX = 0;
    int32_t newPosZ = 0;

    ENGINE_COMPONENT(ProgramTestGameController, Component, carParent)
};
