/*
 * Runs the league screen's two tabs and the ranking list that they share. Choosing a tab hides the
 * list, then either reuses a recent answer or sends a request whose handler stores the answer and
 * its time; both ways end in `_ShowRanking`, which hands the rows to the grid. The grid and the
 * line that shows the player's row share the pinned line: that line switches it while it is in
 * use, and the grid decides by row index when no line holds the row. The player's own league and
 * fame come from `LocalUserData`, not from the ranking answers.
 */
#include "modes/league/league_popup.h"

#include "core/ceo.h"
#include "data/master/defs/defs_string.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "modes/league/league_info_popups.h"
#include "modes/league/league_season.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/league_requests.h"
#include "ui/controls/tabs.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(LeagueRankingUI)
ENGINE_REGISTER(LeagueRankingGrid)
ENGINE_REGISTER(LeagueRankingGridCell, OnSelectRank)
ENGINE_REGISTER(LeagueMyGroup)
ENGINE_REGISTER(LeaguePopup, OnSelectMyLeague, OnSelectAllLeague, OnSelectHallOfFame, OpenLeagueInfoPopup,
                OpenLeagueTable)

namespace {

uint64_t MyAccount()
{
    return LocalUserData::Instance()->account_idx;
}

/// The promotion bound of the league below, where this league's own range starts; 0 for the first.
float LowerBound(uint32_t leagueID)
{
    // The row below supplies the bound: if league 2 promotes at 1000, league 3 starts at 1000. An
    // id with no row below it gives 0.
    const auto below = MasterTable::Instance()->GetMasterLeagueInfo(leagueID - 1);
    return below ? static_cast<float>(below->PromoteFame) : 0.0f;
}

} // namespace

// One line of a ranking.

void LeagueRankingUI::SetRankingInfo(const Shared<MasterData::WASObjectLeague>& row)
{
    // An empty row leaves the line exactly as it was, including texts from an earlier row.
    if (!row)
        return;
    UpdateTopRanker(static_cast<int>(row->league_group_rank));
    labelRank->SetText(FormatValue(row->league_group_rank, "N0"));
    labelLevel->SetText(DefsString::ToLevelString(row->user_level));
    labelName->SetText(row->user_nickname);
    labelFame->SetText(FormatValue(row->user_fame, "N0"));
    // The optional widgets let one component serve several line layouts. The family label is
    // switched off for every league row.
    if (labelFamily)
        labelFamily->GetObject().SetActive(false);
    const auto league = row->MasterLeague();
    if (labelLeagueName)
        labelLeagueName->SetText(league ? league->LocalLeagueName() : "");
    // A row without a league keeps the mark that the line showed before.
    if (spriteLeagueMark && row->league_master_id != 0 && league)
        spriteLeagueMark->SetImage(league->Icon);
}

// Season rows fill just the rank, level, name and fame; the league name, league mark and family
// label are left untouched.
void LeagueRankingUI::SetRankingInfo(const Shared<MasterData::WASObjectSeasonTopRanking>& row)
{
    if (!row)
        return;
    UpdateTopRanker(static_cast<int>(row->user_rank));
    labelRank->SetText(FormatValue(row->user_rank, "N0"));
    labelLevel->SetText(DefsString::ToLevelString(row->user_level));
    labelName->SetText(row->user_nickname);
    labelFame->SetText(FormatValue(row->user_fame, "N0"));
}

void LeagueRankingUI::UpdateTopRanker(int rank)
{
    if (!selectorTopRanker)
        return;
    // Ranks count from 1 and markers from 0. With three markers, rank 3 selects index 2 and rank 4
    // disables the selector. The size is cast to int so that the comparison is signed: rank 0 must
    // pass as smaller and reach `Select` as -1.
    if (static_cast<int>(selectorTopRanker->Objs.size()) < rank)
        selectorTopRanker->Disable();
    else
        selectorTopRanker->Select(rank - 1);
}

// The ranking list.

void LeagueRankingGrid::OnCreated()
{
    GridBase::OnCreated();
    if (!recycleCells)
        Reserve(kReservedCells);
}

// The rows are taken by value because the routine is suspended while the cells fill, when the
// caller's vector may be gone. Rows past the reserved number are cut before the search for the own
// row, so a player ranked below the cut counts as not in the ranking and gets no pinned line.
Routine LeagueRankingGrid::AddRankingData(std::vector<Shared<MasterData::WASObjectLeague>> rows)
{
    if (rows.size() > static_cast<size_t>(kReservedCells))
        rows.resize(kReservedCells);
    OnMyRankDisappear();
    // Cleared before the search, so that an index from the previous list can't steer `OnFixedStep`
    // when the new list lacks the player.
    _myIndex = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->account_idx != MyAccount())
            continue;
        _myIndex = static_cast<int>(i);
        objectMyRank->SetRankingInfo(rows[i]);
        // A first guess for a list at its top, before any line has been placed: index 6, the
        // seventh row, starts unpinned, and index 7 starts pinned.
        objectMyRank->GetObject().SetActive(static_cast<int>(i) > kPinnedAfter);
    }
    co_await UpdateCellsStepwise(rows);
    ResetPosition();
}

// Covers the case that the cells can't: with recycled lines, the own row may have no line at all.
// During a refill the choice made in `AddRankingData` stands.
void LeagueRankingGrid::OnFixedStep()
{
    if (_myIndex < 0 || IsRefilling())
        return;
    int last = -1;
    for (const Ref<GridCellBase>& cell : cellList) {
        if (!cell->GetObject().IsActiveSelf())
            continue;
        // A line in use holds the own row, and its own `OnFixedStep` decides; setting the pinned
        // line here as well would work against it.
        if (const Ref<LeagueRankingGridCell> line = cell.As<LeagueRankingGridCell>(); line && line->IsMine())
            return;
        last = std::max(last, ItemIndexOf(*cell));
    }
    // If the lines in use end at index 20, an own row at 35 lies below and is pinned, while one at
    // 3 lies above and is not. With no active line, `last` stays -1 and nothing changes.
    if (last >= 0)
        objectMyRank->GetObject().SetActive(_myIndex > last);
}

void LeagueRankingGrid::OnMyRankAppear()
{
    objectMyRank->GetObject().SetActive(true);
}

void LeagueRankingGrid::OnMyRankDisappear()
{
    objectMyRank->GetObject().SetActive(false);
}

// Expects a row that isn't null, since the account is read from it directly. A line is refilled
// with other rows as it is recycled, so both frames are set on each call.
void LeagueRankingGridCell::UpdateCellData(const Any& item)
{
    cellData = item.Get<Shared<MasterData::WASObjectLeague>>();
    rankingUI->SetRankingInfo(cellData);
    isMine = cellData->account_idx == MyAccount();
    objectFrame->SetActive(!isMine);
    objectMyFrame->SetActive(isMine);
    // A recycled line may come to the own row while the pinned line stands for it: it takes that over.
    const Ref<LeagueRankingGrid> ranking = grid.As<LeagueRankingGrid>();
    // `visible` records that the pinned line is showing, not that this line is. `OnFixedStep`
    // relies on it to act on a change of side only.
    visible = isMine && ranking && ranking->objectMyRank->GetObject().IsActiveSelf();
}

void LeagueRankingGridCell::OnFixedStep()
{
    if (!isMine || !grid || !grid->scrollView)
        return;
    const ScrollView& view = *grid->scrollView;
    const Ref<Widget> widget = GetComponent<Widget>();
    if (!widget)
        return;
    // In the list's own space, y up: where its visible part ends below, and where this line stands.
    const float bottomEdge = view.LocalBounds().min.y + heightFrame;
    const float cellHeight = widget->BoundsIn(view.GetObject()).Center().y;
    const Ref<LeagueRankingGrid> ranking = grid.As<LeagueRankingGrid>();
    if (!ranking)
        return;
    // With the list's bottom at -300 and `heightFrame` 60, the edge is -240: a line centred at
    // -250 brings the pinned line up, and one at -240 or higher removes it. The top edge isn't
    // tested, so scrolling past the own row upwards out of view doesn't pin it.
    if (visible && bottomEdge <= cellHeight) {
        ranking->OnMyRankDisappear();
        visible = false;
    } else if (!visible && bottomEdge > cellHeight) {
        ranking->OnMyRankAppear();
        visible = true;
    }
}

void LeagueRankingGridCell::OnSelectRank()
{
    if (cellData)
        PopupManager::Open("UserProfilePopup", cellData->account_idx);
}

// The own group panel.

void LeagueMyGroup::OnActivate()
{
    // Without a league record, or without its master row, the panel keeps what it showed before.
    const auto& mine = LocalUserData::Instance()->league;
    if (!mine)
        return;
    const auto league = mine->MasterLeague();
    if (!league)
        return;
    labelLeagueName->SetText(league->LocalLeagueName());
    labelLeagueGroupName->SetText(mine->LeagueGroupName());
    const float lower = LowerBound(mine->league_master_id);
    const float promote = static_cast<float>(league->PromoteFame);
    // The bar covers this league's range, not the whole fame: from 1000 to 2000, a fame of 1500
    // gives 0.5.
    progressPromoteFame->SetValue((static_cast<float>(mine->user_fame) - lower) / (promote - lower));
    // The number of digits marks a bound as open. If the limit were 6, a seven-digit bound would
    // print as a dash. Otherwise the maximum shown is one less than the bound, such as 1,999 for
    // 2000, because the bound itself is where the next league begins.
    const bool openEnded = std::to_string(league->PromoteFame).size() > DefsLeague::LeaguePromoteFameLengthLimit;
    labelPromoteFameMax->SetText(openEnded ? "-" : FormatValue(league->PromoteFame - 1, "N0"));
    labelPromoteFameMin->SetText(FormatValue(lower, "N0"));
    labelPromoteFameCurrent->SetText(FormatValue(mine->user_fame, "N0"));
}

// The screen.

void LeaguePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    objectLoadingIndicator->SetActive(false);
    // The field starts out as `AllLeague` and `UpdateUI` reads it, so it is set before that call.
    currentPopupState = LeaguePopupState::MyLeague;
    tabUI->SelectTab(0);
    UpdateUI();
    OnSelectMyLeague();
    PopupBase::OnOpenEnter(data, open);
}

void LeaguePopup::UpdateUI()
{
    switch (currentPopupState) {
    case LeaguePopupState::MyLeague:
        objectLeagueRanking->SetActive(true);
        myLeague->SetActive(true);
        leagueSeasonInfo->GetObject().SetActive(false);
        break;
    case LeaguePopupState::AllLeague:
        objectLeagueRanking->SetActive(true);
        myLeague->SetActive(false);
        leagueSeasonInfo->GetObject().SetActive(true);
        break;
    }
}

void LeaguePopup::SetFlag(uint32_t leagueID)
{
    // An unknown id changes nothing. Both tab handlers hide the mark first, so in that case it
    // stays hidden instead of showing the other tab's league.
    if (const auto league = MasterTable::Instance()->GetMasterLeagueInfo(leagueID)) {
        leagueMark->GetObject().SetActive(true);
        leagueMark->SetImage(league->Icon);
    }
}

void LeaguePopup::OnSelectMyLeague()
{
    leagueMark->GetObject().SetActive(false);
    currentPopupState = LeaguePopupState::MyLeague;
    // The enum's value doubles as the tab index, so the two orders must agree.
    tabUI->SelectTab(static_cast<int>(LeaguePopupState::MyLeague));
    UpdateUI();
    const auto& mine = LocalUserData::Instance()->league;
    SetFlag(mine ? mine->league_master_id : 0);
    // The old rows stay hidden until `_ShowRanking` turns the list on again.
    leagueRankingGrid->GetObject().SetActive(false);
    // A time of 0 means that no answer has come yet. An answer from second 100 is reused at second
    // 129, while at second 130 the request goes out again.
    if (lastUpdatedMyRanking != 0 && engine::Time::Now() - lastUpdatedMyRanking < kUpdateTerm) {
        UpdateMyRanking();
        return;
    }
    WAS_GET_LEAGUE_MY_GROUP_RANK::Create()
        .OnKey<MasterData::WASObjectLeagueGroupRanking>("league_group_ranking", {this, &LeaguePopup::_OnGroupRanking})
        .OnNetError({this, &LeaguePopup::_OnNetError})
        .Send();
    objectLoadingIndicator->SetActive(true);
}

void LeaguePopup::OnSelectAllLeague()
{
    leagueMark->GetObject().SetActive(false);
    currentPopupState = LeaguePopupState::AllLeague;
    tabUI->SelectTab(static_cast<int>(LeaguePopupState::AllLeague));
    UpdateUI();
    // This tab's mark is a fixed league taken from the master table, whatever league the player is
    // in.
    SetFlag(MasterTable::Instance()->GetMasterGodFatherLeagueInfo());
    leagueRankingGrid->GetObject().SetActive(false);
    if (lastUpdatedTopRanking != 0 && engine::Time::Now() - lastUpdatedTopRanking < kUpdateTerm) {
        UpdateTopRanking();
        return;
    }
    WAS_GET_LEAGUE_TOP_RANK::Create()
        .OnKey<std::vector<Shared<MasterData::WASObjectLeague>>>("league_top_ranking",
                                                                 {this, &LeaguePopup::_OnTopRanking})
        .OnNetError({this, &LeaguePopup::_OnNetError})
        .Send();
}

void LeaguePopup::_OnGroupRanking(const MasterData::WASObjectLeagueGroupRanking& ranking)
{
    // Keeps a copy, as the tab may be shown again from it later. The time is stamped on an answer,
    // not on sending, so a failed request doesn't start the waiting term.
    leagueMyGroupRanking = Make<MasterData::WASObjectLeagueGroupRanking>(ranking);
    lastUpdatedMyRanking = engine::Time::Now();
    UpdateMyRanking();
}

void LeaguePopup::_OnTopRanking(const std::vector<Shared<MasterData::WASObjectLeague>>& ranking)
{
    leagueTopRanking = ranking;
    lastUpdatedTopRanking = engine::Time::Now();
    UpdateTopRanking();
}

void LeaguePopup::_OnNetError()
{
    // The client has told the player already; one more word, and the screen goes.
    PopupManager::InfoOK("Info_Msg_WaitForServer", {this, &LeaguePopup::Close});
}

void LeaguePopup::UpdateMyRanking()
{
    // With no stored answer the list is empty, but it still goes through `_ShowRanking`, which
    // also puts the loading indicator away.
    std::vector<Shared<MasterData::WASObjectLeague>> rows;
    if (leagueMyGroupRanking) {
        for (const auto& row : leagueMyGroupRanking->ranking)
            rows.push_back(row);
    }
    _display = StartRoutine(_ShowRanking(std::move(rows)), "ShowRanking");
}

void LeaguePopup::UpdateTopRanking()
{
    _display = StartRoutine(_ShowRanking(leagueTopRanking), "ShowRanking");
}

// Owns its rows by value, since it first waits a frame and its caller has returned by then. The
// grid is made active before its filling routine starts on it. Awaiting that routine keeps
// `_display` running until the last line is in, which is what `IsFilling` reports.
Routine LeaguePopup::_ShowRanking(std::vector<Shared<MasterData::WASObjectLeague>> source)
{
    co_await engine::NextFrame{};
    rankingList = std::move(source);
    objectLoadingIndicator->SetActive(false);
    leagueRankingGrid->GetObject().SetActive(true);
    co_await leagueRankingGrid->StartRoutine(leagueRankingGrid->AddRankingData(rankingList));
}

void LeaguePopup::OnSelectHallOfFame()
{
    PopupManager::Open("LeagueHallOfFamePopup");
}

void LeaguePopup::OpenLeagueInfoPopup()
{
    const auto& mine = LocalUserData::Instance()->league;
    // A player without a league gets the information for league 1.
    PopupManager::Open<LeagueUnlockInformationPopup>(
        LeagueUnlockInformationPopupData{.LeagueID = mine ? mine->league_master_id : 1});
}

void LeaguePopup::OpenLeagueTable()
{
    PopupManager::Open<LeagueInfoPopup>();
}
