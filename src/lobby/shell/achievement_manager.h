#pragma once

#include "core/achievement_link.h"
#include "core/singleton.h"
#include "data/master/defs/defs_progress.h"

#include <deque>
#include <map>

class BasePlatform;
namespace MasterData {
struct MasterAchievement;
}

namespace ZANTO_ACHIEVEMENT {

using DefsAchievementNamespace::AchievementType;

/// One report of progress, such as a number of guns owned.
struct AchievementQueueData {
    AchievementQueueData(AchievementType type, uint32_t value1, uint32_t value2)
        : ZantoAchievementType(type), Value1(value1), Value2(value2)
    {
    }

    AchievementType ZantoAchievementType;
    uint32_t Value1;
    uint32_t Value2;
};

/// What the platform's game service holds of one achievement.
struct ZantoAchievement {
    bool Completed() const { return PercentCompleted >= 100; }

    std::string ID;
    double PercentCompleted = 0;
};

/// Turns reports of the player's progress into percentages of the platform's achievements and sends them. Reports
/// wait until the platform has said which achievements are complete, and are then worked off one at a time.
class AchievementManager : public Singleton<AchievementManager>, public AchievementLink {
public:
    using Row = Shared<MasterData::MasterAchievement>;

    /// Regroups the achievement rows after a load of the master data.
    void InitAchievementMasterData() override;
    void CheckAchievement(AchievementType type, uint32_t value1, uint32_t value2) override;
    /// Loads the platform's achievements, and then calls back.
    void InitAchievement(const Ref<BasePlatform>& platform, Callback<> callback);
    void UpdateAchivementProgress(const std::string& ID, float progress);
    void ResetAchievement();

    bool IsLoaded() const { return _achievementLoaded; }

private:
    void OnActivate() override { StartRoutine(AchievementLoop(), "AchievementLoop"); }
    void LoadAchievementsFromPlatform(const Ref<BasePlatform>& platform, Callback<> callback);
    Routine AchievementLoop();
    Routine ProcessAchievement(AchievementQueueData report);
    void _AddLoadedAchievement(const std::string& ID, float progress);
    /// By the first goal, then by the second.
    static bool SortAchievement(const Row& a, const Row& b);

    std::map<AchievementType, std::vector<Row>> _initializedAchievementDic;
    std::optional<std::map<std::string, ZantoAchievement>> _loadedAchievement;
    bool _achievementLoaded = false;
    std::deque<AchievementQueueData> _achievementQueue;

    ENGINE_COMPONENT(AchievementManager, Component)
};

} // namespace ZANTO_ACHIEVEMENT
