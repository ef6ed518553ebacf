#pragma once

#include "battle/guns/effects/gun_effects.h"

class BattleObject;
class GunBase;
class GunControlManager;

/// Part of an effect that a status effect shows on its owner: while it is shown, the gun behind the owner fires with
/// this look, over its own.
class StatusEffectGunEffect : public Component {
public:
    BulletGunEffect statusEffectGunEffect;
    OptionalRef<BattleObject> actor;
    OptionalRef<GunBase> selectedGun;
    OptionalRef<GunControlManager> gunController;

    /// Forgets the gun, for a look that is kept hidden to be shown again on another.
    void Recycle()
    {
        actor = nullptr;
        selectedGun = nullptr;
        gunController = nullptr;
    }

private:
    void OnActivate() override;
    void OnDeactivate() override;

    /// The gun is found once, when the effect is first shown with its owner known, and kept.
    void _FindGun();

    ENGINE_COMPONENT(StatusEffectGunEffect, Component, statusEffectGunEffect)
};
