#pragma once

#include "core/singleton.h"
#include "platform/accounts/base_platform.h"

/// Holds the platform that the player is signed in with, and a second one while the account is being linked to it.
/// An operation that needs a platform does nothing without one.
class PlatformManager : public Singleton<PlatformManager> {
public:
    Ref<BasePlatform> GetNowPlatform() const { return _platform; }
    Ref<BasePlatform> GetMoveTargetPlatform() const { return _moveTargetPlatform; }

    /// Makes current the kind that was used last, or else the one for a first start.
    Ref<BasePlatform> PreparePlatform();
    /// Keeps the current platform when it is of that kind. Empty for a kind that this system does not have.
    Ref<BasePlatform> CreatePlatform(WAS_PLATFORM_TYPE kind);
    Ref<BasePlatform> CreateTempPlatform(WAS_PLATFORM_TYPE kind);
    /// Makes the next start sign in to that kind without asking.
    static void RememberPlatform(WAS_PLATFORM_TYPE kind);

    void AutoLoginPlatform(Callback<bool> callback) { LoginPlatform(_StartUpKind(), std::move(callback)); }
    void Login4WAS();
    void CreateWASAccount(const std::string& nick);
    void LogoutPlatform();
    bool IsPlatformLoggedin() const { return _platform && _platform->IsAlreadyLoginPlatform(); }
    /// Links the account to the device's own game service: Game Center where the device has it, else Google, the first
    /// that the account page offers a guest. A link to a service the device lacks could only fail.
    void ConnectToGameCenterPlatform();

    void ShowAchimentUI();
    void ShowLeaderboardUI();
    void ResetAchievement();
    void UpdateAchivementProgress(const std::string& ID, float progress, Callback<bool> callback = {});
    void UpdateLeaderboardScore(const std::string& board, int64_t score, Callback<bool> callback = {});

    /// The player has cancelled the Game Center sign-in in this run.
    bool GameCenterCanceled = false;

private:
    void LoginPlatform(WAS_PLATFORM_TYPE kind, Callback<bool> callback);
    void ReleaseInstance() override;
    static WAS_PLATFORM_TYPE _StartUpKind();
    Ref<BasePlatform> _CreatePlarform(WAS_PLATFORM_TYPE kind);

    Ref<BasePlatform> _platform;
    Ref<BasePlatform> _moveTargetPlatform;

    ENGINE_COMPONENT(PlatformManager, Component)
};
