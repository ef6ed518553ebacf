/*
 * Finds a follow-up effect's id from its slot, with the five ids passed in slot order.
 */
#include "data/battle/status_effect_info.h"

#include "data/master/rows/columns.h"

int32_t cSatausEffectInfo::NextSEId(NEXT_SE_SLOT slot) const
{
    return MasterData::Numbered(slot, {nextSEId01, nextSEId02, nextSEId03, nextSEId04, nextSEId05});
}
