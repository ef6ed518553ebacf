/*
 * Finds, switches and moves the game's cameras through two pools, one keyed by object name and one
 * by camera type. Register components fill the pools, and operations on types select their cameras
 * by bit mask. The focus-out half lends one pooled texture to a list of named cameras and shows it
 * through a separate camera until the focus returns. Clear empties the pools and the list of
 * switched-off cameras.
 */
#include "presentation/camera/zanto_camera_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tweens.h"
#include "ui/render_target_pool.h"

using engine::Camera;

ENGINE_REGISTER(ZantoCameraBase)
ENGINE_REGISTER(ZantoFocusOutCamera)
ENGINE_REGISTER(ZantoCameraManager)
ENGINE_REGISTER(ZantoCameraRegister)
ENGINE_REGISTER(ZantoCameraPosition, Move)

namespace {

void Glide(const Ref<SceneObject>& object, const SceneObject& target, float seconds, engine::Ease ease)
{
    // A glide still running would pull the object away from its new place, so it ends first, even
    // for an instant move.
    engine::Tweens::Cancel(object);
    if (seconds <= 0) {
        object->SetPosition(target.Position());
        object->SetRotation(target.Rotation());
        return;
    }
    // The rotation tween gets angles relative to the parent, so the parent's turn is taken out:
    // under a parent yawed by 90 degrees, a target at 120 needs 30. The target is read once here,
    // so a marker that moves later is not followed.
    const Quat parentRotation = object->Parent() ? object->Parent()->Rotation() : Quat{};
    engine::Tweens::Move(object, target.Position(), seconds, {.ease = ease});
    engine::Tweens::Rotate(object, engine::ToEuler(glm::inverse(parentRotation) * target.Rotation()), seconds,
                           {.ease = ease});
}

} // namespace

void ZantoCameraBase::OnFirstFrame()
{
    // The move goes through the manager's type pool, so it reaches this camera only if it has been
    // registered by then.
    if (type == ZantoCustomCameraType::AgitCamera)
        ZantoCameraManager::Instance()->MoveAgitCamera(VantorAgitCamera::DefaultPos, 0);
}

void ZantoFocusOutCamera::UpdateRenderTexture(const Shared<engine::RenderTexture>& renderTexture)
{
    // The camera draws into the same texture that the picture shows; an empty texture detaches
    // both.
    focusOutCamera->targetTexture = renderTexture;
    focusOutTexture->SetTexture(renderTexture);
}

void ZantoCameraManager::Clear()
{
    cameraPool.clear();
    zantoCameraPool.clear();
    disabledCamera.clear();
}

Ref<Camera> ZantoCameraManager::FindCamera(const std::string& gameobjctName)
{
    if (const auto known = cameraPool.find(gameobjctName); known != cameraPool.end())
        return known->second;
    // A name that matches nothing is not remembered, so each later call searches again.
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->GetObject().name == gameobjctName)
            return cameraPool[gameobjctName] = camera;
    }
    for (const Ref<SceneObject>& object : engine::World::FindAllWithTag("Camera")) {
        if (object->name == gameobjctName)
            return cameraPool[gameobjctName] = object->GetComponent<Camera>();
    }
    return {};
}

Ref<Camera> ZantoCameraManager::FindCamera(ZantoCustomCameraType camType) const
{
    const Ref<ZantoCameraBase> custom = FindZantoCamera(camType);
    return custom ? custom->GetComponent<Camera>() : nullptr;
}

Ref<ZantoCameraBase> ZantoCameraManager::FindZantoCamera(ZantoCustomCameraType camType) const
{
    // The type must match its key exactly; a combination of bits is not split up here as it is in
    // _Select.
    const auto known = zantoCameraPool.find(camType);
    return known != zantoCameraPool.end() ? known->second : nullptr;
}

Ref<SceneObject> ZantoCameraManager::CameraEnable(const std::string& gameobjctName, bool enable)
{
    const Ref<Camera> camera = FindCamera(gameobjctName);
    if (!camera)
        return {};
    camera->SetEnabled(enable);
    return camera->GetObject();
}

void ZantoCameraManager::CameraEnable(ZantoCustomCameraType type, bool value)
{
    for (const Ref<SceneObject>& object : _Select(type))
        object->SetActive(value);
}

void ZantoCameraManager::CameraMove(ZantoCustomCameraType type, const Ref<SceneObject>& target, float time)
{
    for (const Ref<SceneObject>& object : _Select(type))
        Glide(object, *target, time, engine::Ease::easeInOutCirc);
}

void ZantoCameraManager::MoveAgitCamera(VantorAgitCamera marker, float time)
{
    if (const auto place = VantorTool::VantorPositionManager::Instance()->GetAgitCameraVantor(marker))
        CameraMove(ZantoCustomCameraType::AgitCamera, place->GetObject(), time);
}

void ZantoCameraManager::TurnOffAllCameraWithoutUI()
{
    for (const Ref<Camera>& camera : Camera::All()) {
        const std::string& name = camera->GetObject().name;
        if (name != "UICamera" && name != "UICamera3D") {
            camera->SetEnabled(false);
            // The list remembers which cameras to switch back on. Clear drops it, after which
            // TurnOnAllDisabledCamera has nothing to restore.
            disabledCamera.push_back(camera);
        }
    }
}

void ZantoCameraManager::TurnOnAllDisabledCamera()
{
    // The exchange empties the list before the loop, so a second call does nothing. Entries that
    // have become empty are skipped.
    for (const Ref<Camera>& camera : std::exchange(disabledCamera, {})) {
        if (camera)
            camera->SetEnabled(true);
    }
}

void ZantoCameraManager::FocusOut()
{
    if (focusOutCamera)
        focusOutCamera->SetActive(true);
    _RedirectListed(FocusOutTexture());
}

void ZantoCameraManager::FocusIn()
{
    // The cameras must let go before the target is given back: _RedirectListed recognises its own
    // cameras by comparing their texture with focusOutTarget, which the next step empties.
    _RedirectListed({});
    if (focusOutTarget)
        RenderTargetPool::RestoreRenderTexture(std::exchange(focusOutTarget, {}));
    if (focusOutCamera) {
        focusOutCamera->SetActive(false);
        focusOutCamera->ReleaseRenderTexture();
    }
}

Shared<engine::RenderTexture> ZantoCameraManager::FocusOutTexture()
{
    // The target is borrowed on the first request and kept until FocusIn, so repeated calls share
    // one texture.
    if (!focusOutTarget) {
        focusOutTarget = RenderTargetPool::GetRenderTexture();
        if (focusOutCamera)
            focusOutCamera->UpdateRenderTexture(focusOutTarget->renderTexture);
    }
    return focusOutTarget->renderTexture;
}

std::vector<Ref<SceneObject>> ZantoCameraManager::_Select(ZantoCustomCameraType mask) const
{
    std::vector<Ref<SceneObject>> objects;
    for (const auto& [type, camera] : zantoCameraPool) {
        // A camera is chosen when its type adds no bit to the mask. With mask 6, type 2 gives 2 |
        // 6 = 6 and is taken, while type 1 gives 7 and is not. Type None passes every mask.
        if (camera && (type | mask) == mask)
            objects.emplace_back(camera->GetObject());
    }
    return objects;
}

/// A camera that a screen has borrowed for a texture of its own is left to that screen.
void ZantoCameraManager::_RedirectListed(const Shared<engine::RenderTexture>& texture)
{
    for (const std::string& name : focusOutList) {
        const Ref<Camera> camera = FindCamera(name);
        // Going out, this takes cameras that have no texture; coming back, it clears those that
        // hold the shared one.
        if (camera &&
            (!camera->targetTexture || (focusOutTarget && camera->targetTexture == focusOutTarget->renderTexture)))
            camera->targetTexture = texture;
    }
}

void ZantoCameraRegister::OnCreate()
{
    if (cameraType == ZantoCameraType::CustomCamera) {
        // The type is read from the ZantoCameraBase on the same object; without that component
        // nothing is registered.
        if (const Ref<ZantoCameraBase> custom = GetComponent<ZantoCameraBase>())
            ZantoCameraManager::Instance()->RegisterCamera(custom->type, custom);
    } else if (const Ref<Camera> camera = GetComponent<Camera>()) {
        ZantoCameraManager::Instance()->RegisterCamera(GetObject().name, camera);
    }
}

void ZantoCameraPosition::Move()
{
    if (cam && target)
        Glide(cam, *target, time, engine::Ease::linear);
}

void ZantoCameraPosition::OnActivate()
{
    if (!disableMove)
        Move();
}

void ZantoCameraPosition::OnDeactivate()
{
    if (disableMove)
        Move();
}
