#pragma once

#include "core/function_handler.h"
#include "core/singleton.h"

namespace engine {
class StateGraph;
}

/// Owns the three graphs of the account's life: preparing the login, the login, and linking the account to another
/// platform. They are in content/platform/login_graphs.xml. Starting one that is running starts it over.
class PlatformController : public Singleton<PlatformController> {
public:
    /// POPUP_UPDATE: the account has been linked to another platform.
    ENGINE_NESTED_ENUM(PLATFORM_CONTROLLER_EVENT, NONE, POPUP_UPDATE);

    void StartLoginPrepare();
    void StartLogin();
    /// `moveEvent` is "MOVE_GOOGLE", "MOVE_GAMECENTER" or "MOVE_FACEBOOK".
    void StartMoveAccount(const std::string& moveEvent);

    void EndLoginPrepare();
    void EndLogin();
    void EndMoveAccount();

    FunctionHandler<PLATFORM_CONTROLLER_EVENT> eventCallbackHandler;
    /// How often the player has been offered another sign-in since the login scene was entered.
    int reloginCount = 0;

private:
    bool _Start(const Ref<engine::StateGraph>& graph, std::string_view name);

    Ref<engine::StateGraph> LoginPrepare;
    Ref<engine::StateGraph> Login;
    Ref<engine::StateGraph> MoveAccount;

    ENGINE_COMPONENT(PlatformController, Component, LoginPrepare, Login, MoveAccount)
};

class LoginSceneController : public Component {
    void OnFirstFrame() override { PlatformController::Instance()->StartLoginPrepare(); }

    ENGINE_COMPONENT(LoginSceneController, Component)
};
