/*
 * Lends a camera a texture from RenderTargetPool and shows it in a UI picture. Borrowing happens
 * at most once until Restore, which hands the texture back and detaches the camera.
 */
#include "presentation/camera/camera_render_object.h"

#include "engine/render/camera.h"
#include "engine/ui/sprite.h"
#include "ui/render_target_pool.h"

ENGINE_REGISTER(CameraRenderObject)
ENGINE_REGISTER(CameraRenderUITexture)
ENGINE_REGISTER(CharacterRenderObject)

void CameraRenderObject::InitRenderTarget()
{
    if (!_renderTarget)
        _renderTarget = RenderTargetPool::GetRenderTexture();
    if (camera && !camera->targetTexture)
        camera->targetTexture = _renderTarget->renderTexture;
}

void CameraRenderObject::SetTargetTexture(const Ref<engine::Picture>& uiTexture)
{
    // A held texture means the picture and camera are already set up.
    if (_renderTarget)
        return;
    SetTextureAndCreateMaterial(uiTexture);
    camera->targetTexture = _renderTarget->renderTexture;
}

void CameraRenderObject::SetTextureAndCreateMaterial(const Ref<engine::Picture>& texture)
{
    InitRenderTarget();
    texture->SetTexture(_renderTarget->renderTexture);
}

void CameraRenderObject::Restore()
{
    // The exchange empties the member, so a second Restore cannot return the same texture twice.
    if (_renderTarget)
        RenderTargetPool::RestoreRenderTexture(std::exchange(_renderTarget, {}));
    if (camera)
        camera->targetTexture = nullptr;
}

void CameraRenderUITexture::Init(const Ref<engine::Camera>& setCamera)
{
    camera = setCamera;
    SetTextureAndCreateMaterial(targetTexture);
}

void CameraRenderUITexture::OnActivate()
{
    // Deactivation gave the texture back, so each activation borrows anew. Without a camera, Init
    // does this later.
    if (camera)
        Init(Ref<engine::Camera>{camera});
}
