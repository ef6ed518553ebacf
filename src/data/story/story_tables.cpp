/*
 * Answers queries about the story's chapters, episodes, spots and steps, keeping no state of its
 * own. Whole lists come from the dictionaries of MasterTableClassified, single rows by key from
 * MasterTable. Spots asked for by difficulty and chapter take two steps: the chapter row is found
 * first, and its GroupID then leads to the spots.
 */
#include "data/story/story_tables.h"

#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "engine/base/text.h"

using namespace MasterData;

namespace {

/// What separates a spot's step ids.
constexpr char splitStepKey = '/';

const MasterTable& Tables()
{
    return *MasterTable::Instance();
}

} // namespace

std::vector<uint32_t> StoryTables::SplitNumbers(std::string_view text)
{
    std::vector<uint32_t> numbers;
    // "1//2/x/3" gives 1 and 2: the empty piece is passed over, while "x" ends the reading, so the
    // 3 is not taken.
    for (const std::string& piece : engine::Split(text, splitStepKey)) {
        if (const std::optional<uint32_t> number = engine::ParseNumber<uint32_t>(piece))
            numbers.push_back(*number);
        else if (!piece.empty())
            break;
    }
    return numbers;
}

const OrderedMap<uint32_t, std::vector<StoryTables::Chapter>>& StoryTables::ChapterDictionary()
{
    return MasterTableClassified::Instance()->master_chapter_dic;
}

const OrderedMap<uint32_t, std::vector<StoryTables::Spot>>& StoryTables::SpotDictionary()
{
    return MasterTableClassified::Instance()->master_spot_dic;
}

std::vector<StoryTables::Chapter> StoryTables::GetChapterList(uint32_t difficulty)
{
    return ChapterDictionary().ValueOr(difficulty);
}

StoryTables::Chapter StoryTables::GetChapterInfo(uint32_t difficulty, uint32_t chapter)
{
    // The list is a temporary copy, but FirstWith returns its own share of the row, which
    // therefore outlives it.
    return FirstWith(GetChapterList(difficulty), &MasterStoryChapterInfo::Chapter, chapter);
}

StoryTables::Chapter StoryTables::GetChapterInfo(const Spot& info)
{
    return info ? Tables().GetMasterChapterInfo(info->GroupID) : nullptr;
}

std::vector<StoryTables::Episode> StoryTables::GetEpisodeInfoList(uint32_t groupID)
{
    return MasterTableClassified::Instance()->master_episode_dic.ValueOr(groupID);
}

StoryTables::Episode StoryTables::GetEpisodeInfo(uint32_t groupID, uint32_t episode)
{
    return Tables().GetMasterEpisodeInfo(groupID, episode);
}

std::vector<StoryTables::Spot> StoryTables::GetMasterSpotInfoList(uint32_t difficulty, uint32_t chapter)
{
    // The spot dictionary knows nothing of chapter numbers, so a chapter without a row has no
    // group to look under and gives an empty list.
    const Chapter row = GetChapterInfo(difficulty, chapter);
    return row ? SpotDictionary().ValueOr(row->GroupID) : std::vector<Spot>();
}

StoryTables::Spot StoryTables::GetMasterSpotInfo(uint32_t difficulty, uint32_t chapter, uint32_t spot)
{
    return FirstWith(GetMasterSpotInfoList(difficulty, chapter), &MasterStorySpotInfo::Spot, spot);
}

// `spot` must not be null here, unlike in GetChapterInfo. The steps follow the order of the ids in
// its text, and an id written twice gives its step twice.
std::vector<Shared<MasterStoryStepInfo>> StoryTables::GetSteps(const Spot& spot)
{
    std::vector<Shared<MasterStoryStepInfo>> steps;
    for (const uint32_t id : SplitNumbers(spot->StepIDs))
        steps.push_back(Tables().GetMasterStoryStepInfo(id));
    return steps;
}
