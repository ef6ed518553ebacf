#pragma once

#include "data/master/base_reward.h"
#include "net/web/records/league_records.h"

/// Once a season, on the battle search screen: asks how the last season ended and queues the season-start
/// dialog with its result and rewards. The currency bar holds its changes until that dialog closes.
class CheckSeasonStart : public Component {
public:
    /// The game-data file holding the last season that was checked.
    static constexpr char kLeagueStartFile[] = "LeagueStart";

    void CheckLeagueStart();

private:
    void _CheckLeagueHistory();
    void _OnHistory(const MasterData::WASObject_LeagueHistory& history);
    void _OnRewards(const std::vector<MasterData::BaseReward>& rewards);
    void _OnAnswered();
    void _OnFailed();

    Shared<MasterData::WASObject_LeagueHistory> _history;
    std::optional<std::vector<MasterData::BaseReward>> _seasonReward;

    ENGINE_COMPONENT(CheckSeasonStart, Component)
};
