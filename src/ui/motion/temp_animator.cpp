/*
 * Turns a set hideStart into a timed ramp on the animator, then clears the flag itself; a
 * transitionScale of 2 takes half a second.
 */
#include "ui/motion/temp_animator.h"

#include "engine/anim/animator.h"

ENGINE_REGISTER(TempAnimator);

using engine::Time;

void TempAnimator::OnFrame()
{
    if (std::exchange(lastHide, hideStart) != hideStart)
        hideStartTime = Time::Now();
    if (!hideStart)
        return;
    const float ramp = (Time::Now() - hideStartTime) * transitionScale;
    hideStart = ramp < 1;
    GetComponent<engine::Animator>()->SetFloat("HideToIdleTransition", ramp);
}
