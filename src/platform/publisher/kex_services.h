#pragma once

#include "platform/publisher/kex_service_platform.h"

// The publisher's services. Those without a reply of their own are web pages, of which callers take the address.

struct KexUDWService : KexServicePlatform {
    KexUDWService();
    Shared<KexServiceResult> ParseResult(std::string_view json) const override;
};

struct KexNoticeBoardDataService : KexServicePlatform {
    KexNoticeBoardDataService();
    Shared<KexServiceResult> ParseResult(std::string_view json) const override;
};

struct KexCrossPromotionReqData {
    std::vector<std::string> campIdList;
    std::string ssn;
    std::string kex_gusn;
    std::string kex_deviceId;

    ENGINE_RECORD(KexCrossPromotionReqData, campIdList, ssn, kex_gusn, kex_deviceId)
};

/// Reports which banners are about to be shown.
struct KexCrossPromotion : KexServicePlatform {
    explicit KexCrossPromotion(const KexNoticeBoardDataResult& NoticeData);
    Shared<engine::HttpTransfer> _Send(const std::string& address) const override;
    Shared<KexServiceResult> ParseResult(std::string_view json) const override;

    KexCrossPromotionReqData ReqData;
};

/// Reports that a player who came through a promotion has installed the game or made an account.
struct KexCrossPromotionMissionService : KexServicePlatform {
    KexCrossPromotionMissionService();
    Shared<KexServiceResult> ParseResult(std::string_view json) const override;
};

struct KexExitService : KexServicePlatform {
    KexExitService();
    Shared<KexServiceResult> ParseResult(std::string_view json) const override;
};

struct KexNoticeService : KexServicePlatform {
    explicit KexNoticeService(bool isLobbyURL);
};

struct KexFAQService : KexServicePlatform {
    KexFAQService();
};

struct KexInfoTERMService : KexServicePlatform {
    KexInfoTERMService();
};

struct KexPrivacyGuideTERMService : KexServicePlatform {
    KexPrivacyGuideTERMService();
};

struct KexForumService : KexServicePlatform {
    explicit KexForumService(uint32_t gunCode);
};

struct KexReviewService : KexServicePlatform {
    KexReviewService();
};
