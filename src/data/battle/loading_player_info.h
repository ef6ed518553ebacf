#pragma once

#include <cstdint>
#include <string>
#include <vector>

class UserData;

/// One player on the loading page of a PvP battle.
struct LoadingPlayerCellData {
    LoadingPlayerCellData() = default;
    LoadingPlayerCellData(int32_t playerID, uint32_t characterID, std::string familyName, std::string userName,
                          bool isAI)
        : playerID{playerID},
          characterID{characterID},
          familyName{std::move(familyName)},
          userName{std::move(userName)},
          isAI{isAI}
    {
    }

    /// A row of that profile: its character, family and nickname.
    static LoadingPlayerCellData Of(int32_t playerID, const UserData& profile, bool isAI);

    int32_t playerID = 0;
    uint32_t characterID = 0; ///< Whose portrait to show.
    std::string familyName;   ///< Empty without a family.
    std::string userName;
    /// The computer's players creep towards what the server reports instead of jumping to it.
    bool isAI = false;
};

/// Both sides of a battle that is loading. A side holds each player once: a second row for a player is dropped.
struct LoadingPlayerInfo {
    void AddTeamMember(LoadingPlayerCellData row) { _Add(teamCells, std::move(row)); }
    void AddOpponentMember(LoadingPlayerCellData row) { _Add(opponentCells, std::move(row)); }

    std::vector<LoadingPlayerCellData> teamCells;
    std::vector<LoadingPlayerCellData> opponentCells;

private:
    static void _Add(std::vector<LoadingPlayerCellData>& side, LoadingPlayerCellData row)
    {
        for (const LoadingPlayerCellData& held : side) {
            if (held.playerID == row.playerID)
                return;
        }
        side.push_back(std::move(row));
    }
};
