#include "battle/guns/gun_base.h"

#include "battle/guns/battle_gun_manager.h"

ENGINE_REGISTER(GunBase)
ENGINE_REGISTER(BulletBoard)
ENGINE_REGISTER(BattleGunManager)
