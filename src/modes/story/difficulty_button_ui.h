#pragma once

#include "core/prelude.h"

namespace MasterData {
struct WAS_GunInfo;
}
namespace engine {
class Button;
class Label;
} // namespace engine
class SpriteGradeColorArray;

/// One button of the story screen's difficulty row: whether its difficulty is open, and whether it is chosen.
class DifficultyButtonUI : public Component {
public:
    /// Unchosen, and locked until the difficulty below has left its first chapter and this one's first chapter is
    /// out.
    void Init(uint32_t Difficulty);
    void OnSelect();
    void OnRelease();

    bool Lock() const;
    void SetLock(bool locked);

private:
    Ref<SceneObject> OutLine;
    Ref<SceneObject> LockUI;
    Ref<engine::Button> Button;
    std::string selectedSpirteName = "Common_Button_02_Upgrade";
    std::string unselectedSpirteName = "Common_Button_Story_Normal";

    ENGINE_COMPONENT(DifficultyButtonUI, Component, OutLine, LockUI, Button, selectedSpirteName, unselectedSpirteName)
};

/// How hard a battle is for the player: its attack and defence scores, and a graded word comparing them with the
/// player's own.
class DifficultyInfo : public Component {
public:
    /// 1 means scores equal to the player's.
    void UpdateDifficulty(uint32_t atk, uint32_t def, float difficulty);
    /// Against the player's guns.
    void UpdateDifficulty(uint32_t atk, uint32_t def);
    /// Against the guns given.
    void UpdateDifficulty(uint32_t atk, uint32_t def, const Shared<MasterData::WAS_GunInfo>& mainGun,
                          const Shared<MasterData::WAS_GunInfo>& subGun,
                          const Shared<MasterData::WAS_GunInfo>& driverGun);

    static float Ratio(uint32_t atk, uint32_t def, float playerAtk, float playerDef);

private:
    Ref<engine::Label> labelDifficulty;
    Ref<engine::Label> labelAtk;
    Ref<engine::Label> labelDef;
    OptionalRef<SpriteGradeColorArray> spriteGrade;

    ENGINE_COMPONENT(DifficultyInfo, Component, labelDifficulty, labelAtk, labelDef, spriteGrade)
};

/// Marks a place of the screens with a difficulty.
class StoryDifficultyInfo : public Component {
public:
    uint32_t Difficulty = 0;

    ENGINE_COMPONENT(StoryDifficultyInfo, Component, Difficulty)
};
