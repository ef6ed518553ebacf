#pragma once

#include "core/singleton.h"
#include "engine/device/input.h"

namespace engine {
class Camera;
class RenderTexture;
class Texture;
} // namespace engine

/// A key and a pause for a developer's scene; it stops nothing by itself.
class FrameStopper : public Component {
public:
    float stopTime = 0;
    float _startTime = 0;

private:
    engine::Key keyInput = engine::Key::None;

    ENGINE_COMPONENT(FrameStopper, Component, stopTime)
};

/// What a developer sets up to bake gun icons by hand: a camera, its target, the gun and the look.
class IconMaker : public Singleton<IconMaker> {
public:
    OptionalRef<engine::Camera> bakerCamera;
    OptionalRef<SceneObject> gunObject;
    std::string matcap;
    std::string shader;

    ENGINE_COMPONENT(IconMaker, Component, bakerCamera, gunObject, matcap, shader)
};

/// Editor switches for drawing map paths; nothing reads them.
class ZantoEditorOption : public Singleton<ZantoEditorOption> {
public:
    bool renderMapPath = true;
    bool renderMapPathInfo = true;

    ENGINE_COMPONENT(ZantoEditorOption, Component, renderMapPath, renderMapPathInfo)
};
