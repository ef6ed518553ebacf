#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}
class SpriteGradeArray;

/// The latency indicator of the battle screen: the round trip to the battle server in milliseconds, and a signal
/// sprite by grade, refreshed every `UpdateTime` seconds while it is shown.
class BattleServerNetworkLatency : public Component {
public:
    void ShowUI(bool show)
    {
        _show = show;
        SetActive(show);
    }

    float UpdateTime = 1;
    Ref<engine::Label> labelLatency;
    Ref<SpriteGradeArray> latencyGradeSprite;
    /// Round trips in milliseconds, one per grade, rising: a grade is the first whose threshold the round trip does
    /// not exceed.
    std::vector<int32_t> latencyGrade;

    /// The grade of a round trip; a round trip above every threshold gets the last, worst grade.
    static int32_t GradeOf(const std::vector<int32_t>& thresholds, int32_t latency);

private:
    void OnActivate() override;

    Routine _Refreshing();
    void _Refresh();

    bool _show = false;
    int32_t _lastIndex = std::numeric_limits<int32_t>::max();

    ENGINE_COMPONENT(BattleServerNetworkLatency, Component, UpdateTime, labelLatency, latencyGradeSprite, latencyGrade)
};
