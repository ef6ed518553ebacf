#pragma once

#include "data/master/defs/defs_gun.h"

/// Wildcards received by mail, all of which are to be placed on guns of one grade.
struct MailWildCardData {
    int32_t limitCount = 0;
    GunGrade rarity = GunGrade::Common;
};
