/*
 * Steps that throw explosive objects at the units a skill has targeted. OnStartState prepares the
 * use through _Begin, finds the hand, starts the animation and either waits for the animator to
 * call _Fire or throws at once. _ThrowAt loads the shared thrower for one unit and releases it.
 * The base step throws one fixed object, while the two derived steps take a copy from the pool for
 * each unit. How the step ends depends on endType and on whether an animation was started.
 */
#include "battle/skills/steps/throw_steps.h"

#include "battle/guns/throwables/explosion_throwable.h"
#include "core/object_pool.h"

ENGINE_REGISTER(SkillAction_Throw)
ENGINE_REGISTER(SkillAction_Throw2)
ENGINE_REGISTER(SkillAction_DualThrow)

namespace {

/// A pooled throwable goes back this long after it was thrown, whatever its state.
constexpr float kPooledThrowableSeconds = 5;

Ref<ExplosionThowableObj> SpawnThrowable(const Ref<SceneObject>& original)
{
    const Ref<zqObjectPoolElement> element = original ? zqObjectPoolManager::Instance()->Spawn(original) : nullptr;
    // Callers skip the unit when they get null, so an empty pool result costs one throw and not
    // the whole volley.
    if (!element)
        return nullptr;
    element->Despawn(kPooledThrowableSeconds);
    return element->GetComponent<ExplosionThowableObj>();
}

} // namespace

// SkillAction_Throw

bool SkillAction_Throw::_Begin()
{
    _SetPaketData();
    if (endType == SKILL_END_TYPE::TIME)
        StartRoutine(CheckTime(_Duration()), "CheckTime");
    // Read after _SetPaketData, which fills the packet for this use. The callers stop at once on
    // false, before any animation or throw.
    if (packetData->targets.empty()) {
        CancleSkill();
        return false;
    }
    return true;
}

void SkillAction_Throw::OnStartState()
{
    if (!_Begin())
        return;
    if (!handTransform && OwnerBehaviour && OwnerBehaviour->zantoAnimator)
        handTransform = OwnerBehaviour->zantoAnimator->weaponBone;
    const bool animated = _StartAnimation();
    // Here the throw is left to the animation: its action calls _Fire and its end calls _End.
    if (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK && animated)
        return;
    _Fire();
    _AfterFirstThrow(animated);
}

void SkillAction_Throw::_AfterFirstThrow(bool animated)
{
    // Without an animation the throw has ended the step already.
    if (animated && endType == SKILL_END_TYPE::NONE)
        _End();
}

bool SkillAction_Throw::_StartAnimation()
{
    const Ref<ZantoBaseAnimator> animator = OwnerBehaviour ? OwnerBehaviour->zantoAnimator : nullptr;
    if (!animator || animationType == ZantoAnimationType::NONE)
        return false;
    // Tells _Fire that the animator's callbacks are in place, so the throw itself must not end the
    // step.
    _endAnimationCallBack = true;
    animator->SetCustomAnimationNum(animationType);
    animator->actionAnimationCallback.Add(this, &SkillAction_Throw::_Fire);
    if (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK)
        animator->endCustomAnimationCallback.Add(this, &SkillAction_Throw::_End);
    return true;
}

void SkillAction_Throw::_EndAnimation()
{
    const Ref<ZantoBaseAnimator> animator = OwnerBehaviour ? OwnerBehaviour->zantoAnimator : nullptr;
    if (!animator)
        return;
    // Undoes what _StartAnimation registered, using the same test on endType, so endType must not
    // change during a use.
    _endAnimationCallBack = false;
    animator->actionAnimationCallback.Remove(this, &SkillAction_Throw::_Fire);
    if (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK)
        animator->endCustomAnimationCallback.Remove(this, &SkillAction_Throw::_End);
}

Routine SkillAction_Throw::CheckTime(float seconds)
{
    co_await engine::Seconds(seconds);
    _End();
}

void SkillAction_Throw::_End()
{
    // The animator belongs to the owner and outlives the step; a callback left on it would throw
    // again during a later animation.
    _EndAnimation();
    EndState();
}

void SkillAction_Throw::_ThrowAt(const Ref<ExplosionThowableObj>& throwable, const Ref<Unit>& unit,
                                 const Ref<SceneObject>& hand, bool /*setTargetUnit*/)
{
    // Each throw gets a packet of its own, since the step fills its packet again on the next
    // _Fire.
    throwable->packetData = Make<SkillBehaviourPacketPlayer>();
    throwable->packetData->CloneData(*packetData);
    // A pooled copy may still carry the placement and scale of its last flight.
    throwable->GetObject().SetLocalPosition({});
    throwable->GetObject().SetLocalRotation(Quat{});
    throwable->GetObject().SetLocalScale(Vec3{1, 1, 1});
    throwable->followTarget = Ref<SceneObject>{unit->GetObject()};
    throwable->explosionLayerMaskNum = unit->GetObject().layer.Number();
    // The thrower is shared by all throws of the step, so hand and object are set anew right
    // before each Throw.
    thrower->hand = hand;
    thrower->throwableObj = throwable;
    thrower->Throw();
}

void SkillAction_Throw::_Fire()
{
    // Filled again because an animation's action can come well after _Begin.
    _SetPaketData();
    if (!thrower || !throwableObj)
        return;
    for (const Ref<Unit>& unit : _TargetUnits())
        _ThrowAt(throwableObj, unit, handTransform, true);
    // Without an animation nothing else would end the step after the throw.
    if (!_endAnimationCallBack)
        EndState();
}

// SkillAction_Throw2

void SkillAction_Throw2::OnStartState()
{
    if (!_Begin())
        return;
    // A hand that is already set wins. Otherwise the first anchor of the effect position is taken
    // and kept in the field for later uses.
    if (!handTransform && OwnerBehaviour) {
        const Ref<BattleObject> related = BattleObject::GetBattleObject(OwnerBehaviour->OwnerObj, effectTargetType);
        if (related && related->effectManager) {
            const std::vector<Ref<SceneObject>> anchors = related->effectManager->GetPos(effectPositionType);
            if (!anchors.empty())
                handTransform = anchors.front();
        }
    }
    const bool animated = _StartAnimation();
    if (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK && animated)
        return;
    _Fire();
    _AfterFirstThrow(animated);
}

void SkillAction_Throw2::_AfterFirstThrow(bool /*animated*/)
{
    // This class's _Fire does not end the step, so with NONE the end has to come from here,
    // animated or not.
    if (endType == SKILL_END_TYPE::NONE)
        _End();
}

void SkillAction_Throw2::_Fire()
{
    _SetPaketData();
    if (!thrower)
        return;
    for (const Ref<Unit>& unit : _TargetUnits()) {
        if (const Ref<ExplosionThowableObj> throwable = SpawnThrowable(throwableTemplate))
            _ThrowAt(throwable, unit, handTransform, false);
    }
}

// SkillAction_DualThrow

void SkillAction_DualThrow::OnStartState()
{
    if (!_Begin())
        return;
    // Restarts the order for each use; the hands come from the animator's bones in _Fire, so no
    // hand is looked up here.
    orderLeft = leftFirst;
    const bool animated = _StartAnimation();
    if (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK && animated)
        return;
    _Fire();
    _AfterFirstThrow(animated);
}

void SkillAction_DualThrow::_Fire()
{
    _SetPaketData();
    const Ref<ZantoBaseAnimator> animator = OwnerBehaviour ? OwnerBehaviour->zantoAnimator : nullptr;
    if (!thrower)
        return;
    for (const Ref<Unit>& unit : _TargetUnits()) {
        Ref<SceneObject> hand;
        if (animator)
            hand = orderLeft ? Ref<SceneObject>{animator->weaponBone_left} : Ref<SceneObject>{animator->weaponBone};
        if (const Ref<ExplosionThowableObj> throwable = SpawnThrowable(throwableTemplate))
            _ThrowAt(throwable, unit, hand, false);
        // With leftFirst set, three targets are served left, right, left. The turn passes even
        // when no copy could be spawned, and a second _Fire in the same use carries on from there.
        orderLeft = !orderLeft;
    }
}
