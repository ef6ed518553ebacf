/*
 * Clones the record up front, so later setters add to base values, not earlier sums.
 */
#include "battle/units/shooters/shooter_base_stat.h"

void ShooterBaseStat::InitData(const Shared<cShooterBaseInfo>& originData)
{
    NowStat = originData;
    OriginStat = originData->Clone().As<cShooterBaseInfo>();
    AddStat = Make<cShooterBaseInfo>();
    AddStat->Clear();
}
