/*
 * Turns rows of the skill, status effect and condition tables into new records, nested in that
 * order: a skill contains its status effects, and an effect contains its conditions. Every step
 * down goes through `CSVManager`, so the lower tables have to be filled before a skill is
 * converted. Ids of 0 mark unused slots and pass without a log entry; other ids without a row are
 * logged and left out, or give an empty condition.
 */
#include "data/master/tables/skill_tables.h"

#include "data/master/tables/csv_manager.h"

using namespace MasterData;

Shared<cSkillInfo> SkillTable::TocSkillInfo(uint32_t id) const
{
    const Shared<MasterSkill> row = _FindOrLog(id, "Cant find SkillTableID!! : ID:{0}");
    return row ? TocSkillInfo(*row) : nullptr;
}

Shared<cSkillInfo> SkillTable::TocSkillInfo(const MasterSkill& tableInfo)
{
    auto skill = Make<cSkillInfo>();
    skill->skillId = tableInfo.ID;
    skill->skillTypeID = tableInfo.SkillTypeID;
    skill->skillGroupID = tableInfo.SkillGroupID;
    // The casts to enums check nothing: a number in the row that has no enumerator is carried
    // along as it is.
    skill->skillType = static_cast<SKILL_ACTION_TYPE>(tableInfo.SkillType);
    skill->skillCoolType = static_cast<SKILL_COOL_TYPE>(tableInfo.CoolType);
    // A skill holds at least one charge, so a `StackMax` of 0 becomes 1.
    skill->maxChargeCount = std::max(tableInfo.StackMax, 1u);
    // Rounds to a whole number. In the default rounding mode a half goes to the even neighbour:
    // 2.5 becomes 2 and 3.5 becomes 4.
    skill->coolTime = std::nearbyint(tableInfo.CoolTime);
    skill->skillEffect = tableInfo.SkillEffect;
    skill->BTNPosition = tableInfo.BTNPosition;
    skill->Skill_AssetBundleName = tableInfo.Skill_AssetBundleName;
    skill->SkillBTName = tableInfo.SkillBTName;
    skill->skillBtnTemplate = tableInfo.SkillBtnPrefab;
    skill->skillIcon = tableInfo.Icon;
    skill->tier = tableInfo.Tier;
    skill->conditionToUse = static_cast<SKILL_USE_CONDITION>(tableInfo.ConditionToUse);
    skill->behaviourName = tableInfo.BehaviourName;

    // The damage and spawn effects are passed on as bare ids. The status effects are kept both as
    // ids and, below, as converted records.
    skill->DamageEffectID_1 = tableInfo.DamageEffectID_1;
    skill->DamageEffectID_2 = tableInfo.DamageEffectID_2;
    skill->SpawnEffectID_1 = tableInfo.SpawnEffectID_1;
    skill->SpawnEffectID_2 = tableInfo.SpawnEffectID_2;
    skill->SpawnEffectID_3 = tableInfo.SpawnEffectID_3;
    skill->StatusEffectID_1 = tableInfo.StatusEffectID_1;
    skill->StatusEffectID_2 = tableInfo.StatusEffectID_2;
    skill->StatusEffectID_3 = tableInfo.StatusEffectID_3;

    // With the ids 12, 0 and 15, where 15 has no row, only 12 is added and only 15 is logged. The
    // collection is therefore looked up by id and not by slot number.
    for (const uint32_t id : {tableInfo.StatusEffectID_1, tableInfo.StatusEffectID_2, tableInfo.StatusEffectID_3}) {
        if (const auto effect = CSVManager::Instance()->skill_Status_EffectTable->TocSatausEffectInfo(id))
            skill->statusEffectInfos.Add(id, effect);
    }
    return skill;
}

// The result is keyed by skill id, so the position of an id in the argument list is not recorded.
// The cast is there because the key is signed while ids in the tables are not.
SkillInfos SkillTable::ToSkillInfos(std::initializer_list<uint32_t> ids) const
{
    SkillInfos skills;
    for (const uint32_t id : ids) {
        if (const Shared<cSkillInfo> skill = TocSkillInfo(id))
            skills.Add(static_cast<int32_t>(id), skill);
    }
    return skills;
}

Shared<cSatausEffectInfo> Skill_Status_EffectTable::TocSatausEffectInfo(uint32_t id) const
{
    const Shared<MasterSkillStatusEffect> row = _FindOrLog(id, "Cant find SkillSETableID!! : ID:{0}");
    return row ? TocSatausEffectInfo(*row) : nullptr;
}

Shared<cSatausEffectInfo> Skill_Status_EffectTable::TocSatausEffectInfo(const MasterSkillStatusEffect& tableInfo)
{
    auto effect = Make<cSatausEffectInfo>();
    effect->SEId = tableInfo.StatusEffectID;
    effect->desc = tableInfo.Name;
    effect->descShort = tableInfo.DescShort;
    effect->CrossHairIndicator = tableInfo.IsCrossHairIndicator();
    effect->icon_AssetBundleName = tableInfo.Icon_AssetBundleName;
    effect->icon = tableInfo.Icon;
    effect->buffType = static_cast<StatusEffectBuffType>(tableInfo.Type);
    effect->EffectTemplate01 = tableInfo.EffectPrefab01;
    effect->EffectTemplate02 = tableInfo.EffectPrefab02;
    effect->EffectTemplate03 = tableInfo.EffectPrefab03;
    effect->statusEffectBehaviourName = tableInfo.StatusEffectBehaviourName;
    // `Value1` needs its cast because brace initialization does not allow a narrowing conversion.
    effect->action = {static_cast<StatusEffectActionFuntionType>(tableInfo.What), static_cast<float>(tableInfo.Value1),
                      tableInfo.Value2, tableInfo.Value3, tableInfo.Value4};

    // The table is fetched once for the three lookups. The reference must not outlive this call,
    // as the manager owns the table.
    const Skill_ConditionTable& conditions = *CSVManager::Instance()->skill_ConditionTable;
    effect->startCondition = conditions.TosSEConditionInfo(tableInfo.StartConditionID);
    effect->updateCondition = conditions.TosSEConditionInfo(tableInfo.UpdateConditionID);
    effect->endCondition = conditions.TosSEConditionInfo(tableInfo.EndConditionID);

    // Follow-up effects stay as ids and are not converted here. An effect that leads back to
    // itself would otherwise recurse without end.
    effect->nextSEId01 = static_cast<int32_t>(tableInfo.NextSE1);
    effect->nextSEId02 = static_cast<int32_t>(tableInfo.NextSE2);
    effect->nextSEId03 = static_cast<int32_t>(tableInfo.NextSE3);
    effect->nextSEId04 = static_cast<int32_t>(tableInfo.NextSE4);
    effect->nextSEId05 = static_cast<int32_t>(tableInfo.NextSE5);
    return effect;
}

void Skill_Status_EffectTable::_Add(const Shared<MasterSkillStatusEffect>& row)
{
    // Every unused slot of a skill holds 0, so no effect may answer to it.
    if (row->StatusEffectID != 0)
        RowTable::_Add(row);
}

// Returns a value and not a pointer, so an effect has three conditions in any case. One whose id
// is 0 or unknown is value-initialized.
sSEConditionInfo Skill_ConditionTable::TosSEConditionInfo(uint32_t id) const
{
    const Shared<MasterSkillStatusEffectCondition> row = _FindOrLog(id, "Cant find Skill_ConditionTableID!! : ID:{0}");
    return row ? TosSEConditionInfo(*row) : sSEConditionInfo{};
}

sSEConditionInfo Skill_ConditionTable::TosSEConditionInfo(const MasterSkillStatusEffectCondition& tableInfo)
{
    return {tableInfo.ConditionID, static_cast<StatusEffectCondtionFuntionType>(tableInfo.Condition), tableInfo.Value1,
            tableInfo.Value2, tableInfo.Value3};
}
