/*
 * Keeps the main battle camera on a followed object by copying that object's position and rotation
 * in each late frame. Other code sets or releases the target, and with none the camera stays where
 * it is.
 */
#include "presentation/camera/in_game_camera_manager.h"

#include "battle/flow/game_manager.h"
#include "engine/render/camera.h"

ENGINE_REGISTER(InGameCameraManager)
ENGINE_REGISTER(UserCameraController)

void InGameCameraManager::LoadCamera()
{
    // Loading clears the inversion, so SetXInvertCamera counts only when called afterwards.
    xInverted = false;
    if (!_mainBattleCamera)
        _mainBattleCamera = GetComponentInChildren<engine::Camera>(true);
}

void InGameCameraManager::InitCamera()
{
    _target = nullptr;
}

void InGameCameraManager::SetMainCameraFollowingTarget(const Ref<SceneObject>& target)
{
    _target = target;
}

void InGameCameraManager::ReleaseMainCameraFollowingTarget(const Ref<SceneObject>& target)
{
    // A late release from a former target must not drop the one that replaced it.
    if (_target == target)
        _target = nullptr;
}

void InGameCameraManager::ClearData()
{
    _target = nullptr;
}

void InGameCameraManager::EndIntro()
{
    if (cinematicCamera)
        cinematicCamera->SetEnabled(false);
    if (_mainBattleCamera)
        _mainBattleCamera->SetEnabled(true);
    GameManager::Instance()->ReadyToGo();
}

void InGameCameraManager::OnLateFrame()
{
    if (!_target || !_mainBattleCamera)
        return;
    SceneObject& camera = _mainBattleCamera->GetObject();
    camera.SetPosition(_target->Position());
    camera.SetRotation(_target->Rotation());
}
