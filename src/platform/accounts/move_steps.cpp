// The steps of the graph that links the account to another platform, or switches to the account already there.

#include "core/ceo.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "platform/accounts/game_service_platforms.h"
#include "platform/dialogs.h"
#include "platform/login/account_step.h"
#include "platform/login/platform_controller.h"
#include "platform/platform_manager.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

using DefsEnum::InfoPopupType;
using engine::GraphAction;
using engine::Localize;
using enum WAS_PLATFORM_TYPE;

namespace {

// The variables of the graph.
constexpr const char* kTargetPlatform = "TargetPlatform";
// Both values are stored as text, the level included, because AboutTargetAccount reads them back
// as strings.
constexpr const char* kTargetNickname = "TargetAccountNickName";
constexpr const char* kTargetLevel = "TargetAccountLv";

// The platform being moved to, as opposed to the one the player is on now. _LoginPlatform creates
// it, so the steps that use it have to come after a sign-in step.
Ref<BasePlatform> Target()
{
    return PlatformManager::Instance()->GetMoveTargetPlatform();
}

/// A text about the target platform and the account that was found there.
std::string AboutTargetAccount(const engine::StateGraph& graph, std::string_view key)
{
    // Level 12 and nickname Kim give "Lv : 12  ID : Kim": what is shown as the ID is the nickname,
    // not the platform id. Localize receives the platform's name first and this text second, and
    // translations depend on that order.
    const std::string account =
        Format("Lv : {0}  ID : {1}", graph.Get<std::string>(kTargetLevel), graph.Get<std::string>(kTargetNickname));
    return Localize(key, graph.Get<std::string>(kTargetPlatform), account);
}

} // namespace

/// Signs in to the target platform, and asks the web API whether an account belongs to that identity.
class FSM_MoveAccount_Action_MovePlatform : public AccountStep {
protected:
    using Self = FSM_MoveAccount_Action_MovePlatform;

    void OnEnter() override { CEO::Instance()->ShowLoadingIndicator(true); }
    // The point where a platform can put in work between its sign-in and the account check. Game
    // Center overrides it to wait for its verification. An override must end in _OnSuccessLogin,
    // or the graph gets no event from this step.
    virtual void _OnSignedIn(bool success) { _OnSuccessLogin(success); }

    // The name is stored already localized, since later popups insert it as it stands. When no
    // platform can be created for the kind, the step takes the same failure path as a refused
    // sign-in.
    void _LoginPlatform(WAS_PLATFORM_TYPE kind, std::string_view nameKey)
    {
        Debug::LogFormat("[Platform]", "{0} Start", Type().name);
        Graph().Set(kTargetPlatform, Localize(nameKey));
        if (const Ref<BasePlatform> target = PlatformManager::Instance()->CreateTempPlatform(kind))
            target->Login4Platform({this, &Self::_OnSignedIn});
        else
            _OnSuccessLogin(false);
    }

    void _OnSuccessLogin(bool success)
    {
        // Taken down before the result is looked at, so that the failure dialog does not come up
        // under the indicator.
        CEO::Instance()->ShowLoadingIndicator(false);
        if (!success) {
            SendEvent("FAIL");
            return Dialogs::Tell(Localize("Popup_info_InterLock_Platform_Login_Fail"));
        }
        // Reset before the request, so that nickname and level from an earlier attempt cannot be
        // taken for this answer. If neither is filled in, the level stays 0 and the account counts
        // as missing.
        _SetNickname("None");
        _SetLevel(0);
        WAS_CHECK_PLATFORM::Create(
            {.platform_type = static_cast<uint32_t>(Target()->PlatformType()), .platform_id = Target()->platform_id})
            .OnKey<std::string>("user_nickname", {this, &Self::_SetNickname})
            .OnKey<uint32_t>("user_level", {this, &Self::_SetLevel})
            .OnSuccess({this, &Self::_OnRecvAccountData})
            .OnNetErrorInstead({this, &Self::_OnNetError})
            .Send();
    }

private:
    void _SetNickname(const std::string& nickname) { Graph().Set(kTargetNickname, nickname); }

    // The level is kept twice: as a number for the decision in _OnRecvAccountData, and as text in
    // the graph for the popups.
    void _SetLevel(uint32_t level)
    {
        targetAccountUserLv = level;
        Graph().Set(kTargetLevel, FormatValue(level));
    }

    // The level alone decides whether an account exists. Level 7 raises EXIST_TARGET_ACCOUNT,
    // while the 0 set before the request raises EMPTY_TARGET_ACCOUNT.
    void _OnRecvAccountData() { SendEvent(targetAccountUserLv > 0 ? "EXIST_TARGET_ACCOUNT" : "EMPTY_TARGET_ACCOUNT"); }

    // Raises FAIL itself, because a network error does not lead to _OnRecvAccountData and the
    // graph would otherwise stay in this step.
    void _OnNetError()
    {
        SendEvent("FAIL");
        PopupManager::InfoOK("Info_Msg_UnstableServer");
    }

    uint32_t targetAccountUserLv = 0;

    ENGINE_COMPONENT(FSM_MoveAccount_Action_MovePlatform, GraphAction)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_MovePlatform)

class FSM_MoveAccount_Action_MoveGoogle : public FSM_MoveAccount_Action_MovePlatform {
    void OnEnter() override { _LoginPlatform(PLATFORM_GOOGLE, "Label_Platform_Google"); }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_MoveGoogle, FSM_MoveAccount_Action_MovePlatform)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_MoveGoogle)

class FSM_MoveAccount_Action_MoveFaceBook : public FSM_MoveAccount_Action_MovePlatform {
    void OnEnter() override { _LoginPlatform(PLATFORM_FACEBOOK, "Label_Platform_Facebook"); }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_MoveFaceBook, FSM_MoveAccount_Action_MovePlatform)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_MoveFaceBook)

class FSM_MoveAccount_Action_MoveGameCenter : public FSM_MoveAccount_Action_MovePlatform {
    void OnEnter() override { _LoginPlatform(PLATFORM_GAMECENTER, "Label_Platform_Gamecenter"); }
    // Waiting needs a coroutine, which a plain callback is not, so the sign-in result is handed on
    // to one.
    void _OnSignedIn(bool success) override { StartRoutine(_OnMoveGameCenterSuccess(success)); }

    // Only a successful sign-in waits for the verification, and a failure is passed on at once.
    // The cast holds because this step asked for a PLATFORM_GAMECENTER target.
    Routine _OnMoveGameCenterSuccess(bool success)
    {
        if (success)
            co_await Target().As<GameCenterPlatform>()->GameCenterUserVerify();
        _OnSuccessLogin(success);
    }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_MoveGameCenter, FSM_MoveAccount_Action_MovePlatform)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_MoveGameCenter)

class FSM_MoveAccount_Action_LoadFromTargetAccount : public AccountStep {
    // Asks whether to switch to the account found on the target platform. Yes finishes the step
    // and no raises FAIL. The close handler covers a dialog dismissed without either answer, which
    // would otherwise leave the graph waiting here.
    void OnEnter() override
    {
        // The dialog also closes after a yes, perhaps before it reports that; the yes must come first.
        const auto failUnlessAnswered = [this] { CallAfter(0, [this] { SendEvent("FAIL"); }); };
        const std::string text = AboutTargetAccount(Graph(), "Popup_Info_Interlock_Already_Exist_Acctout");
        PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::YES_NO_CANCEL, text, Finishing(), Raising("FAIL")},
                                      {}, {this, failUnlessAnswered});
    }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_LoadFromTargetAccount, GraphAction)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_LoadFromTargetAccount)

class FSM_MoveAccount_Action_ConfirmLoadAccount : public AccountStep {
    // Sends nothing to the web API. The switch consists of logging out of the current platform and
    // remembering the kind of the target. Finishing() goes to the dialog as its callback, so the
    // step does not end before the player has been told.
    void OnEnter() override
    {
        PlatformManager::Instance()->LogoutPlatform();
        PlatformManager::RememberPlatform(Target()->PlatformType());
        Dialogs::Tell(Localize("Popup_Info_Interlock_Complete_Acctout"), Finishing());
    }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_ConfirmLoadAccount, GraphAction)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_ConfirmLoadAccount)

class FSM_MoveAccount_Action_MappingToTargetAccount : public AccountStep {
    void OnEnter() override
    {
        const Ref<BasePlatform> current = PlatformManager::Instance()->GetNowPlatform();
        // The first pair names the account the player is on now, the `new_` pair the identity to
        // attach to it. Swapping them would ask for the link in the wrong direction.
        REQ_MIGRATION_PLATFORM link{.platform_type = static_cast<uint32_t>(current->PlatformType()),
                                    .platform_id = current->platform_id,
                                    .new_platform_type = static_cast<uint32_t>(Target()->PlatformType()),
                                    .new_platform_id = Target()->platform_id};
        // The proof comes from the target, not from the current platform, since it is the new
        // identity that has to be believed. Facebook and Game Center answer true, so of the three
        // only Google Play can stop here, when it has no code.
        if (!Target()->ProveIdentity(link))
            return SendEvent("FAIL");

        // Runs after the server has accepted the link, and leaves the end of the step to the
        // dialog's callback.
        const auto confirm = [this] {
            Dialogs::Tell(Localize("Popup_info_Complete_InterLock", Graph().Get<std::string>(kTargetPlatform)),
                          Finishing());
        };
        WAS_MIGRATION_PLATFORM::Create(link)
            .OnSuccess({this, confirm})
            .OnNetErrorInstead([] { PopupManager::InfoOK("Info_Msg_UnstableServer"); })
            .OnFailure(Raising("FAIL"))
            .Send();
    }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_MappingToTargetAccount, GraphAction)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_MappingToTargetAccount)

/// A link to Facebook leaves the player where they are. The other two become the way to sign in, after a restart.
class FSM_MoveAccount_Action_ContinueGame : public GraphAction {
    void OnEnter() override
    {
        // Copied first, so that nothing after EndMoveAccount needs the target platform.
        const WAS_PLATFORM_TYPE kind = Target()->PlatformType();
        // Added before POPUP_UPDATE goes out, so that whoever refreshes on that event already
        // finds the new link in the list.
        LocalUserData::Instance()->interlockPlatform.push_back(kind);
        const Ref<PlatformController> controller = PlatformController::Instance();
        controller->eventCallbackHandler.CallEvent(PlatformController::PLATFORM_CONTROLLER_EVENT::POPUP_UPDATE);
        controller->EndMoveAccount();

        // The kind is remembered before the restart, so that it is in place when the game starts
        // again. A Facebook link skips this block, and the current platform stays signed in.
        if (kind == PLATFORM_GOOGLE || kind == PLATFORM_GAMECENTER) {
            PlatformManager::RememberPlatform(kind);
            PlatformManager::Instance()->LogoutPlatform();
            CEO::Instance()->RestartGame();
        }
    }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_ContinueGame, GraphAction)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_ContinueGame)

class FSM_MoveAccount_Action_WarningEraseAccount : public AccountStep {
    // Only asks, and erases nothing itself. The text shows the level and nickname stored by the
    // account check, so that check has to run earlier in the graph. Yes finishes the step, no
    // raises FAIL.
    void OnEnter() override
    {
        const std::string text = AboutTargetAccount(Graph(), "Popup_warning_Mapping_To_IOSGuestAccount");
        PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::YES_NO, text, Finishing(), Raising("FAIL")});
    }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_WarningEraseAccount, GraphAction)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_WarningEraseAccount)

class FSM_MoveAccount_Action_End : public GraphAction {
    // Closes the move without recording a link or changing the remembered platform. ContinueGame
    // makes the same call itself, once the link is in the list.
    void OnEnter() override { PlatformController::Instance()->EndMoveAccount(); }

    ENGINE_COMPONENT(FSM_MoveAccount_Action_End, GraphAction)
};
ENGINE_REGISTER(FSM_MoveAccount_Action_End)
