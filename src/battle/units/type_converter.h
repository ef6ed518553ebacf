#pragma once

#include "battle/units/battle_object.h"
#include "data/battle/char_type.h"

namespace ZANTO {

ENGINE_ENUM(SHOOTER_TYPE, NONE, ALL, DRIVER, SHOOTER, MAX_COUNT);
ENGINE_ENUM(HP_GAUGE_TYPE, NONE, CAR_HP_GAUGE, DRIVER_HP_GAUGE, SHOOTER_HP_GAUGE, PROP_HP_GAUGE, MAX_COUNT);
/// What an aimer aims at on a unit.
ENGINE_ENUM(UNIT_TRANSFORM_TYPE, NONE, UNIT_CORE, UNIT_BODY, MAX_COUNT);

} // namespace ZANTO

using ZANTO::HP_GAUGE_TYPE;
using ZANTO::SHOOTER_TYPE;
using ZANTO::UNIT_TRANSFORM_TYPE;

/// Conversions between the seat, object, shooter and gauge kinds, for the HUD and the AI.
struct zqTypeConverter {
    static BATTLE_OBJECT_TYPE ConvertUnitType(ZANTO::CharType type);
    static SHOOTER_TYPE ConvertShooterType(BATTLE_OBJECT_TYPE type);
    static HP_GAUGE_TYPE ConvertHpGaugeType(ZANTO::CharType type);
    static HP_GAUGE_TYPE ConvertHpGaugeType(BATTLE_OBJECT_TYPE type);
};
