/*
 * Groups the achievement rows by type, queues reports of progress and sends them to the platform
 * as percentages. A report is accepted when its type has a group, so InitAchievementMasterData has
 * to run before CheckAchievement. AchievementLoop holds the queue until
 * LoadAchievementsFromPlatform has set _achievementLoaded, then gives one report at a time to
 * ProcessAchievement. That compares it with the rows of its type, skips those that
 * _loadedAchievement holds as complete and sends the others through UpdateAchivementProgress,
 * whose success callback writes the new percentage back into the record.
 */
#include "lobby/shell/achievement_manager.h"

#include "data/master/master_table.h"
#include "data/master/rows/lobby.h"
#include "engine/device/sign_in.h"
#include "platform/accounts/base_platform.h"
#include "platform/platform_manager.h"

#include <algorithm>

namespace ZANTO_ACHIEVEMENT {

ENGINE_REGISTER(AchievementManager)

namespace {
// The constant exists for its initializer, which registers the link during static initialization.
// Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kLinked =
    AchievementLink::Register([]() -> AchievementLink& { return *AchievementManager::Instance(); });
} // namespace

namespace {

constexpr char kLog[] = "[Achievement]";
constexpr float kLoadingPoll = 1;

/// A share as the platform takes it, worked out in single precision.
float Percent(uint32_t part, uint32_t whole)
{
    // The casts come before the division to keep the fraction: 3 of 4 gives 75, where whole
    // numbers would give 0. The whole must not be zero, which ProcessAchievement checks before it
    // calls.
    return static_cast<float>(part) / static_cast<float>(whole) * 100;
}

} // namespace

void AchievementManager::InitAchievementMasterData()
{
    // Cleared before the check for loaded rows, so a table that is not loaded leaves no groups and
    // CheckAchievement turns reports away.
    _initializedAchievementDic.clear();
    const auto& rows = MasterTable::Instance()->master_achievement;
    if (!rows.IsLoaded())
        return;
    for (const Row& row : rows) {
        const AchievementType type = row->AchievementEnumType();
        if (!engine::IsDefined(type)) {
            Debug::LogWarning(
                Format("[Achievement] Unknown type {0} of achievement {1}", row->AchievementType, row->ID));
            continue;
        }
        std::vector<Row>& list = _initializedAchievementDic[type];
        // Duplicates are looked for within the row's own type, and the first one read stays.
        if (std::ranges::any_of(list, [&](const Row& other) { return other->ID == row->ID; })) {
            Debug::LogError(Format("[Achievement] Init - already initialized data ID : {0}", row->ID));
            continue;
        }
        list.push_back(row);
    }
    for (auto& [type, list] : _initializedAchievementDic)
        std::ranges::stable_sort(list, SortAchievement);
}

bool AchievementManager::SortAchievement(const Row& a, const Row& b)
{
    // Goals of (1, 50), (1, 100) and (2, 10) stand in that order. ProcessAchievement relies on it
    // to meet the nearest open goal first.
    return a->Value1 != b->Value1 ? a->Value1 < b->Value1 : a->Value2 < b->Value2;
}

void AchievementManager::CheckAchievement(AchievementType type, uint32_t value1, uint32_t value2)
{
    if (!_initializedAchievementDic.contains(type)) {
        // Also every report made before the master data has been grouped, which is no fault of the reporter.
        Debug::LogWarning(Format("[Achievement] Invalid AchievementType : {0}", type));
        return;
    }
    Debug::LogFormat(kLog, "Enqueue {0} {1} {2}", type, value1, value2);
    _achievementQueue.emplace_back(type, value1, value2);
}

void AchievementManager::InitAchievement(const Ref<BasePlatform>& platform, Callback<> callback)
{
    LoadAchievementsFromPlatform(platform, std::move(callback));
}

void AchievementManager::LoadAchievementsFromPlatform(const Ref<BasePlatform>& platform, Callback<> callback)
{
    Debug::Log(kLog, "LoadAchievementsFromPlatform");
    platform->LoadAchievement({this, [this, callback](const BasePlatform::Achievements& achievements) {
                                   _achievementLoaded = true;
                                   // A load replaces the whole record. An empty list from the
                                   // platform still counts as loaded and lets the loop start on
                                   // the queue.
                                   _loadedAchievement.emplace();
                                   for (const engine::AchievementProgress& each : achievements) {
                                       (*_loadedAchievement)[each.id] = {each.id, each.percent};
                                       Debug::LogFormat(kLog, "{0} Loaded from platform", each.id);
                                   }
                                   Debug::LogFormat(kLog, "LoadAchievements count : {0}", achievements.size());
                                   if (callback)
                                       callback();
                               }});
}

void AchievementManager::UpdateAchivementProgress(const std::string& ID, float progress)
{
    if (ID.empty()) {
        Debug::LogError("[Achievement] UpdateAchivementProgress ID is Null");
        return;
    }
    PlatformManager::Instance()->UpdateAchivementProgress(
        ID, progress, {this, [this, ID, progress](bool success) {
                           if (!success) {
                               Debug::LogError(Format("[Achievement] UpdateAchivementProgress Fail : "
                                                      "{0} {1}",
                                                      ID, progress));
                               return;
                           }
                           Debug::Log(kLog, Format("UpdateAchivementProgress "
                                                   "Success {0} {1}",
                                                   ID, progress));
                           // Recorded after a success, so a failed send leaves the achievement
                           // open for a later report to try again.
                           _AddLoadedAchievement(ID, progress);
                       }});
}

void AchievementManager::ResetAchievement()
{
    PlatformManager::Instance()->ResetAchievement();
    Debug::Log(kLog, "Reset");
}

Routine AchievementManager::AchievementLoop()
{
    while (true) {
        if (!_achievementLoaded) {
            Debug::Log(kLog, "Achievement data is loading");
            co_await engine::Seconds{kLoadingPoll};
            continue;
        }
        if (!_achievementQueue.empty()) {
            // Copied out before the pop, which destroys the element that front refers to.
            const AchievementQueueData report = _achievementQueue.front();
            _achievementQueue.pop_front();
            // Waiting for the routine to end keeps the reports in their order and their sends from
            // mingling.
            co_await StartRoutine(ProcessAchievement(report));
        }
        co_await engine::NextFrame{};
    }
}

Routine AchievementManager::ProcessAchievement(AchievementQueueData report)
{
    Debug::Log(kLog, Format("Process AchievementQueueData : {0} {1} {2}", report.ZantoAchievementType, report.Value1,
                            report.Value2));
    // The first open row that is not cleared gets a share, and the later ones are passed over.
    // Take goals of 10, 50 and 100 in Value1 and a report of 30: if IsCleared accepts just the
    // first, that row is sent 100 percent, the second 30 / 50 = 60 percent, and the third nothing.
    bool partialProgress = true;
    // A report about one thing (a character, a difficulty) visits each row of that thing once, in their order,
    // so that each threshold of it can be earned.
    for (size_t i = 0; i < _initializedAchievementDic[report.ZantoAchievementType].size(); ++i) {
        // Looked up again by index on each pass, because the routine yields inside the loop and
        // InitAchievementMasterData may rebuild the lists in between. An iterator would not
        // survive that; the copied Row keeps its data alive.
        const Row row = _initializedAchievementDic[report.ZantoAchievementType][i];
        // With a second value, the first one names the thing reported: (7, 30) skips the rows
        // whose Value1 is not 7. With a second value of 0, no row is skipped here.
        if (report.Value2 != 0 && row->Value1 != report.Value1)
            continue;
        if (_loadedAchievement) {
            const auto known = _loadedAchievement->find(row->AchievementID());
            if (known != _loadedAchievement->end() && known->second.Completed())
                continue;
        }
        if (row->IsCleared(report.Value1, report.Value2)) {
            UpdateAchivementProgress(row->AchievementID(), 100);
        } else if (std::exchange(partialProgress, false)) {
            // A second goal takes precedence as the measure: a Value2 of 30 against a goal of 120
            // sends 25 percent. A row with both goals at zero sends nothing, which keeps zero out
            // of the division.
            if (row->Value2 != 0)
                UpdateAchivementProgress(row->AchievementID(), Percent(report.Value2, row->Value2));
            else if (row->Value1 != 0)
                UpdateAchivementProgress(row->AchievementID(), Percent(report.Value1, row->Value1));
        } else {
            continue;
        }
        // Spreads the sends over frames. Rows that were skipped above do not cost a frame.
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

void AchievementManager::_AddLoadedAchievement(const std::string& ID, float progress)
{
    if (!_loadedAchievement)
        _loadedAchievement.emplace();
    ZantoAchievement& record = (*_loadedAchievement)[ID];
    record.ID = ID;
    record.PercentCompleted = progress;
}

} // namespace ZANTO_ACHIEVEMENT
