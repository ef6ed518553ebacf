/*
 * Fills the family search list and the family ranking from server answers, and opens the family
 * that the player taps. In both tabs an answer goes to FillRows, which makes a small set of rows
 * once; the recycling list then hands those rows back through OnInitialzeItem to be refilled as it
 * scrolls. A tap goes from the row through selectCell to the tab, which has the family fetched and
 * its popup opened. The search tab shows either recommended or found families in the same list, so
 * the rows and the held families must be cleared together before the other kind is shown.
 */
#include "social/family/search_tab.h"

#include "core/plugin_util.h"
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
#include "ui/grids/recycling_list.h"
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

// The row of the "Tutorial" content guide whose Value is the user level from which a family can be
// created.
constexpr uint32_t kFamilyTutorial = 15;
// Serves twice: as the length of one row's pop-in, and in FillRows as the extra delay from one
// ranking row to the next.
constexpr float kPopInSeconds = 0.2f;
// The delay per row that OnInitialzeItem gives when the list refills the ranking during the first
// fill.
constexpr float kRankDelay = 0.1f;
/// How close to the end of the results the next page is asked for.
constexpr int kRowsBeforeNextPage = 5;

using Cell = WorldFamilyCell;

/// What the search and the ranking fill their lists with.
struct FamilyRows {
    // Its height decides whether the rows overflow and the list needs to scroll.
    Ref<Widget> panel;
    Ref<RecyclingList> list;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> rowTemplate;
    // The upper limit of rows made, not of families held; further families reach the screen by
    // reusing these rows.
    int maxRows;
    Callback<Ref<Cell>> select;
};

/// Appends the families to the held list. The rows are made by the first fill alone, for as many families as fit in
/// `maxRows`; later fills only lengthen the list, whose rows are refilled as it scrolls.
void FillRows(const FamilyRows& view, FamilyList& held, const FamilyList& families, Cell::FamilyType type,
              std::vector<Ref<Cell>>& cells, bool* animating = nullptr)
{
    // The families must be in the held list before the range is set, since the range comes from
    // its size. Positions run downwards from 0: 20 families give -19 to 0, which is why the
    // OnInitialzeItem methods take the absolute value of the index.
    held.insert(held.end(), families.begin(), families.end());
    // One family would give a range of one position, which the list takes as any length.
    view.list->SetIndexRange(held.size() == 1 ? -1 : 1 - static_cast<int>(held.size()), 0);
    // Existing rows mean that this is a later page, for which the longer range is enough. A caller
    // that wants the rows made anew has to empty `cells` first, as ClearRows does.
    if (!cells.empty() || held.empty())
        return;
    view.list->SetActive(true);
    view.list->ClearRows();
    // With 7 rows at most, 3 families make 3 rows and 50 families make 7.
    const int count = std::min(view.maxRows, static_cast<int>(held.size()));
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> row = PluginUtil::Instantiate(view.rowTemplate, &view.list->GetObject());
        row->SetActive(true);
        const Ref<Cell> cell = row->GetComponent<Cell>();
        const bool ranked = type == Cell::FamilyType::Rank;
        // Only ranking rows get a delay here: row 3 starts after 3 * 0.2 = 0.6 seconds. The -1 of
        // the other lists shows the row at once.
        cell->SetFamilyData(held[i], type, type == Cell::FamilyType::Search ? -1 : i,
                            ranked ? static_cast<float>(i) * kPopInSeconds : -1);
        // Set once per row, because SetFamilyData leaves the callback alone when the row is reused
        // for another family.
        cell->selectCell = view.select;
        cells.push_back(cell);
    }
    // An earlier fill may have switched scrolling off for a short list, so it is switched on
    // before the position is reset and judged again below.
    view.scrollView->SetEnabled(true);
    view.scrollView->ResetPosition();
    // The flag is up only while the list sorts its rows. Rows refilled from within that call can
    // thus be told from rows refilled later by the player's scrolling, which must not pop in.
    if (animating)
        *animating = true;
    view.list->SortBasedOnScrollMovement();
    if (animating)
        *animating = false;
    // A list that fits needs no scrolling.
    const bool scrolls = view.panel->Height() <= static_cast<float>(count) * view.list->itemSize;
    // Compares the rows made with the visible height, equality included. With rows of 100 and a
    // panel of 700, seven rows still scroll, while six switch off both the scroll view and the
    // recycling.
    view.scrollView->SetEnabled(scrolls);
    view.list->SetEnabled(scrolls);
}

// Both must go together: FillRows takes a non-empty `cells` as a sign that the rows exist and
// would make no new ones. The held families are left to the caller.
void ClearRows(const Ref<RecyclingList>& list, std::vector<Ref<Cell>>& cells)
{
    list->ClearRows();
    cells.clear();
}

} // namespace

// Rounds up in whole numbers. If a page held 20 families, 40 would give 59 / 20 = 2 pages, 41
// would give 60 / 20 = 3, and none would give 0.
uint32_t SearchPageCount(uint32_t totalFamilies)
{
    // A partly filled last page is a page too.
    return (totalFamilies + DefsFamily::familyCountPerPage - 1) / DefsFamily::familyCountPerPage;
}

// The popup opens only once the chat manager delivers the family and its members. All callbacks
// are bound to the tab controller rather than to the tapped row, which may show another family by
// then.
void OpenFamilyFromList(Ref<FamilyTabController> tabs, uint64_t familyIndex)
{
    const auto open = [tabs](const Shared<MasterData::WASObject_Family>& family,
                             const std::vector<Shared<MasterData::WASObject_FamilyMember>>& members) {
        // Joining or leaving changes which family the player has, so the tabs are updated before
        // one is selected: the chat after joining, the search after leaving.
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

void WorldFamilyCell::SetFamilyData(const Shared<MasterData::WASObject_Family>& info, FamilyType type, int rankNumber,
                                    float delay)
{
    // Runs for new rows and for reused ones, so whatever depends on the family has to be set again
    // here. `info` must not be null, as it is dereferenced below.
    _familyType = type;
    _curData = info;
    const Ref<SceneObject> row = &background->GetObject();
    // A reused row may still be popping in for its former family; that tween would go on changing
    // the scale set below.
    engine::Tweens::Cancel(row);
    if (delay >= 0) {
        // The row is shrunk to nothing right away, so that it stays unseen during its delay
        // instead of showing at full size and then jumping.
        row->SetLocalScale(Vec3{0});
        engine::Tweens::Scale(row, Vec3{1}, kPopInSeconds,
                              {.ease = engine::Ease::easeOutBack, .delay = delay, .unscaled = true});
    } else {
        // A row that the list moved before it had popped in shows at once.
        row->SetLocalScale(Vec3{1});
    }
    // The number is written for the other types too, but its label is hidden there, so callers may
    // pass a placeholder such as -1.
    rank->SetActive(type == FamilyType::Rank);
    rank->SetText(std::to_string(rankNumber));

    const MasterData::WASObject_Family& family = *_curData;
    familyName->SetText(family.family_name);
    familyFame->SetText(std::to_string(family.family_fame));
    memberCount->SetText(
        Format("{0}/{1}", family.family_member_count, GlobalValue::Instance()->family_max_member_count));
    familyLevel->SetText(Localize("Code_Level", family.family_level));
    ShowFamilyMark(familyMark, family.family_mark_master_id);
    // Kept for IsMyFamily(), and also picks the background that marks the player's own family.
    _isMyFamily = LocalUserData::Instance()->IsMyFamily(family.family_idx);
    background->SetImage(_isMyFamily ? "Family_Members_Pop_Field_Me_Bg" : "Family_Members_Pop_Field_Bg");
    if (FamilyJoinType(family.family_join_type) == FamilyJoinType::Closed)
        openType->SetKey("Label_Family_Close");
    else if (FamilyJoinType(family.family_join_type) == FamilyJoinType::Public)
        openType->SetKey("Label_Family_Public");
}

void WorldFamilyCell::ShowFamilyInfo()
{
    // Hands over the cell itself, so the tab reads the family that the row holds at the moment of
    // the tap.
    if (selectCell)
        selectCell(this);
}

// The conditions.

void AdvancedSearchOption::OnActivate()
{
    // The member and fame conditions outlast a closing of the panel and are merely redrawn here,
    // while the join condition goes back to True with each activation.
    UpdateMemberCondition();
    UpdateFameCondtion();
    availableJoin = AvailableJoinType::True;
    UpdateSearchOpenType();
}

void AdvancedSearchOption::IncreseMemberCondition()
{
    // The clamp relies on the enumerators being in ascending order: one step beyond OverForty
    // falls back to OverForty.
    memberCondition = std::min(SearchMemberCondition(int(memberCondition) + 1), SearchMemberCondition::OverForty);
    UpdateMemberCondition();
}

void AdvancedSearchOption::DecreseMemberCondition()
{
    // Stops at UnderTen, not at None, so the buttons cannot take the member condition away
    // altogether.
    memberCondition = std::max(SearchMemberCondition(int(memberCondition) - 1), SearchMemberCondition::UnderTen);
    UpdateMemberCondition();
}

void AdvancedSearchOption::UpdateMemberCondition()
{
    // Indexed by the value of SearchMemberCondition, so the texts must keep the order and the
    // number of its enumerators. The first entry belongs to None; at() throws for a value past the
    // end.
    static constexpr std::array kBands{"", "~ 10", "11 ~ 20", "21 ~ 30", "31 ~ 40", "41 ~"};
    decrementMemberConditionBtn->SetIsEnabled(memberCondition > SearchMemberCondition::UnderTen);
    incrementMemberConditionBtn->SetIsEnabled(memberCondition < SearchMemberCondition::OverForty);
    memberCount->SetText(kBands.at(static_cast<size_t>(memberCondition)));
}

void AdvancedSearchOption::IncreseFameCondtion()
{
    // With the default step of 200 and limit of 3000, fifteen presses lead from 0 to the top. A
    // limit that is no multiple of the step is still reached: with 500, the step from 400 gives
    // min(600, 500) = 500.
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
    // The buttons are switched off at the two ends of the range, matching the clamps in the two
    // methods that change the value.
    decreseFameConditionBtn->SetIsEnabled(fameCondition >= 1);
    increseFameConditionBtn->SetIsEnabled(fameCondition < maxFameCondition);
    fameCondtion->SetText(std::to_string(fameCondition));
}

// Sets the condition and redraws the selector, but sends nothing; the value is read when
// SendSearchFamily runs.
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
    // Index 0 stands for True and index 1 for everything else.
    typeSelector->Select(availableJoin == AvailableJoinType::True ? 0 : 1);
}

// The search.

void SearchTab::OnFirstFrame()
{
    // The list refills its rows through this callback, so it has to be in place before the first
    // answer fills the list.
    wrapContent->onInitializeItem = {this, &SearchTab::OnInitialzeItem};
    searchInput->OnDeselecect = {this, &SearchTab::_OnDeselectSearchInput};
    _ClearFamilies();
    _selectedFamily = nullptr;
    wrapContent->SetActive(false);
    // Matches the initial false of _showSearchOption; ToggleSearchOption flips flag and panel
    // together and relies on the two agreeing.
    searchOption->SetActive(false);
    _ResetSearchInput();
    searchBackButton->SetIsEnabled(false);
    noSearchResult->SetActive(false);
}

// Results of a search survive a return to the tab, because the method stops before clearing them.
// Otherwise the list is emptied, and recommendations are requested only for a player without a
// family.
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

// The button is there only for players without a family, and is enabled from the level named by
// the content guide. Without that guide row its enabled state stays as it is.
void SearchTab::_CheckCreateButton()
{
    const bool hasFamily = static_cast<bool>(LocalUserData::Instance()->family);
    createFamilyButton->SetActive(!hasFamily);
    if (hasFamily)
        return;
    const auto guide = MasterTable::Instance()->GetMasterContentGuide("Tutorial", kFamilyTutorial);
    if (!guide)
        return;
    // The tab can be opened many times; without this, each visit below the level would add another
    // handler and one press would show several warnings.
    createFamilyButton->onDisableClick.Clear();
    const bool reached = LocalUserData::Instance()->user_level >= guide->Value;
    createFamilyButton->SetIsEnabled(reached);
    if (!reached) {
        const std::string warning = Localize("Code_Low_level", guide->Value);
        // The text is captured by value, since the handler outlives this call.
        createFamilyButton->onDisableClick.Add(
            this, [warning] { SimpleInfoPopup::ShowSimpleInfo(warning, SimpleInfoType::Warning); });
    }
}

// Opened without a family. The callback brings the player to the chat once the popup reports the
// new family.
void SearchTab::OpenCreateFamilyPopup()
{
    PopupManager::Open<FamilyInfoPopup>(FamilyInfoPopupData{nullptr, {this, &SearchTab::_FamilyCreated}});
}

// The tabs are updated first, so that the chat is selected with the new family already taken into
// account.
void SearchTab::_FamilyCreated()
{
    tabController->UpdateTab();
    tabController->SelectTab(FamilyTab::Chat);
}

void SearchTab::_ResetSearchInput()
{
    searchInput->SetValue("");
}

// The back button can be pressed only while there is text to remove.
void SearchTab::OnChangeSearch()
{
    searchBackButton->SetIsEnabled(!searchInput->Value().empty());
}

void SearchTab::_OnDeselectSearchInput()
{
    if (searchInput->Value().empty())
        _ResetSearchInput();
}

// Leads from the results back to the recommendations. The flag is cleared here as well as in
// _SendRequestRecommendFamilies, because a player with a family gets no such request and would
// otherwise stay in search mode.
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

// The flag does more than show the panel: _SendRequestForSearchFamily sends the conditions only
// while it is set, and then also accepts an empty keyword.
void SearchTab::ToggleSearchOption()
{
    _showSearchOption = !_showSearchOption;
    scrollView->StopSpring();
    searchOption->SetActive(_showSearchOption);
}

// Starts again from page 1. _requestedPage must be 0 before the request, or the guard there would
// take page 1 for one already asked for and drop it.
void SearchTab::SendSearchFamily()
{
    recommendList->SetActive(false);
    _isSearchingNow = true;
    _curSearchPage = 1;
    _requestedPage = 0;
    _SendRequestForSearchFamily(1);
}

// Empties the rows and both held lists, but not _families: the answer handlers store the new
// answer there before calling this and pass it on to _Show afterwards.
void SearchTab::_ClearFamilies()
{
    ClearRows(wrapContent, _cells);
    _searchFamilies.clear();
    _recommendFamilies.clear();
}

// Leaves search mode at once, while the old rows stay until the answer comes.
void SearchTab::_SendRequestRecommendFamilies()
{
    _isSearchingNow = false;
    const auto show = [this](const FamilyList& families) {
        _families = families;
        wrapContent->SetActive(true);
        _ClearFamilies();
        _Show(_families, _recommendFamilies, Cell::FamilyType::Recommand);
    };
    // On a network error the player confirms a message, and the whole family popup closes.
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
    // Read from the conditions' input, which is the same widget as searchInput.
    const std::string& keyword = searchOption->keywordInput->Value();
    if (!_showSearchOption && keyword.empty())
        return;
    // Rows near the end can be refilled several times while an answer is pending; a page at or
    // below the mark is not sent again.
    if (page <= _requestedPage)
        return;
    // Raised before sending, so that the guard works during the wait. A failure lowers it to page
    // - 1. The minimum there protects a newer search: if page 3 of an old one fails while the mark
    // is 1, min(1, 2) leaves it at 1.
    _requestedPage = page;
    const auto results = [this, page](const FamilyList& families) {
        _families = families;
        // A later page lengthens the results; the first replaces them.
        if (page == 1) {
            _ClearFamilies();
            if (families.empty())
                _selectedFamily = nullptr;
            noSearchResult->SetActive(families.empty());
        }
        _Show(_families, _searchFamilies, Cell::FamilyType::Search);
    };
    // OnInitialzeItem compares this count with the next page number before asking for more.
    const auto total = [this](uint32_t count) { _totalSearchPageCount = SearchPageCount(count); };
    // Captured at sending, since the panel may be closed before the answer. The success handler
    // also checks the present state, because ToggleSearchOption would open a panel that the player
    // has already closed.
    const bool options = _showSearchOption;
    // Without the panel the three conditions go out as 0, which is None for the member count and
    // the join type.
    WAS_SEARCH_FAMILY::Create({.keyword = keyword,
                               .member_count = options ? static_cast<uint32_t>(searchOption->memberCondition) : 0,
                               .fame = options ? static_cast<uint32_t>(searchOption->fameCondition) : 0,
                               .join_available = options ? static_cast<uint32_t>(searchOption->availableJoin) : 0,
                               .page = page})
        .OnKey<FamilyList>("search_family_list", {this, results})
        .OnKey<uint32_t>("total_count", {this, total})
        .OnSuccess({this,
                    [this, options] {
                        wrapContent->SetActive(true);
                        // The conditions have done their work: the results need the room.
                        if (options && _showSearchOption)
                            ToggleSearchOption();
                    }})
        .OnFailure({this, [this, page] { _requestedPage = std::min(_requestedPage, page - 1); }})
        .Send();
}

void SearchTab::_Show(const FamilyList& families, FamilyList& held, Cell::FamilyType type)
{
    // Recommendations and results use the same rows in _cells, so a caller that changes the kind
    // has to run _ClearFamilies first; later result pages skip it in order to append.
    FillRows({scrollPanel,
              wrapContent,
              scrollView,
              worldFamilyCellTemplate,
              maxFamilyCellCount,
              {this, &SearchTab::SelectWorldFamily}},
             held, families, type, _cells);
}

// The type stored in the row decides which held list it is refilled from. Refilled rows get a
// delay of -1, so they appear without popping in.
void SearchTab::OnInitialzeItem(Ref<SceneObject> row, int /*index*/, int realIndex)
{
    const Ref<Cell> cell = row->GetComponent<Cell>();
    if (!cell)
        return;
    // The list counts downwards, so position -4 shows the family at index 4.
    const size_t i = static_cast<size_t>(std::abs(realIndex));
    if (cell->CellType() == Cell::FamilyType::Recommand) {
        if (i < _recommendFamilies.size())
            cell->SetFamilyData(_recommendFamilies[i], Cell::FamilyType::Recommand, static_cast<int>(i), -1);
        return;
    }
    if (i < _searchFamilies.size())
        cell->SetFamilyData(_searchFamilies[i], Cell::FamilyType::Search, -1, -1);
    // The next page is asked for a few rows before the end of the results.
    if (_searchFamilies.size() == i + kRowsBeforeNextPage) {
        // With 20 results this is reached by the row at index 15, as 15 + 5 = 20. The count from
        // the last answer stops requests beyond the final page.
        ++_curSearchPage;
        if (_totalSearchPageCount >= _curSearchPage)
            _SendRequestForSearchFamily(_curSearchPage);
    }
}

void SearchTab::SelectWorldFamily(Ref<WorldFamilyCell> cell)
{
    // Keeps the tapped family itself, because the row may be refilled with another one while the
    // popup is on its way.
    _selectedFamily = cell->CurData();
    OpenFamilyFromList(tabController, _selectedFamily->family_idx);
}

// The ranking.

void RankTab::InitTab()
{
    // Unlike the search, the ranking is requested anew on each call. The list stays hidden until
    // the answer arrives.
    wrapContent->onInitializeItem = {this, &RankTab::OnInitialzeItem};
    _rankFamiles.clear();
    ClearRows(wrapContent, _cells);
    _selectedFamily = nullptr;
    wrapContent->SetActive(false);
    const auto show = [this](const FamilyList& families) {
        _families = families;
        wrapContent->SetActive(true);
        ClearRows(wrapContent, _cells);
        // Passing _animatingNow lets OnInitialzeItem know that a refill belongs to the first fill.
        FillRows({scrollPanel,
                  wrapContent,
                  scrollView,
                  worldFamilyCellTemplate,
                  maxFamilyCellCount,
                  {this, &RankTab::SelectWorldFamily}},
                 _rankFamiles, _families, Cell::FamilyType::Rank, _cells, &_animatingNow);
    };
    WAS_GET_FAMILY_LIST::Create().OnKey<FamilyList>("family_list", {this, show}).Send();
    tabController->ShowTabGuide(FamilyTab::Rank);
}

void RankTab::OnInitialzeItem(Ref<SceneObject> row, int /*index*/, int realIndex)
{
    const Ref<Cell> cell = row->GetComponent<Cell>();
    if (!cell)
        return;
    // Positions without a family are skipped, which leaves the row as it was.
    const size_t i = static_cast<size_t>(std::abs(realIndex));
    if (i >= _rankFamiles.size())
        return;
    // Only the first fill pops the rows in, one after another.
    const bool popIn = _animatingNow && i <= static_cast<size_t>(maxFamilyCellCount);
    // Ranks count from 1, so index 0 shows 1. During the first fill row 4 waits 4 * 0.1 = 0.4
    // seconds; SetFamilyData cancels the tween that FillRows gave the row, so this shorter delay
    // is the one that counts.
    cell->SetFamilyData(_rankFamiles[i], Cell::FamilyType::Rank, static_cast<int>(i + 1),
                        popIn ? static_cast<float>(i) * kRankDelay : -1);
}

void RankTab::SelectWorldFamily(Ref<WorldFamilyCell> cell)
{
    _selectedFamily = cell->CurData();
    OpenFamilyFromList(tabController, _selectedFamily->family_idx);
}

} // namespace ZANTO::Family
