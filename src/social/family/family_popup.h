#pragma once

#include "social/family/defs_family.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class CharacterRenderObject;
class ObjectSelector;

namespace ZANTO::Family {

class FamilyTabButtonGrid;
class FamilyRedDot;

/// A panel of the family screen. It is told each time its tab is chosen, also when it was chosen already.
class FamilyTabBase : public Component {
public:
    virtual void InitTab() = 0;

    ENGINE_COMPONENT(FamilyTabBase, Component)
};

/// The tabs of the family screen and the guide who explains the ones that are about finding a family.
class FamilyTabController : public Component {
public:
    /// Brings the guide on stage and shows the chat, or the search for a player without a family.
    void Init();
    void SelectTab(FamilyTab tab);
    /// The tabs change with membership: search and ranking without a family, chat, shop, ranking and search with one.
    void UpdateTab();
    void ShowTabGuide(FamilyTab tab);
    void HideTabGuide();

private:
    void _ShowGuideModel(bool show);

    Ref<FamilyTabButtonGrid> tabGrid;
    Ref<CharacterRenderObject> guideCharacterTemplate;
    Ref<Picture> textureRenderTarget;
    Ref<SceneObject> familyGuide;
    Ref<Label> guideLabel;
    Ref<CharacterRenderObject> _loadedRenderObject;

    ENGINE_COMPONENT(FamilyTabController, Component, tabGrid, guideCharacterTemplate, textureRenderTarget, familyGuide,
                     guideLabel)
};

struct FamilyTabButtonGridCellData {
    std::string tabName;
    FamilyTab tabCategory = FamilyTab::None;
    Ref<FamilyTabButtonGrid> tabButtonGrid;
    OptionalRef<FamilyRedDot> redDotTemplate;
};

class FamilyTabButtonGrid : public GridBase {
public:
    void UpdateFamilyTab();
    /// Shows that tab's panel and makes its button the one that cannot be pressed.
    void OnSelectTab(FamilyTab selected);

private:
    void OnActivated() override;

    Ref<ObjectSelector> listSelector;
    OptionalRef<FamilyRedDot> chatTabRedDotTemplate;
    OptionalRef<FamilyRedDot> familyShopRedDotTemplate;
    std::map<FamilyTab, Ref<class FamilyTabButtonCell>> _familyTabs;

    ENGINE_COMPONENT(FamilyTabButtonGrid, GridBase, listSelector, chatTabRedDotTemplate, familyShopRedDotTemplate)
};

class FamilyTabButtonCell : public GridCellBase {
public:
    FamilyTab Category() const { return _cellData.tabCategory; }
    void UpdateCellData(const Any& data) override;
    void ButtonEnable(bool enable);
    void OnSelectTab();

private:
    Ref<Label> categoryLabel;
    Ref<Button> categoryButton;
    Ref<SceneObject> alramPivot;
    FamilyTabButtonGridCellData _cellData;
    Ref<FamilyRedDot> _loadedRedDot;

    ENGINE_COMPONENT(FamilyTabButtonCell, GridCellBase, categoryLabel, categoryButton, alramPivot)
};

/// The root of the zone Family.
class FamilyPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnd() override;
    void OnBackButton();

private:
    using Family = Shared<MasterData::WASObject_Family>;
    using Members = std::vector<Shared<MasterData::WASObject_FamilyMember>>;

    /// The player left the family or was put out of it: every dialog about it goes.
    void _OnKickFromFamily(Family info, Members members);
    Routine _DisableLoadingObject();

    Ref<FamilyTabController> tabController;
    RoutineHandle _closeLoadingPage;

    ENGINE_COMPONENT(FamilyPopup, PopupBase, tabController)
};

} // namespace ZANTO::Family
