#pragma once

#include "data/master/defs/defs_gun.h"
#include "lobby/armory/select_object.h"
#include "net/web/was_request.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

#include <functional>

class GridCellBase;
class GunListGrid;
class GunListGridCell;
class GunListGridSelectCell;
class GunSlotIcon;
class ZantoNewBuyButton;
struct CashShopProductGridCellData;
struct FamilyShopWildCardData;
struct GunListGridSelectCellData;
struct MailWildCardData;
namespace MasterData {
struct WAS_GunInfo;
}

/// What the guns are picked for, which decides the guns offered, how often each can be picked and at what price.
ENGINE_ENUM(GUN_SELECT_POPUP_TYPE, WILDCARD_GEM, WILDCARD_FP, DONATE, CHANGE_GUN, CHANGE_GUN_SPONSOR, SELECT_GUN_ADD_ON,
            WILDCARD_MAIL);
/// One gun once, or several guns each several times.
ENGINE_ENUM(GUN_SELECT_TYPE, ONLY_ONE, MULTI);

using GunSelectList = std::vector<GunSelectInfo>;

struct GunSelectPopupData {
    explicit GunSelectPopupData(GUN_SELECT_POPUP_TYPE type) : popupType{type} {}
    /// `obj` is what the mode works on: a slot, a shop cell, a sponsor battle's slot and so on.
    GunSelectPopupData(GUN_SELECT_POPUP_TYPE type, Any obj, Callback<const GunSelectList&> callback, bool autoclose)
        : popupType{type}, popupObject{std::move(obj)}, callBackConfirm{std::move(callback)}, autoClose{autoclose}
    {
    }
    GunSelectPopupData(GUN_SELECT_POPUP_TYPE type, std::vector<Any> obj, Callback<const GunSelectList&> callback)
        : popupType{type}, popupObject{std::move(obj)}, callBackConfirm{std::move(callback)}
    {
    }

    const Any& Context() const;

    GUN_SELECT_POPUP_TYPE popupType;
    std::vector<Any> popupObject;
    Callback<const GunSelectList&> callBackConfirm;
    bool autoClose = true;
};

/// The one dialog in which the player picks owned guns. It sends nothing itself: the opener gets the choice.
class GunSelectPopup : public PopupBase, public DefsInterface::ISelectObject<GunListGridCell> {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnObjectSelected(Ref<GunListGridCell> cell) override;
    void OnReset();
    void OnConfirm();
    void UpdateList();
    /// The sort buttons above the grid.
    void OnSortTypeRarity();
    void OnSortTypeLevel();

private:
    void UpdateCellSelectCount();
    void ResetSelectList();
    using GunOffer = std::function<bool(const MasterData::WAS_GunInfo&)>;

    /// Shows the title, buttons and counts of the popup's mode and sets its rules of choosing; answers which of the
    /// player's guns the mode offers.
    GunOffer _ShowMode();
    void _ShowDonationLabels();
    void _RefreshCells();
    void _OnCellFilled(Ref<GridCellBase> cell);
    int _ChosenCount(uint32_t gunID) const;

    Ref<GunListGrid> gunListGrid;
    OptionalRef<Label> labelWildCardLimitName;
    Ref<Label> labelWildCardCount;
    Ref<Button> buttonReset;
    Ref<ZantoNewBuyButton> buttonBuy;
    Ref<Button> buttonConfirm;
    Ref<SceneObject> titleSelectGun;
    Ref<SceneObject> titleWildCard;
    Ref<GunSlotIcon> slotIcon;
    Ref<SceneObject> titleDonation;
    Ref<Label> labelDonationCapacity;
    Ref<Label> labelDonationDesc;
    Ref<SceneObject> objectList;
    Ref<SceneObject> objectEmptyList;

    std::optional<GunSelectPopupData> _popupData;
    std::vector<Shared<GunListGridSelectCellData>> _cellDataList;
    std::vector<Ref<GunListGridSelectCell>> _cellList;
    GunSelectList _selectList;
    int32_t _currentSelectCount = 0;
    int32_t _wildCardLimit = -1;
    GUN_SELECT_TYPE _selectType = GUN_SELECT_TYPE::ONLY_ONE;

    ENGINE_COMPONENT(GunSelectPopup, PopupBase, gunListGrid, labelWildCardLimitName, labelWildCardCount, buttonReset,
                     buttonBuy, buttonConfirm, titleSelectGun, titleWildCard, slotIcon, titleDonation,
                     labelDonationCapacity, labelDonationDesc, objectList, objectEmptyList)
};

/// Marks the title of the gun selection.
class GunSelectPopupTitle : public Component {
    ENGINE_COMPONENT(GunSelectPopupTitle, Component)
};
