#pragma once

#include "data/master/defs/defs_gun.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "modes/story/sponsor/sponsor_gun_select_info.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class GunEquippedAddOnInfo;
class GunIcon;
class GunSkillDetailInfo;
class GunSkillUI;
class GunStand;
class GunStatUI;
class KexServicePlatform;
class NewBuyButtonTemplate;
class UIWebviewWidget;
namespace MasterData {
struct MasterGunInfo;
struct WAS_GunInfo;
} // namespace MasterData

/// The gun that the information popup shows, owned or not, and the sponsor battle slot it may be chosen for.
struct GunInfoPopupData {
    GunInfoPopupData(uint32_t id, std::optional<SponsorGunSelectInfo> selectionInfo);

    bool IsOwned() const { return _isOwned; }
    uint32_t GunID() const;
    uint32_t GunForumID() const;
    /// The master row of the gun as the popup shows it.
    Shared<MasterData::MasterGunInfo> Row() const;

    uint32_t gunID = 0;
    Shared<MasterData::WAS_GunInfo> wasGunInfo;
    GunSlot slot = GunSlot::NONE;
    std::optional<SponsorGunSelectInfo> sponsorGunSelectInfo;
    Shared<MasterData::MasterGunInfo> masterGunInfo;

private:
    bool _isOwned = false;
};

/// Which panel of the information popup is up; other screens send it to switch the open popup.
ENGINE_ENUM(GunInfoPopupTab, SkillTab, AddonTab);
ENGINE_ENUM(GunInfoType, Info, Upgrade);

/// The armory's screen for one gun: its card and stats, its skill or add-ons, and what can be done with it.
class GunInfoPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnter() override;
    void OnUpdateData(const Any& data) override;

    void OnSelectSkillTab();
    void OnSelectAddOnTab();
    void OnClickEquip();
    void OnClickEquipDisabled();
    void OnClickDescription();
    void OnClickSkillTier();
    void OnClickForum();
    void OnUpgradeGun();
    void OnClickDisable();
    void OnBackButton() { Close(); }
    void OnUpdateGunData(uint32_t gunID);
    void OnSelectChangeGun(const GunSelectList& list);

    const GunInfoPopupData& Data() const { return *_curData; }

private:
    void _OnGunEquipped();
    void Init();
    void UpdateWASInfoPopup();
    void UpdateMasterInfoPopup();
    void UpdatePopup(const MasterData::WAS_GunInfo& gun);
    void _ShowTypeTags(const MasterData::MasterGunInfo& row);
    void _SetCardMode();
    bool _IsAllGunDay() const;

    void SendGunLevelUp();
    void _OnLevelledUp();
    void _OnLevelUpFailed() { _nowLevelUp = false; }
    void _OnFriendship(const uint32_t& points) { _increaseFriendshipPoint = points; }
    void _OnEquipChanged();
    void _OnSponsorGunSet();
    void _OnForumPage(const KexServicePlatform& page);

    Ref<SceneObject> pivotGunIcon;
    Ref<Label> labelInfoTitle;
    Ref<NewBuyButtonTemplate> templateButtonUpgrade;
    Ref<SceneObject> redDot;
    Ref<Button> buttonEquip;
    Ref<Label> labelEquip;
    Ref<GunStatUI> gunStatUI;
    OptionalRef<Label> fireTypeLabel;
    OptionalRef<Label> reloadTypeLabel;
    Ref<GunSkillDetailInfo> gunSkillUI;
    Ref<GunEquippedAddOnInfo> templateEquippedAddOn;
    Ref<SceneObject> pivotEquippedAddOn;
    Ref<Button> buttonSkill;
    Ref<Button> buttonAddOn;
    Ref<GunIcon> templateGunIcon;
    OptionalRef<GunIcon> _currentGunIcon;
    GunInfoType currentType = GunInfoType::Info;
    OptionalRef<GunEquippedAddOnInfo> loadedEquippedAddOn;
    bool _nowLevelUp = false;
    uint32_t _increaseFriendshipPoint = 0;
    std::optional<GunInfoPopupData> _curData;

    ENGINE_COMPONENT(GunInfoPopup, PopupBase, pivotGunIcon, labelInfoTitle, templateButtonUpgrade, redDot, buttonEquip,
                     labelEquip, gunStatUI, fireTypeLabel, reloadTypeLabel, gunSkillUI, templateEquippedAddOn,
                     pivotEquippedAddOn, buttonSkill, buttonAddOn, templateGunIcon, _currentGunIcon,
                     loadedEquippedAddOn)
};

/// The gun's community page, beside its card and skill.
struct GunForumPopupData {
    uint32_t gunID = 0;
    std::string URL;
};

class GunForumPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnEventCustomBackBtn() override;

private:
    void _OnPageLoaded() { closeBtn->SetIsEnabled(true); }

    Ref<Button> closeBtn;
    Ref<SceneObject> pivotGunIcon;
    Ref<GunIcon> templateGunIcon;
    Ref<GunSkillUI> skillUI;
    Ref<UIWebviewWidget> webView;
    GunForumPopupData _curData;
    OptionalRef<GunIcon> _currentGunIcon;

    ENGINE_COMPONENT(GunForumPopup, PopupBase, closeBtn, pivotGunIcon, templateGunIcon, skillUI, webView,
                     _currentGunIcon)
};

/// The gun turning on its stand, with its category and story.
class GunDescriptionPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<GunStand> templateGunStand;
    Ref<Picture> textureRenderTarget;
    Ref<Label> labelGunName;
    Ref<Label> labelGunCategory;
    Ref<Label> labelGunDesc;
    OptionalRef<GunStand> _loadedGunStand;

    ENGINE_COMPONENT(GunDescriptionPopup, PopupBase, templateGunStand, textureRenderTarget, labelGunName,
                     labelGunCategory, labelGunDesc, _loadedGunStand)
};

/// Marks on a gun model in a list of models: who carries it, and its buttons while it is chosen.
class GunInfoOveray : public Component {
public:
    void SetEquippedByShooter(bool value) { equippedByShooter = value; }
    void SetEquippedByDriver(bool value) { equippedByDriver = value; }
    void OnSelected();
    void OnDeselected();
    void ApplyMasterGunInfo(const Shared<MasterData::MasterGunInfo>& row);

private:
    void OnActivate() override;
    void OnFrame() override;

    OptionalRef<SceneObject> cashIcon, goldIcon, lockImg, equipBtn, buyBtn, equipped1, equipped2;
    OptionalRef<Label> price;
    bool equippedByShooter = false;
    bool equippedByDriver = false;
    bool selected = false;

    ENGINE_COMPONENT(GunInfoOveray, Component, cashIcon, goldIcon, lockImg, equipBtn, buyBtn, equipped1, equipped2,
                     price, equippedByShooter, equippedByDriver)
};
