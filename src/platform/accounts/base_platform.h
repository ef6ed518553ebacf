#pragma once

#include "core/function_handler.h"
#include "core/platform_types.h"
#include "engine/device/sign_in.h"

struct REQ_CREATE_ACCOUNT;
struct REQ_LOGIN;
struct REQ_MIGRATION_PLATFORM;

namespace ZANTO {
/// The two failures carry the server's WASObject_Error.
ENGINE_ENUM(PLATFORM_EVENT, NONE, PLATFORM_LOGIN_SUCCESS, PLATFORM_LOGIN_FAIL, WAS_LOGIN_SUCCESS, WAS_LOGIN_FAIL,
            WAS_CREATE_ACCOUNT_SUCCESS, WAS_CREATE_ACCOUNT_FAIL, MAX_COUNT);
} // namespace ZANTO

/// One way of knowing who the player is. It signs in to its service, and then logs in to the web API, or makes an
/// account there, with that identity.
class BasePlatform : public Component {
public:
    using Achievements = std::vector<engine::AchievementProgress>;

    virtual WAS_PLATFORM_TYPE PlatformType() const = 0;
    virtual bool IsAlreadyLoginPlatform() const = 0;
    virtual void Login4Platform(Callback<bool> loginCallback) = 0;
    virtual void LogoutPlatform() = 0;

    // Both report through `eventCallbackHandler`.
    /// Replaces a login that is still on its way.
    void Login4WAS();
    void CreateAccount(const std::string& nick) { StartRoutine(_CreateAccount(nick)); }

    /// Adds the proof of this sign-in to a request that links it. False when there is none to give.
    virtual bool ProveIdentity(REQ_MIGRATION_PLATFORM& /*link*/) { return true; }

    // A platform without achievements does nothing here, and calls no callback.
    void InitAchievement(Callback<> achievementsEndCallback);
    virtual void ShowAchimentUI() {}
    virtual void ShowLeaderboardUI() {}
    virtual void ResetAchievement() {}
    /// `progress` is a percentage.
    virtual void UpdateAchivementProgress(const std::string& /*ID*/, float /*progress*/, Callback<bool>) {}
    virtual void UpdateLeaderboardScore(const std::string& /*board*/, int64_t /*score*/, Callback<bool>) {}
    virtual void LoadAchievement(Callback<const Achievements&>) {}

    /// The player's id on this platform. For a guest it is the only credential: never log it.
    std::optional<std::string> platform_id;
    FunctionHandler<ZANTO::PLATFORM_EVENT, const Any&> eventCallbackHandler;

protected:
    /// Adds what the web API needs, beside `platform_id`, to believe the sign-in.
    virtual Routine _Identify(REQ_LOGIN& login);
    /// Whether the web API makes up the id of a new account, which the device must then remember.
    virtual bool _IsIdAssigned() const { return false; }

private:
    static constexpr float _waitCheckTime = 0.2f;

    Routine _Login4WAS();
    Routine _CreateAccount(std::string nick);
    template <class Body>
    Routine _DescribeDevice(Body& body);
    void _OnAccountId(const std::string& id);

    RoutineHandle _login4WASRoutine;

    ENGINE_COMPONENT(BasePlatform, Component)
};

/// For developers: an account that only this device knows.
class EditorPlatform : public BasePlatform {
public:
    WAS_PLATFORM_TYPE PlatformType() const override { return WAS_PLATFORM_TYPE::PLATFORM_TEST; }
    bool IsAlreadyLoginPlatform() const override { return true; }
    void Login4Platform(Callback<bool> loginCallback) override;
    void LogoutPlatform() override;

private:
    bool _IsIdAssigned() const override { return true; }

    ENGINE_COMPONENT(EditorPlatform, BasePlatform)
};

/// The same for players.
class GuestPlatform : public EditorPlatform {
public:
    WAS_PLATFORM_TYPE PlatformType() const override { return WAS_PLATFORM_TYPE::PLATFORM_GUEST; }

    ENGINE_COMPONENT(GuestPlatform, EditorPlatform)
};
