#include "battle/units/battle_object.h"

#include "battle/units/unit.h"

ENGINE_REGISTER(BattleObject)

void BattleObject::OnCreate()
{
    // TODO(unbuilt): take the effect anchors (BattleObjectEffectManagerSet) from the children once effects exist.
}

// TODO(unbuilt): the lookups through guns and players, once both exist; until then only units answer.

Ref<GunBase> BattleObject::GetGun(const Ref<BattleObject>& obj)
{
    return {};
}

Ref<ShooterBase> BattleObject::GetOwnerShooter(const Ref<BattleObject>& obj)
{
    return {};
}

Ref<Unit> BattleObject::GetUnit(const Ref<BattleObject>& obj)
{
    return obj.As<Unit>();
}

Ref<ShooterBase> BattleObject::GetShooterBase(const Ref<BattleObject>& obj)
{
    return {};
}

Ref<Shooter> BattleObject::GetShooter(const Ref<BattleObject>& obj)
{
    return {};
}

Ref<ShooterBase> BattleObject::GetMainShooter(const Ref<BattleObject>& obj)
{
    return {};
}

Ref<ZantoCar> BattleObject::GetCar(const Ref<BattleObject>& obj)
{
    return {};
}

Ref<Driver> BattleObject::GetDriver(const Ref<BattleObject>& obj)
{
    return {};
}

Ref<BattleObject> BattleObject::GetBattleObject(const Ref<BattleObject>& target, BATTLE_OBJECT_TYPE type)
{
    return target;
}

Ref<BattleObject> BattleObject::GetBattleObject(const Ref<BattleObject>& target, BATTLE_EFFECT_TARGET_TYPE type)
{
    return target;
}
