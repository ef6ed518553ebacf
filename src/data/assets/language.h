#pragma once

#include "engine/base/enum.h"

namespace ZANTO {

/// The languages of the game. Each name is a column of the text tables.
ENGINE_ENUM(LOCAL_ZANTO_LANGUAGE, None = -1, Korean, English);

} // namespace ZANTO

using ZANTO::LOCAL_ZANTO_LANGUAGE;
