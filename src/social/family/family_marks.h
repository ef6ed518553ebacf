#pragma once

#include "social/family/defs_family.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterFamilyMark;
}

namespace ZANTO::Family {

/// Shows the emblem of that mark in the picture. False, leaving the picture alone, when the mark has no row or icon.
bool ShowFamilyMark(const Ref<Picture>& picture, uint32_t markId);

/// A family's mark, name and description wherever a family is mentioned. A tap opens the family.
class FamilyMarkButton : public Component {
public:
    using Family = Shared<MasterData::WASObject_Family>;

    void Init(Family family, Callback<> join, Callback<> leave);
    /// Without a family it shows the empty mark.
    void UpdateMark(Family family);
    void OpenFamilyPopup();

private:
    void _OnLeft();

    Ref<Picture> familyMark;
    OptionalRef<Label> familyName;
    OptionalRef<Label> familyDesc;
    Callback<> joinCallback;
    Callback<> leaveCallback;
    Family _curData;

    ENGINE_COMPONENT(FamilyMarkButton, Component, familyMark, familyName, familyDesc)
};

/// The marks that a family can take. The choice goes to the open settings popup.
class FamilyMarkSelectorPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<ScrollView> scrollView;
    Ref<GridBase> familyMarkGrid;

    ENGINE_COMPONENT(FamilyMarkSelectorPopup, PopupBase, scrollView, familyMarkGrid)
};

class FamilyMarkGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void SelectCell();

private:
    Ref<Picture> markTexture;
    Shared<MasterData::MasterFamilyMark> _curData;

    ENGINE_COMPONENT(FamilyMarkGridCell, GridCellBase, markTexture)
};

} // namespace ZANTO::Family
