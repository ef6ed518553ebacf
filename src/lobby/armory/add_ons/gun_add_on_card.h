#pragma once

#include "ui/grid_base.h"
#include "ui/template_holder.h"
#include "ui/widgets.h"

class AddOnIndicator;
class GunAddOnInfo;
class ObjectSelector;
class TextureGradeArray;
namespace MasterData {
struct MasterGunAddOn;
struct WAS_GunAddOn;
} // namespace MasterData

/// The card of a gun add-on: icon, grade frame, level, card count and whether a gun carries it. An add-on the player
/// does not own shows its first level.
class GunAddOnCard : public Component {
public:
    Shared<MasterData::WAS_GunAddOn> GetCurrentAddOn() const;
    /// `useGayScale` draws the card grey when the player does not own it.
    void UpdateMyGunAddOnCard(uint32_t gunAddOnID, bool useGayScale);
    void UpdateMyGunAddOnCard(const Shared<MasterData::WAS_GunAddOn>& addOnInfo, bool useGayScale);
    /// Greys the icon and the frame of an add-on that cannot be picked.
    void ShowUnavailable(bool gray);
    virtual void EnableGauge(bool enable);
    void GunAddOnUpdate(uint32_t addOnID);

    bool IsUpgradeable() const;
    bool IsMaxLevel() const;

    bool IsMyCard = false;
    Shared<MasterData::MasterGunAddOn> masterAddOn;
    uint32_t currentGunAddOnID = 0;

private:
    void UpdateCardUI(bool useGayScale);
    void OnCreate() override;
    void OnDestroy() override;

    Ref<Picture> textureIcon;
    Ref<Label> labelLevel;
    OptionalRef<Slider> progressCount;
    Ref<Label> labelProgress;
    Ref<TextureGradeArray> grade;
    Ref<SceneObject> objectEquip;
    Ref<ObjectSelector> maxLevelSelector;

    ENGINE_COMPONENT(GunAddOnCard, Component, textureIcon, labelLevel, progressCount, labelProgress, grade, objectEquip,
                     maxLevelSelector)
};

/// Makes the shared add-on card where it stands.
class GunAddonCardTemplate : public TemplateHolder<GunAddOnCard> {
    ENGINE_COMPONENT(GunAddonCardTemplate, TemplateHolder)
};

/// One add-on of the list. Choosing it fills the information panel beside the list.
class GunAddOnCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void UpdateCell(uint32_t addOnID);
    void OnSelectCell();
    void OnUnSelectCell();
    void GunAddOnUpdate(uint32_t id);
    Ref<GunAddOnCard> Card() const { return loadedCard; }

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<GunAddOnCard> addOnCardTemplate;
    Ref<GunAddOnInfo> gunAddOnInfo;
    Ref<SceneObject> objectSelect;
    OptionalRef<AddOnIndicator> addOnIndicator;
    OptionalRef<GunAddOnCard> loadedCard;

    ENGINE_COMPONENT(GunAddOnCell, GridCellBase, addOnCardTemplate, gunAddOnInfo, objectSelect, addOnIndicator,
                     loadedCard)
};

/// Every add-on of the game, or only the player's: owned ones first, rarest first, with the first one chosen.
class GunAddOnList : public Component {
public:
    void UpdateMyAddOnList();
    void SelectFirstCell();
    void OnToggleMyAddOn();

private:
    /// Negative when `first` is listed first.
    static int _CompareGunAddOn(uint32_t first, uint32_t second);
    void OnActivate() override { UpdateMyAddOnList(); }

    Ref<GridBase> gridAddOn;
    Ref<SceneObject> objectCheckMyAddon;
    /// The panel of the selected add-on, and what stands in the list's place when it is empty.
    OptionalRef<SceneObject> objectInfo;
    OptionalRef<SceneObject> objectEmpty;
    bool _onlyMyAddOns = false;

    ENGINE_COMPONENT(GunAddOnList, Component, gridAddOn, objectCheckMyAddon, objectInfo, objectEmpty)
};
