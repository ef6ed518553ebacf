#include "presentation/camera/in_game_camera_manager.h"

ENGINE_REGISTER(InGameCameraManager)
ENGINE_REGISTER(UserCameraController)
