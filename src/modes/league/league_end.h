#pragma once

#include "data/master/base_reward.h"
#include "net/web/records/league_records.h"

class GridBase;
namespace engine {
class Label;
}

/// How the player finished last season, and what it earned.
class LeagueEnd : public Component {
public:
    void ShowLeagueEnd(const MasterData::WASObject_LeagueHistory& history,
                       const std::vector<MasterData::BaseReward>& rewards);

    Ref<engine::Label> labelSeason;
    Ref<engine::Label> labelLeague;
    Ref<engine::Label> labelFame;
    Ref<GridBase> rewardGrid;

    ENGINE_COMPONENT(LeagueEnd, Component, labelSeason, labelLeague, labelFame, rewardGrid)
};

/// Plays a league's animated mark and says when it is done.
class LeagueMarkAnimator : public Component {
public:
    // TODO(unbuilt): the marks' animations.
    Event<> animationEnded;

    ENGINE_COMPONENT(LeagueMarkAnimator, Component)
};
