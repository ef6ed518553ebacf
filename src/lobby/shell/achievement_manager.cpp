#include "lobby/shell/achievement_manager.h"

namespace ZANTO_ACHIEVEMENT {

ENGINE_REGISTER(AchievementManager)

void AchievementManager::InitAchievementMasterData()
{
    // TODO(unbuilt): group and sort the rows of master_achievement.
}

void AchievementManager::CheckAchievement(DefsAchievementNamespace::AchievementType, uint32_t, uint32_t)
{
    // TODO(unbuilt): queue the event and report the achievements that it clears
}

void AchievementManager::InitAchievement(const Ref<BasePlatform>&, Callback<> callback)
{
    // TODO(unbuilt): load the platform's achievements first.
    callback();
}

void AchievementManager::ResetAchievement()
{
    // TODO(unbuilt): reset the platform's achievements.
}

} // namespace ZANTO_ACHIEVEMENT
