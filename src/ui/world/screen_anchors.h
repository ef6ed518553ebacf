// Components that place widgets over objects of the 3-D world, or adapt them to the screen.
#pragma once

#include "ui/widgets.h"

namespace engine {
class Camera;
}

/// Keeps its widget over a target that another camera sees.
class World2ScreenUI : public Component {
public:
    void SetUIData(Ref<engine::Camera> uiCamera, Ref<engine::Camera> worldCamera, Ref<SceneObject> target);
    /// Places it once. Nothing happens while one of the three is missing.
    void _SetUIPosition(const Ref<engine::Camera>& uiCamera, const Ref<engine::Camera>& worldCamera,
                        const Ref<SceneObject>& target);

protected:
    void OnLateFrame() override { _SetUIPosition(_UICamera, _worldCamera, _targetTransfrom); }

    OptionalRef<engine::Camera> _UICamera;
    OptionalRef<engine::Camera> _worldCamera;
    OptionalRef<SceneObject> _targetTransfrom;

    ENGINE_COMPONENT(World2ScreenUI, Component, _UICamera, _worldCamera, _targetTransfrom)
};

/// Takes the target's screen point, in pixels, as its local position.
class TargetObjectAttached : public Component {
public:
    OptionalRef<SceneObject> target;
    /// The main camera when unbound.
    OptionalRef<engine::Camera> cam;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(TargetObjectAttached, Component, target, cam)
};

/// The other way round: gives its own screen point to `ui`.
class GameUIAttached : public Component {
public:
    OptionalRef<SceneObject> ui;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(GameUIAttached, Component, ui)
};

/// Keeps its label over a target, if need be pressed against the edge of the screen.
class ObjectLabel : public Component {
public:
    OptionalRef<SceneObject> target;
    Vec3 offset{0, 1, 0};
    bool clampToScreen = false;
    /// A share of the screen.
    float clampBorderSize = 0.05f;
    bool useMainCamera = true;
    OptionalRef<engine::Camera> cameraToUse;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(ObjectLabel, Component, target, offset, clampToScreen, clampBorderSize, useMainCamera, cameraToUse)
};

/// Lets the ObjectLabel of its object rise and fade, and then destroys it. The rates are per second.
class GUITextFlow : public Component {
public:
    Color color{1, 0, 0, 1};
    Vec3 posDelta{0, 0.1f, 0};
    float alphaDelta = 0.1f;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(GUITextFlow, Component, color, posDelta, alphaDelta)
};

/// Holds its widget a physical distance away from where it is anchored.
class AnchorDPI : public Component {
    void OnActivate() override { OnFrame(); }
    void OnFrame() override;

    /// In inches.
    Vec2 RealOffset{};

    ENGINE_COMPONENT(AnchorDPI, Component, RealOffset)
};

struct AspectParam {
    float aspect = 0;
    bool isDefault = false;
    Vec3 position{};
    Vec3 eulerAnagles{};
    Vec3 scale{1};

    ENGINE_RECORD(AspectParam, aspect, isDefault, position, eulerAnagles, scale)
};

/// Gives its object, once, the placement meant for the shape of the screen.
class AspectRepositioner : public Component {
private:
    /// The first that is close to that shape, else the first default, else null.
    const AspectParam* _FindParam(float width, float height) const;
    void OnCreate() override;

    std::vector<AspectParam> aspectParams;

    ENGINE_COMPONENT(AspectRepositioner, Component, aspectParams)
};
