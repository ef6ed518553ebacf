#pragma once

#include "data/battle/status_effect_info.h"

#include <memory>

class BattleObject;
class zqSEActionBase;
class zqSEActionBehaviourBase;
class zqStatusEffectBase;

/// The part of a live effect that acts: it holds the typed action and the behaviour, and is switched on and off by the
/// effect's update condition. Switching it on starts both, switching it off ends both, so an action's change to a stat
/// lasts exactly while it is on.
class zqStatusEffectAction : public Component {
public:
    zqStatusEffectAction();
    ~zqStatusEffectAction() override;

    /// Builds the typed action of that kind; an unknown kind leaves none.
    void CreateSEAction(const Ref<zqStatusEffectBase>& owner, StatusEffectActionFuntionType kind, float value1,
                        float value2, float value3, float value4);
    /// The flag and the object's own state.
    void SetActive(bool value);
    void UpdateFrame(float dt);
    /// One extra step of a running action, outside the frame.
    void ForceUpdate();
    /// Ends the action, builds it again from its own values and starts the new one.
    void UpdateActionValue();
    /// Back to the values of a copy of its template, for the next effect built on it. Its behaviour has gone.
    void Recycle();

    bool activate = true;
    Ref<zqStatusEffectBase> OwnerstatusEffect;
    OptionalRef<zqSEActionBehaviourBase> behaviour;
    Ref<BattleObject> actor;
    std::unique_ptr<zqSEActionBase> action;
    bool ForceUpdated = false;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(zqStatusEffectAction, Component)
};
