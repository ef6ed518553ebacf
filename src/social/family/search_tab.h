#pragma once

#include "social/family/family_popup.h"

class CustomUIInput;
class GrayScaleButton;
class ObjectSelector;
class RecyclingList;

namespace ZANTO::Family {

using FamilyList = std::vector<Shared<MasterData::WASObject_Family>>;

/// One family in a list of families. A tap opens it.
class WorldFamilyCell : public Component {
public:
    ENGINE_NESTED_ENUM(FamilyType, Search, Recommand, Rank);

    /// A delay of 0 or more pops the row in after so many seconds; the rank shows in the ranking alone.
    void SetFamilyData(const Shared<MasterData::WASObject_Family>& info, FamilyType type, int rank, float delay);
    void ShowFamilyInfo();

    bool IsMyFamily() const { return _isMyFamily; }
    FamilyType CellType() const { return _familyType; }
    const Shared<MasterData::WASObject_Family>& CurData() const { return _curData; }

private:
    Ref<Sprite> background;
    Ref<Label> rank;
    Ref<Picture> familyMark;
    Ref<Label> familyName;
    Ref<Label> familyLevel;
    Ref<Label> familyFame;
    Ref<Label> memberCount;
    Ref<Label> openType;
    bool _isMyFamily = false;
    FamilyType _familyType = FamilyType::Search;
    Shared<MasterData::WASObject_Family> _curData;

public:
    Callback<Ref<WorldFamilyCell>> selectCell;

    ENGINE_COMPONENT(WorldFamilyCell, Component, background, rank, familyMark, familyName, familyLevel, familyFame,
                     memberCount, openType)
};

/// The conditions of a search: member count, fame and whether the family takes members.
class AdvancedSearchOption : public Component {
public:
    ENGINE_NESTED_ENUM(SearchMemberCondition, None, UnderTen, TenToTwenty, TwentyToThirty, ThirtyToForty, OverForty);
    ENGINE_NESTED_ENUM(AvailableJoinType, None, True, False);

    void IncreseMemberCondition();
    void DecreseMemberCondition();
    void IncreseFameCondtion();
    void DecreseFameCondtion();
    void SearchOpenedFamily();
    void SearchClosedFamily();

    Ref<CustomUIInput> keywordInput;
    SearchMemberCondition memberCondition = SearchMemberCondition::UnderTen;
    int fameCondition = 0;
    AvailableJoinType availableJoin = AvailableJoinType::True;

private:
    void UpdateMemberCondition();
    void UpdateFameCondtion();
    void UpdateSearchOpenType();
    void OnActivate() override;

    Ref<Label> memberCount;
    Ref<Button> incrementMemberConditionBtn;
    Ref<Button> decrementMemberConditionBtn;
    Ref<Label> fameCondtion;
    Ref<Button> increseFameConditionBtn;
    Ref<Button> decreseFameConditionBtn;
    int searchFameConditionIncrement = 200;
    int maxFameCondition = 3000;
    Ref<ObjectSelector> typeSelector;

    ENGINE_COMPONENT(AdvancedSearchOption, Component, keywordInput, memberCount, incrementMemberConditionBtn,
                     decrementMemberConditionBtn, fameCondtion, increseFameConditionBtn, decreseFameConditionBtn,
                     searchFameConditionIncrement, maxFameCondition, typeSelector)
};

/// Opens a family from a list, with the way back to the tabs when the player joins or leaves it.
void OpenFamilyFromList(Ref<FamilyTabController> tabs, uint64_t familyIndex);

/// Families to join: those the server recommends, and those found by a search.
class SearchTab : public FamilyTabBase {
public:
    void InitTab() override;
    void SendSearchFamily();
    void ToggleSearchOption();
    void OpenCreateFamilyPopup();
    void RemoveSearchInput();
    void OnChangeSearch();
    /// Fills a row that the list moved to the position -realIndex.
    void OnInitialzeItem(Ref<SceneObject> row, int index, int realIndex);

private:
    void SelectWorldFamily(Ref<WorldFamilyCell> cell);

    void OnFirstFrame() override;

    void _OnDeselectSearchInput();
    void _ResetSearchInput();
    void _CheckCreateButton();
    void _ClearFamilies();
    void _SendRequestRecommendFamilies();
    void _SendRequestForSearchFamily(uint32_t page);
    void _Show(const FamilyList& families, FamilyList& held, WorldFamilyCell::FamilyType type);
    void _FamilyCreated();

    Ref<FamilyTabController> tabController;
    /// The clip of the list.
    Ref<Widget> scrollPanel;
    Ref<ScrollView> scrollView;
    Ref<RecyclingList> wrapContent;
    Ref<Button> searchButton;
    Ref<Button> searchOptionButton;
    Ref<GrayScaleButton> createFamilyButton;
    Ref<Button> searchBackButton;
    /// The same widget as the conditions' keyword.
    Ref<CustomUIInput> searchInput;
    Ref<AdvancedSearchOption> searchOption;
    Ref<SceneObject> noSearchResult;
    Ref<SceneObject> recommendList;
    Ref<SceneObject> worldFamilyCellTemplate;
    int maxFamilyCellCount = 7;
    bool _showSearchOption = false;
    uint32_t _curSearchPage = 1;
    uint32_t _totalSearchPageCount = 1;
    /// The pages asked for, so that each is asked for once.
    uint32_t _requestedPage = 0;
    bool _isSearchingNow = false;
    Shared<MasterData::WASObject_Family> _selectedFamily;
    FamilyList _families;
    std::vector<Ref<WorldFamilyCell>> _cells;
    FamilyList _recommendFamilies;
    FamilyList _searchFamilies;

    ENGINE_COMPONENT(SearchTab, FamilyTabBase, tabController, scrollPanel, scrollView, wrapContent, searchButton,
                     searchOptionButton, createFamilyButton, searchBackButton, searchInput, searchOption,
                     worldFamilyCellTemplate, maxFamilyCellCount, noSearchResult, recommendList)
};

/// The families with the most fame.
class RankTab : public FamilyTabBase {
public:
    void InitTab() override;
    void OnInitialzeItem(Ref<SceneObject> row, int index, int realIndex);

private:
    void SelectWorldFamily(Ref<WorldFamilyCell> cell);

    Ref<FamilyTabController> tabController;
    Ref<Widget> scrollPanel;
    Ref<ScrollView> scrollView;
    Ref<RecyclingList> wrapContent;
    Ref<SceneObject> worldFamilyCellTemplate;
    int maxFamilyCellCount = 8;
    bool _animatingNow = false;
    Shared<MasterData::WASObject_Family> _selectedFamily;
    FamilyList _families;
    std::vector<Ref<WorldFamilyCell>> _cells;
    FamilyList _rankFamiles;

    ENGINE_COMPONENT(RankTab, FamilyTabBase, tabController, scrollPanel, scrollView, wrapContent,
                     worldFamilyCellTemplate, maxFamilyCellCount)
};

/// Pages of search results for so many families.
uint32_t SearchPageCount(uint32_t totalFamilies);

} // namespace ZANTO::Family
