#pragma once

#include "lobby/armory/gun_select_popup_data.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class GunSelectPopup;

/// One owned gun and how many cards the player gives it.
class GunSelectCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OnPlus();
    void OnMinus();
    void UpdateUI() override { _Show(); }

    uint32_t gunID = 0;
    int32_t count = 0;

private:
    void _Show();

    Ref<Picture> icon;
    Ref<Label> labelName;
    Ref<Label> labelCount;
    OptionalRef<GunSelectPopup> _popup;

    ENGINE_COMPONENT(GunSelectCell, GridCellBase, icon, labelName, labelCount)
};

/// Chooses guns of one rarity for wildcard cards, as many as the wildcard allows in all.
// TODO(unbuilt): the sponsor slot's gun change, and the armory's own gun cards in place of these rows.
class GunSelectPopup : public PopupBase {
public:
    void OnConfirm();
    /// What may still be handed out.
    int32_t Remaining() const;
    void Refresh();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<GridBase> gunGrid;
    Ref<Label> labelRemaining;
    Ref<Button> confirmButton;
    GunSelectPopupData _data;
    uint32_t _rarity = 0;
    int32_t _limit = 0;

    ENGINE_COMPONENT(GunSelectPopup, PopupBase, gunGrid, labelRemaining, confirmButton)
};
