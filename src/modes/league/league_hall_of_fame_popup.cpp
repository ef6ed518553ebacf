/*
 * Pages through the best players of past seasons, one season at a time. Opening the popup either
 * asks the server for the list or shows the one it holds; both ways end in `_UpdateHallOfFame`,
 * which sets the arrows and fills the grid from `_hallOfFameIndex`. The list has to run from
 * oldest to newest, as its last entry is taken for the latest season and the left arrow lowers the
 * index.
 */
#include "modes/league/league_hall_of_fame_popup.h"

#include "core/ceo.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/league_requests.h"
#include "ui/controls/grades.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(LeagueHallOfFameGrid)
ENGINE_REGISTER(LeagueHallOfFameGridCell)
ENGINE_REGISTER(LeagueHallOfFamePopup, OnClickLeftButton, OnClickRightButton)

void LeagueHallOfFameGrid::UpdateHallOfFame(const Shared<MasterData::WASObjectLeagueHallOfFame>& season)
{
    // `UpdateNoRank` hides this label, so it has to be switched on again here.
    labelSeasonName->GetObject().SetActive(true);
    objectNoRank->SetActive(season->season_top_ranking.empty());
    // Season 0 has a name of its own in place of a number.
    labelSeasonName->SetText(season->season != 0 ? Localize("Code_Season", season->season) : Localize("Label_CBT"));
    ClearChilds();
    std::vector<LeagueHallOfFameGridCellData> cells;
    for (const auto& row : season->season_top_ranking)
        cells.push_back({row});
    AddCells(cells);
}

void LeagueHallOfFameGrid::UpdateNoRank()
{
    labelSeasonName->GetObject().SetActive(false);
    objectNoRank->SetActive(true);
    ClearChilds();
}

void LeagueHallOfFameGridCell::UpdateCellData(const Any& item)
{
    cellData = item.Get<LeagueHallOfFameGridCellData>();
    const auto& row = *cellData.hallOfFameRankingInfo;
    labelRank->SetText(std::to_string(row.user_rank));
    labelName->SetText(row.user_nickname);
    labelFame->SetText(FormatValue(row.user_fame, "N0"));
    // Rank 3 still shows a medal, rank 4 its number; the label and the medal are never shown
    // together.
    const bool medal = row.user_rank <= kMedalRanks;
    labelRank->GetObject().SetActive(!medal);
    gradeRank->GetObject().SetActive(medal);
    if (medal)
        gradeRank->SetGrade(row.user_rank);
}

void LeagueHallOfFamePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    // Each opening starts again at the newest season, wherever the paging was left.
    _hallOfFameIndex = _hallOfFameStartIndex;
    if (_NeedUpdate())
        _SendHallOfFame();
    else
        _UpdateHallOfFame();
}

bool LeagueHallOfFamePopup::_NeedUpdate() const
{
    if (_hallOfFameList.empty())
        return true;
    const auto& league = LocalUserData::Instance()->league;
    // As the servers count seasons: in the first one, season - 1 wraps and always asks again.
    const uint32_t lastFinished = (league ? league->season : 0) - 1;
    // In season 5 the last finished one is 4: a list ending in 4 is kept, one ending in 3 is asked
    // for again. A player without a league takes the wrapping path too.
    return _hallOfFameList.back()->season < lastFinished;
}

void LeagueHallOfFamePopup::_SendHallOfFame()
{
    // Emptied before the request, so that after a failure `_NeedUpdate` asks again at the next
    // opening.
    _hallOfFameList.clear();
    WAS_GET_LEAGUE_HALL_OF_FAME::Create()
        .OnKey<std::vector<Shared<MasterData::WASObjectLeagueHallOfFame>>>(
            "league_hall_of_fame", {this, &LeagueHallOfFamePopup::_OnHallOfFame})
        .OnSuccess({this, &LeagueHallOfFamePopup::_OnAnswered})
        .OnNetErrorInstead({this, &LeagueHallOfFamePopup::_OnNetError})
        .Send();
}

void LeagueHallOfFamePopup::_OnHallOfFame(const std::vector<Shared<MasterData::WASObjectLeagueHallOfFame>>& seasons)
{
    _hallOfFameList = seasons;
    // The cast comes before the subtraction: an empty list gives -1, where the unsigned size would
    // wrap.
    _hallOfFameIndex = _hallOfFameStartIndex = static_cast<int>(seasons.size()) - 1;
}

void LeagueHallOfFamePopup::_OnAnswered()
{
    CEO::Instance()->ShowLoadingIndicator(false);
    _UpdateHallOfFame();
}

void LeagueHallOfFamePopup::_OnNetError()
{
    PopupManager::InfoOK("Info_Msg_WaitForServer", {this, &LeagueHallOfFamePopup::Close});
}

void LeagueHallOfFamePopup::_UpdateHallOfFame()
{
    const int count = static_cast<int>(_hallOfFameList.size());
    // With nothing to page through, neither way leads anywhere.
    buttonLeft->SetIsEnabled(count != 0 && _hallOfFameIndex != 0);
    // Three seasons have the indices 0 to 2, so the right arrow is off at 2. With none, the limit
    // is -1 and it is off as well.
    buttonRight->SetIsEnabled(_hallOfFameIndex < count - 1);
    // The arrows stand only where there are seasons to page between; at either end one of them is greyed.
    buttonLeft->GetObject().SetActive(count > 1);
    buttonRight->GetObject().SetActive(count > 1);
    if (count == 0) {
        gridHallOfFame->UpdateNoRank();
        return;
    }
    // Only reached with a season to show, since `std::clamp` needs its upper limit not to be under
    // its lower one.
    _hallOfFameIndex = std::clamp(_hallOfFameIndex, 0, count - 1);
    gridHallOfFame->UpdateHallOfFame(_hallOfFameList[static_cast<size_t>(_hallOfFameIndex)]);
}

void LeagueHallOfFamePopup::OnClickLeftButton()
{
    --_hallOfFameIndex;
    _UpdateHallOfFame();
}

void LeagueHallOfFamePopup::OnClickRightButton()
{
    ++_hallOfFameIndex;
    _UpdateHallOfFame();
}
