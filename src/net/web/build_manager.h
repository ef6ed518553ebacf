#pragma once

#include "core/settings.h"
#include "core/singleton.h"

/// Which set of servers this build talks to. It starts from the settings.
class BuildManager : public Singleton<BuildManager> {
public:
    using BuildType = ::BuildType;

    BuildType ZantoBuildType() const { return buildType; }
    void SetZantoBuildType(BuildType type) { buildType = type; }

    /// Empty for a build type without a gateway.
    std::string GetWASAPIAddress() const;
    /// Its name is the build's folder on the content server.
    BuildType GetCDNType() const { return buildType == BuildType::DEV_SANDBOX2 ? BuildType::DEV : buildType; }
    bool IsInternalDevelopServer() const;

    /// The gateway of QAZEL and Live, which the publisher's service check may replace.
    const std::string& serverURL() const { return _serverURL; }
    void SetServerURL(std::string url) { _serverURL = std::move(url); }

    /// Whether start-up asks the publisher for the gateway and the address of the asset bundles.
    bool useUDW = Settings::Current().useUDW;

private:
    BuildType buildType = Settings::Current().buildType;
    std::string _serverURL = Settings::Current().gateway.live;

    ENGINE_COMPONENT(BuildManager, Component)
};

/// The key and IV of request bodies, as hexadecimal texts.
struct DefsWasCipherKey {
    static const std::string& K() { return Settings::Current().cipherKey; }
    static const std::string& I() { return Settings::Current().cipherIV; }
};
