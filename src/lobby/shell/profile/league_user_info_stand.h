#pragma once

#include "presentation/camera/camera_render_object.h"

class CarStand;
class CharacterStand;
namespace MasterData {
struct WAS_CarInfo;
struct WAS_GunInfo;
struct WASObject_CharacterInfo;
} // namespace MasterData

/// A player's character, holding the main gun, in front of the car, drawn into a picture of the profile.
class LeagueUserInfoStand : public CameraRenderObject {
public:
    void SetInfo(const Shared<MasterData::WASObject_CharacterInfo>& characterInfo,
                 const Shared<MasterData::WAS_CarInfo>& carInfo, const Shared<MasterData::WAS_GunInfo>& gunInfo);

    Ref<CarStand> carStand;
    Ref<CharacterStand> characterStand;

private:
    void _HoldGun(const MasterData::WAS_GunInfo& gunInfo) const;

    ENGINE_COMPONENT(LeagueUserInfoStand, CameraRenderObject, carStand, characterStand)
};
