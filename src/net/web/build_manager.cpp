/*
 * Chooses the gateway address for the current build type and tells internal development builds
 * from the rest.
 */
#include "net/web/build_manager.h"

ENGINE_REGISTER(BuildManager)

std::string BuildManager::GetWASAPIAddress() const
{
    const Gateways& gateway = Settings::Current().gateway;
    switch (buildType) {
    case BuildType::DEV_SANDBOX1: return gateway.sandbox1;
    case BuildType::DEV:
    case BuildType::DEV_SANDBOX2: return gateway.dev;
    case BuildType::STAGING: return gateway.staging;
    case BuildType::Alpha01: return gateway.alpha;
    case BuildType::QAZEL:
    // Read from the member, not from the settings, since SetServerURL may have replaced the
    // address that the settings gave.
    case BuildType::Live: return _serverURL;
    default: return {};
    }
}

bool BuildManager::IsInternalDevelopServer() const
{
    return buildType == BuildType::DEV || buildType == BuildType::DEV_SANDBOX1 ||
           buildType == BuildType::DEV_SANDBOX2 || buildType == BuildType::DEV_SANDBOX3;
}
