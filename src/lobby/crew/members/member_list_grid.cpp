/*
 * Lists crew members in a sortable grid and handles picking them. UpdateCell stores the receiver
 * and job time, then AddMembers gathers entries, sorts them, pads them with empty ones and hands
 * them to the cells. A tapped cell flips its own selection mark and tells the grid, which passes
 * the member on to the receiver and scrolls the cell into view. The marks live in the cells and
 * not in the entries, so a new sort has to carry them over by member id.
 */
#include "lobby/crew/members/member_list_grid.h"

#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/crew.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/container.h"
#include "engine/ui/scroll_view.h"
#include "net/web/local_user_data.h"
#include "net/web/records/crew_records.h"
#include "ui/buy_button.h"

namespace ZANTO::Member {

ENGINE_REGISTER(MemberListGrid, OnToggleAllMember, OnSortTypeRarity, OnSortTypeLevel)
ENGINE_REGISTER(MemberListSortBar, OnSortTypeRarity, OnSortTypeLevel, OnToggleAllMember)
ENGINE_REGISTER(MemberListGridCell, OnClickCell, ReleaseAllCellCheck)

using DefsMember::MemberGrade;

namespace {

constexpr Color kGreyedMark{0.35f, 0.35f, 0.4f, 1};

MemberGrade GradeOf(const MemberListGridCellData& entry)
{
    if (entry.member)
        return entry.member->MemberGrade();
    return entry.masterMember ? entry.masterMember->MemberGrade() : MemberGrade::None;
}

/// Negative, zero or positive, as `first` has the lower, the same or the higher level. Held members outrank the rest.
int CompareLevel(const MemberListGridCellData& first, const MemberListGridCellData& second)
{
    if (first.member && second.member)
        return int(first.member->member_level) - int(second.member->member_level);
    // One held and one not gives 1 or -1; two that are not held count as equal.
    return int(bool(first.member)) - int(bool(second.member));
}

uint32_t GoldOf(const MemberListGridCellData& entry)
{
    if (entry.member)
        return entry.member->GoldPerHour();
    return entry.masterMember ? entry.masterMember->GoldPerHour() : 0;
}

} // namespace

MemberListGridCellData::MemberListGridCellData(Shared<MasterData::MasterMember> masterMember, float jobTime)
    : masterMember(std::move(masterMember)), jobTime(jobTime)
{
    // Looks the row up among the held members, so a list built from the master table still shows
    // held ones as held. The entry stays without a member if none is found.
    if (this->masterMember)
        member = LocalUserData::Instance()->GetMemberInfo(this->masterMember->ID);
}

MemberListGridCellData::MemberListGridCellData(Shared<MasterData::Member> member, float jobTime)
    : member(std::move(member)), jobTime(jobTime)
{
}

// True if `first` goes before `second`. Entries equal in both keys give false either way round,
// which the sort requires, and their order among themselves isn't fixed.
bool MemberListOrder(MemberListSort sort, const MemberListGridCellData& first, const MemberListGridCellData& second)
{
    const int grade = int(GradeOf(first)) - int(GradeOf(second));
    const int level = CompareLevel(first, second);
    switch (sort) {
    // Lowest grade first, but within a grade the highest level leads. Grades 1, 2 and 2 with
    // levels 9, 3 and 7 come out as levels 9, 7, 3.
    case MemberListSort::Rarity: return grade != 0 ? grade < 0 : level > 0;
    case MemberListSort::RarityInverse: return grade != 0 ? grade > 0 : level > 0;
    case MemberListSort::Level: return level != 0 ? level < 0 : grade < 0;
    case MemberListSort::GoldPerHour:
        // Compared directly, because the difference of two unsigned values would wrap round.
        if (GoldOf(first) != GoldOf(second))
            return GoldOf(first) > GoldOf(second);
        return level > 0;
    case MemberListSort::LevelInverse:
    default: return level != 0 ? level > 0 : grade > 0;
    }
}

void MemberListGrid::UpdateCell(const Ref<SceneObject>& eventReceiver)
{
    UpdateCell(MemberListGridCellData::kNoJob, eventReceiver);
}

void MemberListGrid::UpdateCell(float jobTime, const Ref<SceneObject>& eventReceiver)
{
    _eventReceiver = eventReceiver;
    _jobTime = jobTime;
    // Must come before AddMembers, which reads the toggle: each filling starts with the held
    // members and not the whole master table.
    if (allMemberToggle)
        allMemberToggle->SetValueSilently(false);
    AddMembers(jobTime);
    _availableSelect = true;
}

std::vector<MemberListGridCellData> MemberListGrid::_ListMembers(float jobTime) const
{
    std::vector<MemberListGridCellData> list;
    const auto& owned = LocalUserData::Instance()->members;
    // A grid without the toggle offers just the members whose status is ready for a job. With it,
    // status plays no part.
    if (!allMemberToggle) {
        for (const auto& member : owned) {
            if (member->member_status == DefsMember::MEMBER_STATUS_JOB_READY)
                list.emplace_back(member, jobTime);
        }
    } else if (allMemberToggle->Value()) {
        for (const auto& row : MasterTable::Instance()->master_member)
            list.emplace_back(row, jobTime);
    } else {
        for (const auto& member : owned)
            list.emplace_back(member, jobTime);
    }
    return list;
}

void MemberListGrid::AddMembers(float jobTime)
{
    std::vector<MemberListGridCellData> list = _ListMembers(jobTime);
    std::ranges::sort(list, [sort = sortType](const auto& a, const auto& b) { return MemberListOrder(sort, a, b); });
    if (sortGraph)
        sortGraph->SendEvent(std::string(engine::EnumName(sortType)));

    // A `maxPerLine` of 0 or less counts as 1, which keeps the division below valid.
    const size_t perLine = std::max(maxPerLine, 1);
    // Rounds up to whole lines: with 4 per line, 10 members take (10 + 3) / 4 * 4 = 12 cells,
    // provided 10 is not under the minimum. A shorter list gets exactly `kMinimumCells`.
    const size_t wanted = list.size() < kMinimumCells ? kMinimumCells : (list.size() + perLine - 1) / perLine * perLine;
    // Padding comes after the sort, so the empty entries stay at the end in whatever order is
    // chosen.
    list.resize(wanted);

    UpdateCells(list);
    ResetPosition();
}

void MemberListGrid::OnToggleAllMember()
{
    // Before UpdateCell has named a receiver there is no list to refill.
    if (!_eventReceiver)
        return;
    AddMembers(MemberListGridCellData::kNoJob);
}

void MemberListGrid::OnSortTypeRarity()
{
    // The first tap sorts by ascending grade, and the next one turns it round.
    sortType = sortType == MemberListSort::Rarity ? MemberListSort::RarityInverse : MemberListSort::Rarity;
    _Resort();
}

void MemberListGrid::OnSortTypeLevel()
{
    sortType = sortType == MemberListSort::Level ? MemberListSort::LevelInverse : MemberListSort::Level;
    _Resort();
}

/// A list filled for a job keeps its reward per job and the members picked for it: the order is all that changes.
void MemberListGrid::_Resort()
{
    // Gathered before the refill, because UpdateCellData clears the mark of the cell it fills. Ids
    // are kept, as a cell may hold another member afterwards.
    std::vector<uint32_t> selected;
    for (const Ref<MemberListGridCell>& cell : Cells<MemberListGridCell>()) {
        if (const Shared<MasterData::Member> member = cell->IsSelected() ? cell->OwnedMember() : nullptr)
            selected.push_back(member->member_master_id);
    }
    AddMembers(_jobTime);
    for (const Ref<MemberListGridCell>& cell : Cells<MemberListGridCell>()) {
        const Shared<MasterData::Member> member = cell->OwnedMember();
        // SetSelect restores the mark without calling OnMemberSelected, so the receiver doesn't
        // take it for a new pick.
        if (member && std::ranges::find(selected, member->member_master_id) != selected.end())
            cell->SetSelect();
    }
}

void MemberListGrid::OnMemberSelected(const Ref<GridCellBase>& cell)
{
    const Ref<MemberListGridCell> memberCell = cell.As<MemberListGridCell>();
    if (!_eventReceiver || !memberCell)
        return;
    // Sent when a mark is cleared as well as when it is set, so the receiver has to work out which
    // it was.
    _eventReceiver->Send("OnMemberSelected", memberCell->OwnedMember());
    _BringIntoView(*memberCell);
}

void MemberListGrid::_BringIntoView(const MemberListGridCell& cell)
{
    if (!scrollView)
        return;
    const SceneObject& space = scrollView->GetObject();
    // A cell wholly in view leaves the scroll position alone.
    if (scrollView->BoundsIn(space).Holds(cell.CellBound(space)))
        return;
    scrollView->SpringTo(scrollView->OffsetOf(*cell.GetComponent<Widget>()), 8);
}

void MemberListGridCell::UpdateCellData(const Any& item)
{
    _data = item.Get<MemberListGridCellData>();
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    // Has to precede UpdateMemberUI, whose Init call works out the job's gold from this time.
    if (const Ref<MemberCardJobSelect> jobCard = _card.As<MemberCardJobSelect>())
        jobCard->timeWeight = _data.jobTime;
    // A refilled cell must not keep the mark of the member it showed before.
    ReleaseAllCellCheck();
    UpdateMemberUI();
}

Shared<MasterData::Member> MemberListGridCell::OwnedMember() const
{
    return _data.member;
}

void MemberListGridCell::UpdateMemberUI()
{
    if (!_card)
        return;
    if (_data.IsPlaceholder()) {
        // Init without a member hides the card, so padding shows as an empty cell.
        _card->Init(nullptr);
    } else if (_data.masterMember && !_data.member) {
        _card->InitMaster(_data.masterMember, false);
    } else {
        _card->Init(_data.member);
        if (levelUpButton && !_data.masterMember) {
            levelUpButton->SetIsEnabled(_data.member->member_count >= _data.member->member_max_count);
            levelUpButton->SetDirtyMoney(_data.member->LevelUpPrice());
        }
    }
}

void MemberListGridCell::Select(int /*index*/)
{
    if (!_data.member)
        return;
    // Read before the loop below clears the siblings' marks. Otherwise a second tap on a selected
    // cell would select it again instead of clearing it.
    const bool wasSelected = IsSelected();
    if (!isMultipleSelect) {
        for (const Ref<SceneObject>& sibling : GetObject().Parent()->Children()) {
            if (const auto other = sibling->GetComponent<MemberListGridCell>())
                other->ReleaseAllCellCheck();
        }
    }
    const Ref<MemberListGrid> owner = grid.As<MemberListGrid>();
    // While the grid takes no more picks, a selected cell can still be cleared.
    if (owner && !owner->IsAvailableSelect() && !wasSelected)
        return;
    selectionLayer->GetObject().SetActive(!wasSelected);
    UpdateCellDepth();
    if (owner)
        owner->OnMemberSelected(Ref<GridCellBase>{this});
}

void MemberListGridCell::SetSelect()
{
    if (!_data.member)
        return;
    selectionLayer->GetObject().SetActive(true);
    UpdateCellDepth();
}

void MemberListGridCell::ReleaseAllCellCheck()
{
    selectionLayer->GetObject().SetActive(false);
    UpdateCellDepth();
}

bool MemberListGridCell::IsSelected() const
{
    return selectionLayer->GetObject().IsActiveSelf();
}

void MemberListGridCell::UpdateCellDepth()
{
    if (ignoreCellDepthAlign || !_card)
        return;
    // The offset counts from the template's depth. With the layer at 20 the card rises by 21, and
    // 0 puts it back.
    _card->DepthAlign(IsSelected() ? selectionLayer->Depth() + 1 : 0);
}

engine::Rect MemberListGridCell::CellBound(const SceneObject& relativeParent) const
{
    const Ref<Widget> card = cardPivot->GetComponent<Widget>();
    // With depth alignment off, the card's pivot gives the bounds if it has a widget; otherwise
    // the selection layer does.
    const Widget& bounds = ignoreCellDepthAlign && card ? *card : *selectionLayer;
    return bounds.BoundsIn(relativeParent);
}

std::array<uint32_t, 3> MemberListGridCell::_BingoCards() const
{
    if (_data.member)
        return {_data.member->member_bingo_card_master_id1, _data.member->member_bingo_card_master_id2,
                _data.member->member_bingo_card_master_id3};
    if (_data.masterMember)
        return {_data.masterMember->Card1_TBingoCard_ID, _data.masterMember->Card2_TBingoCard_ID,
                _data.masterMember->Card3_TBingoCard_ID};
    return {};
}

void MemberListGridCell::CheckCollectableBingos(const std::vector<uint32_t>& collectables)
{
    // An empty list changes nothing, so it doesn't undo earlier greying; UncheckBingos does that.
    if (collectables.empty() || !_card)
        return;
    const auto cards = _BingoCards();
    for (size_t i = 0; i < cards.size() && i < _card->bingoMarks.size(); ++i) {
        // With cards 7, 9 and 12 and just 9 collectable, the first and third marks turn grey.
        if (std::ranges::find(collectables, cards[i]) == collectables.end())
            _card->bingoMarks[i]->SetColor(kGreyedMark);
    }
}

void MemberListGridCell::UncheckBingos()
{
    if (!_card)
        return;
    const auto cards = _BingoCards();
    for (size_t i = 0; i < cards.size() && i < _card->bingoMarks.size(); ++i) {
        if (cards[i] != 0)
            _card->bingoMarks[i]->SetColor(Color{1, 1, 1, 1});
    }
}

void MemberListGridCell::OnActivate()
{
    // Redraws the cell from its present entry after a member update, such as a level-up, and
    // leaves the selection as it is.
    RadioStation::OnMemberUpdated.Add(this, &MemberListGridCell::UpdateMemberUI);
}

void MemberListGridCell::OnDeactivate()
{
    RadioStation::OnMemberUpdated.Remove(this, &MemberListGridCell::UpdateMemberUI);
}

} // namespace ZANTO::Member
