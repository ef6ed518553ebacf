#include "support/soak_runs.h"

#include "core/ceo.h"
#include "engine/scene/scene_object.h"
#include "ui/loading_indicator.h"
#include "ui/popup_manager.h"

#include <cstdlib>

Playing Playing::FromEnvironment(int actions, uint32_t seed)
{
    const char* longer = std::getenv("ZANTO_SOAK");
    const char* other = std::getenv("ZANTO_SEED");
    return {longer ? std::atoi(longer) : actions, other ? uint32_t(std::strtoul(other, nullptr, 10)) : seed};
}

std::vector<uint32_t> PlayedSeeds(std::vector<uint32_t> seeds)
{
    return std::getenv("ZANTO_SEED") ? std::vector{0u} : seeds;
}

bool IsBusy()
{
    return CEO::Instance()->popupManager->loadingIndicator->GetObject().IsActive();
}
