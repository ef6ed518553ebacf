#pragma once

#include "core/prelude.h"
#include "data/assets/prepare_asset.h"
#include "data/master/defs/defs_skill.h"

namespace MasterData {

/// A skill of a gun, character or car, with the damage it deals and the status effects it lays.
struct MasterSkill {
    static std::string GetSkillDamageParam(uint32_t id);
    static std::string GetSkillStatusEffect(uint32_t id);

    /// The description, filled in with the skill's effects and followed by its cool-down.
    std::string SkillDesc() const;
    /// The word "Active" or "Passive".
    std::string PassiveDesc() const;
    /// The descriptions of the damage effects, then those of the status effects.
    std::vector<std::string> GetSkillParams() const;
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t ID = 0;
    uint32_t SkillTypeID = 0;
    uint32_t SkillGroupID = 0;
    std::string Desc;
    uint32_t Level = 0;
    std::string LocalName;
    std::string LocalDesc; ///< A text key, filled in with `GetSkillParams`.
    std::string LocalTierDesc;
    std::string BehaviourName;
    uint32_t ConditionToUse = 0; ///< A `SKILL_USE_CONDITION`.
    int32_t SkillType = 0;       ///< A `SKILL_ACTION_TYPE`.
    int32_t CoolType = 0;        ///< A `SKILL_COOL_TYPE`.
    uint32_t StackMax = 0;       ///< Charges it can hold.
    float CoolTime = 0;          ///< Seconds; 0 for a passive skill.
    std::string SkillEffect;
    uint32_t BTNPosition = 0;
    std::string Skill_AssetBundleName;
    std::string SkillBTName;
    std::string SkillBtnPrefab;
    std::string Icon_AssetBundleName;
    uint32_t Tier = 0;
    std::string Icon;
    uint32_t DamageEffectID_1 = 0;
    uint32_t DamageEffectID_2 = 0;
    uint32_t StatusEffectID_1 = 0;
    uint32_t StatusEffectID_2 = 0;
    uint32_t StatusEffectID_3 = 0;
    uint32_t SpawnEffectID_1 = 0;
    uint32_t SpawnEffectID_2 = 0;
    uint32_t SpawnEffectID_3 = 0;

    ENGINE_RECORD(MasterSkill, ID, SkillTypeID, SkillGroupID, Desc, Level, LocalName, LocalDesc, LocalTierDesc,
                  BehaviourName, ConditionToUse, SkillType, CoolType, StackMax, CoolTime, SkillEffect, BTNPosition,
                  Skill_AssetBundleName, SkillBTName, SkillBtnPrefab, Icon_AssetBundleName, Tier, Icon,
                  DamageEffectID_1, DamageEffectID_2, StatusEffectID_1, StatusEffectID_2, StatusEffectID_3,
                  SpawnEffectID_1, SpawnEffectID_2, SpawnEffectID_3)
};

struct MasterSkillDamage {
    std::string SkillDamageDesc() const;
    /// The sizes of the damages that are not 0: to the shooter, the driver, the car.
    std::vector<engine::FormatArgument> GetDescParam() const;

    uint32_t ID = 0;
    std::string Desc;
    std::string LocalDesc;
    int32_t ShooterDamage = 0;
    int32_t DriverDamage = 0;
    int32_t CarDamage = 0;

    ENGINE_RECORD(MasterSkillDamage, ID, Desc, LocalDesc, ShooterDamage, DriverDamage, CarDamage)
};

/// A timed change laid on a unit or gun.
struct MasterSkillStatusEffect {
    std::string GetStatusEffectName() const;
    std::string Description() const;
    bool IsCrossHairIndicator() const { return CrossHairIndicator != 0; }
    /// The arguments of `Desc`: `What` unless it is 0, the sizes of the four values, and the duration.
    std::vector<engine::FormatArgument> GetDescParam() const;
    /// The effect's duration, when the first of its conditions that is not "always" is a time-out.
    std::optional<float> GetConditionParam() const;
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t StatusEffectID = 0;
    std::string Desc; ///< A text key, filled in with `GetDescParam`.
    std::string Name; ///< A text key.
    std::string DescShort;
    std::string Value_Desc;
    int32_t Type = 0; ///< A `StatusEffectBuffType`.
    int32_t What = 0; ///< A `StatusEffectActionFuntionType`.
    int32_t Value1 = 0;
    float Value2 = 0;
    float Value3 = 0;
    float Value4 = 0;
    int32_t RelatedStatus = 0;
    uint32_t StartConditionID = 0;
    uint32_t UpdateConditionID = 0;
    uint32_t EndConditionID = 0;
    uint32_t NextSECondition = 0;
    uint32_t NextSE1 = 0; ///< Effects that may follow this one; 0 for none.
    uint32_t NextSE2 = 0;
    uint32_t NextSE3 = 0;
    uint32_t NextSE4 = 0;
    uint32_t NextSE5 = 0;
    uint32_t DeletePrevSE = 0;
    uint32_t CrossHairIndicator = 0;
    std::string Icon_AssetBundleName;
    std::string Icon;
    std::string EffectPrefab01;
    std::string EffectPrefab02;
    std::string EffectPrefab03;
    std::string ActionEffectPrefab01;
    std::string ActionEffectPrefab02;
    std::string ActionEffectPrefab03;
    std::string StatusEffectBehaviourName;

    ENGINE_RECORD(MasterSkillStatusEffect, StatusEffectID, Desc, Name, DescShort, Value_Desc, Type, What, Value1,
                  Value2, Value3, Value4, RelatedStatus, StartConditionID, UpdateConditionID, EndConditionID,
                  NextSECondition, NextSE1, NextSE2, NextSE3, NextSE4, NextSE5, DeletePrevSE, CrossHairIndicator,
                  Icon_AssetBundleName, Icon, EffectPrefab01, EffectPrefab02, EffectPrefab03, ActionEffectPrefab01,
                  ActionEffectPrefab02, ActionEffectPrefab03, StatusEffectBehaviourName)
};

/// A test that starts, sustains or ends a status effect.
struct MasterSkillStatusEffectCondition {
    /// The seconds of a time-out; nothing for other conditions.
    std::optional<float> GetSkillDescParam() const;

    uint32_t ConditionID = 0;
    std::string Desc;
    int32_t Condition = 0; ///< A `StatusEffectCondtionFuntionType`.
    float Value1 = 0;
    float Value2 = 0;
    float Value3 = 0;

    ENGINE_RECORD(MasterSkillStatusEffectCondition, ConditionID, Desc, Condition, Value1, Value2, Value3)
};

} // namespace MasterData
