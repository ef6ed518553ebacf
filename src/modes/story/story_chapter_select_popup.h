#pragma once

#include "data/master/rows/story.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

ENGINE_ENUM(ChapterLockType, UNLOCK, CLEAR_STEP_LOCK, LEVEL_LOCK);

/// Whose chapter list to show, and whom to tell the chapter chosen.
struct StoryChapterPopupData {
    using ChangeChapterDelegate = Callback<uint32_t>;

    StoryChapterPopupData(uint32_t difficulty, uint32_t chapter, ChangeChapterDelegate onSelect)
        : OnSelect(std::move(onSelect)), Difficulty(difficulty), Chapter(chapter)
    {
    }

    ChangeChapterDelegate OnSelect;
    uint32_t Difficulty = 0;
    uint32_t Chapter = 0;
};

/// A chapter of the list, with its progress in both difficulties.
class StoryChapterGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void UpdateUI() override;
    bool ChapterLockCheck();
    void OnClick();

    uint32_t Chapter() const { return cellData->Chapter; }
    uint32_t SelectedChapter() const;

private:
    ChapterLockType LockType() const { return _lockType; }
    void _ShowProgress(uint32_t difficulty, engine::Label& label) const;

    Ref<engine::Label> title;
    Ref<engine::Picture> textureCover;
    OptionalRef<SceneObject> lockUI;
    Ref<SceneObject> outline;
    Ref<engine::Label> NormalProgress;
    Ref<engine::Label> HardProgress;
    ChapterLockType _lockType = ChapterLockType::UNLOCK;
    Shared<MasterData::MasterStoryChapterInfo> cellData;

    ENGINE_COMPONENT(StoryChapterGridCell, GridCellBase, title, textureCover, lockUI, outline, NormalProgress,
                     HardProgress)
};

/// The released chapters of a difficulty.
class StoryChapterGird : public GridBase {
public:
    void SetChapterList(uint32_t difficulty, uint32_t chapter);
    void UpdateUI(uint32_t chapter);

    uint32_t selectedChapter = 0;

    ENGINE_COMPONENT(StoryChapterGird, GridBase)
};

/// Lists the chapters of a difficulty; the one chosen reaches the caller when the popup closes.
class StoryChapterSelectPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void UpdateUI();
    void OnSelect(uint32_t chapter, ChapterLockType lockType);

private:
    Ref<StoryChapterGird> _grid;
    Ref<engine::Label> ChapterName;
    Ref<engine::Label> ChapterCount;
    std::optional<StoryChapterPopupData> Data;
    uint32_t SelectedChapterIndex = 0;

    ENGINE_COMPONENT(StoryChapterSelectPopup, PopupBase, _grid, ChapterName, ChapterCount)
};
