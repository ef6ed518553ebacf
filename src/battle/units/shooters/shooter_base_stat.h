#pragma once

#include "battle/units/added_stat.h"
#include "data/battle/unit_info.h"

/// The four action-time ratios of a shooter. The added values start at 1 and are read as multipliers: status effects
/// add their share and later take it away.
struct ShooterBaseStat {
    void InitData(const Shared<cShooterBaseInfo>& originData);

    // The added value goes into the record too, as origin plus added.
#define SHOOTER_ADDED_STAT(Name, field)             \
    float Name() const { return AddStat->field; }   \
    void Set##Name(float value)                     \
    {                                               \
        AddStat->field = value;                     \
        NowStat->field = OriginStat->field + value; \
    }
    SHOOTER_ADDED_STAT(AddSitTimeRatio, SitTimeRatio)
    SHOOTER_ADDED_STAT(AddStandTimeRatio, StandTimeRatio)
    SHOOTER_ADDED_STAT(AddSwapTimeRatio, SwapTimeRatio)
    SHOOTER_ADDED_STAT(AddReloadTimeRatio, ReloadTimeRatio)
#undef SHOOTER_ADDED_STAT

    /// The shooter's own record, not a copy.
    Shared<cShooterBaseInfo> NowStat;
    Shared<cShooterBaseInfo> OriginStat;
    Shared<cShooterBaseInfo> AddStat;
};
