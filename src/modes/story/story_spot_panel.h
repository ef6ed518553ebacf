#pragma once

#include "modes/story/story_mode_popup.h"
#include "ui/grid_base.h"

namespace engine {
class Widget;
class Label;
class Picture;
class Sprite;
class StateGraph;
} // namespace engine

class DifficultyInfo;
class EpisodeInfo;
class GrayScaleButton;
class RewardCard;
class StoryBoxUI;
class StoryPlayInfo;

/// One spot of the path: cleared, open, locked or chosen, as a normal or a boss spot.
class StorySpotGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    /// Whether a job opens at this spot.
    bool HasReward() const;
    void OnClick();
    void ReleaseSelect();
    void ActionClearSpotSetting();
    void ActionNextSpotSetting();
    void ActionDoneSetting();
    /// The clear animation's parts: the spot before fills, and this one opens.
    void AnimateClear(float seconds);
    void AnimateOpen(float seconds);

    uint32_t Spot() const;
    bool IsSelected() const { return _IsSelected; }
    void SetIsSelected(bool selected);
    bool IsLastSpot() const;

private:
    void UpdateCellIcon();
    bool IsFirstSpot() const;
    Routine _GrowLine(float from, float to, float seconds);

    Shared<StoryPlayInfo> Data;
    bool _IsSelected = false;
    Ref<SceneObject> ClearUI;
    Ref<SceneObject> ClearUIBoss;
    Ref<SceneObject> LockUI;
    Ref<SceneObject> LockUIBoss;
    Ref<SceneObject> SelectedUI;
    Ref<SceneObject> SelectedUIBoss;
    Ref<SceneObject> BaseUI;
    Ref<SceneObject> BossUI;
    Ref<SceneObject> RewardUI;
    Ref<SceneObject> NormalLineObject;
    Ref<SceneObject> ClearLineObject;
    Ref<engine::Widget> TouchCollider;
    std::vector<Ref<engine::Widget>> alphaActions;
    Ref<engine::Widget> ClearLineWidget;

    ENGINE_COMPONENT(StorySpotGridCell, GridCellBase, ClearUI, ClearUIBoss, LockUI, LockUIBoss, SelectedUI,
                     SelectedUIBoss, BaseUI, BossUI, RewardUI, NormalLineObject, ClearLineObject, TouchCollider,
                     alphaActions, ClearLineWidget)
};

/// The spots of an episode as a path.
class StorySpotGrid : public GridBase {
public:
    void SetSpotList(const Shared<EpisodeInfo>& episodeInfo, uint32_t selectedSpot);
    void PlayAction(const EpisodeInfo& obj);
    void SelectedSpot(const Shared<MasterData::MasterStorySpotInfo>& selectedSpot);
    void ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event) override;

    bool IsActionWait() const { return _IsActionWait; }
    uint32_t StartSpotID = 0;
    int SpotCount = 0;
    /// Told of a tapped spot.
    Callback<uint32_t> onSelect;

private:
    bool CheckAction(const EpisodeInfo& obj);
    Ref<StorySpotGridCell> _CellOf(uint32_t spot) const;

    uint32_t _SelectedSpotIdx = 0;
    bool _IsActionWait = false;

    ENGINE_COMPONENT(StorySpotGrid, GridBase)
};

/// The chosen spot's details: the episode, its stars, the rewards, the replays left, the difficulty and start.
class StorySpotUI : public Component {
public:
    void UpdateUI(const EpisodeInfo& obj, const MasterData::MasterStorySpotInfo& obj2);

private:
    void UpdateRewardUI(const EpisodeInfo& episode, const MasterData::MasterStorySpotInfo& spot);
    void UpdateRewardUI(uint32_t gem, uint32_t gold, uint32_t exp);

    void UpdateButton(const EpisodeInfo& episode, const MasterData::MasterStorySpotInfo& spot);
    void _UpdateDifficulty(const MasterData::MasterStorySpotInfo& spot);

    Ref<engine::Picture> _EpisodeCoverTexture;
    Ref<engine::Label> _EpisodeTitle;
    Ref<engine::Label> _EpisodeDescription;
    Ref<engine::Label> _EpisodeIndexLabel;
    OptionalRef<SceneObject> _ReplayButton;
    Ref<SceneObject> _StartButton;
    Ref<GrayScaleButton> _StartButtonScript;
    Ref<engine::Label> startLabel;
    OptionalRef<engine::Widget> rewardGrid;
    Ref<SceneObject> rewardGemUI;
    Ref<SceneObject> rewardGoldUI;
    Ref<SceneObject> rewardTicketUI;
    Ref<SceneObject> rewardExpUI;
    Ref<engine::Label> rewardGemAmount;
    Ref<engine::Label> rewardGoldAmount;
    Ref<engine::Label> rewardExpAmount;
    Ref<engine::Sprite> progressFore;
    Ref<engine::Sprite> progressBack;
    Ref<engine::Label> replayCount;
    Ref<RewardCard> _SpecialRewardUI;
    Ref<DifficultyInfo> difficultyInfo;
    Ref<engine::Label> rewardTitle;

    ENGINE_COMPONENT(StorySpotUI, Component, _EpisodeCoverTexture, _EpisodeTitle, _EpisodeDescription,
                     _EpisodeIndexLabel, _ReplayButton, _StartButton, _StartButtonScript, startLabel, rewardGrid,
                     rewardGemUI, rewardGoldUI, rewardTicketUI, rewardExpUI, rewardGemAmount, rewardGoldAmount,
                     rewardExpAmount, progressFore, progressBack, replayCount, _SpecialRewardUI, difficultyInfo,
                     rewardTitle)
};

/// The second panel of the story screen: an episode's spots, the chosen one's details, and its start. A spot
/// cleared since it was last shown animates once, and its star flies into the box.
class StorySpotPanel : public StoryPanel {
public:
    void Initialize(const Any& data) override;
    void Exit() override;
    void OnSelect(uint32_t spot) override;
    void UpdateUI() override;

    void PlaySpot();
    void OnEquipGun();
    void PlayAction(Ref<SceneObject> ClearSpotObject, Ref<SceneObject> NextSpotObject);
    void PlayIncreaseStar();
    void ActionAllDone();
    /// The clear animation's steps, for its graph.
    void AnimateClearSpot();
    void AnimateNextSpot();
    /// From the clear animation's start to its end.
    bool HoldsTouchLock() const override { return SpotActionActivate; }

    bool SpotActionActivate = false;

private:
    uint32_t CalcDefaultSelectSpotIndex() const;
    void OnActivate() override;
    void OnDeactivate() override;
    /// A play that has ended may have cleared a spot of this episode: the path is shown afresh, and animates.
    void _OnScenarioUpdated();

    Ref<StorySpotGrid> _Grid;
    Ref<engine::StateGraph> actionFSM;
    Ref<StorySpotUI> UI;
    Ref<StoryBoxUI> BoxUI;
    Ref<StorySpotGridCell> _clearSpot;
    Ref<StorySpotGridCell> _nextSpot;
    Shared<EpisodeInfo> _EpisodeInfo;
    Shared<MasterData::MasterStorySpotInfo> _SelectedSpotInfo;

    ENGINE_COMPONENT(StorySpotPanel, StoryPanel, _Grid, actionFSM, UI, BoxUI)
};

/// Does nothing with its icon; layouts place it on spot cells.
class StorySpotCell_UpdateIcon : public Component {
public:
    void UpdateIcon(const std::string& /*Icon*/) {}

private:
    OptionalRef<engine::Sprite> TargetIcon;

    ENGINE_COMPONENT(StorySpotCell_UpdateIcon, Component, TargetIcon)
};

/// Announces what a finished chapter has opened: the next chapter, and the same chapter of the next difficulty.
class StoryUnlockInfoPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    OptionalRef<engine::Label> InfoLabel;
    Ref<SceneObject> UnlockDifficultyUI;
    Ref<engine::Picture> DifficultyTexture;
    Ref<SceneObject> LockInfo;
    Ref<SceneObject> DifficultyUpdateLabel;
    Ref<SceneObject> UnlockChapterUI;
    Ref<engine::Picture> ChapterTexture;
    Ref<SceneObject> ChapterUpdateLabel;
    Ref<engine::Label> UnlockDifficultyLevel;

    ENGINE_COMPONENT(StoryUnlockInfoPopup, PopupBase, InfoLabel, UnlockDifficultyUI, DifficultyTexture, LockInfo,
                     DifficultyUpdateLabel, UnlockChapterUI, ChapterTexture, ChapterUpdateLabel, UnlockDifficultyLevel)
};
