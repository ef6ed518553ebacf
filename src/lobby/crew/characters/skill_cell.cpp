/*
 * Shows skills as cells with an icon, a name and a tooltip. SkillCellData::Show turns a list of
 * ids into cell data for the grid, and each SkillCell passes its data on to a SkillInfo, which
 * looks the skill up in the tables.
 */
#include "lobby/crew/characters/skill_cell.h"

#include "core/plugin_util.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/skills.h"
#include "engine/render/texture.h"
#include "ui/tooltip.h"

ENGINE_REGISTER(SkillInfo, ShowSkillToolTip, CloseSKillToolTip)
ENGINE_REGISTER(SkillCell)

void SkillInfo::UpdateSkill(uint32_t skillID)
{
    // Kept even when the skill has no row, because the tooltip looks it up again later and names
    // it in its own message.
    currentSkillID = skillID;
    const auto row = MasterTable::Instance()->GetMasterSkill(skillID);
    if (!row) {
        labelName->SetText(engine::Format("Invalid Skill {0}", skillID));
        // An unknown skill changes only the name; the icon stays as it was.
        return;
    }
    textureIcon->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        row->Icon_AssetBundleName, row->Icon, LoadedAssetType::OutGameAsset));
    labelName->SetText(Localize(row->LocalName));
}

void SkillInfo::SetLock(bool locked)
{
    textureIcon->GrayScale(locked);
    labelName->SetColor(locked ? lockColor : UnlockColor);
}

void SkillInfo::ShowSkillToolTip()
{
    const auto row = MasterTable::Instance()->GetMasterSkill(currentSkillID);
    const std::string text =
        row ? Localize("Label_ToolTip_Title_Desc_Skill", Localize(row->LocalName), row->SkillDesc())
            : engine::Format("Invalid Skill {0}", currentSkillID);
    TooltipPopup::Show(text, GetObject());
}

void SkillInfo::CloseSKillToolTip()
{
    TooltipPopup::Hide();
}

void SkillCellData::Show(GridBase& grid, const std::vector<uint32_t>& skills, bool locked)
{
    std::vector<SkillCellData> cells;
    for (const uint32_t skill : skills)
        cells.push_back({.skillID = skill, .isLocked = locked});
    grid.UpdateCells(cells);
}

void SkillCell::UpdateCellData(const Any& item)
{
    const auto& data = item.Get<SkillCellData>();
    // Created on the first fill and used again afterwards, so refilling a cell does not pile up
    // copies.
    if (!loadedSkillInfo)
        loadedSkillInfo = PluginUtil::Instantiate(skillInfoTemplate, Ref{&GetObject()});
    loadedSkillInfo->UpdateSkill(data.skillID);
    loadedSkillInfo->SetLock(data.isLocked);
}
