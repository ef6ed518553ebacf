#pragma once

#include "core/singleton.h"

namespace ZANTO_ACHIEVEMENT {

/// Reports the player's deeds to the platform's game service.
class AchievementManager : public Singleton<AchievementManager> {
public:
    /// Regroups the achievement rows after a load of the master data.
    void InitAchievementMasterData();

    ENGINE_COMPONENT(AchievementManager, Component)
};

} // namespace ZANTO_ACHIEVEMENT
