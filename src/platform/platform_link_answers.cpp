#include "core/platform_link.h"
#include "platform/accounts/facebook_platform.h"
#include "platform/community/community_link.h"
#include "platform/kex_request_manager.h"
#include "platform/native_manager.h"
#include "platform/platform_manager.h"
#include "platform/push_message_manager.h"

namespace {

/// The platform's managers, as the root and the zones ask them.
class PlatformAnswers final : public PlatformLink {
public:
    void RequestLocale(Callback<> onError) override
    {
        const Ref<NativeManager> native = NativeManager::Instance();
        native->SetLocaleInfoErrorCallback(std::move(onError));
        native->RequestLocaleInfo();
    }

    bool HasLocale() const override { return NativeManager::Instance()->HasNativeLocaleInfo(); }

    std::string LocaleLanguageCode() const override
    {
        const auto& locale = NativeManager::Instance()->NativeLocale();
        return locale ? locale->LanguageCode : "";
    }

    std::string LocaleCountryCode() const override
    {
        const auto& locale = NativeManager::Instance()->NativeLocale();
        return locale ? locale->CountryCode : "";
    }

    void SignOutOfPlatform() override
    {
        if (const Ref<BasePlatform> platform = PlatformManager::Instance()->GetNowPlatform())
            platform->LogoutPlatform();
    }

    void InitSocialPlatform(Callback<bool> onReady) override
    {
        FacebookPlatform::InitFaceBookPlatform(std::move(onReady));
    }

    bool PushEnabled() const override { return PushMessageManager::Instance()->PushEnable(); }

    Routine CheckService() override { return KexRequestManager::Instance()->StartCheckUDWRoutine(); }
    Routine ShowPublisherNotices() override { return KexRequestManager::Instance()->ShowPublisherNotices(); }
    void OpenCommunityHome() override { zqCommunityLink::Instance()->OpenHome(); }

    void PostLeaderboardScore(const std::string& board, int64_t score, Callback<bool> done) override
    {
        PlatformManager::Instance()->UpdateLeaderboardScore(board, score, std::move(done));
    }
};

[[maybe_unused]] const bool kLinked = PlatformLink::Register([]() -> PlatformLink& {
    static PlatformAnswers answers;
    return answers;
});

} // namespace
