/*
 * Lays a gun look over the gun behind an effect's owner while the component is active. Activation
 * searches for the gun's controller if none is kept and adds the look to it; deactivation erases
 * it from that same controller, even if another gun has been selected since. Recycle has to clear
 * the references before the look serves another owner.
 */
#include "battle/status_effects/status_effect_gun_effect.h"

#include "battle/effects/battle_object_effects.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"

ENGINE_REGISTER(StatusEffectGunEffect)

namespace {

Ref<GunBase> SelectedGunOf(const Ref<ShooterBase>& shooter)
{
    return shooter && shooter->gunManager ? shooter->gunManager->selectedGun() : nullptr;
}

} // namespace

void StatusEffectGunEffect::OnActivate()
{
    if (!gunController)
        _FindGun();
    if (gunController)
        gunController->AddSEEffect(statusEffectGunEffect);
}

void StatusEffectGunEffect::OnDeactivate()
{
    if (gunController)
        gunController->EraseSEEffect();
}

void StatusEffectGunEffect::_FindGun()
{
    if (const Ref<BattleObjectEffect> shown = GetComponent<BattleObjectEffect>())
        actor = shown->actor;
    // With no owner yet, gunController stays empty and the next activation searches again.
    if (!actor)
        return;
    switch (actor->GetBattleObjectType()) {
    case BATTLE_OBJECT_TYPE::SHOOTER:
    case BATTLE_OBJECT_TYPE::DRIVER: selectedGun = SelectedGunOf(actor.As<ShooterBase>()); break;
    case BATTLE_OBJECT_TYPE::GUN: selectedGun = actor.As<GunBase>(); break;
    default:
        // Other units lead through their player to the main shooter's selected gun.
        if (const Ref<Unit> unit = actor.As<Unit>(); unit && unit->player())
            selectedGun = SelectedGunOf(unit->player()->GetMainShooter());
        break;
    }
    if (selectedGun)
        gunController = selectedGun->gunController;
}
