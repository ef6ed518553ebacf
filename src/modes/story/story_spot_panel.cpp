/*
 * Shows the spots of an episode as a path of cells, with the details of the chosen spot and a
 * button that plays it. Clicks go from cell to grid to panel, which looks up the spot and
 * refreshes the details. When the path has an advance still to show, the grid announces it over
 * RadioStation; the panel then sets the cells back to their earlier look and hands the animation
 * to actionFSM. SpotActionActivate holds off other updates until ActionAllDone brings the cells
 * back to their real state. The notice of newly opened chapters is here too.
 */
#include "modes/story/story_spot_panel.h"

#include "core/debug.h"
#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "data/master/master_data_extension.h"
#include "data/story/episode_info.h"
#include "engine/ui/tweens.h"
#include "modes/story/difficulty_button_ui.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_box_ui.h"
#include "net/web/local_user_data.h"
#include "net/web/records/job_records.h"
#include "net/web/records/story_records.h"
#include "ui/controls/buttons.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

ENGINE_REGISTER(StorySpotGridCell, OnClick)
ENGINE_REGISTER(StorySpotGrid)
ENGINE_REGISTER(StorySpotUI)
ENGINE_REGISTER(StorySpotPanel, PlaySpot, OnEquipGun, PlayIncreaseStar, ActionAllDone, AnimateClearSpot,
                AnimateNextSpot)
ENGINE_REGISTER(StorySpotCell_UpdateIcon)
ENGINE_REGISTER(StoryUnlockInfoPopup)

using DefsScenario::ChapterStatus;
using DefsScenario::EpisodeStatus;
using DefsScenario::StepType;
using SpotRow = Shared<MasterData::MasterStorySpotInfo>;

namespace {

// Width of one star in the progress bar; three stars make 198.
constexpr float kStarWidth = 66;
constexpr float kOpenLineWidth = 140;
constexpr float kClosedLineWidth = 2;
// The animated line starts from here and grows to kOpenLineWidth.
constexpr float kLineBeforeOpening = 1;

Ref<ScenarioManager> Story()
{
    return ScenarioManager::Instance();
}

Shared<engine::Texture> StoryTexture(const std::string& name)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        ScenarioManager::StoryTextureAssetBundleName, name, LoadedAssetType::OutGameAsset);
}

} // namespace

// A spot of the path.

void StorySpotGridCell::UpdateCellData(const Any& item)
{
    // The grid hands over the bare spot row, and the cell wraps it so that status and progress can
    // be asked for. A refilled cell starts unselected.
    Data = Make<StoryPlayInfo>(item.Get<SpotRow>());
    _IsSelected = false;
    UpdateCellIcon();
}

uint32_t StorySpotGridCell::Spot() const
{
    // Gives 0 for a cell not yet filled.
    return Data ? Data->SelectedSpot()->Spot : 0;
}

bool StorySpotGridCell::IsFirstSpot() const
{
    const Ref<StorySpotGrid> owner = grid.As<StorySpotGrid>();
    return owner && Spot() == owner->StartSpotID;
}

bool StorySpotGridCell::IsLastSpot() const
{
    const Ref<StorySpotGrid> owner = grid.As<StorySpotGrid>();
    // With a first spot of 11 and five spots, spot 15 is the last: 15 - 11 equals 5 - 1.
    return owner && int(Spot() - owner->StartSpotID) == owner->SpotCount - 1;
}

void StorySpotGridCell::SetIsSelected(bool selected)
{
    _IsSelected = selected;
    UpdateCellIcon();
}

void StorySpotGridCell::OnClick()
{
    SetIsSelected(true);
    ReportSelect();
}

void StorySpotGridCell::ReleaseSelect()
{
    SetIsSelected(false);
}

// A spot counts as rewarding when clearing it unlocks a job. The jobs' unlock spots are looked up
// at difficulty 1 only, and the match is by spot ID. Data must be set.
bool StorySpotGridCell::HasReward() const
{
    for (const auto& job : LocalUserData::Instance()->job()) {
        const SpotRow unlocks = ScenarioManager::GetMasterSpotInfo(1, job->job_unlock_chapter, job->job_unlock_spot);
        if (unlocks && unlocks->ID == Data->SelectedSpot()->ID)
            return true;
    }
    return false;
}

void StorySpotGridCell::UpdateCellIcon()
{
    if (!Data)
        return;
    const EpisodeStatus status = MasterDataExtension::GetStatus(*Data);
    const bool open = status == EpisodeStatus::PLAYING || status == EpisodeStatus::REWARDED;
    // Locked spots take no touches, so they cannot be selected by a click.
    TouchCollider->SetEnabled(open);
    // All marks go off first, since the cell may still show those of an earlier status; the switch
    // below then turns on the one that fits.
    for (const Ref<SceneObject>& each :
         {ClearUI, ClearUIBoss, LockUI, LockUIBoss, SelectedUI, SelectedUIBoss, BaseUI, BossUI})
        each->SetActive(false);
    const bool boss = !Data->SelectedSpot()->BossIcon.empty();
    switch (status) {
    case EpisodeStatus::LOCK_BY_EPISODE_STEP:
    case EpisodeStatus::LOCK_BY_LEVEL:
        (boss ? LockUIBoss : LockUI)->SetActive(true);
        RewardUI->SetActive(HasReward());
        break;
    case EpisodeStatus::PLAYING:
        (boss ? BossUI : BaseUI)->SetActive(true);
        RewardUI->SetActive(HasReward());
        break;
    case EpisodeStatus::REWARDED: (boss ? ClearUIBoss : ClearUI)->SetActive(true); break;
    }
    (boss ? SelectedUIBoss : SelectedUI)->SetActive(_IsSelected);
    // The line leading to an open spot is drawn at full length, 140, and to a locked one as a stub
    // of 2. The first spot has no line, as nothing comes before it.
    ClearLineWidget->SetWidth(open ? kOpenLineWidth : kClosedLineWidth);
    NormalLineObject->SetActive(!IsFirstSpot());
    ClearLineObject->SetActive(!IsFirstSpot());
}

// Takes the cell back to how it looked before it was cleared, so that AnimateClear has a mark to
// bring in. The spot's real status is not touched.
void StorySpotGridCell::ActionClearSpotSetting()
{
    ClearUI->SetActive(false);
    ClearUIBoss->SetActive(false);
    ClearLineWidget->SetWidth(kOpenLineWidth);
}

// Shows the spot as locked again, even if it is already open, so that AnimateOpen can unlock it
// before the player's eyes.
void StorySpotGridCell::ActionNextSpotSetting()
{
    (Data->SelectedSpot()->BossIcon.empty() ? LockUI : LockUIBoss)->SetActive(true);
    BaseUI->SetActive(false);
    BossUI->SetActive(false);
    ClearLineWidget->SetWidth(kLineBeforeOpening);
}

// Ends the staged look: whatever the animation left behind is replaced by what the real status
// calls for.
void StorySpotGridCell::ActionDoneSetting()
{
    for (const Ref<engine::Widget>& alpha : alphaActions)
        alpha->SetAlpha(1);
    UpdateCellIcon();
}

void StorySpotGridCell::AnimateClear(float seconds)
{
    const Ref<SceneObject> mark = Data->SelectedSpot()->BossIcon.empty() ? ClearUI : ClearUIBoss;
    // The mark appears at 1.6 times its size and settles back to 1.
    constexpr float kPop = 1.6f;
    mark->SetActive(true);
    mark->SetLocalScale(Vec3{kPop});
    engine::Tweens::Scale(mark, Vec3{1}, seconds, {.ease = engine::Ease::easeOutBack});
}

void StorySpotGridCell::AnimateOpen(float seconds)
{
    LockUI->SetActive(false);
    LockUIBoss->SetActive(false);
    (Data->SelectedSpot()->BossIcon.empty() ? BaseUI : BossUI)->SetActive(true);
    StartRoutine(_GrowLine(kLineBeforeOpening, kOpenLineWidth, seconds));
}

// Grows evenly in real time: from 1 to 140 over half a second, the line is 70.5 wide after a
// quarter.
Routine StorySpotGridCell::_GrowLine(float from, float to, float seconds)
{
    for (float t = 0; t < seconds; t += engine::Time::RealDelta()) {
        ClearLineWidget->SetWidth(from + (to - from) * t / seconds);
        co_await engine::NextFrame{};
    }
    // The loop stops before the full width is reached, so the end value is set here. It also
    // covers a duration of zero, where the loop does not run at all.
    ClearLineWidget->SetWidth(to);
}

// The path.

void StorySpotGrid::SetSpotList(const Shared<EpisodeInfo>& episodeInfo, uint32_t selectedSpot)
{
    const auto& spots = episodeInfo->SpotList();
    StartSpotID = spots.empty() ? 0 : spots.front()->Spot;
    // Kept as a distance from the first spot, so spot 13 in a path starting at 11 gives 2. It must
    // be set before CheckAction, which reads it together with StartSpotID.
    _SelectedSpotIdx = selectedSpot - StartSpotID;
    SpotCount = int(spots.size());
    _IsActionWait = CheckAction(*episodeInfo);
    ClearChilds();
    AddCells(spots);
    // Comes after AddCells, because the action looks up its two cells in the filled grid.
    if (_IsActionWait)
        PlayAction(*episodeInfo);
}

// Decides whether the clearing of a spot is still to be animated. The action spot must lie beyond
// the stored record, which is -1 when there is none, and the selected spot must come after it.
// With a path starting at 11, spot 13 selected, action 12 and record 11, 13 - 1 reaches 12 and the
// action is due. With the first spot selected it never is.
bool StorySpotGrid::CheckAction(const EpisodeInfo& obj)
{
    const int32_t action = Story()->GetStoryActionLocation(obj.Difficulty(), obj.Chapter());
    const int32_t stored =
        ZantoPlayerPrefs::GetInt(Format(ZantoPlayerPrefs::StoryModeActionRecord, obj.Difficulty(), obj.Chapter()), -1);
    Debug::Log(Format("CheckAction _SelectedSpotIdx : {0}, ActionSpot : {1}", _SelectedSpotIdx, action));
    bool due = false;
    if (_SelectedSpotIdx != 0 && stored < action)
        due = int32_t(_SelectedSpotIdx + StartSpotID) - 1 >= action;
    Debug::Log(Format("CheckAction result : {0}", due));
    return due;
}

// Searches by spot number, not by position, and gives null when this path has no such cell.
// Callers must check.
Ref<StorySpotGridCell> StorySpotGrid::_CellOf(uint32_t spot) const
{
    for (const Ref<GridCellBase>& cell : cellList) {
        if (const Ref<StorySpotGridCell> each = cell.As<StorySpotGridCell>(); each && each->Spot() == spot)
            return each;
    }
    return nullptr;
}

void StorySpotGrid::PlayAction(const EpisodeInfo& obj)
{
    const int32_t action = Story()->GetStoryActionLocation(obj.Difficulty(), obj.Chapter());
    const Ref<StorySpotGridCell> clear = _CellOf(uint32_t(action));
    // The spot opened next is taken to be the one numbered directly after the cleared one. When
    // the cleared spot is the last of this path there is no such cell, and null is passed on.
    const Ref<StorySpotGridCell> next = _CellOf(uint32_t(action + 1));
    Debug::Log(Format("PlayAction ActionSpot : {0}", action));
    RadioStation::StartStoryAction(clear ? Ref<SceneObject>{clear->GetObject()} : nullptr,
                                   next ? Ref<SceneObject>{next->GetObject()} : nullptr);
}

void StorySpotGrid::SelectedSpot(const SpotRow& selectedSpot)
{
    // The old cell is released before the new one is marked. When both are the same cell, this
    // order leaves it selected.
    if (const Ref<StorySpotGridCell> old = _CellOf(_SelectedSpotIdx + StartSpotID))
        old->ReleaseSelect();
    _SelectedSpotIdx = selectedSpot->Spot - StartSpotID;
    if (const Ref<StorySpotGridCell> now = _CellOf(selectedSpot->Spot))
        now->SetIsSelected(true);
}

void StorySpotGrid::ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event)
{
    const Ref<StorySpotGridCell> spot = cell.As<StorySpotGridCell>();
    // Other grid events are dropped, and so is a selection while no panel has set onSelect.
    if (event == GridBaseEvent::Select && spot && onSelect)
        onSelect(spot->Spot());
}

// The details.

void StorySpotUI::UpdateUI(const EpisodeInfo& episode, const MasterData::MasterStorySpotInfo& spot)
{
    _EpisodeCoverTexture->SetTexture(StoryTexture(episode.CoverTextureName()));
    _EpisodeTitle->SetText(Localize(episode.Name()));
    _EpisodeDescription->SetText(Localize(episode.Desc()));
    _EpisodeIndexLabel->SetText(Localize("Label_Episode_Info", episode.Chapter(), episode.Episode()));
    replayCount->SetText(Localize("Label_Replay_Info", Story()->RemainReplayCount(),
                                  GlobalValue::Instance()->story_replay_count_per_day));
    // Both bars are measured in whole stars: two of three gives 132 over 198. A negative count is
    // taken as zero, and at zero the front bar is hidden altogether.
    progressBack->SetWidth(float(episode.MaxStarCount()) * kStarWidth);
    progressFore->SetWidth(float(std::max(episode.ClearStarCount(), 0)) * kStarWidth);
    progressFore->GetObject().SetActive(episode.ClearStarCount() > 0);
    UpdateButton(episode, spot);
    UpdateRewardUI(episode, spot);
    _UpdateDifficulty(spot);
}

void StorySpotUI::UpdateButton(const EpisodeInfo& episode, const MasterData::MasterStorySpotInfo& spot)
{
    const EpisodeStatus status = MasterDataExtension::GetStatus(spot, episode.Difficulty(), episode.Chapter());
    if (_ReplayButton)
        _ReplayButton->SetActive(false);
    const bool fights = MasterDataExtension::IsContainStep(spot, StepType::Battle) ||
                        MasterDataExtension::IsContainStep(spot, StepType::BossBattle);
    // Only a cleared spot with a battle can be played again, and not if it also holds a tutorial.
    // A cleared spot of mere talk therefore shows no button.
    const bool replayable =
        status == EpisodeStatus::REWARDED && fights && !MasterDataExtension::IsContainStep(spot, StepType::Tutorial);
    const bool shown = status == EpisodeStatus::PLAYING || replayable;
    _StartButton->SetActive(shown);
    if (!shown)
        return;
    if (status == EpisodeStatus::REWARDED) {
        startLabel->SetText(Localize("Label_Battle_Replay"));
        // With no replays left the button stays in view but cannot be pressed, unlike the cases
        // above, where it is hidden.
        _StartButtonScript->SetIsEnabled(Story()->RemainReplayCount() != 0);
    } else {
        startLabel->SetText(Localize("Label_Battle_Start"));
        _StartButtonScript->SetIsEnabled(true);
    }
}

void StorySpotUI::UpdateRewardUI(const EpisodeInfo& episode, const MasterData::MasterStorySpotInfo& spot)
{
    const bool cleared =
        MasterDataExtension::GetStatus(spot, episode.Difficulty(), episode.Chapter()) == EpisodeStatus::REWARDED;
    // A cleared spot pays its replay amounts of gold and experience, but no gems and no card.
    const uint32_t gem = cleared ? 0 : spot.RewardGem;
    const uint32_t gold = cleared ? spot.ReplayRewardGold : spot.RewardGold;
    const uint32_t exp = cleared ? spot.ReplayRewardExp : spot.RewardEXP;
    const bool card = !cleared && spot.RewardAmount != 0;

    replayCount->GetObject().SetActive(cleared);
    rewardTicketUI->SetActive(card);
    if (card)
        _SpecialRewardUI->SetReward(spot.RewardType1, spot.RewardType2, spot.RewardAmount);
    UpdateRewardUI(gem, gold, exp);
    rewardTitle->SetText(Localize(cleared ? "Label_Story_Replay_Reward_Title" : "Label_Story_Reward_Title"));
    // A spot that pays nothing, as a talk played again does, shows no heading over an empty row.
    rewardTitle->GetObject().SetActive(card || gem != 0 || gold != 0 || exp != 0);
}

void StorySpotUI::UpdateRewardUI(uint32_t gem, uint32_t gold, uint32_t exp)
{
    const auto show = [](SceneObject& ui, engine::Label& label, uint32_t amount) {
        // A reward of zero hides its whole entry rather than showing a 0.
        ui.SetActive(amount != 0);
        label.SetText(Format("{0:N0}", amount));
    };
    show(*rewardGemUI, *rewardGemAmount, gem);
    show(*rewardGoldUI, *rewardGoldAmount, gold);
    show(*rewardExpUI, *rewardExpAmount, exp);
}

void StorySpotUI::_UpdateDifficulty(const MasterData::MasterStorySpotInfo& spot)
{
    difficultyInfo->UpdateDifficulty(spot.AttScore, spot.DefScore);
}

// The panel.

void StorySpotPanel::OnActivate()
{
    // Each handler is removed before it is added, so being activated twice does not make it run
    // twice.
    RadioStation::OnActionStarted.Remove(this, &StorySpotPanel::PlayAction);
    RadioStation::OnActionStarted.Add(this, &StorySpotPanel::PlayAction);
    RadioStation::OnScenarioUpdated.Remove(this, &StorySpotPanel::_OnScenarioUpdated);
    RadioStation::OnScenarioUpdated.Add(this, &StorySpotPanel::_OnScenarioUpdated);
}

void StorySpotPanel::OnDeactivate()
{
    RadioStation::OnActionStarted.Remove(this, &StorySpotPanel::PlayAction);
    RadioStation::OnScenarioUpdated.Remove(this, &StorySpotPanel::_OnScenarioUpdated);
}

void StorySpotPanel::_OnScenarioUpdated()
{
    // During the animation the cells show a staged look that a refresh would spoil. ActionAllDone
    // refreshes them afterwards.
    if (!_EpisodeInfo || SpotActionActivate)
        return;
    // Between the steps of a play only the details are renewed. Once the play is over the whole
    // path is built again, which can also start the animation of a newly cleared spot.
    if (ScenarioManager::Instance()->IsPlaying()) {
        UpdateUI();
        return;
    }
    Initialize(Any{_EpisodeInfo});
}

void StorySpotPanel::Initialize(const Any& data)
{
    // Forgetting the old choice first makes CalcDefaultSelectSpotIndex go by the player's progress
    // instead of returning the spot selected before.
    _SelectedSpotInfo = nullptr;
    const auto* episode = data.TryGet<Shared<EpisodeInfo>>();
    _EpisodeInfo = episode ? *episode : nullptr;
    if (!_EpisodeInfo)
        return;
    _Grid->onSelect = {this, &StorySpotPanel::OnSelect};
    const uint32_t spot = CalcDefaultSelectSpotIndex();
    // This can start the action, whose PlayAction sets SpotActionActivate. The checks of that flag
    // in OnSelect and below then leave the staged cells and the lowered star count alone.
    _Grid->SetSpotList(_EpisodeInfo, spot);
    OnSelect(spot);
    if (!SpotActionActivate)
        BoxUI->UpdateRewardBoxUI(Story()->StarCount());
}

void StorySpotPanel::Exit()
{
    _EpisodeInfo = nullptr;
    _SelectedSpotInfo = nullptr;
    SpotActionActivate = false;
}

// Prefers the spot already selected, then the one the player has reached if it lies in this
// episode, then the first. For spots 11 to 15, progress at 13 gives 13 and progress at 16 gives
// 11. The range test relies on the list being in order of spot number. _EpisodeInfo must be set;
// an empty list gives 0.
uint32_t StorySpotPanel::CalcDefaultSelectSpotIndex() const
{
    if (_SelectedSpotInfo)
        return _SelectedSpotInfo->Spot;
    const auto& spots = _EpisodeInfo->SpotList();
    if (spots.empty())
        return 0;
    const auto progress = Story()->GetRecentlyPlayInfo(_EpisodeInfo->Difficulty());
    if (progress && progress->story_chapter == _EpisodeInfo->Chapter() && progress->story_spot >= spots.front()->Spot &&
        progress->story_spot <= spots.back()->Spot)
        return progress->story_spot;
    return spots.front()->Spot;
}

void StorySpotPanel::OnSelect(uint32_t spot)
{
    if (!_EpisodeInfo)
        return;
    const auto& spots = _EpisodeInfo->SpotList();
    const auto found = std::ranges::find(spots, spot, &MasterData::MasterStorySpotInfo::Spot);
    // A number that is not in this episode, such as the 0 of an empty list, leaves the selection
    // as it was.
    if (found == spots.end())
        return;
    _SelectedSpotInfo = *found;
    // Marking a cell redraws its icon from the real status, which would undo the look staged for
    // the animation.
    if (!SpotActionActivate)
        _Grid->SelectedSpot(_SelectedSpotInfo);
    UpdateUI();
}

void StorySpotPanel::UpdateUI()
{
    if (!_EpisodeInfo || !_SelectedSpotInfo)
        return;
    UI->UpdateUI(*_EpisodeInfo, *_SelectedSpotInfo);
    StoryPanel::UpdateUI();
}

void StorySpotPanel::PlaySpot()
{
    if (!_EpisodeInfo || !_SelectedSpotInfo)
        return;
    const Ref<ScenarioManager> story = Story();
    const EpisodeStatus status =
        MasterDataExtension::GetStatus(*_SelectedSpotInfo, _EpisodeInfo->Difficulty(), _EpisodeInfo->Chapter());
    // A spot not yet cleared is played from its first step. A replay begins at the step named by
    // StepCheck, leaving out those before it, and needs a replay left for the day.
    if (status != EpisodeStatus::REWARDED)
        story->PlayStory(Make<StoryPlayInfo>(_SelectedSpotInfo), 1);
    else if (story->RemainReplayCount() != 0)
        story->PlayStory(Make<StoryPlayInfo>(_SelectedSpotInfo), _SelectedSpotInfo->StepCheck);
    else
        SimpleInfoPopup::ShowWarning("Story_RemainCount_0");
    story->SaveStoryPlayedLocation();
}

void StorySpotPanel::OnEquipGun()
{
    PopupManager::Open("EquipPresetPopup");
}

// Prepares the animation of a cleared spot and of the one it opens, then hands over to actionFSM.
// Either object may be null, and its part is then left out.
void StorySpotPanel::PlayAction(Ref<SceneObject> ClearSpotObject, Ref<SceneObject> NextSpotObject)
{
    Debug::Log("PlayAction");
    // Touches stay locked until ActionAllDone releases them, so the state machine has to reach
    // that call.
    RadioStation::StoryModeTouchLock(true);
    // The count already includes the new star, so the box is shown with one fewer: with 7 stars it
    // starts at 6.
    const uint32_t stars = Story()->StarCount();
    // Without a star there is nothing to take away before it flies in.
    BoxUI->UpdateRewardBoxUI(stars > 0 ? stars - 1 : 0);
    SpotActionActivate = true;
    // The targets must be in place before the PlayAction event at the end sets the state machine
    // going.
    actionFSM->Set("ClearTarget", ClearSpotObject);
    actionFSM->Set("NextTarget", NextSpotObject);
    _clearSpot = ClearSpotObject ? ClearSpotObject->GetComponent<StorySpotGridCell>() : nullptr;
    _nextSpot = NextSpotObject ? NextSpotObject->GetComponent<StorySpotGridCell>() : nullptr;
    if (_clearSpot)
        _clearSpot->ActionClearSpotSetting();
    if (_nextSpot)
        _nextSpot->ActionNextSpotSetting();
    if (_EpisodeInfo && _clearSpot) {
        // Recorded as the animation starts, without waiting for its end.
        ScenarioManager::SaveStorySpotActionLocation(_EpisodeInfo->Difficulty(), _EpisodeInfo->Chapter(),
                                                     _clearSpot->Spot());
        Debug::Log(Format("StorySpotPanel PlayAction SaveData D: {0} C: {1} S: {2}", _EpisodeInfo->Difficulty(),
                          _EpisodeInfo->Chapter(), _clearSpot->Spot()));
    }
    actionFSM->SendEvent("PlayAction");
}

void StorySpotPanel::AnimateClearSpot()
{
    constexpr float kSeconds = 0.4f;
    if (_clearSpot)
        _clearSpot->AnimateClear(kSeconds);
}

void StorySpotPanel::AnimateNextSpot()
{
    constexpr float kSeconds = 0.5f;
    if (_nextSpot)
        _nextSpot->AnimateOpen(kSeconds);
}

void StorySpotPanel::PlayIncreaseStar()
{
    Debug::Log("PlayIncreaseStar Action");
    // The star's own animation is only set off here; the event after it lets the state machine go
    // on without waiting for it.
    BoxUI->ActionStart();
    actionFSM->SendEvent("ActionDone");
}

void StorySpotPanel::ActionAllDone()
{
    Debug::Log("ActionAllDone");
    actionFSM->Set("ClearTarget", Ref<SceneObject>{});
    actionFSM->Set("NextTarget", Ref<SceneObject>{});
    // Must be cleared before OnSelect below, which otherwise would not mark the cell in the grid.
    SpotActionActivate = false;
    actionFSM->SendEvent("Start");
    if (_EpisodeInfo)
        OnSelect(CalcDefaultSelectSpotIndex());
    RadioStation::StoryModeTouchLock(false);
    // Comes after the flag is cleared and the selection made, so the icons are drawn from the real
    // status and the final choice. The two pointers are dropped only after this last use.
    if (_clearSpot)
        _clearSpot->ActionDoneSetting();
    if (_nextSpot)
        _nextSpot->ActionDoneSetting();
    _clearSpot = nullptr;
    _nextSpot = nullptr;
}

// The notice of a new chapter.

void StoryUnlockInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const Ref<ScenarioManager> story = Story();
    const auto progress = story->GetRecentlyPlayInfo(story->LastPlayDifficulty());
    // A chapter that is missing or marked END_CHAPTER has nothing to announce.
    const auto shown = [](const Shared<MasterData::MasterStoryChapterInfo>& chapter) {
        return chapter && chapter->ChapterStatusType() != ChapterStatus::END_CHAPTER;
    };
    // Looks at the chapter just left, one difficulty higher: progress at difficulty 1, chapter 4
    // asks for difficulty 2, chapter 3. In chapter 1 there is none before it, so nothing is asked
    // for.
    const auto D = progress && progress->story_chapter > 1
                       ? ScenarioManager::GetChapterInfo(progress->story_difficulty + 1, progress->story_chapter - 1)
                       : nullptr;
    const auto C =
        progress ? ScenarioManager::GetChapterInfo(progress->story_difficulty, progress->story_chapter) : nullptr;
    UnlockDifficultyUI->SetActive(shown(D));
    UnlockChapterUI->SetActive(shown(C));
    if (shown(D)) {
        // A chapter marked UPDATE_CHAPTER is still announced, but in grey and with the update
        // label.
        const bool later = D->ChapterStatusType() == ChapterStatus::UPDATE_CHAPTER;
        DifficultyTexture->SetTexture(StoryTexture(D->CoverPrefab));
        DifficultyTexture->GrayScale(later);
        LockInfo->SetActive(false);
        DifficultyUpdateLabel->SetActive(later);
        UnlockDifficultyLevel->SetText(Localize(Format("Story_Difficulty_Name_{0}", D->Difficulty)));
    }
    if (shown(C)) {
        const bool later = C->ChapterStatusType() == ChapterStatus::UPDATE_CHAPTER;
        ChapterTexture->SetTexture(StoryTexture(C->CoverPrefab));
        ChapterTexture->GrayScale(later);
        ChapterUpdateLabel->SetActive(later);
    }
}
