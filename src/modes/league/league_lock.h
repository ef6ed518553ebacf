#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// The badge on an item that names the league which unlocks it.
class LeagueLock : public Component {
public:
    /// Shows the badge exactly while the player has yet to reach that league, and returns whether that is so.
    bool SetLock(uint32_t leagueID);

private:
    OptionalRef<engine::Label> labelLeague;
    OptionalRef<engine::Sprite> spriteLeague;

    ENGINE_COMPONENT(LeagueLock, Component, labelLeague, spriteLeague)
};
