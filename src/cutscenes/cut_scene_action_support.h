// What the cut-scene graphs' actions share: players read from the graph's variables, and the anchors of effects.
#pragma once

#include "battle/effects/battle_object_effects.h"
#include "battle/flow/battle_state.h"
#include "engine/graph/state_graph.h"

class InGameCameraManager;
namespace ZANTO {
class Player;
}

namespace CutSceneSupport {

/// The object in the graph variable of that name; empty for no such variable or an empty one.
Ref<SceneObject> ObjectIn(const engine::GraphAction& action, const std::string& variable);
/// The battle player on the object in that variable.
Ref<ZANTO::Player> PlayerIn(const engine::GraphAction& action, const std::string& variable);
void Store(const engine::GraphAction& action, const std::string& variable, const Ref<SceneObject>& object);

/// LOSE picks the loser, WIN the winner, anything else nobody.
Ref<ZANTO::Player> Pick(ZANTO::BATTLE_END_TYPE selector, const Ref<ZANTO::Player>& winner,
                        const Ref<ZANTO::Player>& loser);
/// The first anchor of that kind: 100-199 on the selected gun, 200-299 on the main shooter, 300-399 on the car.
Ref<SceneObject> AnchorOf(const Ref<ZANTO::Player>& player, BATTLE_EFFECT_POSITION_TYPE type);

/// Switches at once to the cinematic camera, with no target, unless it is already the one in use.
void SwitchToCinematic(InGameCameraManager& cameras);

} // namespace CutSceneSupport
