#pragma once

#include "engine/anim/curve.h"
#include "modes/story/story_mode_popup.h"
#include "ui/grid_base.h"

namespace engine {
class Widget;
class Label;
class Picture;
class ScrollView;
class Sprite;
class Tween;
} // namespace engine

class EpisodeInfo;
class EpisodeList;
class ScenarioLock;
class StoryBoxUI;
class StoryEpisodeGridCell;

/// One page of the episode grid: up to four episodes, shown by a copy of the page's card group.
struct EpisodePageInfo {
    using SelectAction = Callback<uint32_t, Ref<SceneObject>>;

    Ref<SceneObject> Form;
    std::vector<Shared<EpisodeInfo>> EpisodeList;
    SelectAction OnSelect;
    int PageIdx = 0;
};

/// The card groups of a chapter's pages, should they differ from page to page.
struct EpisodePageFormInfo {
    uint32_t Difficulty = 0;
    uint32_t Chapter = 0;
    std::vector<Ref<StoryEpisodeGridCell>> PageForms;

    size_t GetPageCount() const { return PageForms.size(); }
    int GetCellCount(size_t pageIndex) const;
    Ref<StoryEpisodeGridCell> GetForm(size_t pageIndex) const
    {
        return pageIndex < PageForms.size() ? PageForms[pageIndex] : nullptr;
    }
};

/// An episode card: its cover, grey while locked, its star bar and, when the level holds it back, the level needed.
class StoryEpisodeItem : public Component {
public:
    void InitItem(int pageIdx, const Shared<EpisodeInfo>& info, EpisodePageInfo::SelectAction onClickAction);
    /// Cards of the first page wait hidden to appear one by one.
    void InitPerformance();
    void PlayPerformance();
    void ResetObject();
    void OnSelect();

    const Shared<EpisodeInfo>& Info() const { return _info; }
    bool IsLocked() const { return isLocked; }

private:
    Shared<EpisodeInfo> _info;
    Ref<engine::Picture> texture;
    Ref<engine::Label> title;
    Ref<engine::Label> lockLevel;
    Ref<engine::Sprite> progressFore;
    Ref<engine::Sprite> progressBack;
    OptionalRef<SceneObject> lockUI;
    /// The locked cover over the card, while the episode's first spot is locked.
    OptionalRef<ScenarioLock> episodeLock;
    Ref<engine::Tween> tp;
    EpisodePageInfo::SelectAction OnClickAction;
    bool isLocked = false;
    int _pageIdx = 0;

    ENGINE_COMPONENT(StoryEpisodeItem, Component, texture, title, lockLevel, progressFore, progressBack, lockUI,
                     episodeLock, tp)
};

/// The cards of one page.
class StoryEpisodeGridCell : public Component {
public:
    virtual void InitCell(const EpisodePageInfo& info);
    int CountCell() const { return int(items.size()); }
    void PlayPerformance();

protected:
    Routine play();

    std::vector<Ref<StoryEpisodeItem>> items;
    float delay = 1;
    std::optional<EpisodePageInfo> Info;
    RoutineHandle _playing;

    ENGINE_COMPONENT(StoryEpisodeGridCell, Component, items, delay)
};

/// Cards laid out by a grid of their own, which is laid out again after each filling.
class StoryEpisodeGridCellDefault : public StoryEpisodeGridCell {
public:
    void InitCell(const EpisodePageInfo& info) override;

private:
    OptionalRef<engine::Widget> grid;

    ENGINE_COMPONENT(StoryEpisodeGridCellDefault, StoryEpisodeGridCell, grid)
};

/// A page of the episode grid.
class StoryEpisodePageGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void UpdateCells();
    void PlayPerformance();

private:
    bool TryCreateCells();
    std::optional<EpisodePageInfo> _episodelist;
    Ref<StoryEpisodeGridCell> _cell;

    ENGINE_COMPONENT(StoryEpisodePageGridCell, GridCellBase)
};

/// The episodes of a chapter in pages of four, a page a view, with arrows between them.
class StoryEpisodeGrid : public GridBase {
public:
    static constexpr int kEpisodesPerPage = 4;

    void SetEpisodeList(const Shared<EpisodeList>& list, EpisodePageInfo::SelectAction callback);
    void PlayPerformance();
    void UpdateList();
    void NextPage() { PageUpdate(true); }
    void PrevPage() { PageUpdate(false); }
    void PageUpdate(bool NextPage);

private:
    int MaxPageNum() const { return int(_EpisodeInfoList.size()) - 1; }
    void UpdateArrowUI();
    void PageResetPosition(Callback<> finished);
    void _InitEpisodeList(const Shared<EpisodeList>& list, EpisodePageInfo::SelectAction callback);

    OptionalRef<SceneObject> LeftArrow;
    OptionalRef<SceneObject> RightArrow;
    Ref<SceneObject> _ListForm;
    OptionalRef<engine::ScrollView> scrollView;
    std::vector<EpisodePageInfo> _EpisodeInfoList;
    int ShowingPageNum = 0;

    ENGINE_COMPONENT(StoryEpisodeGrid, GridBase, LeftArrow, RightArrow, _ListForm, scrollView)
};

/// The first panel of the story screen: a chapter's episodes, its header, the story box and the chapter button.
/// A tapped card flies to the spot path, and the spot panel opens on its episode.
class StoryEpisodePanel : public StoryPanel {
public:
    void Initialize(const Any& selectedChapter) override;
    void Exit() override;
    Any GetChangeParam() override;
    StoryModePanel GetNextPanel() override { return StoryModePanel::SPOT; }
    void OnSelect(uint32_t episode) override;
    void UpdateUI() override;

    void ShowChapterPopup();
    /// The stars of the whole story, and the box of each difficulty.
    void ShowStarPopup();
    void UpdateChapter(uint32_t _chapter);
    /// The arrows beside the pages.
    void PrevPage() { _grid->PrevPage(); }
    void NextPage() { _grid->NextPage(); }

private:
    void SelectEpisode(uint32_t episode, Ref<SceneObject> selectObject);
    void OnActivate() override;
    void OnDeactivate() override;
    Routine PlayPagePerformance(uint32_t episode, Ref<SceneObject> selectObject);

    Ref<StoryEpisodeGrid> _grid;
    Ref<engine::Label> ChapterName;
    Ref<engine::Label> ChapterCount;
    Ref<engine::Sprite> ChapterSprite;
    Ref<StoryBoxUI> BoxUI;
    std::vector<Ref<SceneObject>> Performances;
    OptionalRef<SceneObject> Target;
    engine::Curve X_Pos_Curve;
    engine::Curve Y_Pos_Curve;
    engine::Curve RotateCurve;
    float PerformanceDuration = 1;

    Shared<MasterData::MasterStoryChapterInfo> _data;
    Shared<EpisodeList> _EpisodeInfo;
    Shared<EpisodeInfo> _SelectedEpisodeInfo;
    RoutineHandle _PagePerformance;
    Ref<SceneObject> copyObject;
    Ref<SceneObject> lastSelectObject;

    ENGINE_COMPONENT(StoryEpisodePanel, StoryPanel, _grid, ChapterName, ChapterCount, ChapterSprite, BoxUI,
                     Performances, Target, X_Pos_Curve, Y_Pos_Curve, RotateCurve, PerformanceDuration)
};
