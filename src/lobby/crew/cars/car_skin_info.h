#pragma once

#include "ui/grid_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterShop_CarSkin;
}
class CarStand;
class LeagueLock;
class ObjectSelector;
class ZantoNewBuyButton;

struct CarSkinButtonData {
    uint32_t carSkinID = 0;
    bool isNewSkin = false;
};

/// One skin of an owned car: owned (and perhaps equipped), on sale, or locked until a league.
class CarSkinButton : public GridCellBase {
public:
    uint32_t CarSkinID() const { return carSkinButtonData.carSkinID; }

    void UpdateCellData(const Any& item) override;
    void ProcessGridCellEvent(GridCellEvent event) override;
    void OnClickButton();
    void BuyCarSkin();
    void OnEquip();

private:
    /// What its status selector shows.
    enum class Status { Locked, OnSale, Owned };

    void OnCreated() override;
    void _UpdateUI();
    void SendBuyCarSkin();
    void _OnBought();
    void _OnEquipped();

    Ref<Picture> textureIcon;
    Ref<SceneObject> objectCheck;
    Ref<SceneObject> objectSelect;
    Ref<Label> labelTalent;
    Ref<SceneObject> objectNew;
    Ref<ObjectSelector> statusSelector;
    Ref<LeagueLock> leagueLock;
    Ref<ZantoNewBuyButton> buyCarSkinButton;
    Ref<Button> carSelectButton;

    CarSkinButtonData carSkinButtonData;
    Shared<MasterData::MasterShop_CarSkin> carSkinShop;

    ENGINE_COMPONENT(CarSkinButton, GridCellBase, textureIcon, objectCheck, objectSelect, labelTalent, objectNew,
                     statusSelector, leagueLock, buyCarSkinButton, carSelectButton)
};

/// The skins of the car on show: its default one first, then those that the shop offers for it. Selecting one puts
/// it on the car stand.
class CarSkinInfo : public GridBase {
public:
    static constexpr char kNewCarSkinFile[] = "NewCarSkin";

    void SetCarInfo(uint32_t carID);
    void InitCarStand();
    /// Turns the car stand about its own up axis.
    void Drag(float dx, float dy);
    void DragEnd() {}
    void ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event) override;

    OptionalRef<CarStand> carStand;

private:
    void UpdateCarSkin();
    bool IsNewCarSkin(uint32_t id) const;
    void RemoveNewCarSkin(uint32_t id);
    void OnActivated() override;
    void OnDeactivate() override;
    void _LoadNewCarSkinData();
    void _SaveNewCarSkinData();

    Quat carStandRotateOrigin{1, 0, 0, 0};
    std::vector<uint32_t> newCarSkinSavedData;
    uint32_t currentCarID = 0;
    bool isPurchasedCar = false;

    ENGINE_COMPONENT(CarSkinInfo, GridBase)
};
