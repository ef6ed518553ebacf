#pragma once

#include "engine/base/enum.h"

/// The languages of the game. Each name is a column of the text tables.
ENGINE_ENUM(LOCAL_ZANTO_LANGUAGE, Korean, English);
