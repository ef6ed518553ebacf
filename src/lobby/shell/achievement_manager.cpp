#include "lobby/shell/achievement_manager.h"

namespace ZANTO_ACHIEVEMENT {

ENGINE_REGISTER(AchievementManager)

void AchievementManager::InitAchievementMasterData()
{
    // TODO(unbuilt): group and sort the rows of master_achievement.
}

} // namespace ZANTO_ACHIEVEMENT
