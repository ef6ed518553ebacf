#pragma once

#include "core/prelude.h"

namespace MasterData {

/// The music of a zone or a map.
struct MasterBGMlData {
    uint32_t ID = 0;
    std::string Name;               ///< The name of a zone, or the one that a map asks for.
    std::string BgmAssetBundleName; ///< Empty when built in.
    std::string BgmPrefabName;

    ENGINE_RECORD(MasterBGMlData, ID, Name, BgmAssetBundleName, BgmPrefabName)
};

} // namespace MasterData
