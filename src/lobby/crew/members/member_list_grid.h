#pragma once

#include "lobby/crew/members/member_card.h"
#include "ui/grid_base.h"

namespace engine {
class StateGraph;
}
class ZantoNewBuyButton;

namespace ZANTO::Member {

ENGINE_ENUM(MemberListSort, Rarity, RarityInverse, Level, LevelInverse, GoldPerHour);

/// One cell of the member list: a member held or not, or nothing (a placeholder that fills the last row).
struct MemberListGridCellData {
    static constexpr float kNoJob = -1;

    MemberListGridCellData() = default;
    MemberListGridCellData(Shared<MasterData::MasterMember> masterMember, float jobTime = kNoJob);
    MemberListGridCellData(Shared<MasterData::Member> member, float jobTime);

    bool IsPlaceholder() const { return !masterMember && !member; }

    Shared<MasterData::MasterMember> masterMember;
    Shared<MasterData::Member> member;
    /// Hours.
    float jobTime = kNoJob;
};

class MemberListGridCell;

/// Whether `first` goes before `second` in that order. Members not held have no level.
bool MemberListOrder(MemberListSort sort, const MemberListGridCellData& first, const MemberListGridCellData& second);

/// The crew as a sorted grid of cards. It tells a receiver of its choosing, by the message "OnMemberSelected" with
/// the member, whenever a member is selected or released.
class MemberListGrid : public GridBase {
public:
    /// Members are padded with placeholders up to this many cells.
    static constexpr int kMinimumCells = 12;

    void UpdateCell(const Ref<SceneObject>& eventReceiver);
    void UpdateCell(float jobTime, const Ref<SceneObject>& eventReceiver);

    void SetAvailableSelect(bool available) { _availableSelect = available; }
    bool IsAvailableSelect() const { return _availableSelect; }

    void OnToggleAllMember();
    void OnSortTypeRarity();
    void OnSortTypeLevel();
    void OnMemberSelected(const Ref<GridCellBase>& cell);

    MemberListSort sortType = MemberListSort::RarityInverse;

private:
    void AddMembers(float jobTime);
    std::vector<MemberListGridCellData> _ListMembers(float jobTime) const;
    void _Resort();
    void _BringIntoView(const MemberListGridCell& cell);

    /// Without one the grid lists the members ready for a job.
    OptionalRef<Toggle> allMemberToggle;
    /// Told the name of the sort, to show it.
    OptionalRef<engine::StateGraph> sortGraph;

    Ref<SceneObject> _eventReceiver;
    /// Of the last filling, in hours.
    float _jobTime = MemberListGridCellData::kNoJob;
    /// Cards in a row of the grid: the last row is filled up with placeholders.
    int maxPerLine = 4;
    bool _availableSelect = true;

    ENGINE_COMPONENT(MemberListGrid, GridBase, allMemberToggle, sortGraph, sortType, maxPerLine)
};

/// The sort buttons and the all-members switch above a member list, which live outside its grid.
class MemberListSortBar : public Component {
public:
    void OnSortTypeRarity() { grid->OnSortTypeRarity(); }
    void OnSortTypeLevel() { grid->OnSortTypeLevel(); }
    void OnToggleAllMember() { grid->OnToggleAllMember(); }

private:
    Ref<MemberListGrid> grid;

    ENGINE_COMPONENT(MemberListSortBar, Component, grid)
};

class MemberListGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

    const MemberListGridCellData& CellData() const { return _data; }
    /// The held member that the cell shows, or null.
    Shared<MasterData::Member> OwnedMember() const;

    void OnClickCell() { Select(0); }
    void Select(int index);
    /// Shows it selected without telling anyone, to restore a selection after a rebuild.
    void SetSelect();
    void ReleaseAllCellCheck();
    bool IsSelected() const;
    /// Where the selection layer (or the card, when the cell keeps its depth) lies in `relativeParent`'s space.
    engine::Rect CellBound(const SceneObject& relativeParent) const;
    /// Greys the bingo marks whose card is not among those that could still be won.
    void CheckCollectableBingos(const std::vector<uint32_t>& collectables);
    void UncheckBingos();

    Ref<MemberCard> Card() const { return _card; }

private:
    void UpdateCellDepth();
    void UpdateMemberUI();
    void OnActivate() override;
    void OnDeactivate() override;
    std::array<uint32_t, 3> _BingoCards() const;

    Ref<MemberCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<Sprite> selectionLayer;
    OptionalRef<ZantoNewBuyButton> levelUpButton;
    bool ignoreCellDepthAlign = false;
    bool isMultipleSelect = false;

    Ref<MemberCard> _card;
    MemberListGridCellData _data;

    ENGINE_COMPONENT(MemberListGridCell, GridCellBase, cardTemplate, cardPivot, selectionLayer, levelUpButton,
                     ignoreCellDepthAlign, isMultipleSelect)
};

} // namespace ZANTO::Member
