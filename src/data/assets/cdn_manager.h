#pragma once

#include "core/settings.h"
#include "core/singleton.h"

/// The web API's "cdn" record.
struct CDNInfo {
    std::string cdn_version_android;
    std::string cdn_version_ios;
    /// Ends with a slash.
    std::string cdn_address;

    ENGINE_RECORD(CDNInfo, cdn_version_android, cdn_version_ios, cdn_address)
};

/// What the publisher's service check says: the bundle folder itself.
struct UDWInfo {
    std::string cdn_address;
};

/// Decides which folder of which content server the bundles come from.
class CDNManager : public Singleton<CDNManager> {
public:
    using CDNType = ::CDNType;

    /// Empty when it depends on a "cdn" record that has not arrived.
    std::string GetAssetBudleDownloadURL() const;
    bool IsOurCDN() const;
    std::string GetTargetCDNName() const;

    Shared<CDNInfo> cdnInfo;
    UDWInfo udwInfo;
    CDNType cdnType = Settings::Current().cdnType;
    std::string customDevCDN = Settings::Current().customDevCDN;

    ENGINE_COMPONENT(CDNManager, Component)
};
