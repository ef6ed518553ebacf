/*
 * Shows the round trip to the battle server as text and as a graded sprite. Activation starts a
 * routine that reads `Latency` from the client, waits `UpdateTime` seconds and repeats until the
 * object is deactivated.
 */
#include "net/battle/battle_server_network_latency.h"

#include "engine/ui/label.h"
#include "net/battle/battle_server_client.h"
#include "ui/controls/grades.h"

ENGINE_REGISTER(BattleServerNetworkLatency)

int32_t BattleServerNetworkLatency::GradeOf(const std::vector<int32_t>& thresholds, int32_t latency)
{
    // With thresholds 50, 100 and 200, a latency of 100 gives grade 1, since a limit counts as
    // within; 250 passes them all and gives 2.
    const auto grade = std::ranges::find_if(thresholds, [&](int32_t limit) { return limit >= latency; });
    if (grade == thresholds.end())
        return thresholds.empty() ? 0 : static_cast<int32_t>(thresholds.size()) - 1;
    return static_cast<int32_t>(grade - thresholds.begin());
}

void BattleServerNetworkLatency::OnActivate()
{
    // Routines stop with the object, so each activation starts the refresh anew.
    StartRoutine(_Refreshing());
}

Routine BattleServerNetworkLatency::_Refreshing()
{
    while (true) {
        _Refresh();
        co_await engine::Seconds(UpdateTime);
    }
}

void BattleServerNetworkLatency::_Refresh()
{
    if (!_show)
        return;
    const int32_t latency = BattleServerClient::Instance()->Latency();
    labelLatency->SetText(latency != 0 ? Format("{0}ms", latency) : std::string("None"));
    const int32_t index = GradeOf(latencyGrade, latency);
    // The sprite is touched only when the grade changes. `_lastIndex` starts at the largest
    // integer, so the first refresh sets it.
    if (index == _lastIndex)
        return;
    _lastIndex = index;
    latencyGradeSprite->SetGrade(UIGrade{index});
}
