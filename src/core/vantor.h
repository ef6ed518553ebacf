#pragma once

#include "core/singleton.h"

#include <map>

namespace MasterData {
struct WAS_GunInfo;
}

ENGINE_ENUM(VantorType, AgitCamera, JackBarCamera, Gun, GunSelect);
ENGINE_ENUM(VantorAgitCamera, DefaultPos, CharacterPos, GunPos, CarPos, CostumePos, CityBoardPos, AgitWalkPos);
ENGINE_ENUM(VantorJackBarCamera, DefaultPos, JackPos, SlotMachinePos, BlackMarketPos, MercenaryShopPos);
ENGINE_ENUM(VantorGunCategory, Pistol, Machine, Shotgun, Rifle, Custom);

namespace VantorTool {

/// Marks a place in a lobby scene, such as where the camera stands for the car screen.
class Vantor : public Component {
public:
    static bool HasCategory(VantorType type) { return type != VantorType::Gun; }
    /// The name of whichever of the three values below goes with its type.
    std::string GetCategory() const;

    VantorType type = VantorType::AgitCamera;
    VantorAgitCamera agitCameraType = VantorAgitCamera::DefaultPos;
    VantorJackBarCamera jackBarCameraType = VantorJackBarCamera::DefaultPos;
    VantorGunCategory GunSelectCategory = VantorGunCategory::Pistol;
    /// When set, the marker is known by this name alone.
    std::string customName;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(Vantor, Component, type, agitCameraType, jackBarCameraType, GunSelectCategory, customName)
};

/// The markers of the current scenes. A look-up gives nothing for one that is unknown or destroyed.
class VantorPositionManager : public Singleton<VantorPositionManager> {
public:
    /// The last of a type and category wins; the first of a custom name does.
    void RegisterVantor(const Ref<Vantor>& marker);
    void ClearVantors();

    Ref<Vantor> GetVantor(VantorType type, const std::string& category) const;
    Ref<Vantor> GetAgitCameraVantor(VantorAgitCamera agitCam) const;
    Ref<Vantor> GetAgitCameraVantor(VantorJackBarCamera barCam) const;
    /// The stand named after the gun, or else the one of its category.
    Ref<Vantor> GetGunSelectVantorPosition(const Shared<MasterData::WAS_GunInfo>& gunInfo) const;

private:
    Ref<Vantor> _FindCustom(std::string_view name) const;

    std::map<std::pair<VantorType, std::string>, Ref<Vantor>> vantors;
    std::vector<Ref<Vantor>> customList;

    ENGINE_COMPONENT(VantorPositionManager, Component)
};

} // namespace VantorTool
