/*
 * Finds what a ray hits, samples velocity, and fits colliders with hit boxes. Both generators walk
 * the colliders below their object, reuse a hit box that is already there and overwrite its ratio,
 * defense type and owner, so running them again adds no second box. The ratio they set later
 * scales the damage in HitBox::OnDamage.
 */
#include "battle/units/hit_checkers.h"

#include "battle/units/hit_box.h"
#include "battle/units/unit.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

ENGINE_REGISTER(HitChecker)
ENGINE_REGISTER(RayHitChecker)
ENGINE_REGISTER(DefaultHitboxGenerator)
ENGINE_REGISTER(ZantoCharacterHitboxGenerator)

namespace {
constexpr float kHeadRatio = 1.5f;
}

bool RayHitChecker::FindHittedObj(const engine::Ray& ray, engine::RaycastHit& hit, engine::LayerMask layerMask,
                                  Ref<HitBox>& hitBox)
{
    // The hit box is cleared on a hit as well as on a miss; on a miss, hit keeps the caller's old
    // value.
    hitBox = nullptr;
    const std::optional<engine::RaycastHit> found = engine::Physics::Raycast(ray, kRange, layerMask);
    if (!found)
        return false;
    hit = *found;
    return true;
}

void VelocityChecker::FixedUpdate(Vec3 nowPos)
{
    // The first sample has no earlier position to compare with, so it gives zero. After that,
    // moving 0.1 units in a step of 0.02 seconds gives 5 units per second.
    if (bFirst) {
        velocity = {};
        bFirst = false;
    } else {
        velocity = (nowPos - lastPos) / engine::Time::FixedDelta();
    }
    lastPos = nowPos;
}

void DefaultHitboxGenerator::GenerateHitBox(const Ref<Unit>& parent)
{
    for (const Ref<engine::Collider>& collider : GetObject().GetComponentsInChildren<engine::Collider>()) {
        if (!collider->IsEnabled())
            continue;
        const Ref<HitBox> hitBox = collider->GetObject().GetOrAddComponent<HitBox>();
        const Ref<HitBoxDefenseType> marker = collider->GetComponent<HitBoxDefenseType>();
        const bool engine = marker && marker->defenseType == DefenseTypeEnum::DefCarEngine;
        hitBox->ratio = engine ? kHeadRatio : 1;
        // Any marker other than the engine's is replaced by car body here, whereas the character
        // generator keeps the marked type.
        hitBox->defenseType = engine ? DefenseTypeEnum::DefCarEngine : DefenseTypeEnum::DefCarBody;
        hitBox->Owner = parent;
    }
}

void ZantoCharacterHitboxGenerator::GenerateHitBox(const Ref<Unit>& parent)
{
    for (const Ref<engine::Collider>& collider : GetObject().GetComponentsInChildren<engine::Collider>(true)) {
        if (!collider->IsEnabled())
            continue;
        const Ref<HitBox> hitBox = collider->GetObject().GetOrAddComponent<HitBox>();
        const Ref<HitBoxDefenseType> marker = collider->GetComponent<HitBoxDefenseType>();
        const DefenseTypeEnum type = marker ? marker->defenseType : DefenseTypeEnum::DefShooterBody;
        hitBox->ratio = type == DefenseTypeEnum::DefShooterHead ? kHeadRatio : 1;
        hitBox->defenseType = type;
        hitBox->Owner = parent;
    }
}
