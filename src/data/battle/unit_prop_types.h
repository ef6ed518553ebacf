#pragma once

#include "engine/base/enum.h"

namespace ZANTO {

// The names of these values are parts of asset paths.
ENGINE_ENUM(UNIT_PROP_TYPE, NONE, LOCK, BLACK_BOX, GOLD_BOX, MAX_COUNT);
ENGINE_ENUM(UNIT_BOX_SIZE_TYPE, NONE, _01X01, _02X01, _01X02, _02X02, MAX_COUNT);

} // namespace ZANTO
