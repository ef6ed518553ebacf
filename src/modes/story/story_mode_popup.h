#pragma once

#include "data/master/rows/story.h"
#include "ui/popup_base.h"

namespace engine {
class Picture;
}

class DifficultyButtonUI;
class EpisodeInfo;
class StoryModePopup;

/// The panels of the story screen, by their place in it.
ENGINE_ENUM(StoryModePanel, INVAILD = -1, EPISODE, SPOT, CHAPTER);

/// A panel of the story screen. It asks the screen to move on with the data that the next panel needs.
class StoryPanel : public Component {
public:
    using ParamObjectAction = Callback<Any>;
    using ParamObjectAndPanelAction = Callback<Any, StoryModePanel>;

    void EnterPanel(const Any& data, ParamObjectAndPanelAction panelChangeAction);
    void ExitPanel();
    void ShowRewardBoxList() {}
    bool IsAlwaysShow() const { return _isAlwaysShow; }

    virtual void Initialize(const Any& data) { UpdateUI(); }
    virtual void Exit() {}
    virtual void ChangePanel(uint32_t id);
    virtual Any GetChangeParam() { return {}; }
    virtual StoryModePanel GetNextPanel() { return StoryModePanel::INVAILD; }
    virtual void OnSelect(uint32_t id) {}
    /// Also lets a newly opened chapter be announced.
    virtual void UpdateUI();
    /// While true the screen's cover stays up, whoever else lets it down: the panel is in the middle of something
    /// that a touch must not interrupt.
    virtual bool HoldsTouchLock() const { return false; }

protected:
    bool _isAlwaysShow = false;

private:
    ParamObjectAction PreAnimationAction;
    ParamObjectAction PostAnimationAction;
    ParamObjectAndPanelAction SelectedAction;

    ENGINE_COMPONENT(StoryPanel, Component, _isAlwaysShow)
};

/// The Story zone: the episodes of a chapter, or the spots of an episode, with the difficulty row. It opens on
/// the panel that fits the last play.
class StoryModePopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnd() override;

    void ChangePanel(Any _data, StoryModePanel nextPanel);
    void OnBackButton();
    void OnSelectDifficulty(uint32_t _difficulty);
    void ShowChapterPopup();
    void UpdateChapter(uint32_t _chapter);
    void UpdateUI();
    void DifficultyChangeEffectDone();

    const Shared<MasterData::MasterStoryChapterInfo>& SelectedChapter() const { return SelectedChapterInfo; }

private:
    void UpdateByDifficulty(uint32_t _difficulty);
    void SetTouchLock(bool forceLock);
    StoryModePanel CalcCurrectPanel();
    Any GetCurrectPanelData(StoryModePanel panel);
    Ref<StoryPanel> activePanel() const;
    void ExcuteData(const Any& data);
    uint32_t GetChpater(uint32_t _difficutly) const;
    Shared<EpisodeInfo> GetEpisodeInfo(const Shared<MasterData::MasterStoryChapterInfo>& _chapter) const;
    bool isDifficultyChanged() const;
    void ClearData() {}
    void _EnterActivePanel();
    Routine _DisableLoadingObject();

    /// How long the flash of a new difficulty's background shows.
    static constexpr float kDifficultyEffectSeconds = 0.6f;

    std::vector<Ref<StoryPanel>> panels;
    Ref<engine::Picture> background;
    std::vector<Ref<DifficultyButtonUI>> buttons;
    Ref<SceneObject> TouchLockPanel;
    Ref<SceneObject> DifficultyChagneEffect;

    Shared<MasterData::MasterStoryChapterInfo> SelectedChapterInfo;
    Shared<EpisodeInfo> SelectedEpisodeInfo;
    RoutineHandle _closeLoadingPage;
    bool IsReplaying = false;
    std::string _backgroundName;
    StoryModePanel ActivePanelType = StoryModePanel::EPISODE;

    ENGINE_COMPONENT(StoryModePopup, PopupBase, panels, background, buttons, TouchLockPanel, DifficultyChagneEffect)
};
