#pragma once

#include "battle/units/added_stat.h"
#include "data/battle/unit_info.h"

struct CarOptionStat {
    /// The share of the mobility lost at the first level of damage that is waived.
    float carDamage1MobilityReduleRatio = 1;
};

/// Lets status effects and damage change a car's movement and change it back.
struct CarBaseStat {
    /// From now on `originStat` itself is the live record.
    void InitData(const Shared<cCarStat>& originStat)
    {
        NowCarStat = originStat;
        OriginCarStat = originStat->Clone();
        AddCarStat = Make<cCarStat>();
        optionStat = {};
    }

    ADDED_STAT(Car, AddMobility, mobility)
    ADDED_STAT(Car, AddWaitTimeMin, WaitTimeMin)
    ADDED_STAT(Car, AddWaitTimeMax, WaitTimeMax)
    ADDED_STAT(Car, AddDistance, Distance)

    Shared<cCarStat> NowCarStat;
    Shared<cCarStat> OriginCarStat;
    Shared<cCarStat> AddCarStat;
    CarOptionStat optionStat;
};
