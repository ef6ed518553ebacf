/*
 * Sizes the success zone on the dial and replays one of two tweens for the outcome of a fast
 * reload.
 */
#include "battle/hud/panels/fast_reload_anim.h"

#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"

ENGINE_REGISTER(FastReloadAnim)

void FastReloadAnim::OnCreate()
{
    // Read before Success overwrites `to`.
    successMove = successAnim->to.y;
}

void FastReloadAnim::SetSuccessZone(float totalReloadingTime)
{
    const float share = totalReloadingTime > 0 ? kSuccessSeconds / totalReloadingTime : 1;
    successZone->SetFillAmount(share);
    // Turned by half its own arc: a 1.645 s reload gives a share of 0.1, a 36-degree arc turned 18
    // degrees.
    successZone->GetObject().SetLocalRotation(glm::angleAxis(glm::radians(share * -180), engine::kForward));
}

void FastReloadAnim::Success(float angle)
{
    successAnim->to = {-std::sin(angle) * successMove, std::cos(angle) * successMove, 0};
    successAnim->SetFactor(0);
    successAnim->Play(true);
}

void FastReloadAnim::Fail()
{
    failAnim->SetFactor(0);
    failAnim->Play(true);
}
