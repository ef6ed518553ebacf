/*
 * Numbers the states of a gun's graph and gives a gun's commander its state data, which then
 * points back to the gun.
 */
#include "battle/guns/gun_state.h"

ENGINE_REGISTER(GunStateCommander)

const GUN_STATE_NEW GUN_STATE_NEW::IDLE{1};
const GUN_STATE_NEW GUN_STATE_NEW::TRIGGER{2};
const GUN_STATE_NEW GUN_STATE_NEW::RELOAD{3};
const GUN_STATE_NEW GUN_STATE_NEW::RELOADBERAK{4};
const GUN_STATE_NEW GUN_STATE_NEW::PACK{5};
const GUN_STATE_NEW GUN_STATE_NEW::UNPACK{6};
const GUN_STATE_NEW GUN_STATE_NEW::DIE{7};
const GUN_STATE_NEW GUN_STATE_NEW::ZOOMIN{8};
const GUN_STATE_NEW GUN_STATE_NEW::ZOOMOUT{9};
const GUN_STATE_NEW GUN_STATE_NEW::FIRE{10};
const GUN_STATE_NEW GUN_STATE_NEW::CHARGING_START{11};
const GUN_STATE_NEW GUN_STATE_NEW::CHARGING_END{12};
const GUN_STATE_NEW GUN_STATE_NEW::CHECK_CAN_FIRE{13};

// FromInt searches this list, so a state left out of it is not found by its number.
const std::vector<const GUN_STATE_NEW*>& GUN_STATE_NEW::states()
{
    static const std::vector<const GUN_STATE_NEW*> all{
        &IDLE,   &TRIGGER, &RELOAD, &RELOADBERAK,    &PACK,         &UNPACK,        &DIE,
        &ZOOMIN, &ZOOMOUT, &FIRE,   &CHARGING_START, &CHARGING_END, &CHECK_CAN_FIRE};
    return all;
}

void GunStateCommander::Init()
{
    StateCommanderBase::Init();
    gunStateData = Make<GunStateData>();
    // The base's handle and the typed one share one object; replace both together.
    stateData = gunStateData;
}

// Each call makes new state data, with the event numbers unset again.
void GunStateCommander::InitData(const Ref<GunBase>& OwnerGun)
{
    Init();
    gunStateData->gun = OwnerGun;
}
