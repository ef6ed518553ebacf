/*
 * Deep-copies a skill and looks up its effect ids by slot, where each overload passes one family
 * of ids, in slot order, to the same helper.
 */
#include "data/battle/skill_info.h"

#include "data/battle/clone.h"
#include "data/master/rows/columns.h"

using MasterData::Numbered;

Shared<cSkillInfo> cSkillInfo::Clone() const
{
    auto copy = Make<cSkillInfo>(*this);
    // Raises 0 to 1 but leaves 3 as it is; the source keeps its own count.
    copy->maxChargeCount = std::max(maxChargeCount, 1u);
    Unshare(copy->statusEffectInfos);
    return copy;
}

uint32_t cSkillInfo::GetId(SKILL_SPAWN_SLOT_NUM slot) const
{
    return Numbered(slot, {SpawnEffectID_1, SpawnEffectID_2, SpawnEffectID_3});
}

uint32_t cSkillInfo::GetId(SKILL_DAMAGE_SLOT_NUM slot) const
{
    return Numbered(slot, {DamageEffectID_1, DamageEffectID_2});
}

uint32_t cSkillInfo::GetId(SKILL_SE_SLOT_NUM slot) const
{
    return Numbered(slot, {StatusEffectID_1, StatusEffectID_2, StatusEffectID_3});
}
