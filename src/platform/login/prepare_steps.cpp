// The steps of the graph that takes a fresh client to the point where the player can sign in. A step that cannot
// finish stays where it is, behind a dialog whose button restarts or quits the game.

#include "core/ceo.h"
#include "core/zanto_answer.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/assets/locale_info.h"
#include "data/master/master_data_manager.h"
#include "engine/graph/state_graph.h"
#include "net/web/requests/server_requests.h"
#include "platform/kex_request_manager.h"
#include "platform/login/platform_controller.h"
#include "platform/login/terms_popup.h"
#include "platform/native_manager.h"

using engine::GraphAction;
using engine::NextFrame;
using MasterObject::MasterDataManager;
using ZantoAnswer::LogLoginFlow;

/// A step that is one routine.
class LoginPrepareStep : public GraphAction {
protected:
    virtual Routine Run() = 0;
    static void Report(MailTiltleState state) { CEO::Instance()->mainTitleState = state; }

private:
    void OnEnter() override
    {
        Debug::LogFormat("[Platform]", "{0} Start", Type().name);
        StartRoutine(Run());
    }
};

class FSM_LoginPrepare_Action_Init : public GraphAction {
    void OnEnter() override
    {
        LogLoginFlow("Login Scene Start");
        Finish();
    }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_Init, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_Init)

class FSM_LoginPrepare_Action_CheckPermission : public LoginPrepareStep {
    Routine Run() override
    {
        Report(MailTiltleState::CheckPermission);
        co_await NativeManager::Instance()->StartPermission();
        Finish();
    }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_CheckPermission, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_CheckPermission)

class FSM_LoginPrepare_Action_LoadLocalData : public LoginPrepareStep {
    Routine Run() override
    {
        co_await NextFrame();
        if (NativeManager::Instance()->HasNativeLocaleInfo())
            Finish();
        else
            CEO::Instance()->ShowAndRestart("Info_Msg_Fail_locale");
    }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_LoadLocalData, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_LoadLocalData)

class FSM_LoginPrepare_Action_CheckUDW : public LoginPrepareStep {
    Routine Run() override
    {
        LogLoginFlow("CheckUDW");
        Report(MailTiltleState::CheckUDW);
        co_await KexRequestManager::Instance()->StartCheckUDWRoutine({this, &GraphAction::Finish});
    }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_CheckUDW, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_CheckUDW)

/// Asks for the server's information, whose reply starts the update of the master data, and waits for that.
class FSM_LoginPrepare_Action_LoadWASData : public LoginPrepareStep {
    Routine Run() override
    {
        LogLoginFlow("GetWASSerVerInfo");
        Report(MailTiltleState::CheckMasterData);
        co_await NextFrame();

        MasterDataManager::Instance()->CallBackLoadMasterDataEnd.Add(this, &GraphAction::Finish);
        WAS_GET_SERVER_INFO::Create()
            .OnSuccess({this, &FSM_LoginPrepare_Action_LoadWASData::_OnServerInfo})
            .OnNetErrorInstead(&_GiveUp)
            .Send();
    }

    void OnExit() override
    {
        if (const auto masterData = MasterDataManager::Existing())
            masterData->CallBackLoadMasterDataEnd.RemoveAll(this);
    }

    void _OnServerInfo(WASPacketBase& reply)
    {
        if (!reply.FindMember("master_data"))
            _GiveUp();
    }

    static void _GiveUp() { CEO::Instance()->ShowAndRestart("Info_Msg_CannotGetServerInfo"); }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_LoadWASData, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_LoadWASData)

class FSM_LoginPrepare_Action_LoadAssetBundle : public LoginPrepareStep {
    Routine Run() override
    {
        LogLoginFlow("CDN Start");
        Report(MailTiltleState::CheckAssetBundle);
        co_await NextFrame();
        co_await AssetBundleController::Instance()->CheckAssetBundleUpdate();
        Finish();
    }

    void OnExit() override { LogLoginFlow("CDN End"); }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_LoadAssetBundle, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_LoadAssetBundle)

/// Korean devices must accept the terms.
class FSM_LoginPrepare_Action_CheckTerm : public LoginPrepareStep {
    Routine Run() override
    {
        const auto country = zqLocaleInfo::GetContryData();
        if (country && country->deviceLanguageCode == ZANTO::LOCAL_DEVICE_LANGUAGE::ko) {
            Report(MailTiltleState::PlatformLogin);
            LogLoginFlow("PlatformLogin");
            co_await TermsPopup::StartTerm();
        } else {
            co_await NextFrame();
        }
        Finish();
    }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_CheckTerm, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_CheckTerm)

class FSM_LoginPrepare_Action_CallLoginStep : public GraphAction {
    void OnEnter() override
    {
        PlatformController::Instance()->StartLogin();
        PlatformController::Instance()->EndLoginPrepare();
    }

    ENGINE_COMPONENT(FSM_LoginPrepare_Action_CallLoginStep, GraphAction)
};
ENGINE_REGISTER(FSM_LoginPrepare_Action_CallLoginStep)
