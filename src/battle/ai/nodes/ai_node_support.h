#pragma once

#include "core/prelude.h"
#include "engine/behaviour/behaviour_node.h"

class BTBinder_ShooterAI;
class DriverAI;
class ShooterAI;

// What the game's tree nodes look up on the tree's body.
namespace AINodes {

using engine::BehaviourAgent;
using engine::BehaviourResult;

/// The component of that type on the body, or none.
template <class T>
Ref<T> OnBody(const BehaviourAgent& ai)
{
    return ai.Body() ? ai.Body()->GetComponent<T>() : nullptr;
}

Ref<ShooterAI> ShooterAIOf(const Ref<class Unit>& unit);
Ref<DriverAI> DriverAIOf(const Ref<class Unit>& unit);
/// The binder of the gunner's AI, or null.
BTBinder_ShooterAI* BinderOf(const Ref<ShooterAI>& ai);

} // namespace AINodes
