#pragma once

#include "core/prelude.h"

// The replies of the publisher's services. Each Parse gives nothing for a text that is not such a reply.

struct KexServiceResult {
    virtual ~KexServiceResult() = default;

    static Shared<KexServiceResult> Parse(std::string_view text);
};

/// The service check: whether the game may start, and where its servers are.
struct KexUDWResult : KexServiceResult {
    static constexpr int kOpen = 0;
    static constexpr int kMaintenance = 1;
    static constexpr int kMarketUpdate = 2;
    static constexpr int kRefused = -2;

    /// `language` ("ko" or "en") picks the message of a maintenance or an update.
    static Shared<KexUDWResult> Parse(std::string_view text, std::string_view language);

    std::string Code;
    /// The web API's address, or for an update the store page's.
    std::string Url;
    std::string Msg;
    /// As JSON text.
    std::string data;
    /// Where the asset bundles are.
    std::string ext;
    std::string versionStatus;
};

/// One promotion banner.
struct KEX_Front_data {
    int campId = 0;
    std::string content;
    int frontViewOrder = 0;
    std::string frontImageUrl;
    int trackingType = 0;
    std::string trackingUrl;

    ENGINE_RECORD(KEX_Front_data, campId, content, frontViewOrder, frontImageUrl, trackingType, trackingUrl)
};

struct KexNoticeBoardDataResult : KexServiceResult {
    static Shared<KexNoticeBoardDataResult> Parse(std::string_view text);

    bool HasNoticeData() const { return !Front_data.empty(); }

    int Code = 0;
    std::string Msg;
    std::string debug;
    std::vector<KEX_Front_data> Front_data;
    int Latest_Stamp = 0;
    /// Whether to show the notices on the way into the lobby.
    bool Lobby = false;
};

struct KexCrossPromotionRcvData : KexServiceResult {
    int code = 0;
    std::string message;
    std::string debug;
    std::vector<int> data;

    ENGINE_RECORD(KexCrossPromotionRcvData, code, message, debug, data)
};

struct KexCrossPromotionMissionRcvData : KexServiceResult {
    int code = 0;
    std::string message;
    std::string debug;
    std::string data;

    ENGINE_RECORD(KexCrossPromotionMissionRcvData, code, message, debug, data)
};

struct KexExitResult : KexServiceResult {
    std::string ImageURL;
    /// The publisher's other games.
    std::string PageURL;
    /// Where a tap on the banner leads.
    std::string LinkURL;

    ENGINE_RECORD(KexExitResult, ImageURL, PageURL, LinkURL)
};
