#include "lobby/crew/characters/skill_cell.h"

#include "core/plugin_util.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/skills.h"
#include "engine/render/texture.h"
#include "ui/popup_manager.h"
#include "ui/tooltip.h"

ENGINE_REGISTER(SkillInfo, ShowSkillToolTip, CloseSKillToolTip)
ENGINE_REGISTER(SkillCell)

void SkillInfo::UpdateSkill(uint32_t skillID)
{
    currentSkillID = skillID;
    const auto row = MasterTable::Instance()->GetMasterSkill(skillID);
    if (!row) {
        labelName->SetText(engine::Format("Invalid Skill {0}", skillID));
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
    PopupManager::Open<TooltipPopup>(TooltipPopupData{.desc = text, .position = GetObject().Position()});
}

void SkillInfo::CloseSKillToolTip()
{
    PopupManager::Close<TooltipPopup>();
}

void SkillCell::UpdateCellData(const Any& item)
{
    const auto& data = item.Get<SkillCellData>();
    if (!loadedSkillInfo)
        loadedSkillInfo = PluginUtil::Instantiate(skillInfoTemplate, Ref{&GetObject()});
    loadedSkillInfo->UpdateSkill(data.skillID);
    loadedSkillInfo->SetLock(data.isLocked);
}
