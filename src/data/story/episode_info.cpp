/*
 * Sorts a chapter's spots into episodes and leaves the tutorial spots out. EpisodeList gathers the
 * spots of one episode number after another and hands each batch to an EpisodeInfo, which finds
 * its episode row before it filters the batch. Star counts are worked out at each call from the
 * spots that remain.
 */
#include "data/story/episode_info.h"

#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"

using Spot = Shared<MasterData::MasterStorySpotInfo>;

EpisodeInfo::EpisodeInfo(Shared<MasterData::MasterStoryChapterInfo> chapter, std::vector<Spot> spots)
    : _ChapterInfo{std::move(chapter)}, _SpotList{std::move(spots)}
{
    // The row's keys come from the first spot, so this must precede the filter, which may leave no
    // spot at all. Without spots the row stays null, and Episode(), Name() and the like must not
    // be called.
    if (!_SpotList.empty())
        _EpisodeInfo =
            MasterTable::Instance()->GetMasterEpisodeInfo(_SpotList.front()->GroupID, _SpotList.front()->Episode);
    std::erase_if(_SpotList, MasterDataExtension::IsTutorialSpot);
}

int EpisodeInfo::MaxStarCount() const
{
    // Counts spots, not stars: a spot with a RewardStar of 3 adds 1.
    return static_cast<int>(std::ranges::count_if(_SpotList, [](const Spot& spot) { return spot->RewardStar != 0; }));
}

int EpisodeInfo::ClearStarCount() const
{
    return static_cast<int>(std::ranges::count_if(_SpotList, [this](const Spot& spot) {
        const auto status = MasterDataExtension::GetStatus(*spot, Difficulty(), Chapter());
        return spot->RewardStar != 0 && status == DefsScenario::EpisodeStatus::REWARDED;
    }));
}

EpisodeList::EpisodeList(Shared<MasterData::MasterStoryChapterInfo> chapter, const std::vector<Spot>& spots)
    : _SelectedChapter{std::move(chapter)}
{
    // The first number without spots ends the list: with spots of episodes 1, 2 and 4, the last is
    // not reached. The test is on the unfiltered spots, so an all-tutorial episode does not stop
    // the loop.
    for (uint32_t episode = 1;; ++episode) {
        std::vector<Spot> ofEpisode;
        std::ranges::copy_if(spots, std::back_inserter(ofEpisode),
                             [episode](const Spot& spot) { return spot->Episode == episode; });
        if (ofEpisode.empty())
            break;
        auto info = Make<EpisodeInfo>(_SelectedChapter, std::move(ofEpisode));
        // Nothing of such an episode could be shown or played.
        if (!info->SpotList().empty())
            _EpisodeList.push_back(std::move(info));
    }
}

Shared<EpisodeInfo> EpisodeList::Find(uint32_t episode) const
{
    const auto found =
        std::ranges::find_if(_EpisodeList, [episode](const auto& info) { return info->Episode() == episode; });
    return found != _EpisodeList.end() ? *found : nullptr;
}
