/*
 * Builds localized rarity labels and places a level on the growth curve shared with guns.
 */
#include "data/master/rows/columns.h"

#include "data/master/master_table.h"
#include "engine/base/text.h"

namespace MasterData {

std::string RarityName(const std::string& rarity)
{
    return Localize("Label_" + engine::ToUpper(rarity));
}

float DefenceScore(uint32_t level, const std::string& maxLevelName)
{
    const auto constant = [](std::string_view name) {
        return MasterTable::Instance()->GetMasterAttDefScoreValue(name);
    };
    // With MaxLv 21 and a named maximum of 11, level 6 lies 5 * 20 / 10 = 10 growth steps up;
    // level 1 lies 0 up.
    const float steps = (static_cast<float>(level) - 1) * (constant("MaxLv") - 1) / (constant(maxLevelName) - 1);
    return constant("DefScoreMulti") * std::pow(constant("GrowthFactor"), steps);
}

} // namespace MasterData
