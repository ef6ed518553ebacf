#pragma once

#include "core/feature_link.h"
#include "data/master/defs/defs_progress.h"

/// The achievements as the profile and the tables see them: a count to check against the goals, and the goals to
/// regroup once the tables have loaded. The lobby's achievement manager answers.
class AchievementLink : public FeatureLink<AchievementLink> {
public:
    virtual void CheckAchievement(DefsAchievementNamespace::AchievementType type, uint32_t value1, uint32_t value2) = 0;
    /// Regroups the achievement rows after a load of the master data.
    virtual void InitAchievementMasterData() = 0;
};
