#pragma once

#include "core/prelude.h"
#include "engine/graph/state_graph.h"

namespace engine {
class Widget;
class Label;
class Slider;
class StateGraph;
} // namespace engine
class GachaBoxMakerTemplate;
class WASPacketBase;

/// The story box on the story screens: its level, the stars toward the next one, the time until it opens, and the
/// box itself, which a tap opens when it is ready.
class StoryBoxUI : public Component {
public:
    /// Shows the box as it is with that many stars.
    void UpdateRewardBoxUI(uint32_t star);
    /// A cleared spot's star arrives: the gauge fills toward the present count.
    void ActionStart();
    void ActionDone() { UpdateUI(); }
    void UpdateUI();
    void ShowRewardPopup();
    /// After the box has been opened.
    void WaitForEpisodeReward();
    void EndBoxReward() { _timer.Stop(); }
    /// Whether the box is cooling down.
    bool IsWaitTime() const;

private:
    void OnDeactivate() override { _timer.Stop(); }
    Routine _Timer();

    RoutineHandle _timer;
    Ref<SceneObject> NormalUI;
    Ref<SceneObject> RewardUI;
    Ref<SceneObject> LockUI;
    Ref<SceneObject> WaitUI;
    Ref<SceneObject> MaxLevelUI;
    Ref<SceneObject> NormalLevelUI;
    Ref<engine::Widget> boxAlpha;
    Ref<engine::Label> StarCount;
    Ref<engine::Label> RemainTime;
    Ref<engine::Label> RewardUILevel;
    Ref<engine::Label> IdleUILevel;
    Ref<engine::Slider> Progress;
    Ref<engine::StateGraph> Fsm;
    std::string MaxLevelSpriteName = "bar_max";
    Ref<GachaBoxMakerTemplate> boxMaker;
    uint32_t _starBoxPoolID = 1;
    std::string _normalBar;

    ENGINE_COMPONENT(StoryBoxUI, Component, NormalUI, RewardUI, LockUI, WaitUI, MaxLevelUI, NormalLevelUI, boxAlpha,
                     StarCount, RemainTime, RewardUILevel, IdleUILevel, Progress, Fsm, MaxLevelSpriteName, boxMaker)
};

/// Fills the box's gauge from the graph's "StartValue" to its "EndValue", out of "MaxValue", on the slider
/// "SliderObject".
class StoryBoxFillAction : public engine::GraphAction {
    void OnEnter() override;
    void OnUpdate() override;

    float seconds = 0.6f;
    float _elapsed = 0;

    ENGINE_COMPONENT(StoryBoxFillAction, GraphAction, seconds)
};
