#include "battle/units/zanto_animators.h"

#include "engine/anim/animator.h"

ENGINE_REGISTER(ZantoBaseAnimator)
ENGINE_REGISTER(ZantoShooterBaseAnimator)
ENGINE_REGISTER(ZantoCharacterAnimator)
ENGINE_REGISTER(ZantoMinionAnimator)
ENGINE_REGISTER(ZantoDriverAnimator)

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

void ZantoBaseAnimator::Zoom(bool zoom) const
{
    if (!animator)
        return;
    if (zoom) {
        animator->ResetTrigger("TrigZoomOff");
        animator->SetTrigger("TrigZoom");
    } else {
        animator->SetTrigger("TrigZoomOff");
    }
}

void ZantoBaseAnimator::_Damage(float value) const
{
    if (!animator)
        return;
    // A knock-back in progress is never cut short by a flinch.
    const int layer = animator->LayerIndex("DamageLayer");
    if (layer >= 0 && animator->CurrentState(layer).name == "KnockBack")
        return;
    animator->SetFloat("DamageRatio", value);
    animator->SetTrigger("TrigDamage");
}

void ZantoShooterBaseAnimator::SetStandCrouchValue(float ratio)
{
    hideToStandRatio = std::clamp(ratio, 0.0f, 1.0f);
    if (animator)
        animator->SetFloat("HideToIdleTransition", hideToStandRatio);
}

void ZantoShooterBaseAnimator::OnGameStart()
{
    if (animator)
        animator->SetFloat("HideToIdleTransition", hideToStandRatio);
}

void ZantoDriverAnimator::SetBack(bool isBack)
{
    if (animator)
        animator->SetBool("IsBack", isBack);
}

void ZantoDriverAnimator::SetHandleTurnRatio(float ratio)
{
    if (animator)
        animator->SetFloat("RiderTurnRatio", ratio);
}

void ZantoDriverAnimator::SetLRRatio(float ratio)
{
    if (animator)
        animator->SetFloat("LRRatio", ratio);
}

void ZantoCharacterAnimator::OnGameStart()
{
    ZantoShooterBaseAnimator::OnGameStart();
    if (animator)
        animator->SetBool("InBattle", true);
}
