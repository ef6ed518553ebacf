#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
class Panel;
} // namespace engine

/// A piece of the interface that stays over an object of the world and fades in and out. Each kind registers with
/// LocalUIRoot when it starts and leaves when it is destroyed.
class BaseLocalUI : public Component {
public:
    virtual void SetVisibleUI(bool enable, bool immediate);
    /// Looks up the cameras that draw the target and this piece.
    virtual void SetWorldTarget(const Ref<SceneObject>& target);
    virtual void SetPosition(Vec3 position);

    float fadeInOutTime = 0.2f;
    Ref<engine::Panel> panel;
    OptionalRef<engine::Camera> worldCamera;
    OptionalRef<engine::Camera> UICamera;
    OptionalRef<SceneObject> targetTransform;
    bool visible = true;

protected:
    virtual void OnStartLocalUI() = 0;
    virtual void OnDestroyLocalUI() = 0;
    void OnFirstFrame() override { OnStartLocalUI(); }
    void OnDestroy() override { OnDestroyLocalUI(); }
    /// Follows the target once everything has moved.
    void OnLateFrame() override;

private:
    Routine _Fade(float target);

    RoutineHandle _fade;

    ENGINE_COMPONENT(BaseLocalUI, Component, fadeInOutTime, panel)
};
