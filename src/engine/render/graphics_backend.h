#pragma once

#include "engine/base/geometry.h"
#include "engine/render/environment.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/scene/layer.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Mesh;
class RenderTexture;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 toWorld{1};
    Bounds worldBounds;
    bool castsShadow = false;
    /// From the camera, for sorting.
    float distance = 0;
    /// Of the object drawn, for the camera's cull distances.
    Layer layer;
};

struct PointLight {
    Vec3 position{};
    float range = 0;
    /// Linear, with the intensity multiplied in.
    Vec3 color{};
};

struct Sun {
    Vec3 direction{0, -1, 0};
    Vec3 color{};
    /// From the world into the shadow map, when the light casts shadows.
    std::optional<Mat4> toShadowMap;
};

/// Everything one camera sees, culled and in drawing order.
struct CameraPass {
    /// None is the screen.
    const RenderTexture* target = nullptr;
    /// Samples a pixel that the target asks for, over the back end's own; see Antialiasing.
    int samples = 0;
    std::optional<Color> clearColor;
    bool drawSky = false;
    Mat4 toClip{1};
    Vec3 eye{};

    Ambience ambience;
    Sun sun;
    std::vector<PointLight> lights;
    std::vector<DrawItem> items;
    std::vector<DrawItem> shadowCasters;
    /// What the camera's image effects do with its picture, before its overlay goes on top.
    ImagePasses effects;
};

/// Turns passes into pixels.
class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;

    virtual void BeginFrame(int width, int height) = 0;
    virtual void Draw(const CameraPass& pass, const Canvas& overlay) = 0;
};

} // namespace engine
