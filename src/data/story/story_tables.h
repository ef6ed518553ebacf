#pragma once

#include "data/master/rows/story.h"
#include "engine/base/ordered_map.h"

#include <algorithm>
#include <string_view>
#include <vector>

/// The story's structure as the master tables hold it: its chapters by difficulty, their episodes and spots, and the
/// steps of a spot. A query that finds nothing answers with an empty record or list.
class StoryTables {
public:
    using Chapter = Shared<MasterData::MasterStoryChapterInfo>;
    using Episode = Shared<MasterData::MasterStoryEpisodeInfo>;
    using Spot = Shared<MasterData::MasterStorySpotInfo>;

    /// By difficulty.
    static const OrderedMap<uint32_t, std::vector<Chapter>>& ChapterDictionary();
    /// By the group that they share with their chapter.
    static const OrderedMap<uint32_t, std::vector<Spot>>& SpotDictionary();
    static std::vector<Chapter> GetChapterList(uint32_t difficulty);
    static Chapter GetChapterInfo(uint32_t difficulty, uint32_t chapter);
    static Chapter GetChapterInfo(const Spot& info);
    static std::vector<Episode> GetEpisodeInfoList(uint32_t groupID);
    static Episode GetEpisodeInfo(uint32_t groupID, uint32_t episode);
    static std::vector<Spot> GetMasterSpotInfoList(uint32_t difficulty, uint32_t chapter);
    static Spot GetMasterSpotInfo(uint32_t difficulty, uint32_t chapter, uint32_t spot);
    /// In the order in which they are played.
    static std::vector<Shared<MasterData::MasterStoryStepInfo>> GetSteps(const Spot& spot);

protected:
    /// The numbers of a text such as "1/2/3", up to the first piece that is none. Empty pieces do not count.
    static std::vector<uint32_t> SplitNumbers(std::string_view text);

    template <class Row>
    static Shared<Row> FirstWith(const std::vector<Shared<Row>>& rows, uint32_t Row::* column, uint32_t value)
    {
        const auto found = std::ranges::find(rows, value, column);
        return found != rows.end() ? *found : nullptr;
    }
};
