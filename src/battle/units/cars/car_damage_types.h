#pragma once

#include "core/prelude.h"
#include "data/battle/status_effect_info.h"
#include "data/master/defs/defs_battle.h"

/// How far a car's damage has gone; it never goes back.
ENGINE_ENUM(DamagedLevel, NonDamaged = -1, Damaged1 = 0, Damaged2 = 1, Damaged3 = 2);
/// The kind of a floating damage number over a car.
ENGINE_ENUM(CarDamageUIType, Normal, Critical, Engine, CriticalEngine);

namespace ZANTO {
ENGINE_ENUM(STATUSEFFECT_TARGET, NONE, SHOOTER, CAR, GUN);
} // namespace ZANTO

/// The icon shown over a car when it reaches a level.
struct CarDamageLevelType {
    DamagedLevel level = DamagedLevel::NonDamaged;
    OptionalRef<SceneObject> templateObject;

    ENGINE_RECORD(CarDamageLevelType, level, templateObject)
};

/// The damage number of one kind.
struct CarDamageNumberType {
    CarDamageUIType type = CarDamageUIType::Normal;
    OptionalRef<SceneObject> templateObject;

    ENGINE_RECORD(CarDamageNumberType, type, templateObject)
};

/// The status effects that follow when a car reaches a level.
struct CarDamageNextSEData {
    DamagedLevel damageLevel = DamagedLevel::NonDamaged;
    ZANTO::BATTLE_TEAM targetTeam = ZANTO::BATTLE_TEAM::FRIENDLY;
    ZANTO::STATUSEFFECT_TARGET targetType = ZANTO::STATUSEFFECT_TARGET::NONE;
    std::vector<NEXT_SE_SLOT> nextSEID;

    ENGINE_RECORD(CarDamageNextSEData, damageLevel, targetTeam, targetType, nextSEID)
};
