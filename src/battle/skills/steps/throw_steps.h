#pragma once

#include "battle/effects/battle_object_effects.h"
#include "battle/skills/skill_behaviour.h"

class ExplosionThowableObj;
class Thrower;

/// Throws its one throwable at every unit of the use's target list, timed by the animation's action when it plays
/// one. An empty target list gives up the use.
class SkillAction_Throw : public SkillActionBase {
public:
    void OnStartState() override;

    Ref<Thrower> thrower;
    OptionalRef<ExplosionThowableObj> throwableObj;
    SKILL_END_TYPE endType = SKILL_END_TYPE::ANIMATION_END_CALLBACK;
    ZantoAnimationType animationType = ZantoAnimationType::NONE;
    float endTime = 0;
    OptionalRef<SceneObject> handTransform;

protected:
    /// False when the use was given up.
    bool _Begin();
    bool _StartAnimation();
    void _EndAnimation();
    Routine CheckTime(float seconds);
    virtual void _Fire();
    void _End();
    /// Sets a throwable on its way to the unit.
    void _ThrowAt(const Ref<ExplosionThowableObj>& throwable, const Ref<Unit>& unit, const Ref<SceneObject>& hand,
                  bool setTargetUnit);
    /// The end that follows the throw at the start, when the step plays no animation or does not wait for its end.
    virtual void _AfterFirstThrow(bool animated);

    bool _endAnimationCallBack = false;
    float _Duration() const { return endTime; }

    ENGINE_COMPONENT(SkillAction_Throw, SkillActionBase, thrower, throwableObj, endType, animationType, endTime,
                     handTransform)
};

/// Throws a pooled copy of its template at every target, from the anchor of an effect position when no hand is set.
class SkillAction_Throw2 : public SkillAction_Throw {
public:
    void OnStartState() override;

    Ref<SceneObject> throwableTemplate;
    float endTtime = 0;
    BATTLE_EFFECT_TARGET_TYPE effectTargetType = BATTLE_EFFECT_TARGET_TYPE::SHOOTER;
    BATTLE_EFFECT_POSITION_TYPE effectPositionType = BATTLE_EFFECT_POSITION_TYPE::NONE;

protected:
    void _Fire() override;
    void _AfterFirstThrow(bool animated) override;

    ENGINE_COMPONENT(SkillAction_Throw2, SkillAction_Throw, throwableTemplate, endTtime, effectTargetType,
                     effectPositionType)
};

/// Throws pooled copies from both hands in turn.
class SkillAction_DualThrow : public SkillAction_Throw2 {
public:
    void OnStartState() override;

    bool leftFirst = true;

protected:
    void _Fire() override;

private:
    bool orderLeft = true;

    ENGINE_COMPONENT(SkillAction_DualThrow, SkillAction_Throw2, leftFirst)
};
