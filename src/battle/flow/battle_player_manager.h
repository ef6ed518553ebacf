#pragma once

#include "core/prelude.h"

namespace ZANTO {
class Player;
}

/// The players of the open battle.
// TODO(unbuilt): the units, their AI and the team queries.
class BattlePlayerManager {
public:
    /// The first player whose data is marked local user, or empty.
    static Ref<ZANTO::Player> GetUserPlayer();
    /// The first player of the other team, or empty.
    static Ref<ZANTO::Player> GetFirstEnemyPlayer();
    static std::vector<Ref<ZANTO::Player>> Players();
    static void AddPlayer(const Ref<ZANTO::Player>& player);
    static void Clear();

private:
    static inline Global<std::vector<Ref<ZANTO::Player>>> _players;
};
