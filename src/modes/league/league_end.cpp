/*
 * Shows a finished season's result and reveals its rewards at a steady pace. `Init` hides
 * everything until `ShowLeagueEnd` has a result to fill in; that then hides the new reward cells
 * and starts the routine that shows them again.
 */
#include "modes/league/league_end.h"

#include "engine/scene/routine.h"
#include "engine/ui/label.h"
#include "ui/grid_base.h"

ENGINE_REGISTER(LeagueEnd)
ENGINE_REGISTER(LeagueMarkAnimator, AnimationEnd)

void LeagueEnd::Init()
{
    labelSeason->GetObject().SetActive(false);
    labelFame->GetObject().SetActive(false);
    labelLeagueRank->GetObject().SetActive(false);
    rewardRoot->SetActive(false);
}

void LeagueEnd::ShowLeagueEnd(const MasterData::WASObject_LeagueHistory& history,
                              const std::vector<MasterData::BaseReward>& rewards)
{
    labelSeason->GetObject().SetActive(true);
    labelFame->GetObject().SetActive(true);
    // A rank of 0 stands for no rank, so its line stays hidden.
    labelLeagueRank->GetObject().SetActive(history.rank != 0);
    rewardRoot->SetActive(true);

    labelSeason->SetText(engine::Localize("Label_SeasonEnd", history.season));
    labelFame->SetText(FormatValue(history.user_fame, "N0"));
    labelLeagueRank->SetText(Format("{0} {1}", engine::Localize("LABEL_RANK"), history.rank));

    rewardGrid->ClearChilds();
    rewardGrid->AddCells(rewards);
    for (const Ref<GridCellBase>& cell : rewardGrid->cellList)
        cell->GetObject().SetActive(false);
    // A reveal still running from an earlier call would otherwise go on beside the new one.
    StopRoutine("RevealRewards");
    StartRoutine(_RevealRewards(), "RevealRewards");
}

Routine LeagueEnd::_RevealRewards()
{
    // A copy, because the grid's own list may change while the routine waits; a cell that has gone
    // by its turn is skipped. With a gap of 0.25 the third reward shows after 0.75 seconds.
    const std::vector<Ref<GridCellBase>> cells = rewardGrid->cellList;
    for (const Ref<GridCellBase>& cell : cells) {
        co_await engine::Seconds(timeForRewardGap);
        if (cell)
            cell->GetObject().SetActive(true);
    }
}

void LeagueMarkAnimator::AnimationEnd()
{
    if (animationEndCallback)
        animationEndCallback();
}
