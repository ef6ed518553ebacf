#pragma once

#include "engine/base/files.h"
#include "engine/base/reflection.h"

#include <string>
#include <vector>

/// Where the publisher's services are, each as scheme, host and port.
struct PublisherEndpoints {
    std::string serviceInfo, noticeData, noticePages, crossPromotion, exitScreen, forum, review;

    ENGINE_RECORD(PublisherEndpoints, serviceInfo, noticeData, noticePages, crossPromotion, exitScreen, forum, review)
};

/// The attribution service's token for each moment that is reported to it.
struct AttributionTokens {
    std::string login, nickname, tutorialStart, tutorialComplete, purchase;

    ENGINE_RECORD(AttributionTokens, login, nickname, tutorialStart, tutorialComplete, purchase)
};

/// The web API's address for each kind of build.
struct Gateways {
    std::string sandbox1, dev, staging, alpha, live;

    ENGINE_RECORD(Gateways, sandbox1, dev, staging, alpha, live)
};

ENGINE_ENUM(BuildType, DEV_SANDBOX1, DEV, STAGING, DEV_SANDBOX2, DEV_SANDBOX3, Alpha01, QAZEL, Live);
ENGINE_ENUM(CDNType, DEV, DEV_CUSTOM, DepandOnWAS);
ENGINE_ENUM(NativeSide, Desktop, Android, IOS);

/// What differs between builds: addresses, keys and switches. config/settings.ini explains each one and holds
/// its default; to add a setting, add a field here and a line there.
struct Settings {
    /// Starts out as the settings.ini beside the program.
    static Settings& Current();

    /// `name` is a field, or `record.field`. An unknown name or an unfit value throws a DataError that names it.
    void Set(std::string_view name, std::string_view value);
    /// Applies lines of the form `name = value`; `source` says in errors where they came from.
    void Apply(std::string_view text, std::string_view source);
    void ApplyFile(const engine::Path& file);

    /// Whether the web API can be found: the build type's gateway is set, or the publisher's service check gives it.
    bool NamesGateway() const;

    // The application.
    std::string version;
    std::string bundleId;
    bool debugMode = false;
    bool enableLog = true;
    std::vector<std::string> logCategories;
    NativeSide nativeSide = NativeSide::Desktop;
    std::string deviceLanguage;
    bool gameCenter = false;
    bool startAsGuest = false;
    std::string storePriceList;
    /// Where the desktop store has a purchase signed.
    std::string storeCharge;
    std::string serverAddress4RTT;
    std::string serverCertificate;
    std::string sandbox2BattleHost;
    std::string sandbox3BattleHost;
    bool TutorialActive = true;

    // Asset bundles.
    CDNType cdnType = CDNType::DEV;
    std::string devContentServer;
    std::string customDevCDN;
    std::string surveyAddress;

    // The web API.
    BuildType buildType = BuildType::DEV;
    bool useUDW = false;
    Gateways gateway;
    std::string cipherKey;
    std::string cipherIV;
    bool localTestMode = false;
    std::string pingAddress;

    // The publisher.
    std::string serviceNumber;
    std::string helpDeskGameNumber;
    std::string helpDeskGlobalGameNumber;
    PublisherEndpoints publisherLive;
    PublisherEndpoints publisherTest;
    std::string helpDeskAddress;
    std::string agreementAddress;
    std::string communityAddress;
    AttributionTokens attribution;

    // One name a line, so that additions merge.
    // clang-format off
    ENGINE_RECORD(Settings,
                  version,
                  bundleId,
                  debugMode,
                  enableLog,
                  logCategories,
                  nativeSide,
                  deviceLanguage,
                  gameCenter,
                  startAsGuest,
                  storePriceList,
                  storeCharge,
                  serverAddress4RTT,
                  serverCertificate,
                  sandbox2BattleHost,
                  sandbox3BattleHost,
                  TutorialActive,
                  cdnType,
                  devContentServer,
                  customDevCDN,
                  surveyAddress,
                  buildType,
                  useUDW,
                  gateway,
                  cipherKey,
                  cipherIV,
                  localTestMode,
                  pingAddress,
                  serviceNumber,
                  helpDeskGameNumber,
                  helpDeskGlobalGameNumber,
                  publisherLive,
                  publisherTest,
                  helpDeskAddress,
                  agreementAddress,
                  communityAddress,
                  attribution)
    // clang-format on
};
