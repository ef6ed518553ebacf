#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Slider;
} // namespace engine

/// The story box of one difficulty, an older widget: locked until the difficulty below has left its first chapter,
/// with the stars of its cleared spots and the time until it opens.
class RewardBoxItem : public Component {
public:
    void Init();
    void OnClick();
    static bool ChapterLockCheck(uint32_t Difficulty);
    /// Spots that give a star, in all of the difficulty's chapters.
    int MaxStarCount();
    void WaitForEpisodeReward();

private:
    int CurrentStarCount() const;
    void OnActivate() override { Init(); }
    void OnDeactivate() override { _timer.Stop(); }
    Routine _Timer();
    bool _IsWaiting() const;

    uint32_t Difficulty = 1;
    Ref<engine::Label> RemainTime;
    Ref<engine::Label> StarCount;
    Ref<SceneObject> LockUI;
    Ref<engine::Slider> ProgressBar;
    Ref<SceneObject> RewardActivateUI;
    Ref<SceneObject> RewardDeactivateUI;
    RoutineHandle _timer;
    int _MaxStarCount = 0;

    ENGINE_COMPONENT(RewardBoxItem, Component, Difficulty, RemainTime, StarCount, LockUI, ProgressBar, RewardActivateUI,
                     RewardDeactivateUI)
};

/// The story box as a popup of its own, an older screen: the stars against all there are, and the time until it
/// opens.
class RewardBoxPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    /// The stars of every spot of every difficulty.
    int MaxStarCount();
    static bool ChapterLockCheck(uint32_t Difficulty) { return RewardBoxItem::ChapterLockCheck(Difficulty); }

private:
    Routine _Timer();
    void _Refresh();

    OptionalRef<engine::Label> Difficulty;
    OptionalRef<engine::Label> HighestDifficulty;
    Ref<engine::Label> RemainTime;
    Ref<engine::Label> StarCountTotal;
    Ref<engine::Label> StarCount;
    Ref<engine::Slider> ProgressBar;
    RoutineHandle _timer;
    int _MaxStarCount = 0;

    ENGINE_COMPONENT(RewardBoxPopup, PopupBase, Difficulty, HighestDifficulty, RemainTime, StarCountTotal, StarCount,
                     ProgressBar)
};
