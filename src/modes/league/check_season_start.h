#pragma once

#include "core/prelude.h"

/// Tells the player when a league season has begun, on the screens where a season matters.
class CheckSeasonStart : public Component {
public:
    // TODO(unbuilt): the season-start check and its popup.
    void CheckLeagueStart() {}

    ENGINE_COMPONENT(CheckSeasonStart, Component)
};
