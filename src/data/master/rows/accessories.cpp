/*
 * Works out the names, effects, prices and unlock levels of accessories from their rows. An
 * accessory row has six effect columns, and GetSkillIndex turns the number of a skill into one of
 * them by order of unlocking; the name, the description and the locked state all start from its
 * result. The column then decides whether the text comes from the status effects or from the
 * accessory effects, both looked up through MasterTable, so the tables must be loaded before texts
 * are asked for.
 */
#include "data/master/rows/accessories.h"

#include "data/master/master_table.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/columns.h"
#include "data/master/rows/skills.h"

namespace MasterData {
namespace {

// Columns 1 to 3 hold ids of status effects and columns 4 to 6 ids of accessory effects. The order
// in _GetEffectID must agree with this limit.
constexpr uint32_t kLastStatusEffectColumn = 3;

// The caller passes the method that makes the text, so name and description share one lookup. An
// unknown id gives a visible error text in place of an empty one.
std::string StatusEffectText(uint32_t id, std::string (MasterSkillStatusEffect::*text)() const)
{
    const Shared<MasterSkillStatusEffect> effect = MasterTable::Instance()->GetMasterSkillStatusEffet(id);
    return effect ? std::invoke(text, *effect) : Format("Invalid Status Effect ID : {0}", id);
}

std::string AccEffectText(uint32_t id, std::string (MasterAccEffect::*text)() const)
{
    const Shared<MasterAccEffect> effect = MasterTable::Instance()->GetMasterAccessoryEffect(id);
    return effect ? std::invoke(text, *effect) : Format("Invalid Acc Effect ID : {0}", id);
}

} // namespace

std::string MasterAcc::GetAccessoryName() const
{
    return Localize(LocalName);
}

std::string MasterAcc::GetPrivateCharacterName() const
{
    const auto owner = MasterTable::Instance()->GetMasterCharacterInfo(CharacterID_TCharacter_CharacterID, 1);
    return Localize("Label_Private", owner->Local_Name());
}

// The price comes from the row of the accessory's present level and the column of its rarity. A
// level without a row is logged and costs 0, so a result of 0 does not prove that the upgrade is
// free.
uint32_t MasterAcc::LevelUpGold() const
{
    if (const Shared<MasterAccLevel> prices = MasterTable::Instance()->GetMasterAccessoryLevel(Level))
        return prices->GetLevelUpPrice(Rarity_TAccRarity_ID);
    Debug::LogErrorFormat("Invalid Acc Level {0}", Level);
    return 0;
}

Shared<MasterAccRarity> MasterAcc::MasterRarity() const
{
    return MasterTable::Instance()->GetMasterAccessoryRarity(Rarity_TAccRarity_ID);
}

// Finds which of the six columns is the nth skill, counted in the order of unlocking. With unlock
// levels 0, 5, 0, 1, 5, 0 the skills 1, 2 and 3 are the columns 4, 2 and 5, and there is no
// fourth.
std::optional<MasterAcc::AccessoryStatIndex> MasterAcc::GetSkillIndex(CharacterAccessorySkillNumber skillNumber) const
{
    std::vector<AccessoryStatIndex> effects = {{1, UnlockLevel_1}, {2, UnlockLevel_2}, {3, UnlockLevel_3},
                                               {4, UnlockLevel_4}, {5, UnlockLevel_5}, {6, UnlockLevel_6}};
    // An unlock level of 0 marks an unused column. It has to go before the sort, or it would come
    // first and take the place of skill 1.
    std::erase_if(effects, [](const AccessoryStatIndex& effect) { return effect.unlockLevel == 0; });
    // The sort is stable, so effects that unlock at the same level keep their column order and
    // their skill numbers.
    std::ranges::stable_sort(effects, {}, &AccessoryStatIndex::unlockLevel);

    const size_t position = static_cast<size_t>(skillNumber) - 1;
    // Skill numbers start at 1. A number of 0 wraps to the largest size_t above, fails this test
    // and gives no effect, like one that is too high.
    return position < effects.size() ? std::optional{effects[position]} : std::nullopt;
}

std::string MasterAcc::GetEffectName(CharacterAccessorySkillNumber skillNumber) const
{
    const std::optional<AccessoryStatIndex> effect = GetSkillIndex(skillNumber);
    return effect ? _GetStatName(*effect) : "";
}

std::string MasterAcc::GetEffectDesc(CharacterAccessorySkillNumber skillNumber) const
{
    const std::optional<AccessoryStatIndex> effect = GetSkillIndex(skillNumber);
    return effect ? Localize("Label_ToolTip_Title_Desc_Skill", _GetStatName(*effect), _GetStatDesc(*effect)) : "";
}

// True when the accessory has no such skill or has not reached its level yet. A skill that unlocks
// at level 5 is empty at level 4 and filled at level 5.
bool MasterAcc::IsEmptyStat(CharacterAccessorySkillNumber skillNumber) const
{
    const std::optional<AccessoryStatIndex> effect = GetSkillIndex(skillNumber);
    return !effect || Level < effect->unlockLevel;
}

// Rarity and ID are what is compared, so two levels of the same accessory are not told apart.
int MasterAcc::CompareAccessory(const MasterAcc& other) const
{
    return CompareCards(Rarity_TAccRarity_ID, ID, other.Rarity_TAccRarity_ID, other.ID);
}

// The list follows the column numbers set in GetSkillIndex, counted from 1: column 2 is
// StatusEffectID_2 and column 4 is StatEffectID_1.
uint32_t MasterAcc::_GetEffectID(const AccessoryStatIndex& effect) const
{
    return Numbered(effect.index, {StatusEffectID_1, StatusEffectID_2, StatusEffectID_3, StatEffectID_1, StatEffectID_2,
                                   StatEffectID_3});
}

std::string MasterAcc::_GetStatName(const AccessoryStatIndex& effect) const
{
    if (effect.index <= kLastStatusEffectColumn)
        return StatusEffectText(_GetEffectID(effect), &MasterSkillStatusEffect::GetStatusEffectName);
    return AccEffectText(_GetEffectID(effect), &MasterAccEffect::GetAccEffectName);
}

std::string MasterAcc::_GetStatDesc(const AccessoryStatIndex& effect) const
{
    if (effect.index <= kLastStatusEffectColumn)
        return StatusEffectText(_GetEffectID(effect), &MasterSkillStatusEffect::Description);
    return AccEffectText(_GetEffectID(effect), &MasterAccEffect::GetAccEffectDesc);
}

std::string MasterAccEffect::GetAccEffectName() const
{
    return Localize(Name);
}

// The text key is Desc and StatEnum joined by an underscore, so one Desc has a separate text for
// each stat. The target name and the value are passed in to fill the text.
std::string MasterAccEffect::GetAccEffectDesc() const
{
    return Localize(Format("{0}_{1}", Desc, StatEnum), _GetTargetName(), Value);
}

std::string MasterAccEffect::_GetTargetName() const
{
    return Localize("Label_Acc_Effect_Target_" + Target);
}

// The rarity counts from 1: 1 reads the common price, 2 the rare and 3 the epic. GetAccCount uses
// the same order, and a new rarity needs a column in both.
uint32_t MasterAccLevel::GetLevelUpPrice(uint32_t rare) const
{
    return Numbered(rare, {GoldCommon, GoldRare, GoldEpic});
}

uint32_t MasterAccLevel::GetAccCount(uint32_t rare) const
{
    return Numbered(rare, {AccCommon, AccRare, AccEpic});
}

// Gives the unlock level by rarity for three skills, whereas MasterAcc takes its own from the
// columns of its row.
uint32_t MasterAccRarity::GetSkillUnlockLevel(CharacterAccessorySkillNumber skillNumber) const
{
    return Numbered(skillNumber, {SkillUnLockLevel1, SkillUnLockLevel2, SkillUnLockLevel3});
}

std::string MasterAccRarity::GetRarityName() const
{
    return RarityName(Rarity);
}

uint32_t MasterAccSlot::GetUnlockLevel(CharacterAccessorySlotNumber slotNumber) const
{
    return Numbered(slotNumber, {Unlock_Slot1, Unlock_Slot2, Unlock_Slot3});
}

} // namespace MasterData
