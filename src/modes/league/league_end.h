#pragma once

#include "data/master/base_reward.h"
#include "net/web/records/league_records.h"

class GridBase;
namespace engine {
class Label;
}

/// How the player finished last season, and what it earned: the rewards show one after another.
class LeagueEnd : public Component {
public:
    void Init();
    void ShowLeagueEnd(const MasterData::WASObject_LeagueHistory& history,
                       const std::vector<MasterData::BaseReward>& rewards);

private:
    Routine _RevealRewards();

    Ref<engine::Label> labelSeason;
    Ref<engine::Label> labelFame;
    Ref<engine::Label> labelLeagueRank;
    Ref<SceneObject> rewardRoot;
    Ref<GridBase> rewardGrid;
    /// Seconds before each reward shows.
    float timeForRewardGap = 0.25f;

    ENGINE_COMPONENT(LeagueEnd, Component, labelSeason, labelFame, labelLeagueRank, rewardRoot, rewardGrid,
                     timeForRewardGap)
};

/// On a league's animated mark: its animation calls `AnimationEnd` as it finishes.
class LeagueMarkAnimator : public Component {
public:
    void AnimationEnd();

    Callback<> animationEndCallback;

    ENGINE_COMPONENT(LeagueMarkAnimator, Component)
};
