/*
 * Looks up a family bonus's description in the player's language.
 */
#include "data/master/rows/family.h"

#include "engine/ui/localization.h"

std::string MasterData::MasterFamilyBuff::Desc() const
{
    return engine::Localize(LocalDesc);
}
