#pragma once

#include "core/vantor.h"

namespace engine {
class Camera;
class Picture;
class RenderTexture;
} // namespace engine

class RenderTarget;

/// These combine as bits.
ENGINE_ENUM(ZantoCustomCameraType, None = 0, FocusOutCamera = 1, CombatCamera = 2, AgitCamera = 4, JackBarCamera = 8,
            CityCamera = 16);

inline ZantoCustomCameraType operator|(ZantoCustomCameraType a, ZantoCustomCameraType b)
{
    return static_cast<ZantoCustomCameraType>(static_cast<int>(a) | static_cast<int>(b));
}

/// Says which of the game's cameras its object is. The hideout's starts on the marker DefaultPos.
class ZantoCameraBase : public Component {
public:
    ZantoCustomCameraType type = ZantoCustomCameraType::None;

protected:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(ZantoCameraBase, Component, type)
};

/// Shows the picture of the cameras that are focused out.
class ZantoFocusOutCamera : public ZantoCameraBase {
public:
    void UpdateRenderTexture(const Shared<engine::RenderTexture>& renderTexture);
    void ReleaseRenderTexture() { UpdateRenderTexture({}); }

private:
    Ref<engine::Camera> focusOutCamera;
    Ref<engine::Picture> focusOutTexture;

    ENGINE_COMPONENT(ZantoFocusOutCamera, ZantoCameraBase, focusOutCamera, focusOutTexture)
};

/// Knows the cameras of the current scenes by name and by type. What is asked of an unknown camera is not done.
class ZantoCameraManager : public Singleton<ZantoCameraManager> {
public:
    void RegisterCamera(const std::string& camName, const Ref<engine::Camera>& cam) { cameraPool[camName] = cam; }
    void RegisterCamera(ZantoCustomCameraType camType, const Ref<ZantoCameraBase>& cam)
    {
        zantoCameraPool[camType] = cam;
    }
    /// Forgets every camera, as each change of scene must.
    void Clear();

    /// A name found once keeps its camera until Clear.
    Ref<engine::Camera> FindCamera(const std::string& gameobjctName);
    Ref<engine::Camera> FindCamera(ZantoCustomCameraType camType) const;
    Ref<ZantoCameraBase> FindZantoCamera(ZantoCustomCameraType camType) const;

    /// Switches the camera component, and gives its object.
    Ref<SceneObject> CameraEnable(const std::string& gameobjctName, bool enable);
    /// Switches the objects of the cameras in the mask.
    void CameraEnable(ZantoCustomCameraType type, bool value);
    /// Glides the cameras in the mask to a marker; with no time they are there at once.
    void CameraMove(ZantoCustomCameraType type, const Ref<SceneObject>& target, float time);
    /// The same for the hideout's camera and one of its markers, if the scene has that.
    void MoveAgitCamera(VantorAgitCamera marker, float time);

    void TurnOffAllCameraWithoutUI();
    void TurnOnAllDisabledCamera();

    /// While a popup has the focus, the listed cameras draw into a texture that is shown behind it.
    void FocusOut();
    void FocusIn();
    Shared<engine::RenderTexture> FocusOutTexture();

private:
    std::vector<Ref<SceneObject>> _Select(ZantoCustomCameraType mask) const;
    void _RedirectListed(const Shared<engine::RenderTexture>& texture);

    OptionalRef<ZantoFocusOutCamera> focusOutCamera;
    std::vector<std::string> focusOutList;
    std::map<std::string, Ref<engine::Camera>> cameraPool;
    std::map<ZantoCustomCameraType, Ref<ZantoCameraBase>> zantoCameraPool;
    std::vector<Ref<engine::Camera>> disabledCamera;
    Shared<RenderTarget> focusOutTarget;

    ENGINE_COMPONENT(ZantoCameraManager, Component, focusOutCamera, focusOutList)
};

ENGINE_ENUM(ZantoCameraType, NormalCamera, CustomCamera);

/// Registers the camera on its object: a normal one under the object's name, a custom one under its type.
class ZantoCameraRegister : public Component {
    void OnCreate() override;

    ZantoCameraType cameraType = ZantoCameraType::NormalCamera;

    ENGINE_COMPONENT(ZantoCameraRegister, Component, cameraType)
};

/// Glides a camera to a marker when its own object is shown or, with `disableMove`, when it is hidden.
class ZantoCameraPosition : public Component {
public:
    void Move();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> cam;
    OptionalRef<SceneObject> target;
    float time = 0.5f;
    bool disableMove = false;

    ENGINE_COMPONENT(ZantoCameraPosition, Component, cam, target, time, disableMove)
};
