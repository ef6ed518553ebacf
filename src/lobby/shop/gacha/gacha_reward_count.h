#pragma once

#include "data/master/base_reward.h"
#include "ui/widgets.h"

namespace engine {
class Animator;
}

/// Counts up how many of a reward the player now holds, after the reply has been stored: cards towards the next
/// level, a currency's balance, or experience through the levels it passed.
class GachaRewardCount : public Component {
public:
    /// The experience of one level that a reward went through.
    struct GachaCountExpInfo {
        uint32_t remainExp = 0;
        uint32_t maxExp = 0;
        bool operator==(const GachaCountExpInfo&) const = default;
    };
    /// Where a count starts and ends: a number, or in level mode a level with its share of the next.
    struct CountRange {
        double start = 0;
        double target = 0;
        uint32_t count = 0;
        uint32_t max = 0;
        uint32_t level = 0;
        bool levelMode = false;
        std::vector<GachaCountExpInfo> levels;
    };

    /// Runs until the count has reached what the player held once this reward was added: `toCome` more of the same
    /// are still to be shown after it, and the profile already holds them.
    Routine UpdateRewardCount(MasterData::BaseReward reward, uint32_t toCome = 0);

    /// The count that a reward's presentation makes, from the profile as it is now less `toCome` of the same.
    static CountRange RangeOf(const MasterData::BaseReward& reward, uint32_t toCome = 0);
    /// A player's level, the experience into it and what that level needs.
    struct ExpState {
        uint32_t level = 0;
        uint32_t exp = 0;
        uint32_t maxExp = 0;
        bool operator==(const ExpState&) const = default;
    };
    /// Where the player stood `exp` experience earlier, back through the levels that it took them up.
    static ExpState ExpBefore(ExpState now, uint32_t exp);
    /// The levels that `amount` experience went through, from the current one down.
    static std::vector<GachaCountExpInfo> LevelsPassed(uint32_t level, uint32_t exp, uint32_t maxExp, uint32_t amount);

    /// What a level-mode count shows at `current`: the experience into that level, and what the level needs.
    static std::pair<uint32_t, uint32_t> LevelShare(const CountRange& range, double current);

    /// Set by a tap: the count jumps to its end.
    bool Skip = false;

private:
    void _Show(const CountRange& range, double current);

    Ref<Picture> icon;
    Ref<Slider> gauge;
    Ref<Label> countLabel;
    Ref<Label> levelLabel;
    OptionalRef<engine::Animator> countAnimator;
    float timeDuration = 1;
    float minCountForTimeScale = 10;
    uint32_t _lastCount = 0;

    ENGINE_COMPONENT(GachaRewardCount, Component, icon, gauge, countLabel, levelLabel, countAnimator, timeDuration,
                     minCountForTimeScale)
};
