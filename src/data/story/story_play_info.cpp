/*
 * Ties a spot to its chapter and to the progress record of that chapter's difficulty, fetched at
 * construction and again by each UpdateProgress.
 */
#include "data/story/story_play_info.h"

#include "core/story_link.h"
#include "data/story/story_tables.h"

using namespace MasterData;

// `_chapter` is declared before `_spot`, so the lookup reads `spot` before it is moved from.
StoryPlayInfo::StoryPlayInfo(Shared<MasterStorySpotInfo> spot)
    : _chapter(StoryTables::GetChapterInfo(spot)), _spot(std::move(spot))
{
    UpdateProgress();
}

void StoryPlayInfo::UpdateProgress()
{
    _progress = _chapter ? StoryLink::Get().GetRecentlyPlayInfo(_chapter->Difficulty) : nullptr;
}

bool StoryPlayInfo::IsTutorialSpot() const
{
    return _chapter && _chapter->Difficulty == 1 && _chapter->Chapter == 1 && _spot->Episode == 1 &&
           _spot->Spot <= _tutorialLastSpot;
}
