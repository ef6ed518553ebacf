/*
 * Turns the damage a car part takes into a remaining ratio and shows the damage state whose range
 * holds it. Damage and BreakParts both write the ratio and let _ChangeState swap the state
 * objects, whose activation hooks save and restore the part's rest pose. A plain state then
 * offsets the part from that pose frame by frame, while the exploding state hands the part to its
 * loose body. InitData has to run before the first damage, since the hit points are summed from
 * the boxes it gathers.
 */
#include "battle/units/cars/state_parts.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/units/cars/explosion_rigid_body.h"
#include "battle/units/hit_box.h"
#include "engine/base/random.h"

ENGINE_REGISTER(StateParts, BreakParts, Reset)
ENGINE_REGISTER(StatePartsComponent)
ENGINE_REGISTER(StatePartsExplosion)

void StateParts::OnCreate()
{
    const SceneObject& self = GetObject();
    initPos = self.LocalPosition();
    initRot = self.LocalRotation();
    initScale = self.LocalScale();
    std::ranges::stable_sort(damageState, std::greater{}, &StatePartsData::damageRatioMax);
    for (StatePartsData& state : damageState) {
        if (!state.component)
            continue;
        state.component->OwnerStateParts = this;
        state.component->ready = true;
        state.component->GetObject().SetActive(false);
    }
}

void StateParts::InitData()
{
    if (!partsObj)
        return;
    hitboxs.clear();
    if (const Ref<HitBox> own = partsObj->GetComponent<HitBox>())
        hitboxs.push_back(own);
    for (const Ref<SceneObject>& child : partsObj->Children())
        if (const Ref<HitBox> hitBox = child->GetComponent<HitBox>())
            hitboxs.push_back(hitBox);
    for (const Ref<HitBox>& hitBox : hitboxs)
        hitBox->stateParts = this;
}

void StateParts::Damage(float damage, float maxHp)
{
    // The sum waits for the first damage because the car writes the hit points into the boxes on
    // its first frame, after InitData. Two boxes of 100 give 200, so a damage of 50 leaves 150 and
    // a ratio of 0.75.
    if (!initHPData) {
        initHPData = true;
        HPMax = 0;
        for (const Ref<HitBox>& hitBox : hitboxs)
            if (hitBox)
                HPMax += hitBox->maxHP;
        HPNow = HPMax;
    }
    HPNow -= damage;
    // A part without hit boxes has nothing to lose, so it breaks at its first damage.
    nowDamageRatio = HPMax > 0 ? std::max(0.0f, HPNow / HPMax) : 0;
    _ChangeState();
}

void StateParts::BreakParts()
{
    nowDamageRatio = 0;
    _ChangeState();
}

void StateParts::Reset()
{
    initHPData = false;
    nowDamageRatio = 1;
    GetObject().SetLocalPosition(initPos);
    GetObject().SetLocalRotation(initRot);
    GetObject().SetLocalScale(initScale);
    _ActivateComponents(false);
    nowState.reset();
}

void StateParts::_ActivateComponents(bool active)
{
    for (const StatePartsData& state : damageState)
        if (state.component)
            state.component->GetObject().SetActive(active);
}

void StateParts::_ChangeState()
{
    for (const StatePartsData& state : damageState) {
        if (!state.component || !state.component->ready)
            continue;
        // The upper bound is excluded: with ranges [0.5, 0.8) and [0, 0.5), a ratio of 0.5 picks
        // the first, and an untouched part at 1 matches neither.
        if (nowDamageRatio < state.damageRatioMin || nowDamageRatio >= state.damageRatioMax)
            continue;
        if (state.component->GetObject().IsActiveSelf())
            return;
        // The old state goes off first so that its OnDeactivate puts the part back in its rest
        // pose before the next state's OnActivate saves that pose. The other way round, the new
        // state would take the animated pose for the rest pose.
        if (nowState && nowState->component)
            nowState->component->GetObject().SetActive(false);
        nowState = state;
        state.component->GetObject().SetActive(true);
        return;
    }
}

Vec3 StateParts::RunnerVelocity() const
{
    return runner ? runner->velocity : Vec3{};
}

void StatePartsComponent::OnActivate()
{
    if (!OwnerStateParts || !OwnerStateParts->partsObj)
        return;
    const SceneObject& part = *OwnerStateParts->partsObj;
    initLocalPos = part.LocalPosition();
    initLocalRot = part.LocalRotation();
    initLocalScale = part.LocalScale();
}

void StatePartsComponent::OnDeactivate()
{
    if (!OwnerStateParts || !OwnerStateParts->partsObj)
        return;
    SceneObject& part = *OwnerStateParts->partsObj;
    part.SetLocalPosition(initLocalPos);
    part.SetLocalRotation(initLocalRot);
    part.SetLocalScale(initLocalScale);
}

void StatePartsComponent::OnFrame()
{
    if (!OwnerStateParts || !OwnerStateParts->partsObj)
        return;
    SceneObject& part = *OwnerStateParts->partsObj;
    const SceneObject& self = GetObject();
    part.SetLocalPosition(self.LocalPosition() + initLocalPos);
    part.SetLocalRotation(self.LocalRotation() * initLocalRot);
    // A state scale of 1 means no change, hence the subtraction: 1.2 on a part of scale 1 gives
    // 1.2 + 1 - 1 = 1.2.
    part.SetLocalScale(self.LocalScale() + initLocalScale - Vec3{1, 1, 1});
}

void StatePartsExplosion::OnCreate()
{
    if (OwnerStateParts && OwnerStateParts->partsObj)
        explosionRigidBody = OwnerStateParts->partsObj->GetComponent<ExplosionRigidBody>();
}

void StatePartsExplosion::OnActivate()
{
    StatePartsComponent::OnActivate();
    const Vec3 velocity = OwnerStateParts ? OwnerStateParts->RunnerVelocity() : Vec3{};
    // The runner's velocity carries the part along and the random height lifts it: velocity (10,
    // 0, 0), a draw of 3.5 and a power of 2 give (20, 7, 0).
    const Vec3 force = Vec3{velocity.x, engine::Random::Range(3.0f, 4.0f), velocity.z} * power;
    if (explosionRigidBody)
        explosionRigidBody->Expolsion(false, force, engine::ForceMode::Force);
}

void StatePartsExplosion::OnDeactivate()
{
    StatePartsComponent::OnDeactivate();
    if (explosionRigidBody && explosionRigidBody->GetObject().IsActive())
        explosionRigidBody->SetActivate(false, false);
}
