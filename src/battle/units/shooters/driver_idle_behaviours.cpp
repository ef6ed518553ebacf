/*
 * Writes the animator's standing flag from two states: false on each update of one, true on
 * leaving the other.
 */
#include "battle/units/shooters/driver_idle_behaviours.h"

ENGINE_REGISTER(DriverIdleExitBehaviour)
ENGINE_REGISTER(DriverIdleStartBehaviour)

namespace {
const engine::AnimatorName kIsStand{"IsStand"};
} // namespace

void DriverIdleExitBehaviour::OnStateUpdate(engine::Animator& animator, const std::string&, int)
{
    animator.SetBool(kIsStand, false);
}

void DriverIdleStartBehaviour::OnStateExit(engine::Animator& animator, const std::string&, int)
{
    animator.SetBool(kIsStand, true);
}
