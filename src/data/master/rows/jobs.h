#pragma once

#include "core/prelude.h"

namespace MasterData {

/// The title and picture of a job slot over a range of job levels.
struct MasterJobBackground {
    std::string LocalJobTitle() const;

    uint32_t BackgroundID = 0;
    uint32_t JobSlot = 0;
    uint32_t JobLevelFrom = 0;
    uint32_t JobLevelTo = 0;
    std::string Title; ///< A text key.
    std::string Art_AssetBundleName;
    std::string Art;

    ENGINE_RECORD(MasterJobBackground, BackgroundID, JobSlot, JobLevelFrom, JobLevelTo, Title, Art_AssetBundleName, Art)
};

/// A card that members bring home from jobs for the bingo board.
struct MasterBingoCard {
    const std::string& GetBingoIcon() const { return Icon_Rtexture; }

    uint32_t ID = 0;
    std::string Icon_Rtexture;

    ENGINE_RECORD(MasterBingoCard, ID, Icon_Rtexture)
};

} // namespace MasterData
