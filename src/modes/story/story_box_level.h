#pragma once

#include "data/master/rows/story.h"

/// Where a number of stars puts the story box, as every display of it shows that.
struct StoryBoxLevel {
    explicit StoryBoxLevel(uint32_t starCount);

    /// The number that the player sees.
    uint32_t Level() const { return row->PoolID; }
    bool IsTopLevel() const;
    /// Full at the top level.
    float Gauge() const;
    std::string StarLabel() const { return Format("{0}/{1}", stars, capacity); }

    Shared<MasterData::MasterStoryBoxInfo> row;
    /// The fewest stars that reach this level.
    uint32_t start = 0;
    /// Collected since `start`. Past the last level they outgrow the capacity.
    uint32_t stars = 0;
    uint32_t capacity = 0;
};

/// What a box's count-down reads, and when it should be read again.
struct StoryBoxWait {
    std::string text;
    float nextPassSeconds = 1;
};

/// Hours and minutes, else minutes, else seconds. The hours are all of them: a wait of more than a day shows as
/// many hours.
StoryBoxWait StoryBoxWaitText(TimeSpan left);
