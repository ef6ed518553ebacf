#include "modes/league/league_end.h"

#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/ui/label.h"
#include "ui/grid_base.h"

ENGINE_REGISTER(LeagueEnd)
ENGINE_REGISTER(LeagueMarkAnimator)

void LeagueEnd::ShowLeagueEnd(const MasterData::WASObject_LeagueHistory& history,
                              const std::vector<MasterData::BaseReward>& rewards)
{
    labelSeason->SetText(engine::Localize("Label_League_Season", history.season));
    const auto league = MasterTable::Instance()->GetMasterLeagueInfo(history.league_master_id);
    labelLeague->SetText(league ? league->LocalLeagueName() : "");
    labelFame->SetText(FormatValue(history.user_fame, "N0"));
    rewardGrid->UpdateCells(rewards);
}
