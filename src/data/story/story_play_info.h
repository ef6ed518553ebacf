#pragma once

#include "data/master/rows/story.h"
#include "net/web/records/story_records.h"

/// A spot that is being played or looked at, with its chapter and the player's progress at that difficulty.
class StoryPlayInfo {
public:
    /// The tutorials are woven into the spots up to this one.
    static constexpr uint32_t _tutorialLastSpot = 4;

    explicit StoryPlayInfo(Shared<MasterData::MasterStorySpotInfo> spot);

    const Shared<MasterData::MasterStoryChapterInfo>& SelectedChapter() const { return _chapter; }
    const Shared<MasterData::MasterStorySpotInfo>& SelectedSpot() const { return _spot; }
    const Shared<MasterData::WASObject_Story>& Progress() const { return _progress; }
    /// Every reply replaces the progress records, so the one held here must be fetched again.
    void UpdateProgress();
    bool IsTutorialSpot() const;

private:
    Shared<MasterData::MasterStoryChapterInfo> _chapter;
    Shared<MasterData::MasterStorySpotInfo> _spot;
    Shared<MasterData::WASObject_Story> _progress;
};
