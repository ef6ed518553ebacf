#include "battle/units/zanto_animators.h"

#include "engine/anim/animator.h"

ENGINE_REGISTER(ZantoBaseAnimator)
ENGINE_REGISTER(ZantoShooterBaseAnimator)
ENGINE_REGISTER(ZantoCharacterAnimator)
ENGINE_REGISTER(ZantoMinionAnimator)

void ZantoBaseAnimator::Fire(std::string_view trigger) const
{
    if (animator)
        animator->SetTrigger(trigger);
}

void ZantoCharacterAnimator::PlayAgitIdle(bool value)
{
    curAgitValue = value;
    if (value && animator) {
        animator->SetInteger("GunType", 0);
        animator->SetLayerWeight(animator->LayerIndex("DamageLayer"), 0);
    }
}

void ZantoCharacterAnimator::OnActivate()
{
    if (curAgitValue && animator)
        animator->SetInteger("GunType", 0);
}
