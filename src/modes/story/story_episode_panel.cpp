/*
 * Shows a chapter's episodes as pages of cards and flies the chosen card across before the panel
 * changes. UpdateUI builds an EpisodeList for the chapter in _data, the grid cuts it into pages,
 * and each page cell makes one copy of the form and fills its cards. A tap travels back through
 * the page's OnSelect to SelectEpisode, which locks touches, moves a copy of the card to Target
 * and calls ChangePanel. Scenario updates reach UpdateUI while the panel is active, and Exit drops
 * the chapter, the list and the selection.
 */
#include "modes/story/story_episode_panel.h"

#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_data_extension.h"
#include "data/story/episode_info.h"
#include "engine/ui/tween.h"
#include "modes/story/reward_box_item.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_box_ui.h"
#include "modes/story/story_chapter_select_popup.h"
#include "modes/story/story_indicators.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"
#include "ui/widget_extension.h"
#include "ui/widgets.h"

ENGINE_REGISTER(StoryEpisodeItem, OnSelect)
ENGINE_REGISTER(StoryEpisodeGridCell)
ENGINE_REGISTER(StoryEpisodeGridCellDefault)
ENGINE_REGISTER(StoryEpisodePageGridCell)
ENGINE_REGISTER(StoryEpisodeGrid, NextPage, PrevPage)
ENGINE_REGISTER(StoryEpisodePanel, ShowChapterPopup, ShowStarPopup, PrevPage, NextPage)

using DefsScenario::EpisodeStatus;

namespace {

/// One star of a bar.
constexpr float kStarWidth = 66;

} // namespace

int EpisodePageFormInfo::GetCellCount(size_t pageIndex) const
{
    const Ref<StoryEpisodeGridCell> form = GetForm(pageIndex);
    return form ? form->CountCell() : 0;
}

// A card.

void StoryEpisodeItem::InitItem(int pageIdx, const Shared<EpisodeInfo>& info,
                                EpisodePageInfo::SelectAction onClickAction)
{
    _info = info;
    OnClickAction = std::move(onClickAction);
    texture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        ScenarioManager::StoryTextureAssetBundleName, info->CoverTextureName(), LoadedAssetType::OutGameAsset));
    title->SetText(Localize(info->Name()));
    const EpisodeStatus status = MasterDataExtension::GetStatus(*info);
    // Only these two statuses close the card to a tap; OnSelect goes by the value found here until
    // the card is filled again.
    isLocked = status == EpisodeStatus::LOCK_BY_EPISODE_STEP || status == EpisodeStatus::LOCK_BY_LEVEL;
    texture->GrayScale(isLocked);
    lockLevel->GetObject().SetActive(status == EpisodeStatus::LOCK_BY_LEVEL);
    if (status == EpisodeStatus::LOCK_BY_LEVEL)
        lockLevel->SetText(Localize("Label_StoryEpisode_LevelRequired", info->LevelRequired()));
    if (lockUI)
        lockUI->SetActive(isLocked);
    if (episodeLock && !info->SpotList().empty())
        episodeLock->SetLock(info->SpotList().front()->ID);
    // Bars are 66 wide per star: 3 stars give 198, and 2 of them cleared fill 132. A negative
    // cleared count is taken as 0, and the filled bar is then hidden.
    progressBack->SetWidth(float(info->MaxStarCount()) * kStarWidth);
    progressFore->SetWidth(float(std::max(info->ClearStarCount(), 0)) * kStarWidth);
    progressFore->GetObject().SetActive(info->ClearStarCount() > 0);
    _pageIdx = pageIdx;
    InitPerformance();
}

void StoryEpisodeItem::InitPerformance()
{
    // Page 0 starts with this object off, for PlayPerformance to switch on in turn. Other pages
    // get it on at once, because the grid plays only its front page.
    tp->GetObject().SetActive(_pageIdx != 0);
}

void StoryEpisodeItem::PlayPerformance()
{
    tp->GetObject().SetActive(true);
    tp->SetEnabled(true);
    tp->ResetToBeginning();
    tp->PlayForward();
}

void StoryEpisodeItem::ResetObject()
{
    tp->GetObject().SetActive(false);
    tp->GetObject().SetActive(true);
}

void StoryEpisodeItem::OnSelect()
{
    if (isLocked) {
        SimpleInfoPopup::ShowInfo("Info_Msg_Locked_Episode");
        return;
    }
    if (OnClickAction)
        OnClickAction(_info->Episode(), Ref<SceneObject>{GetObject()});
}

// A page's cards.

void StoryEpisodeGridCell::InitCell(const EpisodePageInfo& info)
{
    Info = info;
    // With 5 cards and 2 episodes the last 3 cards are hidden. Episodes beyond the number of cards
    // would not be shown, so a form needs a card for each episode of a page.
    for (size_t i = 0; i < items.size(); ++i) {
        const bool shown = i < info.EpisodeList.size();
        items[i]->GetObject().SetActive(shown);
        if (shown)
            items[i]->InitItem(info.PageIdx, info.EpisodeList[i], info.OnSelect);
    }
}

void StoryEpisodeGridCell::PlayPerformance()
{
    _playing.Stop();
    _playing = StartRoutine(play());
}

Routine StoryEpisodeGridCell::play()
{
    // The cards all go back to their starting state before the first one plays.
    for (const Ref<StoryEpisodeItem>& item : items)
        item->InitPerformance();
    for (const Ref<StoryEpisodeItem>& item : items) {
        // A card is left out only when it is inactive and has no episode too. Each card played is
        // followed by the delay, so the third starts two delays after the first.
        if (!item->GetObject().IsActiveSelf() && !item->Info())
            continue;
        item->PlayPerformance();
        co_await engine::Seconds(delay);
    }
}

void StoryEpisodeGridCellDefault::InitCell(const EpisodePageInfo& info)
{
    // The layout follows the cards that were shown or hidden by itself.
    StoryEpisodeGridCell::InitCell(info);
}

// A page.

void StoryEpisodePageGridCell::UpdateCellData(const Any& item)
{
    _episodelist = item.Get<EpisodePageInfo>();
    TryCreateCells();
}

bool StoryEpisodePageGridCell::TryCreateCells()
{
    if (!_episodelist || !_episodelist->Form)
        return false;
    // The form is copied only while the page has no cell; later data refills that copy.
    if (!_cell) {
        const Ref<SceneObject> copy = engine::Instantiate(_episodelist->Form, Ref<SceneObject>{GetObject()});
        copy->SetActive(true);
        copy->SetLocalPosition({});
        copy->SetLocalScale(Vec3{1});
        _cell = copy->GetComponent<StoryEpisodeGridCell>();
        if (!_cell)
            return false;
    }
    UpdateCells();
    return true;
}

void StoryEpisodePageGridCell::UpdateCells()
{
    if (_cell && _episodelist)
        _cell->InitCell(*_episodelist);
}

void StoryEpisodePageGridCell::PlayPerformance()
{
    if (_cell || TryCreateCells())
        _cell->PlayPerformance();
}

// The pages.

void StoryEpisodeGrid::SetEpisodeList(const Shared<EpisodeList>& list, EpisodePageInfo::SelectAction callback)
{
    ClearChilds();
    // A page fills the view.
    if (const Ref<engine::Widget> page = cellTemplate ? cellTemplate->GetComponent<engine::Widget>() : nullptr;
        page && scrollView)
        page->SetWidth(scrollView->Width());
    _InitEpisodeList(list, std::move(callback));
    AddCells(_EpisodeInfoList);
    PlayPerformance();
}

void StoryEpisodeGrid::_InitEpisodeList(const Shared<EpisodeList>& list, EpisodePageInfo::SelectAction callback)
{
    _EpisodeInfoList.clear();
    const auto& episodes = list->EpisodeInfoList();
    for (size_t first = 0; first < episodes.size(); first += kEpisodesPerPage) {
        // If a page held 5, 12 episodes would make pages 0, 1 and 2 with 5, 5 and 2 cards. An
        // empty list makes no page. The callback is copied into each page, not moved, because the
        // next one needs it too.
        const size_t last = std::min(first + kEpisodesPerPage, episodes.size());
        _EpisodeInfoList.push_back({.Form = _ListForm,
                                    .EpisodeList = {episodes.begin() + long(first), episodes.begin() + long(last)},
                                    .OnSelect = callback,
                                    .PageIdx = int(first / kEpisodesPerPage)});
    }
    ShowingPageNum = 0;
    PageResetPosition({});
}

void StoryEpisodeGrid::PlayPerformance()
{
    UpdateArrowUI();
    if (!cellList.empty())
        if (const Ref<StoryEpisodePageGridCell> page = cellList.front().As<StoryEpisodePageGridCell>())
            page->PlayPerformance();
}

void StoryEpisodeGrid::UpdateArrowUI()
{
    if (LeftArrow)
        LeftArrow->SetActive(ShowingPageNum != 0);
    // PageUpdate stops at the same bound, so the arrow disappears where it would do nothing more.
    if (RightArrow)
        RightArrow->SetActive(ShowingPageNum < MaxPageNum());
}

void StoryEpisodeGrid::UpdateList()
{
    // The pages keep their objects and read status and stars again from the episodes they share
    // with the list.
    for (const Ref<GridCellBase>& cell : cellList) {
        if (const Ref<StoryEpisodePageGridCell> page = cell.As<StoryEpisodePageGridCell>())
            page->UpdateCells();
    }
}

void StoryEpisodeGrid::PageUpdate(bool NextPage)
{
    if (NextPage ? ShowingPageNum >= MaxPageNum() : ShowingPageNum <= 0)
        return;
    ShowingPageNum += NextPage ? 1 : -1;
    PageResetPosition({});
    UpdateArrowUI();
}

void StoryEpisodeGrid::PageResetPosition(Callback<> finished)
{
    if (scrollView)
        UIWidgetExtension::AutoScrollToTarget(*scrollView, ShowingPageNum, engine::Movement::Horizontal, finished);
}

// The panel.

void StoryEpisodePanel::OnActivate()
{
    // Removing first keeps a single registration if activation comes twice, so one update redraws
    // the panel once.
    RadioStation::OnScenarioUpdated.Remove(this, &StoryEpisodePanel::UpdateUI);
    RadioStation::OnScenarioUpdated.Add(this, &StoryEpisodePanel::UpdateUI);
}

void StoryEpisodePanel::OnDeactivate()
{
    RadioStation::OnScenarioUpdated.Remove(this, &StoryEpisodePanel::UpdateUI);
}

void StoryEpisodePanel::Initialize(const Any& selectedChapter)
{
    // Missing data or data of another type leaves _data null, and UpdateUI then draws nothing.
    const auto* chapter = selectedChapter.TryGet<Shared<MasterData::MasterStoryChapterInfo>>();
    _data = chapter ? *chapter : nullptr;
    if (copyObject)
        copyObject->Destroy();
    copyObject = nullptr;
    // A flight cut short leaves its card hidden, so the card is shown again here.
    if (lastSelectObject && !lastSelectObject->IsActiveSelf())
        lastSelectObject->SetActive(true);
    UpdateUI();
}

void StoryEpisodePanel::Exit()
{
    _data = nullptr;
    _EpisodeInfo = nullptr;
    _SelectedEpisodeInfo = nullptr;
    _PagePerformance.Stop();
    if (copyObject)
        copyObject->Destroy();
    copyObject = nullptr;
    lastSelectObject = nullptr;
}

Any StoryEpisodePanel::GetChangeParam()
{
    return _SelectedEpisodeInfo ? Any{_SelectedEpisodeInfo} : Any{};
}

void StoryEpisodePanel::OnSelect(uint32_t episode)
{
    _SelectedEpisodeInfo = _EpisodeInfo ? _EpisodeInfo->Find(episode) : nullptr;
}

void StoryEpisodePanel::UpdateUI()
{
    if (!_data)
        return;
    // The same chapter only has its pages refreshed, which keeps the page the player is on;
    // another chapter, or no list yet, starts again at page 0.
    if (_EpisodeInfo && _EpisodeInfo->SelectedDifficulty() == _data->Difficulty &&
        _EpisodeInfo->SelectedChapter() == _data->Chapter) {
        _grid->UpdateList();
        _grid->PlayPerformance();
    } else {
        _EpisodeInfo =
            Make<EpisodeList>(_data, ScenarioManager::GetMasterSpotInfoList(_data->Difficulty, _data->Chapter));
        _grid->SetEpisodeList(_EpisodeInfo, {this, &StoryEpisodePanel::SelectEpisode});
        // Chapter 3 gives UI_Story_Chapter_IconBG_03.
        ChapterSprite->SetImage(Format("UI_Story_Chapter_IconBG_{0:00}", _data->Chapter));
        // The chapter's text has no blank before its number, as the job cards that share it give one too.
        ChapterCount->SetText(Localize("Code_Chapter", " " + std::to_string(_data->Chapter)));
        ChapterName->SetText(Localize(_data->Name));
    }
    for (const Ref<SceneObject>& performance : Performances) {
        performance->SetActive(false);
        performance->SetActive(true);
    }
    BoxUI->UpdateRewardBoxUI(ScenarioManager::Instance()->StarCount());
    StoryPanel::UpdateUI();
}

void StoryEpisodePanel::SelectEpisode(uint32_t episode, Ref<SceneObject> selectObject)
{
    // Touches are locked for the length of the flight, and the routine unlocks them on both of its
    // ways out.
    RadioStation::StoryModeTouchLock(true);
    _PagePerformance.Stop();
    _PagePerformance = StartRoutine(PlayPagePerformance(episode, selectObject));
}

Routine StoryEpisodePanel::PlayPagePerformance(uint32_t episode, Ref<SceneObject> selectObject)
{
    if (!Target) {
        ChangePanel(episode);
        RadioStation::StoryModeTouchLock(false);
        co_return;
    }
    const float start = engine::Time::RealNow();
    lastSelectObject = selectObject;
    // The copy gets Target's parent, so that both local positions are in the same space and can be
    // subtracted. Its world position is set from the card first, and only then is the local start
    // read.
    copyObject = engine::Instantiate(selectObject, Target->Parent());
    const Vec3 origin = selectObject->Position();
    copyObject->SetPosition(origin);
    const Vec3 from = copyObject->LocalPosition();
    const Vec3 fromAngles = engine::ToEuler(copyObject->LocalRotation());
    const Vec3 distance = Target->LocalPosition() - from;
    const Vec3 turn = engine::ToEuler(Target->LocalRotation()) - fromAngles;
    selectObject->SetActive(false);
    while (true) {
        // With a duration of 0.5, 0.25 s gives t = 0.5; if the x curve is 0.8 there, a start at
        // 100 and a distance of 200 put the copy at 260. The curves need to end at 1 for the copy
        // to land on Target.
        const float t = (engine::Time::RealNow() - start) / PerformanceDuration;
        copyObject->SetLocalPosition(
            {from.x + distance.x * X_Pos_Curve.Evaluate(t), from.y + distance.y * Y_Pos_Curve.Evaluate(t), 0});
        copyObject->SetLocalRotation(engine::FromEuler(fromAngles + turn * RotateCurve.Evaluate(t)));
        // Tested after the move, so the copy gets a last pose at the full time before the loop
        // ends.
        if (engine::Time::RealNow() - start >= PerformanceDuration)
            break;
        co_await engine::NextFrame{};
    }
    ChangePanel(episode);
    if (copyObject)
        copyObject->Destroy();
    copyObject = nullptr;
    if (lastSelectObject)
        lastSelectObject->SetActive(true);
    RadioStation::StoryModeTouchLock(false);
}

void StoryEpisodePanel::ShowChapterPopup()
{
    if (!_EpisodeInfo)
        return;
    // The callback comes when the popup closes, with the present chapter if no other was chosen.
    PopupManager::Open<StoryChapterSelectPopup>(StoryChapterPopupData(_EpisodeInfo->SelectedDifficulty(),
                                                                      _EpisodeInfo->SelectedChapter(),
                                                                      {this, &StoryEpisodePanel::UpdateChapter}));
}

void StoryEpisodePanel::ShowStarPopup()
{
    PopupManager::Open<RewardBoxPopup>();
}

void StoryEpisodePanel::UpdateChapter(uint32_t _chapter)
{
    // Exit may have cleared the chapter while the popup was open.
    if (!_data)
        return;
    if (const auto chapter = ScenarioManager::GetChapterInfo(_data->Difficulty, _chapter))
        Initialize(Any{chapter});
}
