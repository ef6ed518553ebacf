// The steps of the graph that signs in to a platform, logs in to the web API or makes an account, and starts the game.

#include "core/app_status_checker.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "data/assets/zanto_player_prefs.h"
#include "lobby/shell/user_name_input_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "platform/dialogs.h"
#include "platform/login/account_step.h"
#include "platform/login/manual_login_popup.h"
#include "platform/login/platform_controller.h"
#include "platform/platform_manager.h"
#include "platform/store_manager.h"
#include "ui/popup_manager.h"

using engine::GraphAction;
using engine::Localize;
using MasterData::WASObject_Error;
using ZANTO::PLATFORM_EVENT;
using ZantoAnswer::LogLoginFlow;

class FSM_Login_Action_CheckLoginType : public GraphAction {
    void OnEnter() override
    {
        // The default is true, so a player with no stored choice takes the AUTO_LOGIN path.
        SendEvent(ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::AutoLogin, true) ? "AUTO_LOGIN" : "MANUAL_LOGIN");
    }

    ENGINE_COMPONENT(FSM_Login_Action_CheckLoginType, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_CheckLoginType)

/// Signs in to one platform, and remembers it for the next start.
class SignInStep : public GraphAction {
protected:
    // Ends the state in one of three ways: FAIL without a platform, the event named by `failure`
    // when the sign-in fails, or Finish when it succeeds. The platform is remembered only on
    // success, so a failed attempt does not replace the stored one.
    void SignIn(const Ref<BasePlatform>& platform, const std::string& failure)
    {
        if (!platform)
            return SendEvent("FAIL");
        // The outcome comes through a callback, so `failure` and the platform's type are copied
        // into the lambda and do not depend on the arguments of this call.
        const auto finish = [this, failure, kind = platform->PlatformType()](bool success) {
            if (!success)
                return SendEvent(failure);
            PlatformManager::RememberPlatform(kind);
            Finish();
        };
        platform->Login4Platform({this, finish});
    }
};

class FSM_Login_Action_AutoLogin : public SignInStep {
    void OnEnter() override
    {
        const Ref<BasePlatform> platform = PlatformManager::Instance()->PreparePlatform();
        const bool gameCenter = platform && platform->PlatformType() == WAS_PLATFORM_TYPE::PLATFORM_GAMECENTER;
        // Game Center has a failure event of its own, so the graph can take another path for it. A
        // null platform still ends in FAIL, whatever is passed here.
        SignIn(platform, gameCenter ? "FAIL_GAMECENTER" : "FAIL");
    }

    ENGINE_COMPONENT(FSM_Login_Action_AutoLogin, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_AutoLogin)

class FSM_Login_Action_ForceLogin : public SignInStep {
    void OnEnter() override { SignIn(PlatformManager::Instance()->CreatePlatform(loginPlatformType), "FAIL"); }

    // Registered with the component as a property, so that one step class can serve different
    // platforms.
    WAS_PLATFORM_TYPE loginPlatformType = WAS_PLATFORM_TYPE::PLATFORM_NONE;

    ENGINE_COMPONENT(FSM_Login_Action_ForceLogin, GraphAction, loginPlatformType)
};
ENGINE_REGISTER(FSM_Login_Action_ForceLogin)

class FSM_Login_Action_ManualLogin : public GraphAction {
    using Self = FSM_Login_Action_ManualLogin;

    // The popup is ready only when _OnOpened is called, so the login callbacks are attached there
    // and not here.
    void OnEnter() override { PopupManager::Open<ManualLoginPopup>({}, {this, &Self::_OnOpened}); }

    void _OnOpened(const Ref<PopupBase>& popup)
    {
        _popup = popup.As<ManualLoginPopup>();
        _popup->successLoginCallback = {this, &Self::_OnSuccess};
        _popup->failedLoginCallback = {this, &Self::_OnFailure};
    }

    void _OnSuccess()
    {
        // The platform is asked of the popup now, because the player chooses it there after the
        // callbacks were attached.
        PlatformManager::RememberPlatform(_popup->selectedPlatform()->PlatformType());
        Finish();
    }

    void _OnFailure()
    {
        // A failed Game Center sign-in goes on as a guest login in the same popup, and the step
        // raises no event for it. For other platforms the graph gets FAIL.
        if (_popup->selectedPlatform()->PlatformType() == WAS_PLATFORM_TYPE::PLATFORM_GAMECENTER)
            _popup->LoginGuest();
        else
            SendEvent("FAIL");
    }

    Ref<ManualLoginPopup> _popup;

    ENGINE_COMPONENT(FSM_Login_Action_ManualLogin, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_ManualLogin)

/// Hears, for as long as its state lasts, how a web request of the current platform comes out.
class PlatformRequestStep : public AccountStep {
protected:
    // A subclass names the pair of events that answer its request, sends the request in Begin and
    // handles the outcome in OnSuccess or OnFailure.
    PlatformRequestStep(PLATFORM_EVENT success, PLATFORM_EVENT failure) : _success{success}, _failure{failure} {}

    virtual void Begin() = 0;
    virtual void OnSuccess() = 0;
    virtual void OnFailure(const Any& error) = 0;

private:
    void OnEnter() override
    {
        _platform = PlatformManager::Instance()->PreparePlatform();
        if (!_platform)
            return SendEvent("FAIL");
        // Both handlers are added before Begin, so an answer that comes back during Begin is not
        // missed.
        _platform->eventCallbackHandler.AddEvent(_success, {this, &PlatformRequestStep::OnSuccess});
        _platform->eventCallbackHandler.AddEvent(_failure, {this, &PlatformRequestStep::OnFailure});
        Begin();
    }

    // Removes the same pairs of event and handler that OnEnter added. Otherwise a later request on
    // this platform would still call this step, and entering the state again would add the
    // handlers twice.
    void OnExit() override
    {
        if (!_platform)
            return;
        _platform->eventCallbackHandler.EraseEvent(_success, {this, &PlatformRequestStep::OnSuccess});
        _platform->eventCallbackHandler.EraseEvent(_failure, {this, &PlatformRequestStep::OnFailure});
    }

    PLATFORM_EVENT _success;
    PLATFORM_EVENT _failure;
    // Kept from OnEnter so that OnExit removes the handlers from the object they were added to,
    // even if the current platform has changed since. Null if there was none, and then OnExit has
    // nothing to remove.
    Ref<BasePlatform> _platform;
};

// Logs in to the web API with the platform that is signed in, and turns the account's condition
// into an event for the graph.
class FSM_Login_Action_WASLogin : public PlatformRequestStep {
public:
    FSM_Login_Action_WASLogin() : PlatformRequestStep{PLATFORM_EVENT::WAS_LOGIN_SUCCESS, PLATFORM_EVENT::WAS_LOGIN_FAIL}
    {
    }

private:
    void Begin() override
    {
        CEO::Instance()->mainTitleState = MailTiltleState::WasLogin;
        // The answer does not come back here but through the platform's events, which OnEnter has
        // subscribed to.
        PlatformManager::Instance()->Login4WAS();
    }

    void OnSuccess() override
    {
        RadioStation::UserDataLoaded();
        CEO::Instance()->userDataReceived = true;
        Finish();
    }

    // A missing account and one in its withdrawal period raise their events at once, as the graph
    // has steps that deal with them. The three restrictions first tell the player and raise their
    // event when the notice closes. Whatever is left goes to _Report.
    void OnFailure(const Any& payload) override
    {
        using namespace WASClientVariable;
        const auto& error = payload.Get<WASObject_Error>();
        switch (error.errno_) {
        case ERROR_ACCOUNT_NOT_EXIST: return SendEvent("NEED_ACCOUNT");
        case ERROR_ACCOUNT_STATUS_UNREG: return SendEvent("ACCOUNT_WITHDRAWAL_PERIOD");
        case ERROR_ACCOUNT_STATUS_E:
            return Dialogs::Tell(Localize("Popup_Info_Account_Unlimit_Restrict"),
                                 Raising("ACCOUNT_RESTRICTION_UNLIMIT"));
        case ERROR_ACCOUNT_STATUS_P:
            return Dialogs::Tell(Localize("Popup_Info_Account_Period_Restrict"), Raising("ACCOUNT_RESTRICTION_PERIOD"));
        case ERROR_ACCOUNT_STATUS_S:
            return Dialogs::Tell(Localize("Popup_Info_Account_Sleep_Restrict"), Raising("ACCOUNT_RESTRICTON_SLEEP"));
        default: return _Report(error);
        }
    }

    void _Report(const WASObject_Error& error)
    {
        // Here FAIL waits until the player has closed the notice. In the branch below it is sent
        // without waiting for the message.
        if (error.type == WASErrorType::Only_Popup)
            return Dialogs::Tell(error.errmessage, Raising("FAIL"));
        CEO::Instance()->ShowWASErrorMessage(error.errmessage, error.type);
        // With Popup_Restart and Popup_Quit the step raises no event, so the graph does not move
        // on to another sign-in attempt behind a message that is about restarting or quitting.
        if (error.type != WASErrorType::Popup_Restart && error.type != WASErrorType::Popup_Quit)
            SendEvent("FAIL");
    }

    ENGINE_COMPONENT(FSM_Login_Action_WASLogin, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_WASLogin)

class FSM_Login_Action_CreateAccount : public PlatformRequestStep {
public:
    FSM_Login_Action_CreateAccount()
        : PlatformRequestStep{PLATFORM_EVENT::WAS_CREATE_ACCOUNT_SUCCESS, PLATFORM_EVENT::WAS_CREATE_ACCOUNT_FAIL}
    {
    }

private:
    void Begin() override
    {
        // The popup passes the submitted name straight to PlatformManager::CreateWASAccount. This
        // step does not see the name; it only hears the outcome through the two events given to
        // its base class.
        PopupManager::Open<UserNameInputPopup>({}, [](const Ref<PopupBase>& popup) {
            popup.As<UserNameInputPopup>()->submitCallback = {PlatformManager::Instance(),
                                                              &PlatformManager::CreateWASAccount};
        });
    }

    void OnSuccess() override
    {
        PopupManager::Close<UserNameInputPopup>();
        const auto user = LocalUserData::Instance();
        // Both keys receive the same account_idx, so a change to one of these lines most likely
        // concerns the other too.
        ZantoPlayerPrefs::SetULong(ZantoPlayerPrefs::userID, user->account_idx);
        ZantoPlayerPrefs::SetULong(ZantoPlayerPrefs::userAccountID, user->account_idx);
        user->UpdateSelectedItems();

        LogLoginFlow("Create Account");
        if (CEO::Instance()->IsFirstStart)
            ZantoAnswer::LogFirstStart("Create Account");
        // Set here as well as in the login step, because a new account reaches the game without
        // passing through that step's OnSuccess.
        CEO::Instance()->userDataReceived = true;
        Finish();
    }

    void OnFailure(const Any&) override { SendEvent("FAIL"); }

    ENGINE_COMPONENT(FSM_Login_Action_CreateAccount, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_CreateAccount)

/// Asks whether to bring back an account that is dormant or being withdrawn, and does so.
class ReviveAccountStep : public AccountStep {
protected:
    // `question` and `done` are localization keys that this class resolves. `yesButton` is a key
    // too, but goes on unresolved because Dialogs::Ask localizes it. `event` is the name raised on
    // success and is not shown to the player.
    struct Wording {
        const char* question;
        const char* yesButton;
        const char* done;
        const char* event;
    };

    explicit ReviveAccountStep(Wording wording) : _wording{wording} {}
    // Called only after the player has agreed, so a subclass can build the request from the state
    // at that moment. It returns the packet unsent; _Send adds the handlers and sends it.
    virtual WASPacketBase& MakeRequest() const = 0;

private:
    void OnEnter() override
    {
        // Declining raises CANCLE, the same event as a failed request, so the graph needs one path
        // for an account that stays as it is.
        Dialogs::Ask(Localize(_wording.question), _wording.yesButton, {this, &ReviveAccountStep::_Send},
                     Raising("CANCLE"));
    }

    void _Send()
    {
        const auto succeed = [this] { Dialogs::Tell(Localize(_wording.done), Raising(_wording.event)); };
        const auto fail = [this] { Dialogs::Tell(Localize("Info_Msg_WaitForServer"), Raising("CANCLE")); };
        // An error reply and a network error share one handler. The handlers are attached before
        // Send, and the graph hears of the outcome only when the player has closed the notice that
        // follows.
        MakeRequest().OnSuccess({this, succeed}).OnErrorInstead({this, fail}).OnNetErrorInstead({this, fail}).Send();
    }

    Wording _wording;
};

class FSM_Login_Action_CancleSleep : public ReviveAccountStep {
public:
    // The wording goes in by position: question, yes button, text when done, event. For this step
    // the last one is CANCLE_SLEEP.
    FSM_Login_Action_CancleSleep()
        : ReviveAccountStep{{"Info_Desc_Q_Cancle_Sleep", "LABEL_CANCELSLEEP", "Info_Desc_Cancle_Sleep", "CANCLE_SLEEP"}}
    {
    }

private:
    WASPacketBase& MakeRequest() const override { return WAS_RESTART_ACCOUNT::Create(); }

    ENGINE_COMPONENT(FSM_Login_Action_CancleSleep, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_CancleSleep)

class FSM_Login_Action_CancleWithdrawal : public ReviveAccountStep {
public:
    FSM_Login_Action_CancleWithdrawal()
        : ReviveAccountStep{{"Info_Desc_Q_Cancle_Withdrawal", "LABEL_CANCELWITHDRAWAL", "Info_Desc_Cancle_Withdrawal",
                             "CANCLE_WITHDRAWAL"}}
    {
    }

private:
    WASPacketBase& MakeRequest() const override
    {
        const Ref<BasePlatform> platform = PlatformManager::Instance()->GetNowPlatform();
        // The withdrawal is cancelled for a platform identity, so the request carries the type and
        // id of the current platform, unlike the one for a dormant account, which takes no
        // arguments here.
        return WAS_CANCEL_UNREG_ACCOUNT::Create(
            {.platform_type = static_cast<uint32_t>(platform->PlatformType()), .platform_id = platform->platform_id});
    }

    ENGINE_COMPONENT(FSM_Login_Action_CancleWithdrawal, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_CancleWithdrawal)

/// Offers another sign-in, and after too many quits the game.
class FSM_Login_Action_OpenReloginPopup : public AccountStep {
    void OnEnter() override
    {
        LogLoginFlow("OpenReloginPopup Enter");
        // The counter is raised before the comparison. With countForGameClose at 3, the first
        // three entries offer another sign-in and the fourth quits the game. The count lives in
        // PlatformController, so it carries over from one entry of this state to the next.
        if (++PlatformController::Instance()->reloginCount > countForGameClose)
            Dialogs::Tell(Localize("Popup_Info_EndGame_Platform"), {CEO::Instance(), &CEO::QuitGame});
        else
            Dialogs::Tell(Localize("Popup_Info_Relogin_Platform"), Finishing());
    }

    void OnExit() override { LogLoginFlow("OpenReloginPopup End"); }

    // The number of further sign-ins that are offered before the game closes.
    int countForGameClose = 3;

    ENGINE_COMPONENT(FSM_Login_Action_OpenReloginPopup, GraphAction, countForGameClose)
};
ENGINE_REGISTER(FSM_Login_Action_OpenReloginPopup)

class FSM_Login_Action_Restart : public GraphAction {
    void OnEnter() override { CEO::Instance()->RestartGame(); }

    ENGINE_COMPONENT(FSM_Login_Action_Restart, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_Restart)

class FSM_Login_Action_StartGame : public GraphAction {
    // Hands over from the login to the game: it switches the title to loading, starts the
    // remaining requests, then reports the login as complete and sets up the store. The step
    // raises no event and does not finish itself, so leaving the state is up to something else.
    void OnEnter() override
    {
        LogLoginFlow("Login Scene Enter");
        const Ref<CEO> ceo = CEO::Instance();
        ceo->mainTitleState = MailTiltleState::Loading;
        ceo->ShowLoadingIndicator(true);
        ceo->LoadNoticeBoard();
        ceo->GetFamilyServerInfo();
        AppStatusChecker::Instance()->ComepleteLogin();
        PlatformController::Instance()->EndLogin();
        StoreManager::Instance()->InitializePurchasing();
        ZantoAnswer::LogLogined();
    }

    void OnExit() override { LogLoginFlow("Login Scene End"); }

    ENGINE_COMPONENT(FSM_Login_Action_StartGame, GraphAction)
};
ENGINE_REGISTER(FSM_Login_Action_StartGame)
