/*
 * Looks up a job slot's title in the player's language.
 */
#include "data/master/rows/jobs.h"

#include "engine/ui/localization.h"

std::string MasterData::MasterJobBackground::LocalJobTitle() const
{
    return engine::Localize(Title);
}
