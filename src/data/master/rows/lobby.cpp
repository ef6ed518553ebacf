#include "data/master/rows/lobby.h"

#include "data/master/rows/columns.h"

namespace MasterData {

DefsAchievementNamespace::AchievementType MasterAchievement::AchievementEnumType() const
{
    // A misspelt type must not be mistaken for the first one and so be earned by the wrong deed.
    return EnumColumn(AchievementType, static_cast<DefsAchievementNamespace::AchievementType>(-1));
}

bool MasterAchievement::IsCleared(uint32_t value1, uint32_t value2) const
{
    return Value2 == 0 ? value1 >= Value1 : value1 == Value1 && value2 >= Value2;
}

QuestFunctionType MasterQuestFunc::QuestFunctionType() const
{
    return EnumColumn<::QuestFunctionType>(Func);
}

std::string MasterContentsGuide::Title() const
{
    return Localize(TitleID);
}

std::string MasterContentsGuide::Desc() const
{
    return Localize(DescID);
}

std::string MasterContentsGuide::DetailDesc() const
{
    return Localize(DetailDescID);
}

} // namespace MasterData
