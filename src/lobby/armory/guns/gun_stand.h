#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

class RenderTarget;
namespace engine {
class Camera;
}
namespace MasterData {
struct MasterGunInfo;
struct WAS_GunInfo;
} // namespace MasterData

/// A pivot of the gun stand, for the guns that it lists.
class GunStandPosition : public Component {
public:
    std::vector<uint32_t> gunMasterIDList;

    ENGINE_COMPONENT(GunStandPosition, Component, gunMasterIDList)
};

/// A small stage with its own camera that shows one gun model in a screen, on the layer "GunStand". The player turns
/// the gun by dragging the picture; left alone it turns slowly.
class GunStand : public Component {
public:
    static constexpr char kLayer[] = "GunStand";

    /// Does nothing while the stand already draws into a texture.
    void SetTargetTexture(const Ref<Picture>& uiTexture);
    void SetGunInfo(const Shared<MasterData::WAS_GunInfo>& gunInfo);
    /// A gun that the player need not own.
    void SetGunRow(const Shared<MasterData::MasterGunInfo>& row);
    /// Turns the gun about the upright axis.
    void Turn(float degrees);

private:
    Ref<SceneObject> _GetGunPivot(uint32_t masterGunID) const;
    void OnDeactivate() override;
    void OnFrame() override;
    void _CentreOnTurntable(SceneObject& gun) const;

    Ref<engine::Camera> camera;
    std::vector<Ref<GunStandPosition>> gunPositions;
    Ref<SceneObject> pivotDefaultRoot;
    /// What the drag turns.
    OptionalRef<SceneObject> turntable;
    float idleDegreesPerSecond = 12;
    Shared<RenderTarget> _renderTarget;
    OptionalRef<SceneObject> _loadedGun;
    float _idleAfterDrag = 0;

    ENGINE_COMPONENT(GunStand, Component, camera, gunPositions, pivotDefaultRoot, turntable, idleDegreesPerSecond)
};

/// Passes drags on a picture to the stand it shows.
class GunStandTurner : public Component, public engine::TouchHandler {
public:
    void OnDrag(Vec2 delta) override;

    OptionalRef<GunStand> stand;
    float degreesPerPixel = 0.4f;

    ENGINE_COMPONENT(GunStandTurner, Component, stand, degreesPerPixel)
};

/// The armory's root screen: the gun list under the currency bar, with the hideout's camera off meanwhile.
class GunPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void OnBackButton();
    void OpenGunCompanyHelpPopup();

    ENGINE_COMPONENT(GunPopup, PopupBase)
};

/// The two pictures of a gun, and its shadow.
class GunRenderer : public Component {
public:
    void SetRenderer(const Ref<GunRenderer>& other);

    OptionalRef<Picture> textureMain;
    OptionalRef<Picture> textureShadow;

    ENGINE_COMPONENT(GunRenderer, Component, textureMain, textureShadow)
};

/// The animations of a gun model, by their own names or after its type, and its place in the gun closet.
class GunPoseAnimationInfo : public Component {
public:
    std::string GetShot() const { return _Named(shot, "Shot"); }
    std::string GetReload() const { return _Named(reload, "Reload"); }
    std::string GetIdle() const { return _Named(idle, "Idle"); }
    std::string GetHide() const { return _Named(hide, "Hide"); }

private:
    std::string _Named(const std::string& given, std::string_view suffix) const
    {
        return given.empty() ? gunType + std::string{suffix} : given;
    }

    std::string gunType;
    std::string shot, reload, idle, hide;
    Vec3 eulerAngleOnCloset{};
    Vec3 positionOffsetInCloset{};

    ENGINE_COMPONENT(GunPoseAnimationInfo, Component, gunType, shot, reload, idle, hide, eulerAngleOnCloset,
                     positionOffsetInCloset)
};

/// The gun closet's materials and item box.
class UserGunCloset : public Component {
    OptionalRef<SceneObject> redMaterial;
    OptionalRef<SceneObject> itemBoxTemplate;

    ENGINE_COMPONENT(UserGunCloset, Component, redMaterial, itemBoxTemplate)
};

class PDGunMenu : public Component {
    ENGINE_COMPONENT(PDGunMenu, Component)
};
