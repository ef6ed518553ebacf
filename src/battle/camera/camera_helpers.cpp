/*
 * Ties objects to cameras in three independent ways. A mesh is hidden while the camera picked for
 * it is too near, one layer of a camera gets its own cull distance on the first frame, and an
 * object is turned each frame to look the way the main camera looks.
 */
#include "battle/camera/camera_helpers.h"

#include "battle/camera/in_game_camera_manager.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

ENGINE_REGISTER(TurnOffIfItIsTooCloseToCamera)
ENGINE_REGISTER(UpdateLayerCullDistance)
ENGINE_REGISTER(CameraForword)

void TurnOffIfItIsTooCloseToCamera::OnCreate()
{
    ren = GetComponent<engine::MeshRenderer>();
}

void TurnOffIfItIsTooCloseToCamera::_ChooseCamera()
{
    // Clearing the camera makes OnFrame stop before it touches the renderer, so the mesh keeps its
    // present visibility.
    if (applyUnitType == APPLY_UNIT_TYPE::CONTROLLED_UNIT && !_contolledUnit) {
        cam = nullptr;
        SetEnabled(false);
        return;
    }
    Ref<engine::Camera> chosen;
    const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
    // The cinematic and main cameras count just while enabled. When one is switched off, the kept
    // `cam` is that disabled camera, and OnFrame then shows the mesh.
    switch (applyCameraType) {
    case APPLY_CAMERA_TYPE::INGAME_ALLTYPE_CAMERA:
        if (cameras)
            chosen = cameras->GetNowCamera();
        break;
    case APPLY_CAMERA_TYPE::INGMAE_CINEMATIC_CAMERA:
        if (cameras && cameras->CinematicCamera() && cameras->CinematicCamera()->IsEnabled())
            chosen = cameras->CinematicCamera();
        break;
    case APPLY_CAMERA_TYPE::INGAME_MAIN_CAMERA:
        if (cameras && cameras->MainGameCamera() && cameras->MainGameCamera()->IsEnabled())
            chosen = cameras->MainGameCamera();
        break;
    case APPLY_CAMERA_TYPE::MAINTYPE_CAMERA: chosen = engine::Camera::Main(); break;
    }
    // Without an answer the camera found before stays.
    if (chosen)
        cam = chosen;
}

void TurnOffIfItIsTooCloseToCamera::OnFrame()
{
    _ChooseCamera();
    if (!cam || !ren)
        return;
    // A camera put away, as the battle camera is while a cut-scene's films the gunner, hides nothing.
    if (!cam->IsEnabled()) {
        ren->SetEnabled(true);
        return;
    }
    const Vec3 gap = cam->GetObject().Position() - ren->WorldBounds().Center();
    // Compares squared distance, so minDist is squared too: 4 hides the mesh within 2 of its
    // bounds' centre.
    ren->SetEnabled(glm::dot(gap, gap) > minDist);
}

void UpdateLayerCullDistance::OnFirstFrame()
{
    cam = GetComponent<engine::Camera>();
    if (cam)
        cam->layerCullDistances[kLayer] = static_cast<float>(layerDis14);
}

void CameraForword::OnFirstFrame()
{
    // Looked up once; a later change of main camera is not followed.
    camera = engine::Camera::Main();
}

void CameraForword::OnFrame()
{
    if (!camera)
        return;
    // Built from the forward direction alone, so the camera's roll is not copied.
    const Quat facing = engine::LookRotation(camera->GetObject().Forward());
    const Vec3 euler = engine::ToEuler(facing);
    GetObject().SetRotation(engine::FromEuler({euler.x, euler.y, 0}));
}
