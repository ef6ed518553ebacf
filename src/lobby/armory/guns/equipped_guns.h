#pragma once

#include "lobby/armory/guns/gun_icon.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

class GunIndicator_List;
struct GunSelectInfo;

/// The three guns a player fights with, as cards: the shooters' two and the driver's.
class EquippedGuns : public Component {
public:
    void UpdateGuns(Shared<MasterData::WAS_GunInfo> mainGun, Shared<MasterData::WAS_GunInfo> subGun,
                    Shared<MasterData::WAS_GunInfo> driverGun, GunIcon::GunSlotCheckType checkType,
                    uint32_t slotCheckVar);
    /// Without slot badges.
    void UpdateGuns(const Shared<MasterData::WAS_GunInfo>& mainGun, const Shared<MasterData::WAS_GunInfo>& subGun,
                    const Shared<MasterData::WAS_GunInfo>& driverGun)
    {
        UpdateGuns(mainGun, subGun, driverGun, GunIcon::GunSlotCheckType::None, 0);
    }

    Ref<GunIcon> CardOf(GunSlot slot);
    Ref<SceneObject> PivotOf(GunSlot slot) const;

protected:
    OptionalRef<GunIcon> gunIconTemplate;
    OptionalRef<SceneObject> pivotMainGun;
    OptionalRef<SceneObject> pivotSubGun;
    OptionalRef<SceneObject> pivotDriverGun;

private:
    /// Each is made on first use under its pivot; a layout without the pivot has no card there.
    Ref<GunIcon> MainGun();
    Ref<GunIcon> SubGun();
    Ref<GunIcon> DriverGun();
    Ref<GunIcon> _Card(OptionalRef<GunIcon>& card, const Ref<SceneObject>& pivot);

    OptionalRef<GunIcon> mainGun;
    OptionalRef<GunIcon> subGun;
    OptionalRef<GunIcon> driverGun;

    ENGINE_COMPONENT(EquippedGuns, Component, gunIconTemplate, pivotMainGun, pivotSubGun, pivotDriverGun, mainGun,
                     subGun, driverGun)
};

/// The equipped guns on the first page of the gun list: a tap shows a slot's gun, and the change button swaps it.
class MyEquippedGunInfo : public EquippedGuns {
public:
    void UpdateMyGuns();
    void UpdateUI();
    void OnSelectMainGun();
    void OnSelectSubGun();
    void OnSelectDriverGun();
    void OnGunInfo();
    void OnChangeGun();
    void OnSelectChangeGun(const std::vector<GunSelectInfo>& selectList);
    void EquipGunSuccess();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    OptionalRef<GunIndicator_List> indicatorMainGun;
    OptionalRef<GunIndicator_List> indicatorSubGun;
    OptionalRef<GunIndicator_List> indicatorDriverGun;
    GunSlot _selectedSlot = GunSlot::NONE;

    ENGINE_COMPONENT(MyEquippedGunInfo, EquippedGuns, indicatorMainGun, indicatorSubGun, indicatorDriverGun)
};

/// Puts one gun in a slot that the player picks on the strip of the three.
class GunEquipPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void LoadResource(const Ref<GunIcon>& selectedGunIcon);
    void OnSelectSlot1();
    void OnSelectSlot2();
    void OnSelectSlotDriver();
    void OnEquipGun();
    void EquipGunSuccess();
    void OnBackButton() { Close(); }

private:
    void UpdateGunIcons();
    void _Choose(GunSlot slot);
    void _UpdateSelectedUI();

    Ref<EquippedGuns> equippedGun;
    Ref<SceneObject> objectSelect;
    Ref<Button> buttonEquip;
    Ref<SceneObject> pivotGunIcon;
    OptionalRef<GunIcon> _shownGunIcon;
    GunSlot _selectedSlot = GunSlot::NONE;
    bool _sending = false;

    ENGINE_COMPONENT(GunEquipPopup, PopupBase, equippedGun, objectSelect, buttonEquip, pivotGunIcon, _shownGunIcon)
};

/// The three slots before a battle, each with a button to change its gun.
class EquipPresetPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void ChangeMainGun();
    void ChangeSubGun();
    void ChangeDriverGun();
    void OnSelectChangeGun(const std::vector<GunSelectInfo>& selectList);

protected:
    virtual void _OnChangeGun();

private:
    void _UpdateGun();
    void _OnEquipped();

    Ref<GunIconTemplate> templateSlot1;
    Ref<GunIconTemplate> templateSlot2;
    Ref<GunIconTemplate> templateSlotDriver;
    Ref<Button> buttonSelect;
    GunSlot _selectedSlot = GunSlot::NONE;

    ENGINE_COMPONENT(EquipPresetPopup, PopupBase, templateSlot1, templateSlot2, templateSlotDriver, buttonSelect)
};

/// A button of the preset list, which has no presets to offer.
class EquipPresetButtonCell : public GridCellBase {
public:
    void UpdateCellData(const Any& /*data*/) override {}

private:
    OptionalRef<Button> button;

    ENGINE_COMPONENT(EquipPresetButtonCell, GridCellBase, button)
};

/// The two equip buttons of a gun model's view, shown on request.
class GunEquipper : public Component {
public:
    void EquipBtnsHide();
    void EquipIt();

private:
    void OnActivate() override { EquipBtnsHide(); }

    OptionalRef<SceneObject> driverEquipButton;
    OptionalRef<SceneObject> shooterEquipButton;

    ENGINE_COMPONENT(GunEquipper, Component, driverEquipButton, shooterEquipButton)
};

/// Sends the change of one slot; `done` runs once the server has agreed.
void SendEquipGun(uint32_t gunID, GunSlot slot, Callback<> done);
