/*
 * Keeps the story progress, the box record and the replay count that web replies deliver, and
 * answers questions about them. Handlers registered under reply keys pass each part of a reply to
 * its Init method, and the queries then read only what was stored. A second, smaller memory lives
 * in the player preferences: the last played location, and for each chapter the spot whose action
 * was shown last. The stored location is read back whenever story progress arrives.
 */
#include "modes/story/scenario_manager.h"

#include "core/debug.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "lobby/shell/achievement_manager.h"
#include "net/web/records/story_records.h"
#include "net/web/reply_keys.h"

#include <algorithm>

using namespace MasterData;

ENGINE_REGISTER(ScenarioManager)

namespace {
[[maybe_unused]] const bool kLinked = StoryLink::Register([]() -> StoryLink& { return *ScenarioManager::Instance(); });
} // namespace

namespace {
// Initializing this constant is what registers the handlers at program start. Nothing reads its
// value, hence the attribute.
[[maybe_unused]] const bool kKeys = AddReplyKeys({
    {"story",
     [](const boost::json::value& value) {
         ScenarioManager::Instance()->InitStoryInfo(ReplyKeys::Read<RecordList<WASObject_Story>>(value));
     }},
    {"story_box",
     [](const boost::json::value& value) {
         ScenarioManager::Instance()->InitStoryBoxInfo(ReplyKeys::Read<Shared<WASObject_StoryBox>>(value));
     }},
    {"story_remain_replay_count",
     [](const boost::json::value& value) {
         ScenarioManager::Instance()->InitStoryReplayCount(ReplyKeys::Read<uint32_t>(value));
     }},
});
} // namespace

namespace {

constexpr char LocalSaveForm[] = "{0}/{1}/{2}/{3}";

std::string ActionRecordKey(uint32_t difficulty, uint32_t chapter)
{
    return Format(ZantoPlayerPrefs::StoryModeActionRecord, difficulty, chapter);
}

} // namespace

void ScenarioManager::InitStoryInfo(std::vector<Story> data)
{
    InitLastPlayedLocation();
    _story = std::move(data);
    // Null entries must go before the loop below, which dereferences each record.
    std::erase(_story, nullptr);
    if (_playInfo)
        _playInfo->UpdateProgress();
    for (const Story& progress : _story) {
        ZANTO_ACHIEVEMENT::AchievementManager::Instance()->CheckAchievement(
            DefsAchievementNamespace::AchievementType::Complete_Chapter, progress->story_difficulty,
            progress->story_chapter);
    }
}

ScenarioManager::Story ScenarioManager::GetRecentlyPlayInfo(uint32_t difficulty) const
{
    // The size test comes before the search: with two records, difficulty 3 gets null whatever
    // numbers the records carry.
    return _story.size() >= difficulty ? FirstWith(_story, &WASObject_Story::story_difficulty, difficulty) : nullptr;
}

ScenarioManager::Spot ScenarioManager::TryFindRecentlySpotInfo(uint32_t difficulty) const
{
    const Story progress = GetRecentlyPlayInfo(difficulty);
    return progress ? GetMasterSpotInfo(difficulty, progress->story_chapter, progress->story_spot) : nullptr;
}

uint32_t ScenarioManager::StarCount() const
{
    return _box ? _box->story_box_star : 0;
}

std::optional<DateTime> ScenarioManager::LastOpenDateTime() const
{
    return _box ? std::optional(_box->story_box_last_open_datetime) : std::nullopt;
}

std::optional<DateTime> ScenarioManager::GetRewardBoxEndTimeData() const
{
    const std::optional<DateTime> opened = LastOpenDateTime();
    return opened ? std::optional(opened->AddSeconds(GlobalValue::Instance()->story_box_cooltime_sec)) : std::nullopt;
}

bool ScenarioManager::CheckStoryBoxOpen() const
{
    // An empty optional compares as less than a time, so the second test alone would pass without
    // a box record. The star count rules that out, as it is 0 without one.
    return StarCount() > 0 && Util::GetServerTime() >= GetRewardBoxEndTimeData();
}

void ScenarioManager::InitLastPlayedLocation()
{
    constexpr size_t kParts = 4;
    const std::vector<uint32_t> parts =
        SplitNumbers(ZantoPlayerPrefs::GetString(ZantoPlayerPrefs::StoryModePlayRecord));
    // Fewer than four numbers, as with nothing saved yet, give the default location; numbers past
    // the fourth are ignored.
    SaveLastPlayLocation = parts.size() >= kParts ? Location{parts[0], parts[1], parts[2], parts[3]} : Location{};
}

void ScenarioManager::SaveStoryPlayedLocation() const
{
    if (!_playInfo)
        return;
    const Chapter& chapter = _playInfo->SelectedChapter();
    const Spot& spot = _playInfo->SelectedSpot();
    // The order of difficulty, chapter, episode and spot has to match the one in which
    // InitLastPlayedLocation reads the parts back.
    ZantoPlayerPrefs::SetString(
        ZantoPlayerPrefs::StoryModePlayRecord,
        Format(LocalSaveForm, chapter->Difficulty, chapter->Chapter, spot->Episode, spot->Spot));
}

int32_t ScenarioManager::GetStoryActionLocation(uint32_t difficulty, uint32_t chapter) const
{
    constexpr int32_t kNothingStored = -1;
    constexpr int32_t kWholeChapter = 999;

    // The fallback of -1 tells "never stored" apart from a stored 0; the line below turns it into
    // 0 for callers when there is no progress to go by.
    const int32_t stored = ZantoPlayerPrefs::GetInt(ActionRecordKey(difficulty, chapter), kNothingStored);
    int32_t location = std::max(stored, 0);
    if (const Story progress = GetRecentlyPlayInfo(difficulty)) {
        // Progress names the first uncleared spot, so story_spot 5 means that spot 4 was cleared
        // last.
        const int32_t lastCleared = static_cast<int32_t>(progress->story_spot - 1);
        // Take progress at chapter 3, spot 5. Chapter 1 with nothing stored gives 999, which is
        // written back so that the next call finds it. Chapter 3 with 2 stored gives 4 and writes
        // nothing; with 4 stored it stays 4.
        if (stored == kNothingStored && chapter < progress->story_chapter) {
            location = kWholeChapter;
            SaveStorySpotActionLocation(difficulty, chapter, kWholeChapter);
        } else if (stored == kNothingStored || (chapter == progress->story_chapter && stored < lastCleared)) {
            location = lastCleared;
        }
    }
    Debug::Log(Format("GetStoryActionLocation Result : {0}", location));
    return location;
}

void ScenarioManager::SaveStorySpotActionLocation(uint32_t difficulty, uint32_t chapter, uint32_t spot)
{
    ZantoPlayerPrefs::SetUInt(ActionRecordKey(difficulty, chapter), spot);
}

bool ScenarioManager::GetStoryReplayCheck()
{
    return ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::StoryModeReplayCheck, false);
}

void ScenarioManager::SaveStoryReplayCheck(bool isReplay)
{
    ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::StoryModeReplayCheck, isReplay);
}
