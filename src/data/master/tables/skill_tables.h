#pragma once

#include "data/battle/skill_info.h"
#include "data/master/rows/skills.h"
#include "data/master/tables/csv_table_base.h"

// Every conversion makes new records, which the caller owns. By id it gives none for an id without a row.

class SkillTable : public RowTable<MasterData::MasterSkill> {
public:
    static constexpr char fileName[] = "Skill";
    SkillTable() : RowTable{&MasterTable::master_skill} {}

    Shared<cSkillInfo> TocSkillInfo(uint32_t id) const;
    static Shared<cSkillInfo> TocSkillInfo(const MasterData::MasterSkill& tableInfo);
    /// The skills of a gun, character or car: those of the ids that have a row.
    SkillInfos ToSkillInfos(std::initializer_list<uint32_t> ids) const;
};

class Skill_Status_EffectTable
    : public RowTable<MasterData::MasterSkillStatusEffect, &MasterData::MasterSkillStatusEffect::StatusEffectID> {
public:
    static constexpr char fileName[] = "Skill_Status_Effect";
    Skill_Status_EffectTable()
        : RowTable{&MasterTable::master_skill_status_effect,
                   {"ActionEffectPrefab01", "ActionEffectPrefab02", "ActionEffectPrefab03"}}
    {
    }

    Shared<cSatausEffectInfo> TocSatausEffectInfo(uint32_t id) const;
    static Shared<cSatausEffectInfo> TocSatausEffectInfo(const MasterData::MasterSkillStatusEffect& tableInfo);

private:
    void _Add(const Shared<MasterData::MasterSkillStatusEffect>& row) override;
};

class Skill_ConditionTable : public RowTable<MasterData::MasterSkillStatusEffectCondition,
                                             &MasterData::MasterSkillStatusEffectCondition::ConditionID> {
public:
    static constexpr char fileName[] = "Skill_Condition";
    Skill_ConditionTable() : RowTable{&MasterTable::master_skill_condition} {}

    /// All zero for an id without a row.
    sSEConditionInfo TosSEConditionInfo(uint32_t id) const;
    static sSEConditionInfo TosSEConditionInfo(const MasterData::MasterSkillStatusEffectCondition& tableInfo);
};
