#include "platform/login/platform_controller.h"

#include "core/ceo.h"
#include "engine/graph/state_graph.h"

ENGINE_REGISTER(PlatformController, EndMoveAccount)
ENGINE_REGISTER(LoginSceneController)

void PlatformController::StartLoginPrepare()
{
    reloginCount = 0;
    _Start(LoginPrepare, "LoginPrepare");
}

void PlatformController::StartLogin()
{
    if (_Start(Login, "Login"))
        Login->SendEvent(CEO::Instance()->simpleRestart ? "START_GAME" : "START_LOGIN");
}

void PlatformController::StartMoveAccount(const std::string& moveEvent)
{
    if (_Start(MoveAccount, "MoveAccount"))
        MoveAccount->SendEvent(moveEvent);
}

void PlatformController::EndLoginPrepare()
{
    LoginPrepare->SetActive(false);
}

void PlatformController::EndLogin()
{
    Login->SetActive(false);
}

void PlatformController::EndMoveAccount()
{
    MoveAccount->SetActive(false);
}

bool PlatformController::_Start(const Ref<engine::StateGraph>& graph, std::string_view name)
{
    if (!graph) {
        Debug::LogErrorFormat("PlatformController has no {0} graph", name);
        return false;
    }
    if (graph->IsActiveSelf()) {
        EndMoveAccount();
        graph->Reset();
    }
    graph->SetActive(true);
    return true;
}
