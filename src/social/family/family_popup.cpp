/*
 * Runs the family screen: its tabs, the panel behind each tab and the guide character. Opening it
 * prepares the guide and selects a first tab; the grid then disables that tab's button, shows the
 * matching panel and calls its InitTab. Which tabs exist depends on whether LocalUserData holds a
 * family, so the tabs are built again when the player leaves one.
 */
#include "social/family/family_popup.h"

#include "core/money_bar_popup_data.h"
#include "core/plugin_util.h"
#include "core/zq_scene_manager.h"
#include "net/web/local_user_data.h"
#include "presentation/camera/camera_render_object.h"
#include "social/chat/chat_manager.h"
#include "social/family/family_red_dot.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyTabBase)
ENGINE_REGISTER(FamilyTabController, SelectTab, UpdateTab)
ENGINE_REGISTER(FamilyTabButtonGrid)
ENGINE_REGISTER(FamilyTabButtonCell, OnSelectTab)
ENGINE_REGISTER(FamilyPopup, OnBackButton)

namespace {

bool HasFamily()
{
    return static_cast<bool>(LocalUserData::Instance()->family);
}

/// The dialogs that act on the family the player belonged to.
constexpr std::array kFamilyDialogs{
    "GunSelectPopup",  "ChatInputPopup",    "FamilyDonationPopup",       "BuyFamilyShopItemPopup",
    "FamilyInfoPopup", "DonationListPopup", "RequestFriendlyBattlePopup"};

} // namespace

// The screen.

void FamilyPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PushBackAction({this, &FamilyPopup::OnBackButton});
    Chat::ChatManager::Instance()->onLeaveFromFamily.Add(this, &FamilyPopup::_OnKickFromFamily);
    // The tabs and the guide are set up before the base class goes on with the opening.
    tabController->Init();
    PopupBase::OnOpenEnter(data, open);
}

void FamilyPopup::OnOpenEnd()
{
    PopupManager::UpdateData("MoneyBarPopup", MoneyBarPopupData(MoneyBarType::Family, Localize("LABEL_FAMILY")));
    // Stops the routine of an earlier opening, so that only the newest one is tracked by the
    // handle.
    _closeLoadingPage.Stop();
    _closeLoadingPage = StartRoutine(_DisableLoadingObject());
}

void FamilyPopup::OnCloseEnd()
{
    Chat::ChatManager::Instance()->onLeaveFromFamily.Remove(this, &FamilyPopup::_OnKickFromFamily);
}

void FamilyPopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

Routine FamilyPopup::_DisableLoadingObject()
{
    // Waits a frame before the loading object is switched off, so the screen has a frame to settle
    // behind it.
    co_await engine::NextFrame();
    zqSceneManager::Instance()->EnableLoadingObject(false);
}

void FamilyPopup::_OnKickFromFamily(Family, Members)
{
    for (const char* dialog : kFamilyDialogs)
        PopupManager::Close(dialog);
    // The order matters: UpdateTab replaces the cells and leaves every new button enabled, and
    // SelectTab then disables the one for the search and shows its panel.
    tabController->UpdateTab();
    tabController->SelectTab(FamilyTab::Search);
}

// The tabs and the guide.

void FamilyTabController::Init()
{
    // Init runs at each opening, so the guide of the previous one is restored and destroyed before
    // a new one is made; otherwise both would exist.
    if (_loadedRenderObject) {
        _loadedRenderObject->Restore();
        _loadedRenderObject->GetObject().Destroy();
    }
    _loadedRenderObject = PluginUtil::Instantiate(guideCharacterTemplate, &GetObject());
    _loadedRenderObject->SetActive(true);
    _loadedRenderObject->SetTargetTexture(textureRenderTarget);
    SelectTab(FamilyTab::Chat);
}

void FamilyTabController::SelectTab(FamilyTab tab)
{
    // Without a family the grid has no chat tab, so the search takes its place.
    if (tab == FamilyTab::Chat && !HasFamily())
        tab = FamilyTab::Search;
    tabGrid->OnSelectTab(tab);
}

void FamilyTabController::UpdateTab()
{
    tabGrid->UpdateFamilyTab();
}

void FamilyTabController::ShowTabGuide(FamilyTab tab)
{
    _ShowGuideModel(true);
    familyGuide->SetActive(true);
    if (tab == FamilyTab::Search)
        guideLabel->SetKey(HasFamily() ? "Family_Desc2" : "Family_Desc1");
    else if (tab == FamilyTab::Rank)
        guideLabel->SetKey("Family_Desc3");
}

void FamilyTabController::HideTabGuide()
{
    familyGuide->SetActive(false);
    _ShowGuideModel(false);
}

void FamilyTabController::_ShowGuideModel(bool show)
{
    // The guide may not have been created yet, or may have no character object; the picture it is
    // drawn to is switched either way.
    if (_loadedRenderObject && _loadedRenderObject->characterObject)
        _loadedRenderObject->characterObject->SetActive(show);
    textureRenderTarget->SetActive(show);
}

void FamilyTabButtonGrid::OnActivated()
{
    UpdateFamilyTab();
    GridBase::OnActivated();
}

void FamilyTabButtonGrid::UpdateFamilyTab()
{
    std::vector<FamilyTabButtonGridCellData> tabs;
    const Ref<FamilyTabButtonGrid> self = this;
    if (HasFamily()) {
        tabs = {{Localize("Family_Tab_Chat"), FamilyTab::Chat, self, chatTabRedDotTemplate},
                {Localize("Family_Tab_Shop"), FamilyTab::Shop, self, familyShopRedDotTemplate},
                {Localize("Family_Tab_Rank"), FamilyTab::Rank, self, {}},
                {Localize("Family_Tab_Search"), FamilyTab::Search, self, {}}};
    } else {
        tabs = {{Localize("Family_Tab_Family"), FamilyTab::Search, self, {}},
                {Localize("Family_Tab_Rank"), FamilyTab::Rank, self, {}}};
    }
    // The old cells go first and the map is rebuilt from the new ones, so that OnSelectTab does
    // not reach cells that were removed. The keys come from Category, which is valid only once a
    // cell has its data.
    ClearChilds();
    AddCells(tabs);
    _familyTabs.clear();
    for (const Ref<FamilyTabButtonCell>& cell : Cells<FamilyTabButtonCell>())
        _familyTabs[cell->Category()] = cell;
}

void FamilyTabButtonGrid::OnSelectTab(FamilyTab selected)
{
    for (const auto& [tab, cell] : _familyTabs)
        cell->ButtonEnable(tab != selected);
    // The tab's numeric value is the index given to the selector, so the order of its panels must
    // match the FamilyTab values. InitTab is called only if a panel is found.
    if (const Ref<FamilyTabBase> panel = listSelector->Select<FamilyTabBase>(static_cast<int>(selected)))
        panel->InitTab();
}

void FamilyTabButtonCell::UpdateCellData(const Any& data)
{
    _cellData = data.Get<FamilyTabButtonGridCellData>();
    // The badge is made once per cell; filling the cell again keeps the one it has.
    if (!_loadedRedDot && _cellData.redDotTemplate) {
        _loadedRedDot = engine::Instantiate(Ref<FamilyRedDot>(_cellData.redDotTemplate), alramPivot);
        PluginUtil::InitLocalTransform(&_loadedRedDot->GetObject());
    }
    categoryLabel->SetText(_cellData.tabName);
    ButtonEnable(true);
}

void FamilyTabButtonCell::ButtonEnable(bool enable)
{
    // The chosen tab has its button disabled and its badge hidden, since the player is already
    // looking at its content.
    categoryButton->SetIsEnabled(enable);
    if (_loadedRedDot)
        _loadedRedDot->SetActive(enable);
}

void FamilyTabButtonCell::OnSelectTab()
{
    // Goes through the grid rather than changing only this cell, because the other buttons must be
    // enabled again.
    _cellData.tabButtonGrid->OnSelectTab(_cellData.tabCategory);
}

} // namespace ZANTO::Family
