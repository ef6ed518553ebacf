/*
 * Holds a piece of the interface over an object of the world by carrying its position from one
 * camera's view into another's each late frame, and fades its panel with a routine. SetWorldTarget
 * finds both cameras, and nothing is followed until it has. SetVisibleUI starts a fade and stops
 * the one before it.
 */
#include "lobby/shell/world/base_local_ui.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/container.h"
#include "lobby/shell/local_ui_root.h"

#include <algorithm>

ENGINE_REGISTER(BaseLocalUI)

namespace {

// The first camera found that draws the layer is taken; with none, the null result keeps
// OnLateFrame from moving the piece.
Ref<engine::Camera> CameraThatSees(engine::Layer layer)
{
    for (const Ref<engine::Camera>& camera : engine::World::FindComponents<engine::Camera>()) {
        if (camera->Sees(layer))
            return camera;
    }
    return nullptr;
}

} // namespace

void BaseLocalUI::SetVisibleUI(bool enable, bool immediate)
{
    if (!GetObject().IsActive() || enable == visible)
        return;
    // A fade still running would go on writing its own alpha over the new one.
    _fade.Stop();
    visible = enable;
    const float target = enable ? 1 : 0;
    if (immediate)
        panel->SetAlpha(target);
    else
        _fade = StartRoutine(_Fade(target));
}

void BaseLocalUI::SetWorldTarget(const Ref<SceneObject>& target)
{
    worldCamera = CameraThatSees(target->layer);
    UICamera = CameraThatSees(GetObject().layer);
    targetTransform = target;
}

void BaseLocalUI::SetPosition(Vec3 position)
{
    GetObject().SetPosition(position);
}

void BaseLocalUI::OnLateFrame()
{
    if (!worldCamera || !targetTransform || !UICamera)
        return;
    // Viewport coordinates are what the two cameras share; the depth is then dropped for 0.
    const Vec3 viewport = worldCamera->WorldToViewport(targetTransform->Position());
    const Vec3 point = UICamera->ViewportToWorld(viewport);
    SetPosition({point.x, point.y, 0});
}

Routine BaseLocalUI::_Fade(float target)
{
    float alpha = panel->Alpha();
    // The full time covers whatever distance is left: from 0.5 to 1 in 0.2 seconds is 2.5 a
    // second.
    const float speed = fadeInOutTime > 0 ? (target - alpha) / fadeInOutTime : 0;
    // A fade that starts at its target has no speed and holds until the next change stops it.
    const bool rising = alpha < target;
    while (true) {
        alpha += speed * Time::RealDelta();
        if (rising ? alpha > 1 : alpha < 0) {
            panel->SetAlpha(rising ? 1 : 0);
            co_return;
        }
        panel->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
}
