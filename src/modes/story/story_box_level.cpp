#include "modes/story/story_box_level.h"

#include "data/master/global_value.h"
#include "data/master/master_table.h"

StoryBoxLevel::StoryBoxLevel(uint32_t starCount) : row(MasterTable::Instance()->GetMasterStoryBoxInfoByStar(starCount))
{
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
    return IsTopLevel() || stars >= capacity ? 1 : static_cast<float>(stars) / static_cast<float>(capacity);
}
