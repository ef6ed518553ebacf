/*
 * Ties one chapter to its spots, takes the episode record from the first spot's group and episode,
 * and counts the stars that the spots offer and those already claimed.
 */
#include "modes/story/episode_info.h"

#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"

using Spot = Shared<MasterData::MasterStorySpotInfo>;

EpisodeInfo::EpisodeInfo(Shared<MasterData::MasterStoryChapterInfo> chapter, std::vector<Spot> spots)
    : _ChapterInfo{std::move(chapter)}, _SpotList{std::move(spots)}
{
    if (!_SpotList.empty())
        _EpisodeInfo =
            MasterTable::Instance()->GetMasterEpisodeInfo(_SpotList.front()->GroupID, _SpotList.front()->Episode);
    // The lookup above reads the front spot, so tutorial spots may go only after it: erased
    // earlier, a list made up of tutorial spots would leave nothing to look up by.
    std::erase_if(_SpotList, MasterDataExtension::IsTutorialSpot);
}

int EpisodeInfo::MaxStarCount() const
{
    return static_cast<int>(std::ranges::count_if(_SpotList, [](const Spot& spot) { return spot->RewardStar != 0; }));
}

int EpisodeInfo::ClearStarCount() const
{
    return static_cast<int>(std::ranges::count_if(_SpotList, [this](const Spot& spot) {
        const auto status = MasterDataExtension::GetStatus(*spot, Difficulty(), Chapter());
        return spot->RewardStar != 0 && status == DefsScenario::EpisodeStatus::REWARDED;
    }));
}
