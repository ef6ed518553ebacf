/*
 * Reads a run's length and seed from the environment, and watches the log and the busy indicator
 * between a random player's actions.
 */
#include "support/soak_runs.h"

#include "core/ceo.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "support/log_capture.h"
#include "ui/loading_indicator.h"
#include "ui/popup_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

Playing Playing::FromEnvironment(int actions, uint32_t seed)
{
    const char* longer = std::getenv("ZANTO_SOAK");
    const char* other = std::getenv("ZANTO_SEED");
    return {longer ? std::atoi(longer) : actions, other ? uint32_t(std::strtoul(other, nullptr, 10)) : seed};
}

std::vector<uint32_t> PlayedSeeds(std::vector<uint32_t> seeds)
{
    // One case is enough: FromEnvironment replaces the seed it is given with ZANTO_SEED.
    return std::getenv("ZANTO_SEED") ? std::vector{0u} : seeds;
}

bool IsBusy()
{
    return CEO::Instance()->popupManager->loadingIndicator->GetObject().IsActive();
}

void SoakWatch::Check(LogCapture& log, const std::function<std::string()>& report)
{
    const std::vector<std::string> errors = log.TakeErrors();
    ASSERT_TRUE(errors.empty()) << engine::Join(errors, "\n") << "\n" << report();
    if (!IsBusy()) {
        _busySince.reset();
        return;
    }
    // Keeps the time of the first busy look in a row; one idle look forgets it. First seen busy at
    // 100 and still so at 175, the check fails, since 75 is not below 75.
    _busySince = _busySince.value_or(engine::Time::RealNow());
    ASSERT_LT(engine::Time::RealNow() - *_busySince, kLongestBusy) << "The busy indicator stays up. " << report();
}
