/*
 * Keeps the active interface roots in order of camera depth, fits them to the screen and has them
 * drawn. Activation puts a root in the list and hooks it into the layout phase, where each frame
 * it is fitted before its layout is updated. Fitting also gives the camera an overlay callback,
 * which draws all roots that share that camera.
 */
#include "engine/ui/ui_root.h"

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/atlas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch.h"

namespace engine {

ENGINE_REGISTER(UIRoot);

namespace {

constexpr float kCameraDistance = 1000;

Global<std::vector<Ref<UIRoot>>> activeRoots;

float CameraDepthOf(const Ref<UIRoot>& root)
{
    const Ref<Camera> camera = root->GetCamera();
    return camera ? camera->depth : 0;
}

} // namespace

std::span<const Ref<UIRoot>> UIRoot::All()
{
    std::erase_if(*activeRoots, [](const Ref<UIRoot>& root) { return !root; });
    // A view of the list itself, good only until a root is added or removed.
    return *activeRoots;
}

Vec2 UIRoot::ScreenSize()
{
    return Screen::Size() / PixelsPerUnit();
}

float UIRoot::PixelsPerUnit()
{
    const Vec2 scale = Screen::Size() / kReferenceSize;
    // The smaller scale lets the reference size fit both ways: scales of 2 and 1.5 give 1.5, with
    // room to spare across.
    return std::min(scale.x, scale.y);
}

Ref<Camera> UIRoot::GetCamera() const
{
    return camera;
}

void UIRoot::OnCreate()
{
    if (camera || inWorld)
        return;
    const Ref<SceneObject> eye = SceneObject::Create("UICamera", GetObject());
    eye->SetLocalPosition({0, 0, -kCameraDistance});
    camera = eye->AddComponent<Camera>();
    camera->depth = cameraDepth;
    camera->clear = CameraClear::Depth;
    camera->layers = LayerMask::Of("UI");
    // From 1000 in front of the root, this reaches as far again behind it.
    camera->farClip = 2 * kCameraDistance;
}

void UIRoot::OnActivate()
{
    // Clears out destroyed roots, as the search below asks each one for its camera.
    All();
    // Among equal depths the newcomer goes last, and so in front.
    activeRoots->insert(std::ranges::upper_bound(*activeRoots, CameraDepthOf(this), {}, CameraDepthOf), this);
    World::On(Phase::Layout).Add(this, &UIRoot::_OnLayoutPhase);
    TouchRouter::Start();
    _FitScreen();
}

void UIRoot::OnDeactivate()
{
    std::erase(*activeRoots, this);
    World::On(Phase::Layout).RemoveAll(this);
}

void UIRoot::_OnLayoutPhase()
{
    _FitScreen();
    Layout::Update(*this);
}

void UIRoot::_FitScreen()
{
    if (inWorld && !camera)
        camera = Camera::Main();
    if (!camera)
        return;
    // Set once per camera, however many roots use it.
    if (!camera->overlay)
        camera->overlay = {camera, [eye = camera](Canvas& canvas) { _DrawRoots(*eye, canvas); }};
    if (inWorld)
        return;

    const Vec2 screen = ScreenSize();
    camera->orthographic = true;
    // Half the height, so that one unit of the camera is one unit of the interface.
    camera->orthographicSize = screen.y / 2;
    if (screen != Vec2{width, height})
        SetSize(screen);
}

void UIRoot::_DrawRoots(const Camera& camera, Canvas& canvas)
{
    if (canvas.Vertices().empty())
        Atlas::Trim();
    for (const Ref<UIRoot>& root : All()) {
        if (root->camera == &camera)
            DrawOrder::Draw(*root, canvas);
    }
}

} // namespace engine
