#pragma once

#include "social/family/defs_family.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class GrayScaleButton;
class WASPacketBase;
class GunAddonCardTemplate;
class GunIconTemplate;
class ObjectSelector;

namespace MasterData {
struct WAS_GunAddOn;
struct WAS_GunInfo;
} // namespace MasterData

namespace ZANTO::Family {

class DonationGaugeController;
class DonationList;

/// Gives spare guns and add-ons to the family, for family points up to the day's cap.
class FamilyDonationPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void OnBackButton();
    void OpenDonationInfo();
    void CloseDonationInfo();

private:
    void _CheckRefreshTime();
    void _OnRefreshData();

    Ref<class DonationTabButtonGrid> tabGrid;
    Ref<SceneObject> tooltip;

    ENGINE_COMPONENT(FamilyDonationPopup, PopupBase, tabGrid, tooltip)
};

struct DonationTabButtonGridCellData {
    DonationCategory familyCategory = DonationCategory::None;
    Ref<class DonationTabButtonGrid> tabButtonGrid;
};

class DonationTabButtonGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void OnSelectTab();
    DonationCategory Category() const { return _cellData.familyCategory; }
    void ButtonEnable(bool enable);

private:
    Ref<Label> categoryLabel;
    Ref<Button> categoryButton;
    DonationTabButtonGridCellData _cellData;

    ENGINE_COMPONENT(DonationTabButtonGridCell, GridCellBase, categoryLabel, categoryButton)
};

class DonationTabButtonGrid : public GridBase {
public:
    void Init();
    void OnSelectTab(Ref<DonationTabButtonGridCell> cell);
    void OnUpdateList();
    void Donate();

private:
    void OnCreated() override;

    Ref<ObjectSelector> listSelector;
    Ref<DonationList> _prevList;
    std::vector<Ref<DonationTabButtonGridCell>> _tabCellList;

    ENGINE_COMPONENT(DonationTabButtonGrid, GridBase, listSelector)
};

/// What a donation cell needs of its list.
class DonationList : public Component {
public:
    virtual void InitDonationInfo() = 0;
    virtual void InitDonationList();
    virtual void OutDateDonationList();
    virtual void ClearDonationInfo() = 0;
    virtual void _UpdateCell() = 0;
    virtual void _ClearDonatedCell() = 0;
    virtual void Donate() = 0;
    virtual void CheckDonatable() = 0;

    DonationGaugeController& Gauge();

protected:
    /// The donate button, with the toast that says why it is off.
    void _DisableDonate(std::string_view warning);
    void _ShowPointTable(bool (*passes)(GunGrade), uint32_t (*points)(GunGrade));
    /// Sends a donation, gathering the rewards it reports; the currency bar waits for the answer.
    void _SendDonation(WASPacketBase& request);
    void _WaitForDonationResponseCustom(const std::string& key, uint32_t amount);
    void _WaitForDonationResponseSuccess();

    Ref<ScrollView> listScrView;
    Ref<GridBase> donationGridList;
    Ref<SceneObject> donationInfoPanel;
    Ref<GridBase> donationInfoGrid;
    Ref<GrayScaleButton> donateButton;
    Ref<Label> donateLabel;
    Ref<DonationGaugeController> familyPointGauge;
    std::vector<std::pair<uint32_t, uint32_t>> _rewards;

    ENGINE_COMPONENT(DonationList, Component, listScrView, donationGridList, donationInfoPanel, donationInfoGrid,
                     donateButton, donateLabel, familyPointGauge)
};

/// A card of something that can be given, with its picked count.
class DonationCell : public GridCellBase {
public:
    void OnSelectCell();
    void OnDiselectCell();
    void OnPressSelectedCell();
    void OnReleseSelectedCell();
    void OnPressDiselectedCell();
    void OnReleseDiselectedCell();
    void OnDragStart();
    void OnDragEnd();

    uint32_t donationCount = 0;
    virtual uint32_t FamilyPoint() const = 0;

protected:
    virtual uint32_t OwnedCount() const = 0;
    virtual DonationList& List() const = 0;
    /// Whether one more copy can join the pick: the gauge has room for its points, and a copy stays.
    bool _Selectable() const;
    /// Draws the count owned and the pick; the card itself is the subclass's.
    void _ShowCard(bool selectable);

    /// A picture and a caption, for what has no card of its own.
    OptionalRef<Picture> icon;
    OptionalRef<Label> nameLabel;
    Ref<Label> ownedLabel;
    Ref<Label> donationCountLabel;
    Ref<Button> minusButton;
    Ref<SceneObject> selected;
    bool _pressenable = true;

    ENGINE_COMPONENT(DonationCell, GridCellBase, icon, nameLabel, ownedLabel, donationCountLabel, minusButton, selected)
};

class DonationGunList;
class DonationAddonList;

class GunCellForDonation : public DonationCell {
public:
    static uint32_t GetFamilyPoint(GunGrade grade);
    uint32_t FamilyPoint() const override;
    uint32_t GunID() const;
    void UpdateCellData(const Any& data) override;

    OptionalRef<DonationGunList> gunList;

private:
    uint32_t OwnedCount() const override;
    DonationList& List() const override;

    /// The armory's gun card, made on first use.
    Ref<GunIconTemplate> gunCard;
    Shared<MasterData::WAS_GunInfo> _cellData;

    ENGINE_COMPONENT(GunCellForDonation, DonationCell, gunList, gunCard)
};

struct GunAddOnCellForDonationData {
    Shared<MasterData::WAS_GunAddOn> addOnInfo;
    uint32_t addonRarity = 0;
};

class GunAddOnCellForDonation : public DonationCell {
public:
    static uint32_t GetFamilyPoint(uint32_t rarity);
    uint32_t FamilyPoint() const override;
    uint32_t AddonID() const;
    void UpdateCellData(const Any& data) override;

    OptionalRef<DonationAddonList> addonList;

private:
    uint32_t OwnedCount() const override;
    DonationList& List() const override;

    /// The armory's add-on card, made on first use.
    Ref<GunAddonCardTemplate> addOnCard;
    std::optional<GunAddOnCellForDonationData> _cellData;

    ENGINE_COMPONENT(GunAddOnCellForDonation, DonationCell, addonList, addOnCard)
};

/// The items of one list in the order the list shows them.
std::vector<Shared<MasterData::WAS_GunInfo>> DonatableGuns();
std::vector<GunAddOnCellForDonationData> DonatableAddOns();

class DonationGunList : public DonationList {
public:
    void InitDonationInfo() override;
    void InitDonationList() override;
    void OutDateDonationList() override;
    void ClearDonationInfo() override;
    void _UpdateCell() override;
    void _ClearDonatedCell() override;
    void Donate() override;
    void CheckDonatable() override;
    void SetDonationInfo(Ref<GunCellForDonation> cell);

private:
    std::vector<Ref<GunCellForDonation>> _gunDonations;

    ENGINE_COMPONENT(DonationGunList, DonationList)
};

class DonationAddonList : public DonationList {
public:
    void InitDonationInfo() override;
    void InitDonationList() override;
    void OutDateDonationList() override;
    void ClearDonationInfo() override;
    void _UpdateCell() override;
    void _ClearDonatedCell() override;
    void Donate() override;
    void CheckDonatable() override;
    void SetDonationInfo(Ref<GunAddOnCellForDonation> cell);

private:
    Ref<SceneObject> noAddon;
    std::vector<Ref<GunAddOnCellForDonation>> _addonDonations;

    ENGINE_COMPONENT(DonationAddonList, DonationList, noAddon)
};

class DonationResourceList;

struct ResourceCellForDonationData {
    ENGINE_NESTED_ENUM(ResourceType, None = -1, DM, Gold, Gem);

    ResourceType resourceType = ResourceType::None;
    uint32_t resourceAmount = 0;
    bool availableDonation = true;
};

/// Currency that could be given. It earns no family points.
class ResourceCellForDonation : public DonationCell {
public:
    using ResourceType = ResourceCellForDonationData::ResourceType;

    uint32_t FamilyPoint() const override { return 0; }
    ResourceType Type() const { return _cellData ? _cellData->resourceType : ResourceType::None; }
    void UpdateCellData(const Any& data) override;
    void OnSelectResource();
    void OnDiselectResource();

    OptionalRef<DonationResourceList> resourceList;

private:
    uint32_t OwnedCount() const override { return _cellData ? _cellData->resourceAmount : 0; }
    DonationList& List() const override;

    std::optional<ResourceCellForDonationData> _cellData;

    ENGINE_COMPONENT(ResourceCellForDonation, DonationCell, resourceList)
};

/// A list for currencies, which no tab shows: it offers nothing and sends nothing.
class DonationResourceList : public DonationList {
public:
    void InitDonationInfo() override;
    void InitDonationList() override;
    void ClearDonationInfo() override { _resourceDonations.clear(); }
    void _UpdateCell() override { donationGridList->UpdateCells(std::vector<ResourceCellForDonationData>{}); }
    void _ClearDonatedCell() override;
    void Donate() override {}
    void CheckDonatable() override {}
    void SetDonationInfo(Ref<ResourceCellForDonation> cell);

private:
    std::vector<Ref<ResourceCellForDonation>> _resourceDonations;

    ENGINE_COMPONENT(DonationResourceList, DonationList)
};

} // namespace ZANTO::Family
