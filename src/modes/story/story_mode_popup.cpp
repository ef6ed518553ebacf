/*
 * Runs the story screen: picks the first panel from the zone the player came from and the result
 * of the last battle, then moves between panels as they ask for it. The popup keeps the shared
 * selection, one chapter and one episode, and hands a panel its part on entry. A panel answers
 * through the callback it was given, which leads to ChangePanel; there the old panel is left, its
 * data stored and the new one entered. A new difficulty or chapter rewrites the selection and
 * enters the panel again.
 */
#include "modes/story/story_mode_popup.h"

#include "core/money_bar_popup_data.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_scenario.h"
#include "data/story/episode_info.h"
#include "modes/story/difficulty_button_ui.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_chapter_select_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

ENGINE_REGISTER(StoryPanel)
ENGINE_REGISTER(StoryModePopup, OnBackButton, OnSelectDifficulty, ShowChapterPopup, DifficultyChangeEffectDone)

using DefsScenario::ChapterStatus;
using enum StoryModePanel;

namespace {

constexpr char kBackgroundForm[] = "Story_Difficulty_Texture_{0}";

Ref<ScenarioManager> Story()
{
    return ScenarioManager::Instance();
}

// Null counts as unavailable, so a lookup result can be passed in directly and read after the &&
// that follows.
bool IsAvailable(const Shared<MasterData::MasterStoryChapterInfo>& chapter)
{
    return chapter && chapter->ChapterStatusType() == ChapterStatus::AVAILABLE_CHAPTER;
}

} // namespace

// A panel.

void StoryPanel::EnterPanel(const Any& data, ParamObjectAndPanelAction panelChangeAction)
{
    SelectedAction = std::move(panelChangeAction);
    Initialize(data);
}

void StoryPanel::ExitPanel()
{
    SelectedAction = {};
    Exit();
}

// OnSelect goes first so that GetChangeParam can return what it picked. After ExitPanel the action
// is empty, and a late call selects without moving the screen.
void StoryPanel::ChangePanel(uint32_t id)
{
    OnSelect(id);
    if (SelectedAction)
        SelectedAction(GetChangeParam(), GetNextPanel());
}

void StoryPanel::UpdateUI()
{
    RadioStation::ShowStoryUnlockInfo();
}

// The screen.

void StoryModePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Copied before ReplayingReset, since UpdateByDifficulty still needs the flag when OnOpenEnd
    // enters the first panel.
    IsReplaying = Story()->IsReplaying;
    Story()->ReplayingReset();
    // Removing first keeps a single subscription if the popup opens again without OnCloseEnd in
    // between.
    RadioStation::OnStoryModeTouchLock.Remove(this, &StoryModePopup::SetTouchLock);
    RadioStation::OnStoryModeTouchLock.Add(this, &StoryModePopup::SetTouchLock);
    RadioStation::StoryModeTouchLock(false);
    PopupManager::UpdateData("MoneyBarPopup", MoneyBarPopupData(MoneyBarType::BackGoldCash, Localize("Label_Episode")));
    PushBackAction({this, &StoryModePopup::OnBackButton});
    PopupBase::OnOpenEnter(data, open);
}

void StoryModePopup::OnOpenEnd()
{
    const StoryModePanel next = CalcCurrectPanel();
    ChangePanel(GetCurrectPanelData(next), next);
    // Cleared once the first panel is entered; from here on a picked difficulty goes by the
    // player's progress, not by the replayed chapter.
    IsReplaying = false;
    PopupBase::OnOpenEnd();
    _closeLoadingPage.Stop();
    _closeLoadingPage = StartRoutine(_DisableLoadingObject());
}

Routine StoryModePopup::_DisableLoadingObject()
{
    co_await engine::NextFrame{};
    zqSceneManager::Instance()->EnableLoadingObject(false);
}

void StoryModePopup::OnCloseEnd()
{
    PopupBase::OnCloseEnd();
    RadioStation::OnStoryModeTouchLock.Remove(this, &StoryModePopup::SetTouchLock);
    // Dropping both makes the next opening work out the selection again. ActivePanelType is kept,
    // so a return from the shop can land on the same panel.
    SelectedChapterInfo = nullptr;
    SelectedEpisodeInfo = nullptr;
    for (const Ref<StoryPanel>& panel : panels)
        panel->Exit();
}

Ref<StoryPanel> StoryModePopup::activePanel() const
{
    // The enum value is the index into panels, so their order must be episode, spot, chapter.
    // INVAILD is -1 and gives null.
    const int index = static_cast<int>(ActivePanelType);
    return index >= 0 && index < static_cast<int>(panels.size()) ? panels[size_t(index)] : nullptr;
}

StoryModePanel StoryModePopup::CalcCurrectPanel()
{
    const GAME_ZONE_TYPE from = zqSceneManager::Instance()->prevZone;
    if (from == GAME_ZONE_TYPE::Shop)
        return ActivePanelType;
    if (from != GAME_ZONE_TYPE::Battle)
        return ActivePanelType == INVAILD ? EPISODE : ActivePanelType;

    const Ref<ScenarioManager> story = Story();
    if (story->IsPlaying())
        RadioStation::ScenarioBattleEnd();
    if (ScenarioManager::GetStoryReplayCheck() || !story->PlayWin)
        return SPOT;
    // After a win the following spot decides. If spot 5 was won and spot 6 belongs to the same
    // episode, the spots are shown; if it belongs to another, the episodes are. With no spot 6, a
    // next chapter or the same chapter one difficulty up also leads to the episodes, and otherwise
    // the spots are shown.
    const uint32_t difficulty = story->LastPlayDifficulty();
    const uint32_t chapter = story->LastPlayChapter();
    if (const auto next = ScenarioManager::GetMasterSpotInfo(difficulty, chapter, story->LastPlaySpot() + 1))
        return next->Episode == story->LastPlayEpisode() ? SPOT : EPISODE;
    if (ScenarioManager::GetChapterInfo(difficulty, chapter + 1))
        return EPISODE;
    return ScenarioManager::GetChapterInfo(difficulty + 1, chapter) ? EPISODE : SPOT;
}

// Besides returning data, this fills in a missing selection, so a call can change
// SelectedChapterInfo and SelectedEpisodeInfo. An empty Any means that there is nothing to show.
Any StoryModePopup::GetCurrectPanelData(StoryModePanel panel)
{
    const Ref<ScenarioManager> story = Story();
    switch (panel) {
    case EPISODE: {
        const uint32_t difficulty = story->LastPlayDifficulty();
        auto chapter = ScenarioManager::GetChapterInfo(difficulty, story->LastPlayChapter());
        const bool wonTheLast =
            !ScenarioManager::GetStoryReplayCheck() && story->PlayWin &&
            !ScenarioManager::GetMasterSpotInfo(difficulty, story->LastPlayChapter(), story->LastPlaySpot() + 1);
        const auto next = ScenarioManager::GetChapterInfo(difficulty, story->LastPlayChapter() + 1);
        // Moves on only after winning the chapter's last spot outside a replay. If the next
        // chapter needs level 10, a player at level 9 is offered the chapter last played.
        if (wonTheLast && IsAvailable(next) && next->LevelRequired <= LocalUserData::Instance()->user_level)
            chapter = next;
        if (!SelectedChapterInfo)
            SelectedChapterInfo = chapter;
        return SelectedChapterInfo ? Any{SelectedChapterInfo} : Any{};
    }
    case SPOT:
        if (!SelectedEpisodeInfo)
            UpdateByDifficulty(story->LastPlayDifficulty());
        return SelectedEpisodeInfo ? Any{SelectedEpisodeInfo} : Any{};
    case CHAPTER: return Any{SelectedChapterInfo ? SelectedChapterInfo->Difficulty : story->LastPlayDifficulty()};
    default: return {};
    }
}

void StoryModePopup::ChangePanel(Any _data, StoryModePanel nextPanel)
{
    if (nextPanel == INVAILD)
        return;
    if (const Ref<StoryPanel> leaving = activePanel()) {
        leaving->ExitPanel();
        leaving->GetObject().SetActive(leaving->IsAlwaysShow());
    }
    // Must come before ActivePanelType changes, because the data is read by the type of the panel
    // being left. Data of another type is ignored, such as the chapter that OnOpenEnd passes while
    // the episode panel is active.
    ExcuteData(_data);
    ActivePanelType = nextPanel;
    // Without an episode there is nothing for the spot panel to show.
    if (ActivePanelType == SPOT && !SelectedEpisodeInfo && !GetCurrectPanelData(SPOT).HasValue())
        ActivePanelType = EPISODE;
    _EnterActivePanel();
    UpdateUI();
}

void StoryModePopup::_EnterActivePanel()
{
    const Ref<StoryPanel> panel = activePanel();
    panel->GetObject().SetActive(true);
    // The data comes from the current selection, not from ChangePanel's argument, so a new
    // difficulty or chapter can use the same path. The callback is given each time because
    // ExitPanel clears it.
    panel->EnterPanel(GetCurrectPanelData(ActivePanelType), {this, &StoryModePopup::ChangePanel});
}

void StoryModePopup::ExcuteData(const Any& data)
{
    if (ActivePanelType == EPISODE) {
        if (const auto* episode = data.TryGet<Shared<EpisodeInfo>>())
            SelectedEpisodeInfo = *episode;
    } else if (ActivePanelType == CHAPTER) {
        if (const auto* chapter = data.TryGet<Shared<MasterData::MasterStoryChapterInfo>>())
            SelectedChapterInfo = *chapter;
    }
}

void StoryModePopup::OnBackButton()
{
    if (ActivePanelType == EPISODE) {
        zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
        return;
    }
    // Registered again because the screen stays open on this path, and a further press from the
    // episodes has to lead to the lobby.
    PushBackAction({this, &StoryModePopup::OnBackButton});
    if (const Ref<StoryPanel> leaving = activePanel()) {
        leaving->ExitPanel();
        leaving->GetObject().SetActive(false);
    }
    ActivePanelType = EPISODE;
    const Ref<StoryPanel> episodes = activePanel();
    episodes->GetObject().SetActive(true);
    episodes->EnterPanel(SelectedChapterInfo ? Any{SelectedChapterInfo} : Any{}, {this, &StoryModePopup::ChangePanel});
    UpdateUI();
}

void StoryModePopup::OnSelectDifficulty(uint32_t _difficulty)
{
    if (SelectedChapterInfo && _difficulty == SelectedChapterInfo->Difficulty)
        return;
    // Zero must be refused before the index is formed, as 0 - 1 wraps around in unsigned
    // arithmetic. Difficulty 1 uses buttons[0]; with three buttons, 4 is refused too.
    if (_difficulty == 0 || _difficulty > buttons.size() || buttons[_difficulty - 1]->Lock()) {
        SimpleInfoPopup::ShowWarning("Info_Msg_Locked_Chapter");
        return;
    }
    UpdateByDifficulty(_difficulty);
    // Without an episode of the new difficulty to show, the episodes are shown.
    if (ActivePanelType == SPOT && !SelectedEpisodeInfo) {
        ChangePanel({}, EPISODE);
        return;
    }
    _EnterActivePanel();
    UpdateUI();
}

uint32_t StoryModePopup::GetChpater(uint32_t _difficutly) const
{
    const auto progress = Story()->GetRecentlyPlayInfo(_difficutly);
    // A difficulty without a record counts as chapter 1, so UpdateByDifficulty still has one
    // chapter to look at.
    return progress ? progress->story_chapter : 1;
}

void StoryModePopup::UpdateByDifficulty(uint32_t _difficulty)
{
    const Ref<ScenarioManager> story = Story();
    // A replay ignores the argument and returns to the chapter last played.
    if (IsReplaying) {
        SelectedChapterInfo = ScenarioManager::GetChapterInfo(story->LastPlayDifficulty(), story->LastPlayChapter());
    } else {
        // Later matches overwrite earlier ones, which leaves the highest available chapter: with
        // progress at 3 but only 1 and 2 available, 2 is chosen.
        for (uint32_t chapter = 1; chapter <= GetChpater(_difficulty); ++chapter) {
            if (const auto row = ScenarioManager::GetChapterInfo(_difficulty, chapter); IsAvailable(row))
                SelectedChapterInfo = row;
        }
    }
    SelectedEpisodeInfo = GetEpisodeInfo(SelectedChapterInfo);
}

Shared<EpisodeInfo> StoryModePopup::GetEpisodeInfo(const Shared<MasterData::MasterStoryChapterInfo>& _chapter) const
{
    if (!_chapter)
        return nullptr;
    const EpisodeList list{_chapter, ScenarioManager::GetMasterSpotInfoList(_chapter->Difficulty, _chapter->Chapter)};
    // The last played episode number is looked up in whichever chapter was passed, so callers must
    // be ready for a null result.
    return list.Find(Story()->LastPlayEpisode());
}

void StoryModePopup::ShowChapterPopup()
{
    if (!SelectedChapterInfo)
        return;
    PopupManager::Open<StoryChapterSelectPopup>(StoryChapterPopupData(
        SelectedChapterInfo->Difficulty, SelectedChapterInfo->Chapter, {this, &StoryModePopup::UpdateChapter}));
}

void StoryModePopup::UpdateChapter(uint32_t _chapter)
{
    if (!SelectedChapterInfo)
        return;
    // An unknown chapter keeps the present selection.
    if (const auto row = ScenarioManager::GetChapterInfo(SelectedChapterInfo->Difficulty, _chapter))
        SelectedChapterInfo = row;
    SelectedEpisodeInfo = GetEpisodeInfo(SelectedChapterInfo);
    if (ActivePanelType == SPOT && !SelectedEpisodeInfo) {
        ChangePanel({}, EPISODE);
        return;
    }
    _EnterActivePanel();
    UpdateUI();
}

bool StoryModePopup::isDifficultyChanged() const
{
    if (!SelectedChapterInfo)
        return false;
    // The background's name doubles as the record of the difficulty shown. With the texture of
    // difficulty 1 loaded, selecting 2 makes the names differ, and UpdateUI swaps the texture and
    // plays the flash once.
    return _backgroundName != Format(kBackgroundForm, SelectedChapterInfo->Difficulty);
}

void StoryModePopup::UpdateUI()
{
    if (isDifficultyChanged()) {
        _backgroundName = Format(kBackgroundForm, SelectedChapterInfo->Difficulty);
        background->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            ScenarioManager::StoryTextureAssetBundleName, _backgroundName, LoadedAssetType::OutGameAsset));
        DifficultyChagneEffect->SetActive(true);
        CallAfter(kDifficultyEffectSeconds, &StoryModePopup::DifficultyChangeEffectDone);
    }
    // The whole row gets its Init before the chosen button is marked, so no Init follows OnSelect.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->Init(static_cast<uint32_t>(i + 1));
    if (SelectedChapterInfo && SelectedChapterInfo->Difficulty >= 1 &&
        SelectedChapterInfo->Difficulty <= buttons.size())
        buttons[SelectedChapterInfo->Difficulty - 1]->OnSelect();
}

void StoryModePopup::SetTouchLock(bool forceLock)
{
    // The episode panel lets the cover down once it has opened the spot panel, which may just have raised it for
    // the clear animation.
    const bool held = std::ranges::any_of(panels, [](const Ref<StoryPanel>& panel) {
        // Only an active panel counts, so a hidden one cannot keep the screen covered.
        return panel && panel->GetObject().IsActive() && panel->HoldsTouchLock();
    });
    TouchLockPanel->SetActive(forceLock || held);
}

void StoryModePopup::DifficultyChangeEffectDone()
{
    DifficultyChagneEffect->SetActive(false);
}
