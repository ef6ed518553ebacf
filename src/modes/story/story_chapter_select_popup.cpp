/*
 * Lists the released chapters of one difficulty and hands the chapter picked to the opener when
 * the popup closes. The popup gives the grid a difficulty and a chapter, the grid adds the
 * released rows as cells, and each cell works out its lock and its progress from ScenarioManager
 * as it draws itself. A tap goes back up from the cell to the popup together with the lock type
 * the cell holds. The grid's selectedChapter has to be set before its cells are drawn, since they
 * read it for their outline.
 */
#include "modes/story/story_chapter_select_popup.h"

#include "data/assets/resource_manager.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

#include <algorithm>

ENGINE_REGISTER(StoryChapterGridCell, OnClick)
ENGINE_REGISTER(StoryChapterGird)
ENGINE_REGISTER(StoryChapterSelectPopup)

using DefsScenario::ChapterStatus;

namespace {

// The progress labels are looked up by these difficulty values; kNormal is also the one whose
// first chapter holds the tutorial spots.
constexpr uint32_t kNormal = 1;
constexpr uint32_t kHard = 2;

} // namespace

// A cell.

void StoryChapterGridCell::UpdateCellData(const Any& item)
{
    cellData = item.Get<Shared<MasterData::MasterStoryChapterInfo>>();
    UpdateUI();
}

uint32_t StoryChapterGridCell::SelectedChapter() const
{
    const Ref<StoryChapterGird> owner = grid.As<StoryChapterGird>();
    return owner ? owner->selectedChapter : 0;
}

bool StoryChapterGridCell::ChapterLockCheck()
{
    const Ref<ScenarioManager> story = ScenarioManager::Instance();
    if (const auto below = story->GetRecentlyPlayInfo(cellData->Difficulty - 1); below && below->story_chapter < 2)
        return true;
    const auto progress = story->GetRecentlyPlayInfo(cellData->Difficulty);
    // Without any progress the reached chapter is 0, so chapter 1 and up are locked by step.
    const uint32_t reached = progress ? progress->story_chapter : 0;
    const bool lowLevel = LocalUserData::Instance()->user_level < cellData->LevelRequired;
    // The step lock goes before the level lock: with chapter 3 reached, chapter 5 gives
    // CLEAR_STEP_LOCK even if the level is too low as well. A later tap picks its message from
    // this field.
    _lockType = reached < cellData->Chapter ? ChapterLockType::CLEAR_STEP_LOCK
                : lowLevel                  ? ChapterLockType::LEVEL_LOCK
                                            : ChapterLockType::UNLOCK;
    return reached < cellData->Chapter || lowLevel;
}

void StoryChapterGridCell::UpdateUI()
{
    if (!cellData)
        return;
    const bool locked = ChapterLockCheck();
    if (lockUI) {
        textureCover->GrayScale(locked);
        lockUI->SetActive(locked);
    }
    outline->SetActive(SelectedChapter() == Chapter());
    textureCover->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        ScenarioManager::StoryTextureAssetBundleName, cellData->CoverPrefab, LoadedAssetType::OutGameAsset));
    title->SetText(Localize(cellData->Name));
    _ShowProgress(kNormal, *NormalProgress);
    _ShowProgress(kHard, *HardProgress);
}

void StoryChapterGridCell::_ShowProgress(uint32_t difficulty, engine::Label& label) const
{
    const auto chapter = ScenarioManager::GetChapterInfo(difficulty, cellData->Chapter);
    if (!chapter)
        return;
    const auto progress = ScenarioManager::Instance()->GetRecentlyPlayInfo(difficulty);
    const int total = int(ScenarioManager::SpotDictionary().ValueOr(chapter->GroupID).size());
    // The saved spot is the one still to be cleared, so in the chapter in progress a story_spot of
    // 4 means 3 cleared. An earlier chapter counts as full, a later one as 0.
    int cleared = 0;
    if (progress && chapter->Chapter < progress->story_chapter)
        cleared = total;
    else if (progress && chapter->Chapter == progress->story_chapter)
        cleared = int(progress->story_spot) - 1;
    constexpr int kTutorialSpots = int(StoryPlayInfo::_tutorialLastSpot);
    const bool tutorials = difficulty == kNormal && chapter->Chapter == 1;
    // Tutorial spots come off both numbers: if 3 spots were tutorials, 10 spots with 5 cleared
    // would read 2/7.
    const int shownTotal = tutorials ? total - kTutorialSpots : total;
    // While the progress is still among the tutorial spots there is nothing of the story cleared yet.
    const int shownCleared = std::max(tutorials ? cleared - kTutorialSpots : cleared, 0);
    label.SetText(Format("{0}/{1}", shownCleared, shownTotal));
}

void StoryChapterGridCell::OnClick()
{
    const Ref<StoryChapterSelectPopup> popup = GetObject().GetComponentInParent<StoryChapterSelectPopup>();
    if (popup)
        popup->OnSelect(Chapter(), LockType());
}

// The grid.

void StoryChapterGird::SetChapterList(uint32_t difficulty, uint32_t chapter)
{
    selectedChapter = chapter;
    ClearChilds();
    std::vector<Shared<MasterData::MasterStoryChapterInfo>> released;
    for (const auto& row : ScenarioManager::GetChapterList(difficulty)) {
        if (row->ChapterStatusType() == ChapterStatus::AVAILABLE_CHAPTER)
            released.push_back(row);
    }
    AddCells(released);
}

void StoryChapterGird::UpdateUI(uint32_t chapter)
{
    selectedChapter = chapter;
    for (const Ref<GridCellBase>& cell : cellList)
        cell->UpdateUI();
}

// The popup.

void StoryChapterSelectPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    Data = data.Get<StoryChapterPopupData>();
    // Closing without a choice reports the chapter the popup was opened with.
    SelectedChapterIndex = Data->Chapter;
    UpdateUI();
}

void StoryChapterSelectPopup::UpdateUI()
{
    _grid->SetChapterList(Data->Difficulty, Data->Chapter);
    if (const auto row = ScenarioManager::GetChapterInfo(Data->Difficulty, Data->Chapter)) {
        ChapterCount->SetText(Localize("Code_Chapter", " " + std::to_string(row->Chapter)));
        ChapterName->SetText(Localize(row->Name));
    }
}

void StoryChapterSelectPopup::OnSelect(uint32_t chapter, ChapterLockType lockType)
{
    // A locked chapter only brings up its reason and leaves the selection alone. An unlocked one
    // is remembered and outlined, and a later tap may replace it before the popup closes.
    switch (lockType) {
    case ChapterLockType::LEVEL_LOCK: {
        const auto row = ScenarioManager::GetChapterInfo(Data->Difficulty, chapter);
        SimpleInfoPopup::ShowSimpleInfo(Localize("Info_Msg_Locked_By_Level", row ? row->LevelRequired : 0),
                                        SimpleInfoType::Warning);
        return;
    }
    case ChapterLockType::CLEAR_STEP_LOCK: SimpleInfoPopup::ShowWarning("Info_Msg_Locked_By_Step"); return;
    default:
        SelectedChapterIndex = chapter;
        _grid->UpdateUI(chapter);
        return;
    }
}

void StoryChapterSelectPopup::OnCloseEnd()
{
    PopupBase::OnCloseEnd();
    if (Data && Data->OnSelect)
        Data->OnSelect(SelectedChapterIndex);
}
