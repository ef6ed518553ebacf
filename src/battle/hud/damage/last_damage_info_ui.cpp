/*
 * Fills the killed-by panel from one damage record. Init branches on where the damage came from:
 * no source leaves everything as it is, a timeout turns on its own label, and other sources open
 * the panel, with _ShowGun or _ShowSkill supplying picture and name. The damage line is written
 * last for timeouts and hits alike, with its wording picked by KilledByDamageKey.
 */
#include "battle/hud/damage/last_damage_info_ui.h"

#include "battle/hud/damage/damage_number_display.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_reward.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/skills.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(LastDamageInfoUI)

using ZantoPacket::EnumLastDamageInfo;

std::string KilledByDamageKey(const ZantoPacket::LastDamageInfo& info)
{
    // The source is tested before nType, so a status effect reads as Dot even if its nType is
    // Head.
    if (info.FromWhere == EnumLastDamageInfo::LDI_STATUSEFFECT)
        return "Label_BattleResult_KilledBy_DmgType_Dot";
    switch (static_cast<ShooterDamageUIType>(info.nType)) {
    case ShooterDamageUIType::Head: return "Label_BattleResult_KilledBy_DmgType_Headshot";
    case ShooterDamageUIType::Critical: return "Label_BattleResult_KilledBy_DmgType_Critical";
    case ShooterDamageUIType::CriticalHead: return "Label_BattleResult_KilledBy_DmgType_CriticalHeadshot";
    default: return "Label_BattleResult_KilledBy_DmgType_Regular";
    }
}

void LastDamageInfoUI::Init(const ZantoPacket::LastDamageInfo& info)
{
    if (info.FromWhere == EnumLastDamageInfo::LDI_NONE)
        return;
    if (info.FromWhere == EnumLastDamageInfo::LDI_TIMEOVER) {
        timeoverLabel->SetActive(true);
    } else {
        timeoverLabel->SetActive(false);
        lastDamagePanel->SetActive(true);
        // Only _ShowSkill turns the icon back on, so a gun is not shown beside a skill icon from
        // an earlier call.
        skillIcon->SetActive(false);
        // What nId names depends on FromWhere: a gun for LDI_GUN, a skill for LDI_SKILL and
        // LDI_STATUSEFFECT. Engine fire and driver ignore it and use the fixed skill constants.
        const auto id = static_cast<uint32_t>(info.nId);
        switch (info.FromWhere) {
        case EnumLastDamageInfo::LDI_GUN: _ShowGun(id); break;
        case EnumLastDamageInfo::LDI_SKILL:
        case EnumLastDamageInfo::LDI_STATUSEFFECT: _ShowSkill(id); break;
        case EnumLastDamageInfo::LDI_ENGINFIRE:
            _ShowSkill(kEngineFireSkill, "Label_BattleResult_KilledBy_Subject_EngineFire");
            break;
        case EnumLastDamageInfo::LDI_DRIVER:
            _ShowSkill(kDriverSkill, "Label_BattleResult_KilledBy_Subject_Driver");
            break;
        default: break;
        }
    }
    damageAmount->SetText(engine::Localize(KilledByDamageKey(info), FormatValue(info.fDamage, "N0")));
}

void LastDamageInfoUI::_ShowGun(uint32_t gunId)
{
    // The card is made for the first gun and reused afterwards, so repeated calls do not stack
    // cards on the pivot.
    if (!_rewardCard) {
        _rewardCard = RewardCard::InstanciateRewardCard(rewardCardTemplate, *lastDamageIconPivot);
        _rewardCard->GetObject().ResetLocalTransform();
    }
    _rewardCard->SetReward(DefsReward::RewardType::GUN, gunId, 0);
    ZantoDebug::Debug::Log("[LastDamageInfo]", "GunID From Server : " + std::to_string(gunId));
    if (const auto gun = MasterTable::Instance()->GetMasterGunInfo(gunId))
        damageMethodName->SetText(gun->GetLocalName());
}

void LastDamageInfoUI::_ShowSkill(uint32_t skillId, const std::string& nameKey)
{
    skillIcon->SetActive(true);
    // The cause's key is set before the skill lookup, so the name appears even when the table has
    // no such skill.
    if (!nameKey.empty())
        damageMethodName->SetKey(nameKey);
    const auto skill = MasterTable::Instance()->GetMasterSkill(skillId);
    if (!skill)
        return;
    skillIcon->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        skill->Icon_AssetBundleName, skill->Icon, LoadedAssetType::InGameAsset));
    if (nameKey.empty())
        damageMethodName->SetKey(skill->LocalName);
}
