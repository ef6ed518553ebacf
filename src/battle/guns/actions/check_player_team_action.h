#pragma once

#include "core/prelude.h"
#include "engine/graph/state_graph.h"

namespace ZANTO {
class Player;
}

/// A graph action that asks whether a player is on the battle's lowest or highest numbered team, and answers with one
/// of two events, so that one graph can play differently for the two sides.
class CheckPlayerTeamAction : public engine::GraphAction {
public:
    ENGINE_NESTED_ENUM(CheckType, Lowest_teamNum = 0, Highest_teamNum = 1);

    /// False while the battle knows no team. Sorts the battle's list of team numbers.
    static bool CheckTeam(const ZANTO::Player& player, CheckType checkTeamType);

    /// An object carrying the player.
    engine::GraphValue<Ref<SceneObject>> ownerPlayer;
    CheckType checkTeamNum = CheckType::Lowest_teamNum;
    std::string isTrue;
    std::string isFalse;

private:
    void OnEnter() override;

    OptionalRef<ZANTO::Player> _OwnerPlayer;

    ENGINE_COMPONENT(CheckPlayerTeamAction, engine::GraphAction, ownerPlayer, checkTeamNum, isTrue, isFalse)
};
