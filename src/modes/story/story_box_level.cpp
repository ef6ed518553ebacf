/*
 * Turns a star count into the story box's level and progress, and a remaining time into a
 * count-down's text and the delay until its next change.
 */
#include "modes/story/story_box_level.h"

#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "engine/ui/localization.h"

StoryBoxLevel::StoryBoxLevel(uint32_t starCount) : row(MasterTable::Instance()->GetMasterStoryBoxInfoByStar(starCount))
{
    // A row's Star is the last count that belongs to it. If the previous row ends at 10 and this
    // one at 25, start is 11, capacity is 15, and 18 stars read 7/15. The first row has no
    // previous one and starts at 0.
    if (const auto previous = MasterTable::Instance()->GetMasterStoryBoxInfoByID(row->ID - 1))
        start = previous->Star + 1;
    stars = starCount - start;
    capacity = row->Star - start + 1;
}

bool StoryBoxLevel::IsTopLevel() const
{
    return Level() >= GlobalValue::Instance()->storyBox_max_level;
}

float StoryBoxLevel::Gauge() const
{
    // Comparing stars with capacity also keeps a capacity of 0 out of the division.
    return IsTopLevel() || stars >= capacity ? 1 : static_cast<float>(stars) / static_cast<float>(capacity);
}

StoryBoxWait StoryBoxWaitText(TimeSpan left)
{
    constexpr int64_t kSecondsPerHour = 3600;
    constexpr int64_t kSecondsPerMinute = 60;
    constexpr float kMinute = 60;
    const auto seconds = static_cast<int64_t>(left.TotalSeconds());
    const int64_t hours = seconds / kSecondsPerHour;
    const int64_t minutes = seconds / kSecondsPerMinute % kSecondsPerMinute;
    const int64_t rest = seconds % kSecondsPerMinute;
    // The delay runs to the next change of minute, here and below; on an exact minute it is a full
    // 60 seconds.
    if (hours != 0)
        return {engine::Localize("Label_h_min", hours, minutes), rest > 0 ? static_cast<float>(rest) : kMinute};
    if (minutes != 0)
        return {engine::Localize("Label_min", minutes), rest >= 1 ? static_cast<float>(rest) : kMinute};
    return {engine::Localize("Label_sec", rest), 1};
}
