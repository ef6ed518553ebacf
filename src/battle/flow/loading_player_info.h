#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One player on the loading page of a PvP battle.
struct LoadingPlayerCellData {
    int32_t playerID = 0;
    uint32_t characterID = 0; ///< Whose portrait to show.
    std::string familyName;
    std::string userName;
    bool isAI = false;
};

/// Both sides of a battle that is loading.
struct LoadingPlayerInfo {
    // TODO(unbuilt): AddTeamMember and AddOpponentMember, with the loading page that shows these rows.
    std::vector<LoadingPlayerCellData> teamCells;
    std::vector<LoadingPlayerCellData> opponentCells;
};
