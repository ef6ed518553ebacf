/*
 * Gives typed and translated access to character and costume rows, with stats chosen by enum and
 * the score worked out from the level alone within the row.
 */
#include "data/master/rows/characters.h"

#include "data/master/rows/columns.h"

namespace MasterData {

std::string MasterCharacterInfo::Local_Name() const
{
    return Localize(Name);
}

std::string MasterCharacterInfo::Local_Desc() const
{
    return Localize(Description);
}

CharacterType MasterCharacterInfo::CharacterType() const
{
    // The leading :: is needed because inside this class the plain name means the method, not the
    // enum.
    return EnumColumn<::CharacterType>(Type);
}

std::vector<uint32_t> MasterCharacterInfo::GetSpecialSkillList() const
{
    return IdsThatAreSet({SkillID3});
}

float MasterCharacterInfo::GetCharacterStat(CharacterStatType statType) const
{
    // Whole-number columns are cast so that every stat comes back as a float; a stat without a
    // case gives 0.
    switch (statType) {
    case CharacterStatType::HP: return static_cast<float>(HP);
    case CharacterStatType::HP_REGEN: return static_cast<float>(HPRegen);
    case CharacterStatType::HP_REGEN_MAX_RATIO: return HPRegenMaxRatio;
    case CharacterStatType::HP_REGEN_START_TIME: return HPRegenStartTime;
    case CharacterStatType::ARMOR: return static_cast<float>(Armor);
    default: return 0;
    }
}

float MasterCharacterInfo::GetCharacterScore() const
{
    return DefenceScore(Level, "CharMaxLv");
}

DefsCostume::COSTUME_AVATA_TYPE MasterCharacterCostumeInfo::CostumeType() const
{
    return EnumColumn<DefsCostume::COSTUME_AVATA_TYPE>(Category);
}

} // namespace MasterData
