#include "modes/story/scenario_manager.h"

#include "core/debug.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "engine/base/text.h"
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

/// The numbers of a text such as "1/2/3", up to the first piece that is none. Empty pieces do not count.
/// What separates a spot's step ids.
constexpr char splitStepKey = '/';

std::vector<uint32_t> SplitNumbers(std::string_view text)
{
    std::vector<uint32_t> numbers;
    for (const std::string& piece : engine::Split(text, splitStepKey)) {
        if (const std::optional<uint32_t> number = engine::ParseNumber<uint32_t>(piece))
            numbers.push_back(*number);
        else if (!piece.empty())
            break;
    }
    return numbers;
}

template <class Row>
Shared<Row> FirstWith(const std::vector<Shared<Row>>& rows, uint32_t Row::* column, uint32_t value)
{
    const auto found = std::ranges::find(rows, value, column);
    return found != rows.end() ? *found : nullptr;
}

const MasterTable& Tables()
{
    return *MasterTable::Instance();
}

} // namespace

StoryPlayInfo::StoryPlayInfo(Shared<MasterStorySpotInfo> spot)
    : _chapter(ScenarioManager::GetChapterInfo(spot)), _spot(std::move(spot))
{
    UpdateProgress();
}

void StoryPlayInfo::UpdateProgress()
{
    _progress = _chapter ? ScenarioManager::Instance()->GetRecentlyPlayInfo(_chapter->Difficulty) : nullptr;
}

bool StoryPlayInfo::IsTutorialSpot() const
{
    return _chapter && _chapter->Difficulty == 1 && _chapter->Chapter == 1 && _spot->Episode == 1 &&
           _spot->Spot <= _tutorialLastSpot;
}

void ScenarioManager::InitStoryInfo(std::vector<Story> data)
{
    InitLastPlayedLocation();
    _story = std::move(data);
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
    return _story.size() >= difficulty ? FirstWith(_story, &WASObject_Story::story_difficulty, difficulty) : nullptr;
}

ScenarioManager::Spot ScenarioManager::TryFindRecentlySpotInfo(uint32_t difficulty) const
{
    const Story progress = GetRecentlyPlayInfo(difficulty);
    return progress ? GetMasterSpotInfo(difficulty, progress->story_chapter, progress->story_spot) : nullptr;
}

const OrderedMap<uint32_t, std::vector<ScenarioManager::Chapter>>& ScenarioManager::ChapterDictionary()
{
    return MasterTableClassified::Instance()->master_chapter_dic;
}

const OrderedMap<uint32_t, std::vector<ScenarioManager::Spot>>& ScenarioManager::SpotDictionary()
{
    return MasterTableClassified::Instance()->master_spot_dic;
}

std::vector<ScenarioManager::Chapter> ScenarioManager::GetChapterList(uint32_t difficulty)
{
    return ChapterDictionary().ValueOr(difficulty);
}

ScenarioManager::Chapter ScenarioManager::GetChapterInfo(uint32_t difficulty, uint32_t chapter)
{
    return FirstWith(GetChapterList(difficulty), &MasterStoryChapterInfo::Chapter, chapter);
}

ScenarioManager::Chapter ScenarioManager::GetChapterInfo(const Spot& info)
{
    return info ? Tables().GetMasterChapterInfo(info->GroupID) : nullptr;
}

std::vector<ScenarioManager::Episode> ScenarioManager::GetEpisodeInfoList(uint32_t groupID)
{
    return MasterTableClassified::Instance()->master_episode_dic.ValueOr(groupID);
}

ScenarioManager::Episode ScenarioManager::GetEpisodeInfo(uint32_t groupID, uint32_t episode)
{
    return Tables().GetMasterEpisodeInfo(groupID, episode);
}

std::vector<ScenarioManager::Spot> ScenarioManager::GetMasterSpotInfoList(uint32_t difficulty, uint32_t chapter)
{
    const Chapter row = GetChapterInfo(difficulty, chapter);
    return row ? SpotDictionary().ValueOr(row->GroupID) : std::vector<Spot>();
}

ScenarioManager::Spot ScenarioManager::GetMasterSpotInfo(uint32_t difficulty, uint32_t chapter, uint32_t spot)
{
    return FirstWith(GetMasterSpotInfoList(difficulty, chapter), &MasterStorySpotInfo::Spot, spot);
}

std::vector<Shared<MasterStoryStepInfo>> ScenarioManager::GetSteps(const Spot& spot)
{
    std::vector<Shared<MasterStoryStepInfo>> steps;
    for (const uint32_t id : SplitNumbers(spot->StepIDs))
        steps.push_back(Tables().GetMasterStoryStepInfo(id));
    return steps;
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
    return StarCount() > 0 && Util::GetServerTime() >= GetRewardBoxEndTimeData();
}

void ScenarioManager::InitLastPlayedLocation()
{
    constexpr size_t kParts = 4;
    const std::vector<uint32_t> parts =
        SplitNumbers(ZantoPlayerPrefs::GetString(ZantoPlayerPrefs::StoryModePlayRecord));
    SaveLastPlayLocation = parts.size() >= kParts ? Location{parts[0], parts[1], parts[2], parts[3]} : Location{};
}

void ScenarioManager::SaveStoryPlayedLocation() const
{
    if (!_playInfo)
        return;
    const Chapter& chapter = _playInfo->SelectedChapter();
    const Spot& spot = _playInfo->SelectedSpot();
    ZantoPlayerPrefs::SetString(
        ZantoPlayerPrefs::StoryModePlayRecord,
        Format(LocalSaveForm, chapter->Difficulty, chapter->Chapter, spot->Episode, spot->Spot));
}

int32_t ScenarioManager::GetStoryActionLocation(uint32_t difficulty, uint32_t chapter) const
{
    constexpr int32_t kNothingStored = -1;
    constexpr int32_t kWholeChapter = 999;

    const int32_t stored = ZantoPlayerPrefs::GetInt(ActionRecordKey(difficulty, chapter), kNothingStored);
    int32_t location = std::max(stored, 0);
    if (const Story progress = GetRecentlyPlayInfo(difficulty)) {
        const int32_t lastCleared = static_cast<int32_t>(progress->story_spot - 1);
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
