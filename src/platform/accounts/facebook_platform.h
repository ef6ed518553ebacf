#pragma once

#include "platform/accounts/base_platform.h"

class FacebookPlatform : public BasePlatform {
public:
    /// Tells whether the service's client is ready: at once when it already is.
    static void InitFaceBookPlatform(Callback<bool> callback);

    WAS_PLATFORM_TYPE PlatformType() const override { return WAS_PLATFORM_TYPE::PLATFORM_FACEBOOK; }
    bool IsAlreadyLoginPlatform() const override;
    void Login4Platform(Callback<bool> loginCallback) override;
    void LogoutPlatform() override;
    bool ProveIdentity(REQ_MIGRATION_PLATFORM& link) override;

    /// Tells only whether the service answered. Signed out, it does nothing.
    void GetFriends(Callback<bool> callback) const;

private:
    Routine _Identify(REQ_LOGIN& login) override;
    void _Login4Platform(const Callback<bool>& loginCallback);

    /// The access token. Never log it.
    std::string _token;

    ENGINE_COMPONENT(FacebookPlatform, BasePlatform)
};
