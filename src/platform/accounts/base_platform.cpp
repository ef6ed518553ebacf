#include "platform/accounts/base_platform.h"

#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "data/assets/locale_info.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/ui/localization.h"
#include "lobby/shell/achievement_manager.h"
#include "net/web/requests/account_requests.h"
#include "platform/kex_request_manager.h"
#include "platform/native_manager.h"
#include "platform/push_message_manager.h"
#include "ui/popup_manager.h"

#include <algorithm>
#include <cctype>
#include <random>

using MasterData::WASObject_Error;
using ZANTO::PLATFORM_EVENT;

namespace {

/// The device's own account credential: made before the account is asked for, and never written again, so that
/// a damaged preferences file cannot lose the account.
engine::Path GuestCredentialFile()
{
    return engine::Folders::Data() / "guest_credential";
}

/// Whether the text is a credential as this device makes one (and the web API as well): a long run of hexadecimal
/// digits. Anything else in the file is damage, and would lead to no account or to another's.
bool IsGuestCredential(std::string_view text)
{
    constexpr size_t kShortest = 32;
    return text.size() >= kShortest && std::ranges::all_of(text, [](char c) { return std::isxdigit(c) != 0; });
}

/// A credential's file that is there but cannot be read (its permissions) is left as it is: written over, it would
/// take the account with it, which comes back once the file can be read again.
bool CredentialFileIsUnreadable()
{
    return !engine::Files::Read(GuestCredentialFile()) && engine::Files::Exists(GuestCredentialFile());
}

/// What the credential's file holds, when it holds a credential. Damage is logged: the copy in the preferences is
/// taken in its place, or, with none, a new account follows.
std::optional<std::string> CredentialInItsFile()
{
    const std::optional<std::string> kept = engine::Files::Read(GuestCredentialFile());
    if (!kept && engine::Files::Exists(GuestCredentialFile())) {
        Debug::LogError("The account's credential file cannot be read, and is left as it is");
        return std::nullopt;
    }
    const std::string stored{engine::Trim(kept.value_or(""))};
    if (stored.empty())
        return std::nullopt;
    if (!IsGuestCredential(stored)) {
        Debug::LogWarning("The account's credential file is damaged, and is not used");
        return std::nullopt;
    }
    return stored;
}

std::optional<std::string> StoredGuestCredential()
{
    if (std::optional<std::string> kept = CredentialInItsFile())
        return kept;
    const std::string copy = ZantoPlayerPrefs::GetString(ZantoPlayerPrefs::platformIDFromWAS, "");
    return copy.empty() ? std::nullopt : std::optional{copy};
}

/// The credential to send for a new account: the one in its file, made now if there is none, or none that is whole.
struct NewAccountCredential {
    /// Nothing when its file cannot be read: the web API then makes one, as it would for a device that brings none.
    std::optional<std::string> credential;
    /// The one made could not be written, so an account made with it would be lost with the run.
    bool unkept = false;
};

NewAccountCredential KeptGuestCredential()
{
    constexpr int kWords = 4;
    if (std::optional<std::string> kept = CredentialInItsFile())
        return {.credential = kept};
    if (CredentialFileIsUnreadable())
        return {};
    std::random_device entropy;
    std::string made;
    for (int word = 0; word < kWords; ++word)
        made += FormatValue(static_cast<int64_t>(entropy()), "x8");
    try {
        engine::Files::Write(GuestCredentialFile(), made);
        return {.credential = made};
    } catch (const std::system_error& failure) {
        Debug::LogErrorFormat("The account's credential cannot be kept: {0}", failure.what());
        return {.unkept = true};
    }
}

/// After a sign-in by the copy in the preferences, puts it back in the file that lacks it, so that the account does
/// not hang on the preferences alone.
void RestoreGuestCredential(const std::string& credential)
{
    const std::optional<std::string> kept = engine::Files::Read(GuestCredentialFile());
    if (IsGuestCredential(engine::Trim(kept.value_or(""))) || !IsGuestCredential(credential) ||
        CredentialFileIsUnreadable())
        return;
    try {
        engine::Files::Write(GuestCredentialFile(), credential);
    } catch (const std::system_error& failure) {
        Debug::LogErrorFormat("The account's credential cannot be kept: {0}", failure.what());
    }
}

} // namespace

ENGINE_REGISTER(BasePlatform)
ENGINE_REGISTER(EditorPlatform)
ENGINE_REGISTER(GuestPlatform)

void BasePlatform::Login4WAS()
{
    _login4WASRoutine.Stop();
    _login4WASRoutine = StartRoutine(_Login4WAS());
}

void BasePlatform::InitAchievement(Callback<> achievementsEndCallback)
{
    ZANTO_ACHIEVEMENT::AchievementManager::Instance()->InitAchievement(this, std::move(achievementsEndCallback));
}

// Awaited at once by the owner of the record, which outlives it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Routine BasePlatform::_Identify(REQ_LOGIN&)
{
    co_return;
}

// Awaited at once by the owner of the record, which outlives it.
template <class Body>
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Routine BasePlatform::_DescribeDevice(Body& body)
{
    const Ref<PushMessageManager> push = PushMessageManager::Instance();
    while (!push->InitalizedDone())
        co_await engine::Seconds(_waitCheckTime);
    const Ref<NativeManager> native = NativeManager::Instance();
    co_await native->GetPhoneData();

    body.platform_type = static_cast<uint32_t>(PlatformType());
    body.push_token_os = static_cast<uint32_t>(native->OS_Type);
    body.push_token = push->PushRegisterID();
    body.current_market = static_cast<uint32_t>(native->GetMarketType());
    body.phone_data = native->userPhoneData;
    body.timezone_id = native->NativeLocale().value().TimeZoneID;
    body.timezone_offset = native->NativeLocale().value().TimeZoneOffSet;
    body.adid = engine::Device::OperatingSystem().AdvertisingId();
}

Routine BasePlatform::_Login4WAS()
{
    Debug::LogFormat("[Platform]", "Login4WAS {0}", PlatformType());
    REQ_LOGIN login{.platform_id = platform_id};
    co_await _Identify(login);
    // Off and on again makes the device register for pushes anew.
    engine::Device::Notifier().SetEnabled(false);
    engine::Device::Notifier().SetEnabled(true);
    co_await _DescribeDevice(login);
    login.language = zqLocaleInfo::GetLanguageString(CEO::Instance()->language);

    const auto offerRetry = [this](WASPacketBase& packet) {
        const std::string text = Format("{0}\n{1}", packet.responseData, engine::Localize("Local_system_reLogin"));
        PopupManager::InfoOK_Text(text, {this, &BasePlatform::Login4WAS});
    };
    const auto fail = [this](const WASObject_Error& error) {
        eventCallbackHandler.CallEvent(PLATFORM_EVENT::WAS_LOGIN_FAIL, error);
    };
    WAS_LOGIN::Create(login)
        .OnSuccess({this,
                    [this] {
                        if (_IsIdAssigned() && platform_id)
                            RestoreGuestCredential(*platform_id);
                        eventCallbackHandler.CallEvent(PLATFORM_EVENT::WAS_LOGIN_SUCCESS, {});
                    }})
        .OnErrorInstead({this, fail})
        .OnNetErrorInstead({this, offerRetry})
        .Send();
}

Routine BasePlatform::_CreateAccount(std::string nick)
{
    Debug::LogFormat("[Platform]", "CreateAccount {0}", PlatformType());
    if (_IsIdAssigned()) {
        NewAccountCredential kept = KeptGuestCredential();
        // An account whose credential the device cannot keep (a full disk) would be gone at the next start, with
        // whatever was played and bought on it: none is asked for, and the player tries again once there is room.
        if (kept.unkept) {
            CEO::Instance()->ShowLoadingIndicator(false);
            PopupManager::InfoOK("Popup_Info_Account_Not_Kept");
            eventCallbackHandler.CallEvent(PLATFORM_EVENT::WAS_CREATE_ACCOUNT_FAIL, WASObject_Error{});
            co_return;
        }
        platform_id = std::move(kept.credential);
    }
    REQ_CREATE_ACCOUNT account{.user_nickname = nick, .platform_id = platform_id};
    co_await _DescribeDevice(account);
    const Ref<NativeManager> native = NativeManager::Instance();
    account.push_alarm = static_cast<uint32_t>(native->GetPushAlarmSetting());
    account.sms_alarm = static_cast<uint32_t>(native->GetSMSAlarmSetting());
    account.country = native->NativeLocale().value().CountryCode;
    account.language = native->NativeLocale().value().LanguageCode;

    CEO::Instance()->ShowLoadingIndicator(true);
    GameDataManager::DeleteAllLocalData();

    const auto succeed = [this] {
        eventCallbackHandler.CallEvent(PLATFORM_EVENT::WAS_CREATE_ACCOUNT_SUCCESS, {});
        KexRequestManager::Instance()->RequestKexCrossPromotionClear();
    };
    const auto fail = [this](const WASObject_Error& error) {
        eventCallbackHandler.CallEvent(PLATFORM_EVENT::WAS_CREATE_ACCOUNT_FAIL, error);
    };
    WAS_CREATE_ACCOUNT::Create(account)
        .OnKey<std::string>("platform_id", {this, &BasePlatform::_OnAccountId})
        .OnSuccess({this, succeed})
        .OnError({this, fail})
        .Send();
}

void BasePlatform::_OnAccountId(const std::string& id)
{
    platform_id = id;
    // Any other platform's id would overwrite the one thing that leads back to the guest account.
    if (_IsIdAssigned()) {
        ZantoPlayerPrefs::SetString(ZantoPlayerPrefs::platformIDFromWAS, id);
    }
}

void EditorPlatform::Login4Platform(Callback<bool> loginCallback)
{
    platform_id = StoredGuestCredential();
    loginCallback(true);
}

void EditorPlatform::LogoutPlatform()
{
    Debug::LogFormat("[Platform]", "LogoutPlatform {0}", PlatformType());
}
