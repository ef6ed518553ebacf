#pragma once

#include "data/master/defs/defs_gun.h"

/// Wildcards of one grade that the family shop still sells, and their price in family points.
struct FamilyShopWildCardData {
    int32_t wildCardCount = 0;
    GunGrade rarity = GunGrade::Common;
    uint32_t price = 0;
};
