#pragma once

#include "core/prelude.h"

namespace ZANTO {
class Player;
}

/// The bar of a player's status-effect icons.
// TODO(unbuilt): the icons and their descriptions.
class StatusEffectIconManager : public Component {
public:
    void OnLoadEnd_Battle() {}
    void SetPlayer(const Ref<ZANTO::Player>& player) { watched = player; }

    OptionalRef<ZANTO::Player> watched;

    ENGINE_COMPONENT(StatusEffectIconManager, Component)
};
