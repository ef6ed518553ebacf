#pragma once

#include "ui/grid_base.h"
#include "ui/widgets.h"

/// A skill's icon and name, grey while it is locked, with its description as a tooltip.
class SkillInfo : public Component {
public:
    void UpdateSkill(uint32_t skillID);
    void SetLock(bool locked);
    void ShowSkillToolTip();
    void CloseSKillToolTip();

private:
    Ref<Picture> textureIcon;
    Ref<Label> labelName;
    Color lockColor{0.55f, 0.57f, 0.65f, 1};
    Color UnlockColor{1, 1, 1, 1};

    uint32_t currentSkillID = 0;

    ENGINE_COMPONENT(SkillInfo, Component, textureIcon, labelName, lockColor, UnlockColor)
};

struct SkillCellData {
    uint32_t skillID = 0;
    bool isLocked = false;

    /// Fills the grid with a cell a skill, all locked or all not.
    static void Show(GridBase& grid, const std::vector<uint32_t>& skills, bool locked);
};

/// A cell of a character's or car's skills. It makes its SkillInfo from a template when it is first filled.
class SkillCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<SkillInfo> skillInfoTemplate;
    Ref<SkillInfo> loadedSkillInfo;

    ENGINE_COMPONENT(SkillCell, GridCellBase, skillInfoTemplate)
};
