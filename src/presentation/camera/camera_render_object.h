#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
class Picture;
} // namespace engine

class RenderTarget;

/// Shows a 3-D stand inside a screen: lends its camera a pooled texture until Restore.
class CameraRenderObject : public Component {
public:
    /// A camera that already draws into another texture is left alone.
    void InitRenderTarget();
    void SetTargetTexture() { InitRenderTarget(); }
    /// Does nothing while a texture is borrowed already.
    void SetTargetTexture(const Ref<engine::Picture>& uiTexture);
    /// Shows the borrowed texture in the widget, borrowing one first if need be.
    void SetTextureAndCreateMaterial(const Ref<engine::Picture>& texture);
    /// Gives the texture back and lets the camera draw to the screen again.
    void Restore();

    OptionalRef<engine::Camera> camera;

private:
    Shared<RenderTarget> _renderTarget;

    ENGINE_COMPONENT(CameraRenderObject, Component, camera)
};

/// The same, tied to one widget. A camera given in its template draws into the widget while it is active.
class CameraRenderUITexture : public CameraRenderObject {
public:
    void Init(const Ref<engine::Camera>& setCamera);

private:
    void OnActivate() override;
    void OnDeactivate() override { Restore(); }

    Ref<engine::Picture> targetTexture;

    ENGINE_COMPONENT(CameraRenderUITexture, CameraRenderObject, targetTexture)
};

/// The same, with the character that it shows. Its screen moves, shows and hides that.
class CharacterRenderObject : public CameraRenderObject {
public:
    OptionalRef<SceneObject> characterObject;

    ENGINE_COMPONENT(CharacterRenderObject, CameraRenderObject, characterObject)
};
