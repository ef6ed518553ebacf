/*
 * Passes enter, update and exit down a chain of behaviours joined by link, each recording its
 * phase before it calls the next.
 */
#include "battle/skills/status_effect_behaviour.h"

#include "battle/skills/status_effect_base.h"

ENGINE_REGISTER(zqSEActionBehaviourBase)

void zqSEActionBehaviourBase::OnEnter()
{
    // A disabled behaviour also stops the call here, so those behind it miss it even when they are
    // enabled.
    if (!Enable)
        return;
    state = STATE::ENTER;
    if (link)
        link->OnEnter();
}

void zqSEActionBehaviourBase::OnUpdate(float dt)
{
    if (!Enable)
        return;
    state = STATE::UPDATE;
    if (link)
        link->OnUpdate(dt);
}

void zqSEActionBehaviourBase::OnExit()
{
    if (!Enable)
        return;
    state = STATE::EXIT;
    if (link)
        link->OnExit();
}

void zqSEActionBehaviourBase::SetOwnerSE(const Ref<zqStatusEffectBase>& owner)
{
    // Walks the links directly, so disabled behaviours get the owner too.
    for (Ref<zqSEActionBehaviourBase> behaviour = this; behaviour; behaviour = behaviour->link)
        behaviour->_OwnerSE = owner;
}

int32_t zqSEActionBehaviourBase::_GetNextSEId(NEXT_SE_SLOT slot) const
{
    return zqStatusEffectBase::GetNextSEId(slot, _OwnerSE);
}
