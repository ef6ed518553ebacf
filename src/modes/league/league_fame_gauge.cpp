#include "modes/league/league_fame_gauge.h"

#include "data/master/rows/league.h"
#include "engine/ui/slider.h"
#include "net/web/records/league_records.h"

ENGINE_REGISTER(LeagueFameGauge)

void LeagueFameGauge::SetLeague(const MasterData::WASObjectLeague& league)
{
    const auto row = league.MasterLeague();
    if (!row || row->PromoteFame <= row->StartFame) {
        gauge->SetValue(row ? 1.0f : 0.0f);
        return;
    }
    const float done = static_cast<float>(league.user_fame) - static_cast<float>(row->StartFame);
    gauge->SetValue(std::clamp(done / static_cast<float>(row->PromoteFame - row->StartFame), 0.0f, 1.0f));
}
