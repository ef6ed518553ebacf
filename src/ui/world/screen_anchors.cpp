/*
 * Places widgets where cameras see world objects, and adapts others to the screen's density or
 * shape. World2ScreenUI and ObjectLabel turn a world point into a share of the screen and then,
 * through the UI camera, into a position; TargetObjectAttached and GameUIAttached use screen
 * points directly as local positions. Followers update every frame, while AspectRepositioner acts
 * once, on creation.
 */
#include "ui/world/screen_anchors.h"

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"

ENGINE_REGISTER(World2ScreenUI);
ENGINE_REGISTER(TargetObjectAttached);
ENGINE_REGISTER(GameUIAttached);
ENGINE_REGISTER(ObjectLabel);
ENGINE_REGISTER(GUITextFlow);
ENGINE_REGISTER(AnchorDPI);
ENGINE_REGISTER(AspectRepositioner);

using engine::Camera;
using engine::Screen;

namespace {

void PlaceAtViewport(SceneObject& object, const Camera& uiCamera, Vec3 viewport)
{
    // A point behind the camera would come out mirrored onto the screen: it goes off the screen instead.
    if (viewport.z <= 0)
        viewport = {-1, -1, 1};
    // Depth is flattened to 0, so the target's distance from the world camera does not move the
    // widget in depth.
    object.SetPosition({Vec2{uiCamera.ViewportToWorld(viewport)}, 0});
}

} // namespace

void World2ScreenUI::SetUIData(Ref<Camera> uiCamera, Ref<Camera> worldCamera, Ref<SceneObject> target)
{
    _UICamera = uiCamera;
    _worldCamera = worldCamera;
    _targetTransfrom = target;
}

void World2ScreenUI::_SetUIPosition(const Ref<Camera>& uiCamera, const Ref<Camera>& worldCamera,
                                    const Ref<SceneObject>& target)
{
    if (uiCamera && worldCamera && target)
        PlaceAtViewport(GetObject(), *uiCamera, worldCamera->WorldToViewport(target->Position()));
}

void TargetObjectAttached::OnFrame()
{
    // Looked up only while empty, so the camera found first is kept as long as it exists.
    if (!cam)
        cam = Camera::Main();
    if (target && cam)
        GetObject().SetLocalPosition(cam->WorldToScreen(target->Position()));
}

void GameUIAttached::OnFrame()
{
    if (const Ref<Camera> camera = Camera::Main(); ui && camera)
        ui->SetLocalPosition(camera->WorldToScreen(GetObject().Position()));
}

void ObjectLabel::OnFrame()
{
    const Ref<Camera> cam = useMainCamera ? Camera::Main() : Ref<Camera>{cameraToUse};
    const Ref<engine::UIRoot> root = GetComponentInParent<engine::UIRoot>();
    if (!target || !cam || !root)
        return;

    Vec3 viewport = cam->WorldToViewport(target->Position() + offset);
    if (clampToScreen) {
        // A target behind the camera is shown as if it were just in front.
        Vec3 seen = cam->GetObject().ToLocal(target->Position());
        // A target at depth -5 is treated as at 1, so PlaceAtViewport does not send it off the
        // screen as a point behind the camera.
        seen.z = std::max(seen.z, 1.0f);
        // Here `offset` is added along the camera's axes; without clamping it is added along the
        // world's.
        viewport = cam->WorldToViewport(cam->GetObject().ToWorld(seen + offset));
        // With a border of 0.05, an x of 1.3 becomes 0.95.
        viewport = {glm::clamp(Vec2{viewport}, clampBorderSize, 1 - clampBorderSize), viewport.z};
    }
    PlaceAtViewport(GetObject(), *root->GetCamera(), viewport);
}

void GUITextFlow::OnFrame()
{
    // Moves the label's offset and not the object, whose position ObjectLabel sets itself. Both an
    // ObjectLabel and a Label must be on this object.
    GetComponent<ObjectLabel>()->offset += posDelta * engine::Time::Delta();
    // At the default rate of 0.1, an alpha of 1 lasts ten seconds.
    color.a -= alphaDelta * engine::Time::Delta();
    GetComponent<Label>()->SetColor(color);
    if (color.a <= 0)
        GetObject().Destroy();
}

void AnchorDPI::OnFrame()
{
    // Without a known density the widget stays where it is. Otherwise half an inch at 320 dots per
    // inch is 160 pixels, or 80 units at 2 pixels per unit.
    if (Screen::DotsPerInch() > 0)
        GetObject().SetLocalPosition({RealOffset * Screen::DotsPerInch() / engine::UIRoot::PixelsPerUnit(), 0});
}

const AspectParam* AspectRepositioner::_FindParam(float width, float height) const
{
    constexpr float kTolerance = 0.05f;
    // The order of the list decides between close entries. 1920 by 1080 is about 1.778, so an
    // entry of 1.78 matches and one of 1.6 does not.
    auto found = std::ranges::find_if(
        aspectParams, [&](const AspectParam& param) { return std::abs(param.aspect - width / height) < kTolerance; });
    if (found == aspectParams.end())
        found = std::ranges::find_if(aspectParams, &AspectParam::isDefault);
    // Points into `aspectParams`, so it holds only until that list changes.
    return found == aspectParams.end() ? nullptr : &*found;
}

void AspectRepositioner::OnCreate()
{
    // With no match and no default, the object keeps its own placement.
    if (const AspectParam* param = _FindParam(Screen::Size().x, Screen::Size().y)) {
        GetObject().SetLocalPosition(param->position);
        GetObject().SetLocalRotation(engine::FromEuler(param->eulerAnagles));
        GetObject().SetLocalScale(param->scale);
    }
}
