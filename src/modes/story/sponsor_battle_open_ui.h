#pragma once

#include "core/prelude.h"

/// The sponsor's page as it opens: the company's introduction the first time a new sponsor is seen.
class SponsorBattleOpenUI : public Component {
public:
    /// Whether the current sponsor has not been seen yet.
    // TODO(unbuilt): remember the sponsors seen; until then every sponsor counts as seen.
    static bool CheckFirstOpen() { return false; }

    ENGINE_COMPONENT(SponsorBattleOpenUI, Component)
};
