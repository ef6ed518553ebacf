#pragma once

#include "core/singleton.h"
#include "data/master/defs/defs_progress.h"

class BasePlatform;

namespace ZANTO_ACHIEVEMENT {

/// Reports the player's deeds to the platform's game service.
class AchievementManager : public Singleton<AchievementManager> {
public:
    /// Regroups the achievement rows after a load of the master data.
    void InitAchievementMasterData();
    void CheckAchievement(DefsAchievementNamespace::AchievementType type, uint32_t value1, uint32_t value2);
    /// Loads the platform's achievements, and then calls back.
    void InitAchievement(const Ref<BasePlatform>& platform, Callback<> callback);
    void ResetAchievement();

    ENGINE_COMPONENT(AchievementManager, Component)
};

} // namespace ZANTO_ACHIEVEMENT
