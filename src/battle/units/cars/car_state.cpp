/*
 * Defines the car states and lists them in one vector, which is built on the first call.
 */
#include "battle/units/cars/car_state.h"

const CAR_STATE CAR_STATE::IDLE{100};
const CAR_STATE CAR_STATE::DAMAGE_01{110};
const CAR_STATE CAR_STATE::DAMAGE_02{120};
const CAR_STATE CAR_STATE::DAMAGE_03{130};

const std::vector<const CAR_STATE*>& CAR_STATE::states()
{
    static const std::vector<const CAR_STATE*> all{&IDLE, &DAMAGE_01, &DAMAGE_02, &DAMAGE_03};
    return all;
}
