#pragma once

#include "engine/base/enum.h"

namespace ZANTO {

/// Which of a player's units is meant: the car, or whoever has a certain seat in it.
ENGINE_ENUM(CharType, Car, Driver, Shooter00, Shooter01, Shooter02, Shooter03, Max);

} // namespace ZANTO
