/*
 * Shows the player's profile and the state of the account's platform links, and starts logging out
 * and withdrawing. The platform part is drawn on activation and again at each link event, to which
 * the panel listens only while it is active. Withdrawal is a chain of callbacks: a first question,
 * a second one for accounts linked to Facebook, and then the request, whose success leads to a
 * restart of the game.
 */
#include "platform/accounts/account_panel.h"

#include "core/ceo.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/rows/league.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "platform/dialogs.h"
#include "platform/login/platform_controller.h"
#include "platform/native_manager.h"
#include "platform/platform_manager.h"
#include "ui/object_selector.h"

using engine::Localize;
using enum WAS_PLATFORM_TYPE;

ENGINE_REGISTER(AccountMoveInfo)
ENGINE_REGISTER(AccountPanel, OnClickGoogleMove, OnClickGameCenterMove, OnClickFaceBookMove, OnClickLogOut,
                OnWithdrawal)

namespace {

// Adding and erasing the listener must name the same event, so both use this constant.
constexpr auto kLinked = PlatformController::PLATFORM_CONTROLLER_EVENT::POPUP_UPDATE;

/// In the order of the selector's panels.
enum class LinkPanel { Google, GameCenter, Guest, FacebookOnIos, FacebookOnAndroid, Test };

// The result is used as an index into the selector, so the enum must keep the order of the panels.
// Only Facebook depends on the system: on iOS it gives index 3, on Windows nothing, and on any
// other system index 4.
std::optional<LinkPanel> PanelFor(WAS_PLATFORM_TYPE kind, WAS_OS_TYPE system)
{
    switch (kind) {
    case PLATFORM_GOOGLE: return LinkPanel::Google;
    case PLATFORM_GAMECENTER: return LinkPanel::GameCenter;
    case PLATFORM_GUEST: return LinkPanel::Guest;
    case PLATFORM_TEST: return LinkPanel::Test;
    case PLATFORM_FACEBOOK:
        if (system != WAS_OS_TYPE::WINDOWS)
            return system == WAS_OS_TYPE::IOS ? LinkPanel::FacebookOnIos : LinkPanel::FacebookOnAndroid;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// A missing button is skipped, so a panel need not have one for each platform. A linked platform's
// button is disabled as well as relabelled, so the link cannot be started twice from here.
void _SetInterlockLabel(const Ref<engine::Button>& button, const char* linkKey, const char* linkedKey, bool linked)
{
    if (!button)
        return;
    button->SetIsEnabled(!linked);
    button->GetLabel()->SetKey(linked ? linkedKey : linkKey);
}

} // namespace

void AccountMoveInfo::UpdatePlatformInterlockState(WAS_PLATFORM_TYPE kind, bool linked) const
{
    if (kind == PLATFORM_GOOGLE)
        _SetInterlockLabel(googleInterlockBtn, "Label_Account_MoveAccount_Google", "Label_Account_InterLocked_Google",
                           linked);
    else if (kind == PLATFORM_GAMECENTER)
        _SetInterlockLabel(gamecenterInterlockBtn, "Label_Account_MoveAccount_GameCenter",
                           "Label_Account_InterLocked_GameCenter", linked);
    else if (kind == PLATFORM_FACEBOOK)
        _SetInterlockLabel(facebookInterlockBtn, "Label_Account_MoveAccount_Facebook",
                           "Label_Account_InterLocked_Facebook", linked);
}

// The restart comes last: the AutoLogin setting is already off and the platform logged out by the
// time the game starts over.
void AccountPanel::OnClickLogOut()
{
    ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::AutoLogin, false);
    PlatformManager::Instance()->LogoutPlatform();
    CEO::Instance()->RestartGame();
}

// Only asks, with the player's level and name in the question, as in "Lv.12 Name". Nothing is sent
// until the chain reaches _OpenConformPopup.
void AccountPanel::OnWithdrawal()
{
    const auto user = LocalUserData::Instance();
    const std::string who = Format("Lv.{0} {1}", user->user_level, user->user_nickname());
    Dialogs::Ask(Localize("Popup_Info_Start_Withdrawal", who), "LABEL_WITHDRAWAL",
                 {this, &AccountPanel::_CheckFBAccount});
}

void AccountPanel::OnActivate()
{
    const auto user = LocalUserData::Instance();
    userLv->SetText(Format("Lv. {0}", user->user_level));
    userName->SetText(user->user_nickname());
    userClan->SetText(user->family ? user->family->family_name : "");
    userExp->SetValue(engine::Fraction(user->user_exp(), user->user_max_exp));
    // Without a league, or without its master row, the icon keeps the image that it had.
    if (const auto league = user->league ? user->league->MasterLeague() : nullptr)
        userLeagueIcon->SetImage(league->Icon);

    // Drawn once by hand, because link events raised while the panel was inactive did not reach
    // it.
    _SelectPlatform();
    PlatformController::Instance()->eventCallbackHandler.AddEvent(kLinked, {this, &AccountPanel::_SelectPlatform});
}

// Undoes the registration made in OnActivate and needs the same event and callback for that. When
// there is no controller, there is nothing to erase.
void AccountPanel::OnDeactivate()
{
    if (const auto controller = PlatformController::Existing())
        controller->eventCallbackHandler.EraseEvent(kLinked, {this, &AccountPanel::_SelectPlatform});
}

void AccountPanel::_Move(const std::string& event)
{
    PlatformController::Instance()->StartMoveAccount(event);
}

// Runs on activation and at each link event, so it must be repeatable. Without a current platform
// it leaves everything as it was.
void AccountPanel::_SelectPlatform()
{
    if (!platformSelector)
        return Debug::LogError("AccountPanel platformSelector is NULL!");
    const Ref<BasePlatform> platform = PlatformManager::Instance()->GetNowPlatform();
    if (!platform)
        return;
    const WAS_PLATFORM_TYPE current = platform->PlatformType();
    // A guest can neither log out nor withdraw here. This is settled before the panel is looked
    // up, so it also holds for a platform that has no panel.
    logoutBtn->SetActive(current != PLATFORM_GUEST);
    withdrawalBtn->SetActive(current != PLATFORM_GUEST);

    const std::optional<LinkPanel> panel = PanelFor(current, NativeManager::Instance()->OS_Type);
    if (!panel)
        return;
    const auto buttons = platformSelector->Select<AccountMoveInfo>(static_cast<int>(*panel));
    // Each button shows whether its own platform is linked, whichever platform is the current one.
    for (const WAS_PLATFORM_TYPE kind : {PLATFORM_GOOGLE, PLATFORM_GAMECENTER, PLATFORM_FACEBOOK})
        buttons->UpdatePlatformInterlockState(kind, LocalUserData::Instance()->IsInterlockPlatform(kind));
}

// An account linked to Facebook gets one more question, and agreeing to it leads to the same place
// that other accounts reach directly.
void AccountPanel::_CheckFBAccount()
{
    if (!LocalUserData::Instance()->IsInterlockPlatform(PLATFORM_FACEBOOK))
        return _OpenConformPopup();
    Dialogs::Ask(Localize("Popup_Info_Exist_Withdrawal_FB_Acctout"), "LABEL_WITHDRAWAL",
                 {this, &AccountPanel::_OpenConformPopup});
}

// Despite its name this asks nothing: it sends the withdrawal at once, so all questions must have
// been answered before. A server error shows a general message in place of the server's own, while
// a network failure is still reported by the default handler. The game restarts through the
// callback of the success dialog.
void AccountPanel::_OpenConformPopup()
{
    WAS_UNREG_ACCOUNT::Create()
        .OnSuccess(
            [] { Dialogs::Tell(Localize("Popup_Info_Success_Withdrawal"), {CEO::Instance(), &CEO::RestartGame}); })
        .OnErrorInstead([] { Dialogs::Tell(Localize("Info_Msg_WaitForServer")); })
        .Send();
}
