#include "social/family/search_tab.h"

#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/lobby.h"
#include "engine/ui/tweens.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_manager.h"
#include "social/family/family_info_popup.h"
#include "social/family/family_marks.h"
#include "social/family/family_panel.h"
#include "ui/controls/buttons.h"
#include "ui/controls/custom_ui_input.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

ENGINE_REGISTER(WorldFamilyCell, ShowFamilyInfo)
ENGINE_REGISTER(AdvancedSearchOption, IncreseMemberCondition, DecreseMemberCondition, IncreseFameCondtion,
                DecreseFameCondtion, SearchOpenedFamily, SearchClosedFamily)
ENGINE_REGISTER(SearchTab, SendSearchFamily, ToggleSearchOption, OpenCreateFamilyPopup, RemoveSearchInput,
                OnChangeSearch)
ENGINE_REGISTER(RankTab)

namespace {

constexpr uint32_t kFamilyTutorial = 15;
constexpr float kPopInSeconds = 0.2f;
constexpr float kRankDelay = 0.1f;
/// How close to the end of the results the next page is asked for.
constexpr int kRowsBeforeNextPage = 5;

using Cell = WorldFamilyCell;

std::vector<Cell::Data> CellsFor(const FamilyList& families, Cell::FamilyType type, size_t first,
                                 Callback<Ref<Cell>> select)
{
    std::vector<Cell::Data> cells;
    for (size_t i = first; i < families.size(); ++i) {
        const bool ranked = type == Cell::FamilyType::Rank;
        cells.push_back({families[i], type, ranked ? static_cast<int>(i + 1) : -1,
                         ranked ? static_cast<float>(i) * kRankDelay : -1, select});
    }
    return cells;
}

} // namespace

uint32_t SearchPageCount(uint32_t totalFamilies)
{
    // A partly filled last page is a page too.
    return (totalFamilies + DefsFamily::familyCountPerPage - 1) / DefsFamily::familyCountPerPage;
}

void OpenFamilyFromList(Ref<FamilyTabController> tabs, uint64_t familyIndex)
{
    const auto open = [tabs](const Shared<MasterData::WASObject_Family>& family,
                             const std::vector<Shared<MasterData::WASObject_FamilyMember>>& members) {
        const auto joined = [tabs] {
            tabs->UpdateTab();
            tabs->SelectTab(FamilyTab::Chat);
        };
        const auto left = [tabs] {
            tabs->UpdateTab();
            tabs->SelectTab(FamilyTab::Search);
        };
        PopupManager::Open<UserFamilyPopup>(UserFamilyPopupData{family, members, {tabs, joined}, {tabs, left}});
    };
    Chat::ChatManager::Instance()->GetFamilyInfo(familyIndex, {tabs, open});
}

// A row.

void WorldFamilyCell::UpdateCellData(const Any& data)
{
    SetFamilyData(data.Get<Data>());
}

void WorldFamilyCell::SetFamilyData(const Data& data)
{
    _familyType = data.type;
    _curData = data.info;
    selectCell = data.selectCell;
    if (data.delay >= 0) {
        const Ref<SceneObject> row = &background->GetObject();
        row->SetLocalScale(Vec3{0});
        engine::Tweens::Cancel(row);
        engine::Tweens::Scale(row, Vec3{1}, kPopInSeconds,
                              {.ease = engine::Ease::easeOutBack, .delay = data.delay, .unscaled = true});
    }
    rank->SetActive(data.type == FamilyType::Rank);
    rank->SetText(std::to_string(data.rank));

    const MasterData::WASObject_Family& family = *_curData;
    familyName->SetText(family.family_name);
    familyFame->SetText(std::to_string(family.family_fame));
    memberCount->SetText(
        Format("{0}/{1}", family.family_member_count, GlobalValue::Instance()->family_max_member_count));
    familyLevel->SetText(Localize("Code_Level", family.family_level));
    ShowFamilyMark(familyMark, family.family_mark_master_id);
    _isMyFamily = LocalUserData::Instance()->IsMyFamily(family.family_idx);
    background->SetImage(_isMyFamily ? "Family_Members_Pop_Field_Me_Bg" : "Family_Members_Pop_Field_Bg");
    if (FamilyJoinType(family.family_join_type) == FamilyJoinType::Closed)
        openType->SetKey("Label_Family_Close");
    else if (FamilyJoinType(family.family_join_type) == FamilyJoinType::Public)
        openType->SetKey("Label_Family_Public");
}

void WorldFamilyCell::ShowFamilyInfo()
{
    if (selectCell)
        selectCell(this);
}

// The conditions.

void AdvancedSearchOption::OnActivate()
{
    UpdateMemberCondition();
    UpdateFameCondtion();
    availableJoin = AvailableJoinType::True;
    UpdateSearchOpenType();
}

void AdvancedSearchOption::IncreseMemberCondition()
{
    memberCondition = std::min(SearchMemberCondition(int(memberCondition) + 1), SearchMemberCondition::OverForty);
    UpdateMemberCondition();
}

void AdvancedSearchOption::DecreseMemberCondition()
{
    memberCondition = std::max(SearchMemberCondition(int(memberCondition) - 1), SearchMemberCondition::UnderTen);
    UpdateMemberCondition();
}

void AdvancedSearchOption::UpdateMemberCondition()
{
    static constexpr std::array kBands{"", "~ 10", "11 ~ 20", "21 ~ 30", "31 ~ 40", "41 ~"};
    decrementMemberConditionBtn->SetIsEnabled(memberCondition > SearchMemberCondition::UnderTen);
    incrementMemberConditionBtn->SetIsEnabled(memberCondition < SearchMemberCondition::OverForty);
    memberCount->SetText(kBands.at(static_cast<size_t>(memberCondition)));
}

void AdvancedSearchOption::IncreseFameCondtion()
{
    fameCondition = std::min(fameCondition + searchFameConditionIncrement, maxFameCondition);
    UpdateFameCondtion();
}

void AdvancedSearchOption::DecreseFameCondtion()
{
    fameCondition = std::max(fameCondition - searchFameConditionIncrement, 0);
    UpdateFameCondtion();
}

void AdvancedSearchOption::UpdateFameCondtion()
{
    decreseFameConditionBtn->SetIsEnabled(fameCondition >= 1);
    increseFameConditionBtn->SetIsEnabled(fameCondition < maxFameCondition);
    fameCondtion->SetText(std::to_string(fameCondition));
}

void AdvancedSearchOption::SearchOpenedFamily()
{
    availableJoin = AvailableJoinType::True;
    UpdateSearchOpenType();
}

void AdvancedSearchOption::SearchClosedFamily()
{
    availableJoin = AvailableJoinType::False;
    UpdateSearchOpenType();
}

void AdvancedSearchOption::UpdateSearchOpenType()
{
    typeSelector->Select(availableJoin == AvailableJoinType::True ? 0 : 1);
}

// The search.

void SearchTab::OnFirstFrame()
{
    searchOption->keywordInput->OnDeselecect = {this, &SearchTab::_OnDeselectSearchInput};
    scrollView->moved.Add(this, &SearchTab::_OnMoved);
    _ClearFamilies();
    _selectedFamily = nullptr;
    scrollView->SetActive(false);
    searchOption->SetActive(false);
    _ResetSearchInput();
    searchBackButton->SetIsEnabled(false);
    noSearchResult->SetActive(false);
}

void SearchTab::InitTab()
{
    recommendList->SetActive(false);
    _CheckCreateButton();
    tabController->ShowTabGuide(FamilyTab::Search);
    if (_isSearchingNow)
        return;
    _ClearFamilies();
    if (LocalUserData::Instance()->family)
        return;
    recommendList->SetActive(true);
    _SendRequestRecommendFamilies();
}

void SearchTab::_CheckCreateButton()
{
    const bool hasFamily = static_cast<bool>(LocalUserData::Instance()->family);
    createFamilyButton->SetActive(!hasFamily);
    if (hasFamily)
        return;
    const auto guide = MasterTable::Instance()->GetMasterContentGuide("Tutorial", kFamilyTutorial);
    if (!guide)
        return;
    createFamilyButton->onDisableClick.Clear();
    const bool reached = LocalUserData::Instance()->user_level >= guide->Value;
    createFamilyButton->SetIsEnabled(reached);
    if (!reached) {
        const std::string warning = Localize("Code_Low_level", guide->Value);
        createFamilyButton->onDisableClick.Add(
            this, [warning] { SimpleInfoPopup::ShowSimpleInfo(warning, SimpleInfoType::Warning); });
    }
}

void SearchTab::OpenCreateFamilyPopup()
{
    PopupManager::Open<FamilyInfoPopup>(FamilyInfoPopupData{nullptr, {this, &SearchTab::_FamilyCreated}});
}

void SearchTab::_FamilyCreated()
{
    tabController->UpdateTab();
    tabController->SelectTab(FamilyTab::Chat);
}

void SearchTab::_ResetSearchInput()
{
    searchOption->keywordInput->SetValue("");
}

void SearchTab::OnChangeSearch()
{
    searchBackButton->SetIsEnabled(!searchOption->keywordInput->Value().empty());
}

void SearchTab::_OnDeselectSearchInput()
{
    if (searchOption->keywordInput->Value().empty())
        _ResetSearchInput();
}

void SearchTab::RemoveSearchInput()
{
    _ResetSearchInput();
    _selectedFamily = nullptr;
    _isSearchingNow = false;
    _ClearFamilies();
    noSearchResult->SetActive(false);
    searchBackButton->SetIsEnabled(false);
    if (!LocalUserData::Instance()->family) {
        recommendList->SetActive(true);
        _SendRequestRecommendFamilies();
    }
}

void SearchTab::ToggleSearchOption()
{
    _showSearchOption = !_showSearchOption;
    scrollView->StopSpring();
    searchOption->SetActive(_showSearchOption);
}

void SearchTab::SendSearchFamily()
{
    recommendList->SetActive(false);
    _isSearchingNow = true;
    _curSearchPage = 1;
    _requestedPage = 0;
    _SendRequestForSearchFamily(1);
}

void SearchTab::_ClearFamilies()
{
    wrapContent->ClearChilds();
    _searchFamilies.clear();
    _recommendFamilies.clear();
}

void SearchTab::_SendRequestRecommendFamilies()
{
    _isSearchingNow = false;
    const auto show = [this](const FamilyList& families) {
        scrollView->SetActive(true);
        _ClearFamilies();
        _recommendFamilies = families;
        _Show(_recommendFamilies, Cell::FamilyType::Recommand);
    };
    const auto unstable = [] {
        PopupManager::InfoOK("Info_Msg_UnstableServer", Unowned([] { PopupManager::Close<FamilyPopup>(); }));
    };
    WAS_GET_RECOMMEND_FAMILY_LIST::Create()
        .OnKey<FamilyList>("family_list", {this, show})
        .OnNetErrorInstead({this, unstable})
        .Send();
}

void SearchTab::_SendRequestForSearchFamily(uint32_t page)
{
    const std::string& keyword = searchOption->keywordInput->Value();
    if (!_showSearchOption && keyword.empty())
        return;
    if (page <= _requestedPage)
        return;
    _requestedPage = page;
    const auto results = [this, page](const FamilyList& families) {
        if (page == 1) {
            _ClearFamilies();
            if (families.empty())
                _selectedFamily = nullptr;
            noSearchResult->SetActive(families.empty());
        }
        const size_t first = _searchFamilies.size();
        _searchFamilies.insert(_searchFamilies.end(), families.begin(), families.end());
        wrapContent->AddCells(
            CellsFor(_searchFamilies, Cell::FamilyType::Search, first, {this, &SearchTab::SelectWorldFamily}));
        if (page == 1)
            scrollView->ResetPosition();
    };
    const auto total = [this](uint32_t count) { _totalSearchPageCount = SearchPageCount(count); };
    const bool options = _showSearchOption;
    WAS_SEARCH_FAMILY::Create({.keyword = keyword,
                               .member_count = options ? static_cast<uint32_t>(searchOption->memberCondition) : 0,
                               .fame = options ? static_cast<uint32_t>(searchOption->fameCondition) : 0,
                               .join_available = options ? static_cast<uint32_t>(searchOption->availableJoin) : 0,
                               .page = page})
        .OnKey<FamilyList>("search_family_list", {this, results})
        .OnKey<uint32_t>("total_count", {this, total})
        .OnSuccess({this,
                    [this, options] {
                        scrollView->SetActive(true);
                        // The conditions have done their work: the results need the room.
                        if (options && _showSearchOption)
                            ToggleSearchOption();
                    }})
        .OnFailure({this, [this, page] { _requestedPage = std::min(_requestedPage, page - 1); }})
        .Send();
}

void SearchTab::_OnMoved()
{
    if (!_isSearchingNow || _searchFamilies.empty() || _curSearchPage >= _totalSearchPageCount)
        return;
    const auto cells = wrapContent->cellList;
    if (cells.empty())
        return;
    const auto* rowWidget = cells.front()->GetObject().GetComponent<Widget>().Get();
    const float rowHeight = rowWidget ? rowWidget->Height() : 0;
    if (scrollView->MaxOffset().y - scrollView->Offset().y <= rowHeight * kRowsBeforeNextPage) {
        ++_curSearchPage;
        _SendRequestForSearchFamily(_curSearchPage);
    }
}

void SearchTab::_Show(const FamilyList& families, Cell::FamilyType type)
{
    wrapContent->AddCells(CellsFor(families, type, 0, {this, &SearchTab::SelectWorldFamily}));
    scrollView->ResetPosition();
}

void SearchTab::SelectWorldFamily(Ref<WorldFamilyCell> cell)
{
    _selectedFamily = cell->CurData();
    OpenFamilyFromList(tabController, _selectedFamily->family_idx);
}

// The ranking.

void RankTab::InitTab()
{
    _rankFamiles.clear();
    wrapContent->ClearChilds();
    _selectedFamily = nullptr;
    scrollView->SetActive(false);
    const auto show = [this](const FamilyList& families) {
        _rankFamiles = families;
        scrollView->SetActive(true);
        wrapContent->ClearChilds();
        wrapContent->AddCells(CellsFor(_rankFamiles, Cell::FamilyType::Rank, 0, {this, &RankTab::SelectWorldFamily}));
        scrollView->ResetPosition();
    };
    WAS_GET_FAMILY_LIST::Create().OnKey<FamilyList>("family_list", {this, show}).Send();
    tabController->ShowTabGuide(FamilyTab::Rank);
}

void RankTab::SelectWorldFamily(Ref<WorldFamilyCell> cell)
{
    _selectedFamily = cell->CurData();
    OpenFamilyFromList(tabController, _selectedFamily->family_idx);
}

} // namespace ZANTO::Family
