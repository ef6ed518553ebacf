/*
 * Names the kinds of grenade and consumable that battle items map to.
 */
#pragma once

#include "engine/base/enum.h"

namespace ZANTO {

// Counting goes on from 11: Acid is 12, FlashBang 13, Molotov 14.
ENGINE_ENUM(GrenadeType, None = 0, Grenade = 11, Acid, FlashBang, Molotov);
ENGINE_ENUM(ConsumableItemType, NONE, POTION, REPAIRKIT, STIMPACK);

} // namespace ZANTO
