/*
 * Places a player's fame between two promotion bounds on a slider, and labels and colours it where
 * the scene and the table allow. A missing league or league row leaves the gauge as it was.
 */
#include "modes/league/league_fame_gauge.h"

#include "core/util.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "net/web/records/league_records.h"

ENGINE_REGISTER(LeagueFameGauge)

void LeagueFameGauge::SetLeague(const Shared<MasterData::WASObjectLeague>& league)
{
    if (!league) {
        Debug::LogError("LeagueFameGauge : league is null");
        return;
    }
    const auto row = league->MasterLeague();
    // Without the row there is no upper bound to measure against.
    if (!row)
        return;
    // The lowest league has no row below it, so its range starts at 0.
    const auto below = MasterTable::Instance()->GetMasterLeagueInfo(league->league_master_id - 1);
    const float lower = below ? static_cast<float>(below->PromoteFame) : 0.0f;
    // With bounds of 1000 and 2000, a fame of 1500 gives 0.5. The casts come before the
    // subtraction, so fame under the lower bound gives a negative value and does not wrap as
    // unsigned numbers would.
    fameGauge->SetValue((static_cast<float>(league->user_fame) - lower) /
                        (static_cast<float>(row->PromoteFame) - lower));
    if (labelMinFame)
        labelMinFame->SetText(FormatValue(lower, "N0"));
    if (labelMaxFame) {
        const bool tooLong =
            std::to_string(row->PromoteFame).size() > static_cast<size_t>(DefsLeague::LeaguePromoteFameLengthLimit);
        labelMaxFame->SetText(tooLong ? "-" : FormatValue(row->PromoteFame, "N0"));
    }
    // Six hexadecimal digits after the "#".
    if (row->LeagueColor.size() >= 7)
        fameGauge->SetBarColor(Util::HexToRGB(row->LeagueColor.substr(1, 6)));
}
