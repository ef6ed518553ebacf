#pragma once

#include "data/master/master_array.h"
#include "data/master/rows/story.h"

/// One episode of a chapter as the story screens show it: without the spots that belong to the tutorials.
class EpisodeInfo {
public:
    /// `spots` are those of one episode, in order.
    EpisodeInfo(Shared<MasterData::MasterStoryChapterInfo> chapter, MasterRows<MasterData::MasterStorySpotInfo> spots);

    const MasterRows<MasterData::MasterStorySpotInfo>& SpotList() const { return _SpotList; }
    uint32_t LevelRequired() const { return _SpotList.empty() ? 0 : _SpotList.front()->LevelRequired; }
    uint32_t Difficulty() const { return _ChapterInfo->Difficulty; }
    uint32_t Chapter() const { return _ChapterInfo->Chapter; }
    uint32_t Episode() const { return _EpisodeInfo->Episode; }
    const std::string& CoverTextureName() const { return _EpisodeInfo->CoverTextureName; }
    const std::string& Name() const { return _EpisodeInfo->Name; }
    const std::string& Desc() const { return _EpisodeInfo->Desc; }

    /// How many of its spots grant stars.
    int MaxStarCount() const;
    /// How many of those the player has cleared.
    int ClearStarCount() const;

private:
    Shared<MasterData::MasterStoryChapterInfo> _ChapterInfo;
    Shared<MasterData::MasterStoryEpisodeInfo> _EpisodeInfo;
    MasterRows<MasterData::MasterStorySpotInfo> _SpotList;
};

/// The episodes of one chapter, in their order. An episode whose spots all belong to the tutorials is left out.
class EpisodeList {
public:
    EpisodeList(Shared<MasterData::MasterStoryChapterInfo> chapter,
                const MasterRows<MasterData::MasterStorySpotInfo>& spots);

    const std::vector<Shared<EpisodeInfo>>& EpisodeInfoList() const { return _EpisodeList; }
    uint32_t SelectedChapter() const { return _SelectedChapter->Chapter; }
    uint32_t SelectedDifficulty() const { return _SelectedChapter->Difficulty; }
    const std::string& ChapterTextureName() const { return _SelectedChapter->CoverPrefab; }
    const std::string& ChapterName() const { return _SelectedChapter->Name; }
    /// None when the chapter has no such episode.
    Shared<EpisodeInfo> Find(uint32_t episode) const;

private:
    std::vector<Shared<EpisodeInfo>> _EpisodeList;
    Shared<MasterData::MasterStoryChapterInfo> _SelectedChapter;
};
