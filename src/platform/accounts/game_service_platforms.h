#pragma once

#include "platform/accounts/base_platform.h"

/// A platform whose service also keeps achievements and leaderboards. Signed out, it reports nothing to them.
class GameServicePlatform : public BasePlatform {
public:
    bool IsAlreadyLoginPlatform() const override { return _Service().IsAuthenticated(); }
    void UpdateAchivementProgress(const std::string& ID, float progress, Callback<bool> callback) override;
    void UpdateLeaderboardScore(const std::string& board, int64_t score, Callback<bool> callback) override;
    void LoadAchievement(Callback<const Achievements&> callback) override;

protected:
    virtual engine::GameService& _Service() const = 0;
    /// Success is reported only once the achievements have been loaded.
    void _Login4Platform(Callback<bool> loginCallback, Callback<const std::string&> failed = {});

    ENGINE_COMPONENT(GameServicePlatform, BasePlatform)
};

class GooglePlayPlatform : public GameServicePlatform {
public:
    WAS_PLATFORM_TYPE PlatformType() const override { return WAS_PLATFORM_TYPE::PLATFORM_GOOGLE; }
    void Login4Platform(Callback<bool> loginCallback) override { _Login4Platform(std::move(loginCallback)); }
    void LogoutPlatform() override;
    bool ProveIdentity(REQ_MIGRATION_PLATFORM& link) override;

    // These two sign in first when they have to.
    void ShowAchimentUI() override { _WhenSignedIn(&engine::GameService::ShowAchievements); }
    void ShowLeaderboardUI() override { _WhenSignedIn(&engine::GameService::ShowLeaderboards); }
    /// The service offers no reset.
    void ResetAchievement() override;

private:
    /// The one-time code with which the web API proves the sign-in. Never log it.
    std::optional<std::string> RequestAuthCode() const;
    engine::GameService& _Service() const override;
    Routine _Identify(REQ_LOGIN& login) override;
    void _WhenSignedIn(void (engine::GameService::*show)());

    ENGINE_COMPONENT(GooglePlayPlatform, GameServicePlatform)
};

class GameCenterPlatform : public GameServicePlatform {
public:
    /// What proves the sign-in to the web API. Never log it.
    struct GameCenterCallBackObject {
        std::string PlayerID, PublicKeyUrl, Signature, Salt, Timestamp, BundleID;

        ENGINE_RECORD(GameCenterCallBackObject, PlayerID, PublicKeyUrl, Signature, Salt, Timestamp, BundleID)
    };

    WAS_PLATFORM_TYPE PlatformType() const override { return WAS_PLATFORM_TYPE::PLATFORM_GAMECENTER; }
    /// Once the player has cancelled, the service is not asked again in this run.
    void Login4Platform(Callback<bool> loginCallback) override;
    void LogoutPlatform() override;
    bool ProveIdentity(REQ_MIGRATION_PLATFORM& link) override;

    void ShowAchimentUI() override;
    void ShowLeaderboardUI() override;
    void ResetAchievement() override;

    /// Gives the phone's side a frame to deliver the verification.
    Routine GameCenterUserVerify();
    /// Empty until the phone's side has delivered one.
    const GameCenterCallBackObject& getPlatformData() const { return _gameCenterObject; }

    // Called by name from the phone's side.
    void IOSGameCenterVerifySuccess(const std::string& result);
    void IOSGameCenterVerifyFail(const std::string& error);

private:
    engine::GameService& _Service() const override;
    Routine _Identify(REQ_LOGIN& login) override;
    template <class Body>
    void _AddVerification(Body& body) const;
    Routine _TimeOutLogin();
    void _OpenExceptionPopup();

    GameCenterCallBackObject _gameCenterObject;

    ENGINE_COMPONENT(GameCenterPlatform, GameServicePlatform)
};
