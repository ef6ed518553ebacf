#pragma once

#include "engine/base/enum.h"

namespace ZANTO {

ENGINE_ENUM(GrenadeType, None = 0, Grenade = 11, Acid, FlashBang, Molotov);
ENGINE_ENUM(ConsumableItemType, NONE, POTION, REPAIRKIT, STIMPACK);
/// Which consumable a scene object shows.
ENGINE_ENUM(ClientSideItemType, Potion, Repair, Stimpack, Grenade, AcidGrenade, Molotov);

} // namespace ZANTO
