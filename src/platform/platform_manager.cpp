#include "platform/platform_manager.h"

#include "core/ceo.h"
#include "core/settings.h"
#include "data/assets/zanto_player_prefs.h"
#include "platform/accounts/facebook_platform.h"
#include "platform/accounts/game_service_platforms.h"
#include "platform/login/platform_controller.h"

using enum WAS_PLATFORM_TYPE;

ENGINE_REGISTER(PlatformManager)

namespace {

const engine::ComponentType* PlatformClass(WAS_PLATFORM_TYPE kind)
{
    switch (kind) {
    case PLATFORM_FACEBOOK: return &FacebookPlatform::StaticType();
    case PLATFORM_GUEST: return &GuestPlatform::StaticType();
    case PLATFORM_GOOGLE: return &GooglePlayPlatform::StaticType();
    case PLATFORM_TEST: return &EditorPlatform::StaticType();
    case PLATFORM_GAMECENTER: return Settings::Current().gameCenter ? &GameCenterPlatform::StaticType() : nullptr;
    default: Debug::LogError("Invalid platform login!"); return nullptr;
    }
}

void Discard(const Ref<BasePlatform>& platform)
{
    if (platform)
        platform->GetObject().Destroy();
}

} // namespace

Ref<BasePlatform> PlatformManager::PreparePlatform()
{
    return CreatePlatform(_StartUpKind());
}

Ref<BasePlatform> PlatformManager::CreatePlatform(WAS_PLATFORM_TYPE kind)
{
    if (!_platform || _platform->PlatformType() != kind)
        Discard(std::exchange(_platform, _CreatePlarform(kind)));
    return _platform;
}

Ref<BasePlatform> PlatformManager::CreateTempPlatform(WAS_PLATFORM_TYPE kind)
{
    Discard(std::exchange(_moveTargetPlatform, _CreatePlarform(kind)));
    return _moveTargetPlatform;
}

void PlatformManager::RememberPlatform(WAS_PLATFORM_TYPE kind)
{
    ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::LastLoggedinPlatform, static_cast<int>(kind));
    ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::AutoLogin, true);
}

void PlatformManager::LoginPlatform(WAS_PLATFORM_TYPE kind, Callback<bool> callback)
{
    Debug::LogFormat("[Platform]", "LoginPlatform {0}", kind);
    if (CreatePlatform(kind))
        _platform->Login4Platform(std::move(callback));
}

void PlatformManager::LogoutPlatform()
{
    if (_platform)
        _platform->LogoutPlatform();
    Discard(std::exchange(_platform, nullptr));
}

void PlatformManager::ConnectToGameCenterPlatform()
{
    PlatformController::Instance()->StartMoveAccount(Settings::Current().gameCenter ? "MOVE_GAMECENTER"
                                                                                    : "MOVE_GOOGLE");
}

void PlatformManager::Login4WAS()
{
    if (_platform)
        _platform->Login4WAS();
}

void PlatformManager::CreateWASAccount(const std::string& nick)
{
    if (_platform)
        _platform->CreateAccount(nick);
}

void PlatformManager::ShowAchimentUI()
{
    if (_platform)
        _platform->ShowAchimentUI();
}

void PlatformManager::ShowLeaderboardUI()
{
    if (_platform)
        _platform->ShowLeaderboardUI();
}

void PlatformManager::ResetAchievement()
{
    if (_platform)
        _platform->ResetAchievement();
}

void PlatformManager::UpdateAchivementProgress(const std::string& ID, float progress, Callback<bool> callback)
{
    if (_platform)
        _platform->UpdateAchivementProgress(ID, progress, std::move(callback));
}

void PlatformManager::UpdateLeaderboardScore(const std::string& board, int64_t score, Callback<bool> callback)
{
    if (_platform)
        _platform->UpdateLeaderboardScore(board, score, std::move(callback));
}

void PlatformManager::ReleaseInstance()
{
    LogoutPlatform();
    Singleton::ReleaseInstance();
}

WAS_PLATFORM_TYPE PlatformManager::_StartUpKind()
{
    if (const int remembered = ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::LastLoggedinPlatform, 0); remembered != 0)
        return static_cast<WAS_PLATFORM_TYPE>(remembered);
    if (CEO::Instance()->debugMode)
        return PLATFORM_TEST;
    return Settings::Current().startAsGuest ? PLATFORM_GUEST : PLATFORM_GOOGLE;
}

Ref<BasePlatform> PlatformManager::_CreatePlarform(WAS_PLATFORM_TYPE kind)
{
    Debug::LogFormat("[Platform]", "CreatePlatform {0}", kind);
    const engine::ComponentType* type = PlatformClass(kind);
    return type ? SceneObject::Create(EnumName(kind), GetObject())->AddComponent(*type).As<BasePlatform>() : nullptr;
}
