/*
 * Writes the gold on its label behind a fixed plus sign.
 */
#include "ui/rewards/gold_harvest_eff.h"

#include "engine/ui/label.h"

ENGINE_REGISTER(GoldHarvestEff, SetGold);

void GoldHarvestEff::SetGold(int64_t gold)
{
    goldLabel->SetText(Format("+ {0}", gold));
}
