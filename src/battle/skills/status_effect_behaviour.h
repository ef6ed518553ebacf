#pragma once

#include "battle/skills/status_effect_info.h"

class zqStatusEffectBase;

/// What a status effect does besides its action while the action is on: most behaviours ask the battle server for
/// follow-up effects, at the start, at intervals or on battle events; two only present. A behaviour runs its base steps
/// and then its own; `link` chains the next behaviour of the same template.
class zqSEActionBehaviourBase : public Component {
public:
    enum class STATE { ENTER, UPDATE, EXIT };

    virtual void OnEnter();
    virtual void OnUpdate(float dt);
    virtual void OnExit();

    /// Along the whole chain.
    void SetOwnerSE(const Ref<zqStatusEffectBase>& owner);
    const Ref<zqStatusEffectBase>& OwnerSE() const { return _OwnerSE; }

    bool Enable = true;
    STATE state = STATE::EXIT;
    OptionalRef<zqSEActionBehaviourBase> link;

protected:
    int32_t _GetNextSEId(NEXT_SE_SLOT slot) const;

    Ref<zqStatusEffectBase> _OwnerSE;

    ENGINE_COMPONENT(zqSEActionBehaviourBase, Component, Enable, link)
};
