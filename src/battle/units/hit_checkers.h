#pragma once

#include "core/prelude.h"

namespace engine {
struct Ray;
struct RaycastHit;
struct LayerMask;
} // namespace engine
class HitBox;
class Unit;

/// Finds what a shot hits.
class HitChecker : public Component {
public:
    virtual bool FindHittedObj(const engine::Ray& ray, engine::RaycastHit& hit, engine::LayerMask layerMask,
                               Ref<HitBox>& hitBox) = 0;

    ENGINE_COMPONENT(HitChecker, Component)
};

/// A physics ray within 50 units; the caller takes the hit box from the collider it gets.
class RayHitChecker : public HitChecker {
public:
    static constexpr float kRange = 50;

    bool FindHittedObj(const engine::Ray& ray, engine::RaycastHit& hit, engine::LayerMask layerMask,
                       Ref<HitBox>& hitBox) override;

    ENGINE_COMPONENT(RayHitChecker, HitChecker)
};

/// A shooter's velocity, sampled every physics step, for the shells its guns eject.
struct VelocityChecker {
    void FixedUpdate(Vec3 nowPos);

    Vec3 velocity{};
    Vec3 lastPos{};
    bool bFirst = true;
};

/// Puts hit boxes on the active colliders of a prop: engines count 1.5, everything else is car body.
class DefaultHitboxGenerator : public Component {
public:
    void GenerateHitBox(const Ref<Unit>& parent);

    ENGINE_COMPONENT(DefaultHitboxGenerator, Component)
};

/// Puts hit boxes on every collider of a character, inactive ones too: heads count 1.5, the rest is body unless
/// marked otherwise.
class ZantoCharacterHitboxGenerator : public Component {
public:
    void GenerateHitBox(const Ref<Unit>& parent);

    ENGINE_COMPONENT(ZantoCharacterHitboxGenerator, Component)
};
