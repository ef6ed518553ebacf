#pragma once

#include "core/feature_link.h"
#include "core/prelude.h"

#include <string>

/// The device's and the publisher's services as the root and the zones use them: the device's locale, sign-in and
/// sign-out, the social app, notifications, the service check, the notice board and community page, and the
/// leaderboard. The platform's managers answer.
class PlatformLink : public FeatureLink<PlatformLink> {
public:
    /// Asks the device for its locale; `onError` runs when it cannot be read.
    virtual void RequestLocale(Callback<> onError) = 0;
    virtual bool HasLocale() const = 0;
    /// Empty while the device has not answered.
    virtual std::string LocaleLanguageCode() const = 0;
    virtual std::string LocaleCountryCode() const = 0;

    /// Signs out of the platform that the player signed in with, if any.
    virtual void SignOutOfPlatform() = 0;
    /// Readies the social network's app; `onReady` learns whether it is.
    virtual void InitSocialPlatform(Callback<bool> onReady) = 0;
    /// Whether notifications may be shown while the game is in the background.
    virtual bool PushEnabled() const = 0;

    /// The publisher's service check; when it does not pass, a dialog tells the player why.
    virtual Routine CheckService() = 0;
    /// The publisher's notices for the lobby: its cross promotion and its notice board, one after the other, each
    /// when the publisher has one.
    virtual Routine ShowPublisherNotices() = 0;
    virtual void OpenCommunityHome() = 0;
    virtual void PostLeaderboardScore(const std::string& board, int64_t score, Callback<bool> done) = 0;
};
