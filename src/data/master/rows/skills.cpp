/*
 * Turns skill rows into display text and into lists of assets to load. `SkillDesc` fills the
 * skill's localized text with finished sentences, which `GetSkillParams` collects from the damage
 * and status effect rows; those rows fill their own texts with numbers first. Rows are looked up
 * in `MasterTable` by id on each call and nothing is kept between calls. The order in which
 * arguments are gathered binds them to the placeholders of the localized texts, so reordering or
 * dropping one changes what a text shows.
 */
#include "data/master/rows/skills.h"

#include "data/master/defs/defs_asset_bundle.h"
#include "data/master/master_table.h"
#include "data/master/rows/columns.h"

namespace MasterData {

using engine::FormatArgument;
using engine::FormatList;

std::string MasterSkill::GetSkillDamageParam(uint32_t id)
{
    if (const Shared<MasterSkillDamage> damage = MasterTable::Instance()->GetMasterSkillDamage(id))
        return damage->SkillDamageDesc();
    // The empty text returned below still takes a slot in `GetSkillParams`, so the sentences after
    // it keep their positions.
    Debug::LogErrorFormat("MasterSkill GetSkillParams Invalid SkillDamage {0}", id);
    return "";
}

std::string MasterSkill::GetSkillStatusEffect(uint32_t id)
{
    if (const Shared<MasterSkillStatusEffect> effect = MasterTable::Instance()->GetMasterSkillStatusEffet(id))
        return effect->Description();
    Debug::LogErrorFormat("MasterSkill GetSkillParams Invalid SkillStatusEffect {0}", id);
    return "";
}

std::string MasterSkill::SkillDesc() const
{
    const std::vector<std::string> effects = GetSkillParams();
    std::string text = FormatList(Localize(LocalDesc), std::vector<FormatArgument>(effects.begin(), effects.end()));
    if (CoolTime != 0)
        text += "\n" + Localize("Label_Skill_CoolTime", CoolTime);
    return text;
}

std::string MasterSkill::PassiveDesc() const
{
    // The cool-down alone decides the word; `SkillType` and `CoolType` are not consulted.
    return Localize(CoolTime != 0 ? "Label_Skill_Active" : "Label_Skill_Passive");
}

std::vector<std::string> MasterSkill::GetSkillParams() const
{
    std::vector<std::string> texts;
    for (const uint32_t id : IdsThatAreSet({DamageEffectID_1, DamageEffectID_2}))
        texts.push_back(GetSkillDamageParam(id));
    for (const uint32_t id : IdsThatAreSet({StatusEffectID_1, StatusEffectID_2, StatusEffectID_3}))
        texts.push_back(GetSkillStatusEffect(id));
    return texts;
}

std::vector<PrepareAsset> MasterSkill::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    AssetList assets{assetType};
    assets.Add(Skill_AssetBundleName, SkillBTName);
    assets.Add(Skill_AssetBundleName, SkillBtnPrefab);
    assets.Add(DefsAssetBundle::BattleSkillBehaviour, BehaviourName);
    // These ids are passed on without leaving out 0, so `AddAllOf` must cope with a lookup that
    // finds nothing.
    for (const uint32_t id : {StatusEffectID_1, StatusEffectID_2, StatusEffectID_3})
        assets.AddAllOf(MasterTable::Instance()->GetMasterSkillStatusEffet(id));
    return assets.entries;
}

std::string MasterSkillDamage::SkillDamageDesc() const
{
    return FormatList(Localize(LocalDesc), GetDescParam());
}

std::vector<FormatArgument> MasterSkillDamage::GetDescParam() const
{
    std::vector<FormatArgument> sizes;
    // Widening to 64 bits before `std::abs` keeps the lowest 32-bit value from overflowing.
    // Leaving out zeros moves later sizes forward: damages of 0, -20 and 50 give the arguments 20
    // and 50, so the driver's size comes first.
    for (const int64_t damage : {ShooterDamage, DriverDamage, CarDamage}) {
        if (damage != 0)
            sizes.emplace_back(std::abs(damage));
    }
    return sizes;
}

std::string MasterSkillStatusEffect::GetStatusEffectName() const
{
    return Localize(Name);
}

std::string MasterSkillStatusEffect::Description() const
{
    return FormatList(Localize(Desc), GetDescParam());
}

std::vector<FormatArgument> MasterSkillStatusEffect::GetDescParam() const
{
    std::vector<FormatArgument> arguments;
    if (What != 0)
        arguments.emplace_back(What);
    // From here on nothing is left out, so zeros hold their places. A `What` of 3 with values -15,
    // 0.5, 0 and 0 and no duration gives 3, 15, 0.5, 0, 0 and an empty text; with a `What` of 0
    // each of them moves one place forward.
    arguments.emplace_back(std::abs(int64_t{Value1}));
    for (const float value : {Value2, Value3, Value4})
        arguments.emplace_back(std::abs(value));
    const std::optional<float> duration = GetConditionParam();
    arguments.push_back(duration ? FormatArgument{*duration} : FormatArgument{""});
    return arguments;
}

std::optional<float> MasterSkillStatusEffect::GetConditionParam() const
{
    constexpr uint32_t kAlways = 1;
    for (const uint32_t id : {StartConditionID, UpdateConditionID, EndConditionID}) {
        const Shared<MasterSkillStatusEffectCondition> condition = MasterTable::Instance()->GetMasterSkillCondition(id);
        // The first condition that exists and is not "always" ends the search, even if it is no
        // time-out. With ids 1, 4 and 6, where 4 is another kind of test and 6 a time-out, the
        // result is nothing.
        if (condition && id != kAlways)
            return condition->GetSkillDescParam();
    }
    return std::nullopt;
}

std::vector<PrepareAsset> MasterSkillStatusEffect::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    AssetList assets{assetType};
    // Without a bundle name the icon is left out, even when `Icon` itself is set.
    if (!Icon_AssetBundleName.empty())
        assets.Add(Icon_AssetBundleName, Icon);
    for (const std::string& name : {EffectPrefab01, EffectPrefab02, EffectPrefab03, StatusEffectBehaviourName})
        assets.Add(DefsAssetBundle::BattleStatusEffect, name);
    return assets.entries;
}

std::optional<float> MasterSkillStatusEffectCondition::GetSkillDescParam() const
{
    const bool isTimeOut =
        static_cast<StatusEffectCondtionFuntionType>(Condition) == StatusEffectCondtionFuntionType::TIMEOUT;
    // A time-out of 0 seconds is still a value, so it reaches the description as 0 and not as an
    // empty text.
    return isTimeOut ? std::optional{Value1} : std::nullopt;
}

} // namespace MasterData
