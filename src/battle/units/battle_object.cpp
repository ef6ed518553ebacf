/*
 * Finds the gun, shooter, unit, car or driver related to a battle object, and collects the
 * object's effect anchors at creation. Most lookups test first what the object itself is, then ask
 * its player, reached through a gun's owner or straight from a unit. A missing link on the way
 * gives none, which only the lookup by effect target turns back into the target.
 */
#include "battle/units/battle_object.h"

#include "battle/effects/battle_object_effects.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/unit.h"

ENGINE_REGISTER(BattleObject)

void BattleObject::_MakeEffectSet()
{
    if (!effectManager)
        effectManager = GetObject().GetOrAddComponent<BattleObjectEffectManagerSet>();
}

void BattleObject::OnCreate()
{
    // The set must exist before the loop hands it the anchors.
    _MakeEffectSet();
    for (const Ref<BattleObjectEffectManager>& manager :
         GetObject().GetComponentsInChildren<BattleObjectEffectManager>(true))
        effectManager->AddManager(manager);
}

namespace {

Ref<ZANTO::Player> PlayerOf(const Ref<BattleObject>& obj)
{
    // A gun is decided here for good: without an owner it has no player.
    if (const Ref<GunBase> gun = obj.As<GunBase>())
        return gun->Owner ? gun->Owner->player() : nullptr;
    if (const Ref<Unit> unit = obj.As<Unit>())
        return unit->player();
    return {};
}

Ref<GunBase> SelectedGunOf(const Ref<ShooterBase>& shooter)
{
    // Accepts none, so callers can pass on a lookup that failed.
    return shooter && shooter->gunManager ? shooter->gunManager->selectedGun() : nullptr;
}

} // namespace

Ref<GunBase> BattleObject::GetGun(const Ref<BattleObject>& obj)
{
    // A gun stands for itself, even when its owner has another one selected.
    if (const Ref<GunBase> gun = obj.As<GunBase>())
        return gun;
    return SelectedGunOf(GetShooterBase(obj));
}

Ref<ShooterBase> BattleObject::GetOwnerShooter(const Ref<BattleObject>& obj)
{
    if (const Ref<GunBase> gun = obj.As<GunBase>())
        return gun->Owner;
    Ref<ShooterBase> shooter = obj.As<ShooterBase>();
    // Only a car borrows the player's main shooter; other units that are no shooters end with
    // none.
    if (!shooter && obj.As<ZantoCar>()) {
        const Ref<ZANTO::Player> player = PlayerOf(obj);
        shooter = player ? player->GetMainShooter() : nullptr;
    }
    // The answer is the owner of the selected gun, so a shooter with no gun selected gives none.
    const Ref<GunBase> gun = SelectedGunOf(shooter);
    return gun ? Ref<ShooterBase>{gun->Owner} : nullptr;
}

Ref<Unit> BattleObject::GetUnit(const Ref<BattleObject>& obj)
{
    if (const Ref<GunBase> gun = obj.As<GunBase>())
        return gun->Owner;
    return obj.As<Unit>();
}

Ref<ShooterBase> BattleObject::GetShooterBase(const Ref<BattleObject>& obj)
{
    if (const Ref<GunBase> gun = obj.As<GunBase>())
        return gun->Owner;
    if (const Ref<ShooterBase> shooter = obj.As<ShooterBase>())
        return shooter;
    // Reached by cars and other units, but not by a gun without an owner.
    return GetMainShooter(obj);
}

Ref<Shooter> BattleObject::GetShooter(const Ref<BattleObject>& obj)
{
    // The cast comes last: a ShooterBase of another kind gives none instead of falling back to the
    // main shooter.
    return GetShooterBase(obj).As<Shooter>();
}

Ref<ShooterBase> BattleObject::GetMainShooter(const Ref<BattleObject>& obj)
{
    const Ref<ZANTO::Player> player = PlayerOf(obj);
    return player ? player->GetMainShooter() : nullptr;
}

Ref<ZantoCar> BattleObject::GetCar(const Ref<BattleObject>& obj)
{
    const Ref<ZANTO::Player> player = PlayerOf(obj);
    return player ? player->GetCar() : nullptr;
}

Ref<Driver> BattleObject::GetDriver(const Ref<BattleObject>& obj)
{
    const Ref<ZANTO::Player> player = PlayerOf(obj);
    return player ? player->GetMainDriver().As<Driver>() : nullptr;
}

Ref<BattleObject> BattleObject::GetBattleObject(const Ref<BattleObject>& target, BATTLE_OBJECT_TYPE type)
{
    switch (type) {
    case BATTLE_OBJECT_TYPE::GUN: return GetGun(target);
    case BATTLE_OBJECT_TYPE::SHOOTER: return GetShooter(target);
    case BATTLE_OBJECT_TYPE::CAR: return GetCar(target);
    default: return target;
    }
}

Ref<BattleObject> BattleObject::GetBattleObject(const Ref<BattleObject>& target, BATTLE_EFFECT_TARGET_TYPE type)
{
    Ref<BattleObject> found;
    switch (type) {
    case BATTLE_EFFECT_TARGET_TYPE::SHOOTER: found = GetShooter(target); break;
    case BATTLE_EFFECT_TARGET_TYPE::DRIVER: found = GetDriver(target); break;
    case BATTLE_EFFECT_TARGET_TYPE::CAR: found = GetCar(target); break;
    case BATTLE_EFFECT_TARGET_TYPE::GUN: found = GetGun(target); break;
    default: break;
    }
    // An effect for CAR on a unit whose player has no car therefore lands on that unit.
    return found ? found : target;
}
