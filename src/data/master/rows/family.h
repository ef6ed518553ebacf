#pragma once

#include "core/prelude.h"

namespace MasterData {

/// A bonus that a family of one level gives its members.
struct MasterFamilyBuff {
    std::string Desc() const;

    uint32_t Level = 0;
    std::string Func;
    float Value = 0;
    uint32_t Percentage = 0; ///< 1 when `Value` is a percentage.
    std::string LocalDesc;
    std::string Icon;

    ENGINE_RECORD(MasterFamilyBuff, Level, Func, Value, Percentage, LocalDesc, Icon)
};

struct MasterFamilyMark {
    uint32_t ID = 0;
    std::string Icon_AssetBundleName;
    std::string Icon;

    ENGINE_RECORD(MasterFamilyMark, ID, Icon_AssetBundleName, Icon)
};

/// How many gun cards a member may ask the family for.
struct MasterDonationCapacity {
    uint32_t LeagueID = 0;
    uint32_t Common = 0;
    uint32_t Rare = 0;

    ENGINE_RECORD(MasterDonationCapacity, LeagueID, Common, Rare)
};

} // namespace MasterData
