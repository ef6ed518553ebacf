#pragma once

#include "engine/ui/container.h"

namespace engine {

class Camera;
class Canvas;

/// The top of a tree of widgets: a panel as large as the screen, with one world unit to a unit of the interface.
/// The screen counts as 720 high, or as 1280 wide when it is narrower than 16:9.
class UIRoot : public Panel {
public:
    static constexpr Vec2 kReferenceSize{1280, 720};

    /// The active roots, the one drawn first at the front.
    static std::span<const Ref<UIRoot>> All();
    /// The screen in units of the interface.
    static Vec2 ScreenSize();
    static float PixelsPerUnit();

    Ref<Camera> GetCamera() const;
    /// Stands in the 3-D scene rather than over the screen.
    bool IsInWorld() const { return inWorld; }

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    static void _DrawRoots(const Camera& camera, Canvas& canvas);
    void _FitScreen();
    void _OnLayoutPhase();

    /// Left unbound, it makes one of its own that draws at `cameraDepth`.
    OptionalRef<Camera> camera;
    float cameraDepth = 50;
    /// Stands in the 3-D scene instead, at its object's scale, and is drawn over it by the main camera.
    bool inWorld = false;

    ENGINE_COMPONENT(UIRoot, Panel, camera, cameraDepth, inWorld)
};

} // namespace engine
