#pragma once

#include "core/feature_link.h"
#include "net/web/records/story_records.h"

/// The story as the tables and the zones see it: how far the player has come on each difficulty. The story's manager
/// answers.
class StoryLink : public FeatureLink<StoryLink> {
public:
    /// The latest spot played on that difficulty; none before the first.
    virtual Shared<MasterData::WASObject_Story> GetRecentlyPlayInfo(uint32_t difficulty) const = 0;
};
