/*
 * Resolves animator parameter names to ids at creation and fires them on request. Shake and death
 * look their ids up by name in a small table, and the death animation reports its explosion moment
 * back through a callback. The gold truck's own two triggers skip the table and keep their ids in
 * plain fields.
 */
#include "battle/units/cars/zanto_car_animator.h"

#include "engine/anim/animator.h"

ENGINE_REGISTER(ZantoCarAnimator, PlayShaking, ExplosionCallbackFromAnimation)
ENGINE_REGISTER(ZantoGoldTruckAnimator, Damage, Idle, Explosion)

namespace {
constexpr char kShaking[] = "TrigShaking";
constexpr char kDeath[] = "TrigDeath";
constexpr char kDeathBlend[] = "FloatDeath";
constexpr int32_t kNoHash = -1;
} // namespace

void ZantoCarAnimator::OnCreate()
{
    _SetHash(kShaking);
    _SetHash(kDeath);
    _SetHash(kDeathBlend);
}

// Replaces the id of an entry that already has this name, so an entry present before OnCreate is
// refreshed rather than doubled.
void ZantoCarAnimator::_SetHash(const std::string& paramName)
{
    const int32_t hash = engine::AnimatorName{paramName}.id;
    for (CarAnimationNameSet& entry : parameterNameSet)
        if (entry.name == paramName) {
            entry.hash = hash;
            return;
        }
    parameterNameSet.push_back({.hash = hash, .name = paramName});
}

int32_t ZantoCarAnimator::_GetHash(const std::string& paramName) const
{
    for (const CarAnimationNameSet& entry : parameterNameSet)
        if (entry.name == paramName)
            return entry.hash;
    return kNoHash;
}

void ZantoCarAnimator::PlayShaking()
{
    PlayAnimationByTrigger(kShaking);
}

void ZantoCarAnimator::PlayFlickFlack(float rand)
{
    if (!animator)
        return;
    // The blend value goes in before the trigger, so that the death starts with this call's choice
    // and not an earlier one.
    animator->SetFloat(engine::AnimatorName{_GetHash(kDeathBlend)}, rand);
    animator->SetTrigger(engine::AnimatorName{_GetHash(kDeath)});
}

void ZantoCarAnimator::PlayAnimationByTrigger(const std::string& paramTriggerName)
{
    if (animator)
        animator->SetTrigger(engine::AnimatorName{_GetHash(paramTriggerName)});
}

void ZantoCarAnimator::ExplosionCallbackFromAnimation()
{
    if (explosionCallback)
        explosionCallback();
}

void ZantoGoldTruckAnimator::OnCreate()
{
    trigDamage = engine::AnimatorName{"TrigDamage"}.id;
    // Explosion fires this one, so the truck's graph has to start its break from TrigKnockBack.
    trigBreak = engine::AnimatorName{"TrigKnockBack"}.id;
}

void ZantoGoldTruckAnimator::Damage()
{
    if (animator)
        animator->SetTrigger(engine::AnimatorName{trigDamage});
}

void ZantoGoldTruckAnimator::Explosion()
{
    if (animator)
        animator->SetTrigger(engine::AnimatorName{trigBreak});
}
