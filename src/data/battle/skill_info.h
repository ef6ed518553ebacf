#pragma once

#include "data/battle/status_effect_info.h"

ENGINE_ENUM(SKILL_SPAWN_SLOT_NUM, NONE, SLOT01, SLOT02, SLOT03, MAX_COUNT);
ENGINE_ENUM(SKILL_DAMAGE_SLOT_NUM, NONE, SLOT01, SLOT02, SLOT03, MAX_COUNT);
ENGINE_ENUM(SKILL_SE_SLOT_NUM, NONE, SLOT01, SLOT02, SLOT03, MAX_COUNT);

/// The definition of a skill, as a battle uses it.
struct cSkillInfo {
    /// A clone always has at least one charge.
    Shared<cSkillInfo> Clone() const;

    // The id in a slot; 0 for none.
    uint32_t GetId(SKILL_SPAWN_SLOT_NUM slot) const;
    uint32_t GetId(SKILL_DAMAGE_SLOT_NUM slot) const;
    uint32_t GetId(SKILL_SE_SLOT_NUM slot) const;

    uint32_t skillId = 0;
    uint32_t skillTypeID = 0;
    uint32_t skillGroupID = 0;
    SKILL_ACTION_TYPE skillType = SKILL_ACTION_TYPE::NONE;
    SKILL_COOL_TYPE skillCoolType = SKILL_COOL_TYPE::NORMAL_CHARGE;
    uint32_t maxChargeCount = 0;
    float coolTime = 0; ///< Seconds to regain one charge.
    std::string skillEffect;
    uint32_t BTNPosition = 0;
    std::string Skill_AssetBundleName;
    std::string SkillBTName; ///< The behaviour tree with which an AI uses it.
    std::string skillBtnTemplate;
    std::string skillIcon;
    uint32_t tier = 0;
    SKILL_USE_CONDITION conditionToUse = SKILL_USE_CONDITION::NONE;
    std::string behaviourName; ///< Empty when the skill has no behaviour.
    OrderedMap<uint32_t, Shared<cSatausEffectInfo>> statusEffectInfos;

    uint32_t DamageEffectID_1 = 0;
    uint32_t DamageEffectID_2 = 0;
    uint32_t SpawnEffectID_1 = 0;
    uint32_t SpawnEffectID_2 = 0;
    uint32_t SpawnEffectID_3 = 0;
    uint32_t StatusEffectID_1 = 0;
    uint32_t StatusEffectID_2 = 0;
    uint32_t StatusEffectID_3 = 0;
};

/// The skills of a unit or a gun, by skill id.
using SkillInfos = OrderedMap<int32_t, Shared<cSkillInfo>>;

/// Names one live skill within a player.
struct zqSkillKeyId {
    int32_t UnitId = 0; ///< For a gun's skill, the shooter who holds the gun.
    uint32_t gunId = 0; ///< 0 for a unit's own skill.
    int32_t skillId = 0;

    auto operator<=>(const zqSkillKeyId&) const = default;
};

template <>
struct std::hash<zqSkillKeyId> {
    size_t operator()(const zqSkillKeyId& key) const noexcept
    {
        constexpr size_t kPrime = 1000003;
        return (static_cast<size_t>(key.UnitId) * kPrime ^ key.gunId) * kPrime ^ static_cast<size_t>(key.skillId);
    }
};

/// What status effects add to one live skill.
struct zqSkillAddStat {
    float coolReduceRatio = 0;
};
