/*
 * Runs Google Play and Game Center sign-in through one flow that authenticates, stores the user id
 * and sets up the achievements before it reports success. The web API then needs proof of that
 * sign-in. Google Play asks its service for a code whenever a request is filled in, while Game
 * Center copies a verification that the phone's side delivered through IOSGameCenterVerifySuccess,
 * and so gives it a frame to arrive before a login.
 */
#include "platform/accounts/game_service_platforms.h"

#include "core/ceo.h"
#include "engine/base/json.h"
#include "engine/device/device.h"
#include "net/web/requests/account_requests.h"
#include "platform/dialogs.h"
#include "platform/platform_manager.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(GameServicePlatform)
ENGINE_REGISTER(GooglePlayPlatform)
ENGINE_REGISTER(GameCenterPlatform, IOSGameCenterVerifySuccess, IOSGameCenterVerifyFail, _TimeOutLogin)

namespace {
constexpr float kLoginTimeOutSeconds = 10;
}

// Signed out, the callback is dropped together with the report, so a caller must not wait for it.
// The score and loading calls below behave the same way.
void GameServicePlatform::UpdateAchivementProgress(const std::string& ID, float progress, Callback<bool> callback)
{
    if (IsAlreadyLoginPlatform())
        _Service().ReportProgress(ID, progress, std::move(callback));
}

void GameServicePlatform::UpdateLeaderboardScore(const std::string& board, int64_t score, Callback<bool> callback)
{
    if (IsAlreadyLoginPlatform())
        _Service().ReportScore(board, score, std::move(callback));
}

void GameServicePlatform::LoadAchievement(Callback<const Achievements&> callback)
{
    if (IsAlreadyLoginPlatform())
        _Service().LoadAchievements(std::move(callback));
}

void GameServicePlatform::_Login4Platform(Callback<bool> loginCallback, Callback<const std::string&> failed)
{
    // On failure the reason goes to `failed` before the caller hears false, so Game Center's flag
    // is already set if the caller tries again at once. On success the id is stored first, and
    // true is passed on only from the end callback of InitAchievement.
    const auto finish = [this, loginCallback, failed](const engine::SignInResult& result) {
        if (!result.success) {
            failed(result.error);
            return loginCallback(false);
        }
        platform_id = _Service().UserId();
        InitAchievement({this, [loginCallback] { loginCallback(true); }});
    };
    _Service().Authenticate({}, {this, finish});
}

void GooglePlayPlatform::LogoutPlatform()
{
    if (IsAlreadyLoginPlatform())
        _Service().SignOut();
}

// False means that the service gave no code. The step that links accounts then raises FAIL and
// sends no request.
bool GooglePlayPlatform::ProveIdentity(REQ_MIGRATION_PLATFORM& link)
{
    link.auth_code = RequestAuthCode();
    return link.auth_code.has_value();
}

void GooglePlayPlatform::ResetAchievement()
{
    if (IsAlreadyLoginPlatform())
        Debug::Log("[Platform]", "GooglePlayPlatform.ResetAchievement()");
}

std::optional<std::string> GooglePlayPlatform::RequestAuthCode() const
{
    if (std::string code = _Service().Proof(); !code.empty())
        return code;
    Debug::Log("[Platform]", "Failed to get authcode by AOS");
    return std::nullopt;
}

engine::GameService& GooglePlayPlatform::_Service() const
{
    return engine::Device::AndroidGames();
}

// Awaited at once by the owner of the record, which outlives it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Routine GooglePlayPlatform::_Identify(REQ_LOGIN& login)
{
    // Without a code the login goes out all the same, and the server decides.
    login.auth_code = RequestAuthCode();
    // The message carries Login4WAS as its callback, which stops the login routine still held
    // before it starts another, so two routines never run side by side.
    if (!login.auth_code)
        CEO::Instance()->ShowCommonMessage("Info_Msg_FailedToGetAuthCode", {this, &BasePlatform::Login4WAS});
    co_return;
}

// Takes the screen to open as a pointer to a member of the service, so both screens share one
// path. When a sign-in is needed it is the full Login4Platform, which sets the id and the
// achievements up before the screen opens. A failed one opens nothing.
void GooglePlayPlatform::_WhenSignedIn(void (engine::GameService::*show)())
{
    const auto showIf = [this, show](bool signedIn) {
        if (signedIn)
            (_Service().*show)();
    };
    if (IsAlreadyLoginPlatform())
        showIf(true);
    else
        Login4Platform({this, showIf});
}

void GameCenterPlatform::Login4Platform(Callback<bool> loginCallback)
{
    if (PlatformManager::Instance()->GameCenterCanceled) {
        return Dialogs::Tell(engine::Localize("Popup_Info_Guest_GameCenter_Canceled"),
                             {this, [loginCallback] { loginCallback(false); }});
    }
    // Any failed sign-in sets the flag, whatever its error text. Later calls then take the branch
    // above, which tells the player and answers false without reaching the service.
    _Login4Platform(loginCallback, [](const std::string& error) {
        PlatformManager::Instance()->GameCenterCanceled = true;
        Debug::LogFormat("[Platform]", "[GameCenter]Failed to login!! - Err :{0}", error);
    });
}

void GameCenterPlatform::LogoutPlatform()
{
    Debug::LogError("Can't log out in game center");
}

// One template fills both the login and the link request, so both records need the fields
// ios_auth1 to ios_auth5. The order is fixed by position: key URL, signature, salt, timestamp,
// bundle id. PlayerID is not copied here.
template <class Body>
void GameCenterPlatform::_AddVerification(Body& body) const
{
    body.ios_auth1 = _gameCenterObject.PublicKeyUrl;
    body.ios_auth2 = _gameCenterObject.Signature;
    body.ios_auth3 = _gameCenterObject.Salt;
    body.ios_auth4 = _gameCenterObject.Timestamp;
    body.ios_auth5 = _gameCenterObject.BundleID;
}

bool GameCenterPlatform::ProveIdentity(REQ_MIGRATION_PLATFORM& link)
{
    _AddVerification(link);
    return true;
}

void GameCenterPlatform::ShowAchimentUI()
{
    if (IsAlreadyLoginPlatform())
        _Service().ShowAchievements();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    if (IsAlreadyLoginPlatform())
        _Service().ShowLeaderboards();
}

void GameCenterPlatform::ResetAchievement()
{
    _Service().ResetAchievements([](bool success) {
        Debug::LogFormat("[Achievement]", "ResetAllAchievements {0}", success ? "success" : "fail");
    });
}

Routine GameCenterPlatform::GameCenterUserVerify()
{
    co_await engine::NextFrame();
}

// Replaces the whole verification with the one in the JSON text, whose keys are the field names
// listed in ENGINE_RECORD. The method is called by name, so a new name must also be changed in the
// registration above and on the phone's side.
void GameCenterPlatform::IOSGameCenterVerifySuccess(const std::string& result)
{
    Debug::Log("[GameCenter]", "GameCenter Success");
    _gameCenterObject = engine::FromJsonText<GameCenterCallBackObject>(result);
}

// Only logs: a verification delivered earlier stays in place.
void GameCenterPlatform::IOSGameCenterVerifyFail(const std::string& error)
{
    Debug::LogErrorFormat("GameCenterPlatform Error : {0}", error);
}

engine::GameService& GameCenterPlatform::_Service() const
{
    return engine::Device::IosGames();
}

// Awaited at once by the owner of the record, which outlives it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Routine GameCenterPlatform::_Identify(REQ_LOGIN& login)
{
    // The wait has to come before the copy, because a verification that arrives during that frame
    // would otherwise miss this login.
    co_await GameCenterUserVerify();
    _AddVerification(login);
}

Routine GameCenterPlatform::_TimeOutLogin()
{
    co_await engine::Seconds(kLoginTimeOutSeconds);
    _OpenExceptionPopup();
}

void GameCenterPlatform::_OpenExceptionPopup()
{
    PopupManager::InfoOK("Popup_Info_Account_Login_Exception", {this, &GameCenterPlatform::_OpenExceptionPopup});
}
