#pragma once

#include "data/master/defs/defs_gun.h"
#include "net/web/was_request.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class AddOnIndicator;
class GunAddOnCard;
class GunAddOnStatDiff;
class GunAddOnStatInfo;
class GunEquippedAddOnInfo;
class LabelGrade;
class NewBuyButtonTemplate;
class SpriteGrade;
class TextureGradeArray;
namespace MasterData {
struct MasterGunAddOn;
struct WAS_GunInfo;
} // namespace MasterData

/// A slot of an owned gun.
struct GunAddOnEquipInfo {
    Shared<MasterData::WAS_GunInfo> gunInfo;
    GunAddOnSlotNumber slotNumber = GunAddOnSlotNumber::Slot1;
};

/// An add-on to mount on a gun, which the equip popup puts in the slot that the player picks.
struct GunAddOnEquipPopupData {
    uint32_t gunMasterID = 0;
    Shared<MasterData::MasterGunAddOn> masterGunAddOn;
};

/// The gun an add-on is mounted on, with the way to that gun's three slots.
class GunAddOnEquippedInfo : public Component {
public:
    void UpdateAddOnEquip(const Ref<GunAddOnCard>& addOnCard);
    void OnShowSlots();
    void OnCloseSlots();

private:
    void OnCreate() override { pivotEquippedAddOn->SetActive(false); }

    Ref<Picture> textureGunIcon;
    Ref<TextureGradeArray> gunGrade;
    Ref<Label> labelGunName;
    Ref<GunEquippedAddOnInfo> equippedAddOnInfoTemplate;
    Ref<SceneObject> pivotEquippedAddOn;
    OptionalRef<SceneObject> objectGun;
    OptionalRef<GunEquippedAddOnInfo> loadedEquippedAddOnInfo;
    uint32_t currentGunID = 0;

    ENGINE_COMPONENT(GunAddOnEquippedInfo, Component, textureGunIcon, gunGrade, labelGunName, equippedAddOnInfoTemplate,
                     pivotEquippedAddOn, objectGun, loadedEquippedAddOnInfo)
};

/// One add-on in full: card, name, rarity, stats and its gun, with mounting, taking off and levelling up.
class GunAddOnInfo : public Component {
public:
    void SetGunAddInfo(uint32_t addOnID, bool isMyCard);
    void SetAddOnEquippedGunID(const GunAddOnEquipInfo& addOnEquipInfo);
    void UpdateInfo();
    void GunAddOnUpdate(uint32_t addOnID);
    void OnClickEquip();
    void OnLevelUp();
    void OnLevelUpDisable();

    Ref<GunAddOnCard> Card() const { return loadedCard; }

private:
    void InitTemplates();
    /// For an owned add-on only.
    void SetGunAddOnID(uint32_t addOnID);
    void OpenAddOnEquipPopup(const std::vector<GunSelectInfo>& selectList);
    void SendUnEquipAddOn();
    void OnActivate() override;
    void OnDeactivate() override;
    void SendGunAddOnLevelUp();
    void _OnUnequipped();
    void _OnLevelledUp();

    Ref<GunAddOnCard> addOnCardTemplate;
    Ref<GunAddOnStatInfo> addOnStatTemplate;
    Ref<SceneObject> pivotCard;
    Ref<SceneObject> pivotAddOnStat;
    Ref<Label> labelName;
    OptionalRef<SpriteGrade> gradeRibbon;
    Ref<LabelGrade> labelGrade;
    OptionalRef<LabelGrade> labelMaxLevel;
    OptionalRef<GunAddOnEquippedInfo> addOnEquipInfo;
    OptionalRef<NewBuyButtonTemplate> levelUpButtonTemplate;
    OptionalRef<SceneObject> objectEquipButton;
    Ref<Label> labelEquip;
    OptionalRef<AddOnIndicator> addOnIndicator;
    OptionalRef<GunAddOnCard> loadedCard;
    OptionalRef<GunAddOnStatInfo> loadedAddOnStat;
    std::optional<GunAddOnEquipInfo> addOnGunEquipInfo;
    uint32_t unequippedGunID = 0;
    uint32_t _sentAddOnID = 0;

    ENGINE_COMPONENT(GunAddOnInfo, Component, addOnCardTemplate, addOnStatTemplate, pivotCard, pivotAddOnStat,
                     labelName, gradeRibbon, labelGrade, labelMaxLevel, addOnEquipInfo, levelUpButtonTemplate,
                     objectEquipButton, labelEquip, addOnIndicator, loadedCard, loadedAddOnStat)
};

/// An add-on from the family shop, owned or not.
class GunAddonDetailPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<GunAddOnInfo> addOnInfo;
    uint32_t _curAddonID = 0;

    ENGINE_COMPONENT(GunAddonDetailPopup, PopupBase, addOnInfo)
};

/// The add-on in one slot of a gun.
class GunAddOnInfoPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<GunAddOnInfo> addOnInfo;
    std::optional<GunAddOnEquipInfo> _popupData;

    ENGINE_COMPONENT(GunAddOnInfoPopup, PopupBase, addOnInfo)
};

/// The new level of an add-on beside the old one.
class GunAddOnLevelUpPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<GunAddOnCard> gunAddOnCardTemplate;
    Ref<SceneObject> pivotGunAddOnCard;
    Ref<GunAddOnStatDiff> addOnStatDiff;
    OptionalRef<GunAddOnCard> loadedGunAddOnCard;

    ENGINE_COMPONENT(GunAddOnLevelUpPopup, PopupBase, gunAddOnCardTemplate, pivotGunAddOnCard, addOnStatDiff,
                     loadedGunAddOnCard)
};

/// Mounts an add-on on a chosen gun, in the slot that the player picks.
class GunAddOnEquipPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnConfirm();

private:
    void _InitTemplates();
    void _OnEquipped();

    Ref<GunAddOnCard> addOnCardTemplate;
    Ref<GunAddOnStatInfo> addOnStatInfoTemplate;
    Ref<GunEquippedAddOnInfo> gunEquippedAddOnTemplate;
    Ref<SceneObject> pivotAddOnCard;
    Ref<SceneObject> pivotAddOnStat;
    Ref<SceneObject> pivotEquippedAddOn;
    Ref<Label> labelGunName;
    Ref<Label> labelAddOnName;
    OptionalRef<GunAddOnCard> loadedAddOnCard;
    OptionalRef<GunAddOnStatInfo> loadedAddOnStatInfo;
    OptionalRef<GunEquippedAddOnInfo> loadedGunEquippedAddOn;
    std::optional<GunAddOnEquipPopupData> _popupData;
    uint32_t _unEquipGunID = 0;
    bool _sending = false;

    ENGINE_COMPONENT(GunAddOnEquipPopup, PopupBase, addOnCardTemplate, addOnStatInfoTemplate, gunEquippedAddOnTemplate,
                     pivotAddOnCard, pivotAddOnStat, pivotEquippedAddOn, labelGunName, labelAddOnName, loadedAddOnCard,
                     loadedAddOnStatInfo, loadedGunEquippedAddOn)
};

/// After a mount or an unmount, in the order that the widgets expect: the profile, the add-on that a mount replaced
/// (0 for none), the add-on itself, the gun, and the attack score.
void AnnounceAddOnChange(uint32_t replacedAddOnID, uint32_t addOnID, uint32_t gunID);
/// Turns the information popup, if open, to its add-on tab.
void ShowAddOnTabOfGunInfo();
