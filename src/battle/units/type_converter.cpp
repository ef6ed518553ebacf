/*
 * Maps seat and object kinds to other battle enums through stateless switches that keep nothing
 * between calls. A default in each switch gives unlisted values an answer, so callers get a valid
 * enum value instead of an error.
 */
#include "battle/units/type_converter.h"

using ZANTO::CharType;

BATTLE_OBJECT_TYPE zqTypeConverter::ConvertUnitType(CharType type)
{
    switch (type) {
    case CharType::Car: return BATTLE_OBJECT_TYPE::CAR;
    case CharType::Driver: return BATTLE_OBJECT_TYPE::DRIVER;
    case CharType::Shooter00:
    case CharType::Shooter01:
    case CharType::Shooter02:
    case CharType::Shooter03: return BATTLE_OBJECT_TYPE::SHOOTER;
    // Seats other than the car, the driver and the four shooters count as props. Converting such a
    // seat to UNITPROP and then to a gauge gives PROP_HP_GAUGE, while the CharType overload of
    // ConvertHpGaugeType gives NONE for the same seat.
    default: return BATTLE_OBJECT_TYPE::UNITPROP;
    }
}

SHOOTER_TYPE zqTypeConverter::ConvertShooterType(BATTLE_OBJECT_TYPE type)
{
    switch (type) {
    case BATTLE_OBJECT_TYPE::SHOOTER: return SHOOTER_TYPE::SHOOTER;
    case BATTLE_OBJECT_TYPE::DRIVER: return SHOOTER_TYPE::DRIVER;
    default: return SHOOTER_TYPE::NONE;
    }
}

HP_GAUGE_TYPE zqTypeConverter::ConvertHpGaugeType(CharType type)
{
    switch (type) {
    case CharType::Car: return HP_GAUGE_TYPE::CAR_HP_GAUGE;
    case CharType::Driver: return HP_GAUGE_TYPE::DRIVER_HP_GAUGE;
    case CharType::Shooter00:
    case CharType::Shooter01:
    case CharType::Shooter02:
    case CharType::Shooter03: return HP_GAUGE_TYPE::SHOOTER_HP_GAUGE;
    default: return HP_GAUGE_TYPE::NONE;
    }
}

HP_GAUGE_TYPE zqTypeConverter::ConvertHpGaugeType(BATTLE_OBJECT_TYPE type)
{
    switch (type) {
    case BATTLE_OBJECT_TYPE::SHOOTER: return HP_GAUGE_TYPE::SHOOTER_HP_GAUGE;
    case BATTLE_OBJECT_TYPE::DRIVER: return HP_GAUGE_TYPE::DRIVER_HP_GAUGE;
    case BATTLE_OBJECT_TYPE::CAR:
    case BATTLE_OBJECT_TYPE::GOLDTRUCK: return HP_GAUGE_TYPE::CAR_HP_GAUGE;
    case BATTLE_OBJECT_TYPE::UNITPROP:
    case BATTLE_OBJECT_TYPE::PROPBOX: return HP_GAUGE_TYPE::PROP_HP_GAUGE;
    // The plain UNIT kind, which Unit itself reports, ends here and gets no gauge.
    default: return HP_GAUGE_TYPE::NONE;
    }
}
