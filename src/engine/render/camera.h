#pragma once

#include "engine/base/geometry.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

#include <array>
#include <span>

namespace engine {

class Canvas;

/// What a camera paints before it draws. Depth keeps the picture of the cameras before it.
ENGINE_ENUM(CameraClear, Sky, Color, Depth);

/// Draws the layers in its mask, looking along its object's forward axis. Cameras draw in order of depth.
class Camera : public Component {
public:
    /// The enabled cameras on active objects, lowest depth first.
    static std::vector<Ref<Camera>> All();
    /// The same into a list that is used again.
    static void ListAll(std::vector<Ref<Camera>>& cameras);
    /// The first enabled camera tagged "MainCamera".
    static Ref<Camera> Main();

    /// Of the target texture, or else of the screen.
    Vec2 PixelSize() const;
    float Aspect() const;
    bool Sees(Layer layer) const;

    /// x and y are pixels from the bottom left; z is the distance in front of the camera.
    Vec3 WorldToScreen(Vec3 point) const;
    /// The same for several points in place, with the camera's place and size worked out once for all of them.
    void WorldToScreen(std::span<Vec3> points) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    /// The same with x and y from 0 to 1.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Ray ScreenPointToRay(Vec2 point) const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    float depth = 0;
    LayerMask layers = LayerMask::All();
    CameraClear clear = CameraClear::Sky;
    Color background{0, 0, 0, 0};
    /// Vertical, in degrees.
    float fieldOfView = 45;
    bool orthographic = false;
    /// Half the height of an orthographic view.
    float orthographicSize = 1;
    float nearClip = 0.1f;
    float farClip = 500;
    /// None draws to the screen.
    Shared<RenderTexture> targetTexture;
    /// By layer number: beyond that distance the layer's objects are not drawn; 0 leaves it to the far clip.
    std::array<float, 64> layerCullDistances{};
    /// Called in every pass, with or without a window, to put flat shapes over the camera's 3-D picture.
    Callback<Canvas&> overlay;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(Camera, Component, depth, layers, clear, background, fieldOfView, orthographic, orthographicSize,
                     nearClip, farClip)
};

} // namespace engine
