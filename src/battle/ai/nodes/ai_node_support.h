#pragma once

#include "core/prelude.h"
#include "engine/behaviour/behaviour_node.h"

#include <type_traits>

class BTBinder_ShooterAI;
class DriverAI;
class ShooterAI;
class Unit;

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

/// The unit's AI when it is of that kind (ShooterAI or DriverAI), else none.
template <class A>
Ref<A> AIOf(const Ref<Unit>& unit);
template <>
Ref<ShooterAI> AIOf<ShooterAI>(const Ref<Unit>& unit);
template <>
Ref<DriverAI> AIOf<DriverAI>(const Ref<Unit>& unit);

/// The binder of the gunner's AI, or null.
BTBinder_ShooterAI* BinderOf(const Ref<ShooterAI>& ai);

/// What most nodes act on: the unit of type U on the tree's body and, unless A is void, that unit's AI of type A. A
/// node mixes it in and keeps them from the first run that finds them.
template <class U, class A = void>
class BodyUnitNode {
protected:
    /// Looks up whichever is still missing; whether the unit, and the AI when one is wanted, are known.
    bool FindUnit(const BehaviourAgent& ai)
    {
        if (!myUnit)
            myUnit = OnBody<U>(ai);
        if constexpr (std::is_void_v<A>) {
            return static_cast<bool>(myUnit);
        } else {
            if (!myAI)
                myAI = AIOf<A>(myUnit);
            return myUnit && myAI;
        }
    }

    struct NoAI {};

    Ref<U> myUnit;
    [[no_unique_address]] std::conditional_t<std::is_void_v<A>, NoAI, Ref<A>> myAI{};
};

} // namespace AINodes
