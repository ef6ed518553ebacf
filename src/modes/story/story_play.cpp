// Playing a story spot step by step: cut-scenes, dialogues, tutorials and story battles, each step completed at the
// server before the next is played.

#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "core/ceo.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "data/master/defs/defs_scenario.h"
#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/story_tables.h"
#include "data/story/story_dialogue_node.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_popup.h"
#include "modes/story/story_pre_loading_popup.h"
#include "net/web/records/story_records.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/fade_in_out_popup.h"
#include "ui/popup_manager.h"

using namespace MasterData;
using DefsScenario::EpisodeStatus;
using DefsScenario::StepType;

namespace {

// These names serve to open, to close and to be spared by HideAll, so each must stay the same in
// all three uses.
constexpr char kStoryPopup[] = "StoryPopup";
constexpr char kFadePopup[] = "FadeInOutPopup";
constexpr char kDialoguePopup[] = "StoryDialoguePopup";

bool IsRewarded(const StoryPlayInfo& play)
{
    return MasterDataExtension::GetStatus(play) == EpisodeStatus::REWARDED;
}

/// Fades to black, then closes the cut-scene and the fade with it.
void FadeOutCutScene()
{
    // Both closings wait for the fade-in to be done, so the cut-scene is not taken away while it
    // can still be seen. The cut-scene goes first, under the cover of the fade.
    PopupManager::Open(kFadePopup, ZANTO::FadeInOutData{.fadeInDoneCallback = Unowned{[] {
                                                            PopupManager::Close(kStoryPopup);
                                                            PopupManager::Close(kFadePopup);
                                                        }}});
}

} // namespace

// Starts at step 1 even when the player had got further. Cut-scenes and dialogues are then shown
// again, while battles below the server's step are passed over by _PlayStory.
void ScenarioManager::PlayStory(uint32_t difficulty)
{
    if (const Spot spot = TryFindRecentlySpotInfo(difficulty))
        PlayStory(Make<StoryPlayInfo>(spot), 1);
}

void ScenarioManager::PlayStory(const Shared<StoryPlayInfo>& playInfo, uint32_t step)
{
    if (!playInfo)
        return;
    // While a play is held, only another step of the same spot gets through. With spot ID 7 at
    // step 2, a call for 7 at step 2 or for spot 8 is dropped and 7 at step 3 is taken.
    // _PlayStoryEnd lifts this by clearing _playInfo.
    if (_playInfo && (playInfo->SelectedSpot()->ID != _playInfo->SelectedSpot()->ID || step == _playingStep))
        return;
    _playInfo = playInfo;
    _playingStep = step;
    // A step beyond the last is not found, and that is how a play normally comes to its end. The
    // local pointer keeps the step alive during the call, even if the play ends inside it and
    // _playStep is cleared.
    if (const Shared<MasterStoryStepInfo> found = TryFindStep(*playInfo->SelectedSpot(), step)) {
        _playStep = found;
        _PlayStory(*found);
    } else {
        _PlayStoryEnd();
    }
}

Shared<MasterStoryStepInfo> ScenarioManager::TryFindStep(const MasterStorySpotInfo& spot, uint32_t step)
{
    // Steps count from 1 and the list from 0. With three steps, step 1 gives steps[0] and step 3
    // gives steps[2], while 0 and 4 give null.
    const std::vector<Shared<MasterStoryStepInfo>> steps = GetSteps(Make<MasterStorySpotInfo>(spot));
    return step >= 1 && step <= steps.size() ? steps[step - 1] : nullptr;
}

// Only starts the step and returns. A closing popup, the tutorial flow or the end of a battle
// calls _NextStep later; a step with nothing to play calls it at once or through CallAfter.
void ScenarioManager::_PlayStory(const MasterStoryStepInfo& step)
{
    IsReplaying = IsRewarded(*_playInfo);
    switch (step.StepType()) {
    case StepType::CutScene: {
        const Shared<MasterStoryCutSceneInfo> cutScene =
            MasterTable::Instance()->GetMasterStoryCutSceneInfo(step.CutSceneID);
        // Without a row or a prefab there is no popup whose closing could move the play on, so the
        // step is passed here.
        if (!cutScene || cutScene->Prefab.empty())
            return _NextStep();
        // The closing handler takes the _NextStep overload with a popup, which does not stop at a
        // rewarded spot. A replay can therefore go on past a cut-scene, while after a dialogue it
        // ends.
        PlayCutScene(cutScene->Prefab, {this, &ScenarioManager::_PlayStoryStart},
                     {this, [this](Ref<PopupBase> popup) { _NextStep(popup); }}, true);
        return;
    }
    case StepType::Dialog: {
        const Shared<StoryDialogueTable>& table = CSVManager::Instance()->storyDialogueTable;
        Shared<StoryDialogueNode> node = table ? table->GetDialogueNode(step.StoryDialogueID) : nullptr;
        if (!node)
            Debug::LogErrorFormat("Invalid Story Dialogue ID : {0}", step.StoryDialogueID);
        // The popup is opened even without a node, with empty data, because its closing callback
        // is what moves the play on.
        PopupManager::Open(kDialoguePopup, node ? Any{node} : Any{},
                           Unowned{[](Ref<PopupBase>) { CEO::Instance()->ShowLoadingIndicator(false); }},
                           {this, [this](Ref<PopupBase>) { _NextStep(); }});
        return;
    }
    case StepType::Tutorial: {
        const Ref<TutorialManager> tutorials = TutorialManager::Instance();
        // The running tutorial is left alone and the play stays at this step until
        // TutorialFlowNext moves it on.
        if (tutorials->isPlaying())
            return;
        // The tutorial's number comes from the spot's CompleteValue, not from the step. If it
        // cannot be shown, no tutorial flow would follow to move the play on, so the play ends.
        if (!tutorials->Show(static_cast<TutorialID>(_playInfo->SelectedSpot()->CompleteValue)))
            _PlayStoryEnd();
        return;
    }
    case StepType::Job:
    case StepType::Battle:
    case StepType::BossBattle: {
        const EpisodeStatus status = MasterDataExtension::GetStatus(*_playInfo);
        const Story& progress = _playInfo->Progress();
        // A rewarded spot may be fought again at will. Otherwise the step must not lie behind the
        // server's: with story_step 3, a battle at step 2 is passed over and one at step 3 is
        // fought.
        const bool due = status == EpisodeStatus::REWARDED ||
                         (status == EpisodeStatus::PLAYING && progress && _playingStep >= progress->story_step);
        if (!due) {
            // Never inside this call: the caller may still be setting the play up.
            CallAfter(0, [this] { _NextStep(); });
            return;
        }
        if (status == EpisodeStatus::REWARDED)
            RadioStation::ScenarioLoading(true);
        _PvEBattleStart(step);
        return;
    }
    default:
        // A step of no kind would hold the play for ever: it passes as an empty cut-scene does.
        Debug::LogWarning(Format("Story step {0} is of no kind; it is passed over", step.ID));
        _NextStep();
        return;
    }
}

void ScenarioManager::_PvEBattleStart(const MasterStoryStepInfo& step)
{
    // Everything the battle needs is copied here. The lambda below may run after this method has
    // returned and keeps its own copy, so it does not depend on _playInfo still being held by
    // then.
    const PVE_Story_BattleInfo info{.difficulty = _playInfo->SelectedChapter()->Difficulty,
                                    .chapter = _playInfo->SelectedChapter()->Chapter,
                                    .spot = _playInfo->SelectedSpot()->Spot,
                                    .step = _playingStep,
                                    .PVEBattleType = BattleType::PVE_Story,
                                    .mapId = step.StoryMapPathGroupID};
    SaveStoryReplayCheck(IsRewarded(*_playInfo));
    const auto open = [info] {
        const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
        // The match is requested only when the battle scene reports that it has opened.
        if (holder->OpenBattle(BattleType::PVE_Story, info))
            holder->GameSceneNetCtrl()->Req_WAS_Match();
    };
    // During a tutorial the battle opens at once, without the picture in between. Otherwise it
    // waits until the pre-loading popup has reported back.
    if (TutorialManager::Instance()->isPlaying()) {
        open();
        return;
    }
    PopupManager::Open<StoryPreLoadingPopup>(StoryPreLoadingPopup::StoryPreloadingType::Story,
                                             {this, [open](Ref<PopupBase>) { open(); }});
}

// The way on after dialogues, tutorials and passed-over steps. A rewarded spot ends here, and all
// others go on to the overload below.
void ScenarioManager::_NextStep()
{
    if (!_playInfo || !_playInfo->SelectedSpot())
        return;
    if (IsRewarded(*_playInfo))
        return _PlayStoryEnd();
    _NextStep(nullptr);
}

// Completes the current step at the server and plays the one after it. The popup is not used; the
// parameter lets the method serve as a popup callback. Cut-scenes and battles come here directly,
// so a rewarded spot does not stop them.
void ScenarioManager::_NextStep(Ref<PopupBase> /*popupbase*/)
{
    if (!_playInfo)
        return;
    const Spot& spot = _playInfo->SelectedSpot();
    if (!spot)
        return _PlayStoryEnd();
    // A step already completed needs no request. The play simply moves on, from step 1 to step 2
    // for example.
    if (MasterDataExtension::IsAlreadyStepCompleted(*_playInfo, _playingStep))
        return PlayStory(_playInfo, _playingStep + 1);

    const Story progress = _playInfo->Progress();
    if (!progress)
        return _PlayStoryEnd();
    // Tells whether the server's progress still stands at the spot being played. It reads the
    // progress afresh at each call, as the answer can change once a step is completed. It
    // dereferences _playInfo, so callers must have checked that first.
    const auto atProgress = [this] {
        const Story& now = _playInfo->Progress();
        return now && _playInfo->SelectedChapter()->Chapter == now->story_chapter &&
               _playInfo->SelectedSpot()->Spot == now->story_spot;
    };
    // The step named by StepCheck has a condition of its own. If it is not met, the play ends
    // without a request and the progress stays where it was.
    if (atProgress() && _playingStep == spot->StepCheck && !PlayStepCompleteCheck())
        return _PlayStoryEnd();

    CEO::Instance()->ShowLoadingIndicator(true);
    // The step sent is the one in the progress record, not _playingStep, so the two may differ
    // when an earlier step is being shown again.
    RequestCompleteStep(progress->story_difficulty, progress->story_chapter, progress->story_spot, progress->story_step,
                        {this,
                         [this, atProgress] {
                             // The indicator goes before the check below, so it does not stay on
                             // screen if the play was ended while the request was under way.
                             CEO::Instance()->ShowLoadingIndicator(false);
                             if (!_playInfo)
                                 return;
                             // If the progress is still at this spot, its step is followed. If it
                             // has moved to another spot, the count just goes on: after step 3 of
                             // three, step 4 is not found and PlayStory ends the play.
                             const uint32_t next = atProgress() ? _playInfo->Progress()->story_step : _playingStep + 1;
                             RadioStation::ScenarioUpdated();
                             PlayStory(_playInfo, next);
                         }},
                        // The server said no: the play cannot go on.
                        {this, [this] {
                             CEO::Instance()->ShowLoadingIndicator(false);
                             _PlayStoryEnd();
                         }});
}

// Every ending comes through here, including plays that never muted the music or hid a popup, and
// lists of cut-scenes that have no spot at all.
void ScenarioManager::_PlayStoryEnd()
{
    // The state is cleared before the broadcasts below, so that listeners find the play over and a
    // new one can be started.
    _playInfo = nullptr;
    _playStep = nullptr;
    _playingStep = 1;
    SoundManager::Instance()->BGM->Unmute();
    PopupManager::UnHideAll();
    RadioStation::ScenarioUpdated();
    RadioStation::ContentsCheckerUpdate();
    RadioStation::TutorialTriggerRefresh();
}

void ScenarioManager::PlayStoryEnd()
{
    _PlayStoryEnd();
}

void ScenarioManager::_PlayStoryStart(Ref<PopupBase> /*popup*/)
{
    // Undone in _PlayStoryEnd and not when the cut-scene closes, so the music stays off and the
    // popups stay hidden from one step to the next.
    SoundManager::Instance()->BGM->Mute();
    PopupManager::HideAll({kStoryPopup, kFadePopup});
}

void ScenarioManager::PlayCutScene(const std::string& name, PopupCallback callbackOpen, PopupCallback callbackClose,
                                   bool useFadePopup)
{
    // The popup does not close itself at its end. This handler closes it behind a fade, and that
    // closing in turn leads to callbackClose.
    StoryPopupData data(name, Unowned{[] { FadeOutCutScene(); }});
    // Captured by value, because with a fade this runs only after the method has returned.
    const auto open = [data, callbackOpen, callbackClose] {
        PopupManager::Open(kStoryPopup, data, callbackOpen, callbackClose, false);
    };
    if (!useFadePopup) {
        open();
        return;
    }
    PopupManager::Open(kFadePopup, ZANTO::FadeInOutData{.autoClose = true, .fadeInDoneCallback = Unowned{open}});
}

void ScenarioManager::PlayCutScenes(std::vector<Shared<MasterStoryCutSceneInfo>> cutscenes)
{
    // One list at a time: a second one is dropped, not queued.
    if (cutscenes.empty() || _cutSceneList.IsRunning())
        return;
    _cutSceneList = StartRoutine(_PlayCutScenes(std::move(cutscenes)));
}

Routine ScenarioManager::_PlayCutScenes(std::vector<Shared<MasterStoryCutSceneInfo>> cutscenes)
{
    co_await engine::NextFrame{};
    // Shared between the routine and the closing callbacks, so a callback that comes late still
    // writes to living memory.
    const auto playing = Make<bool>(false);
    for (size_t index = 0; index < cutscenes.size(); ++index) {
        *playing = true;
        // The flag is raised before the opening. Left at false from the cut-scene before, it would
        // let the wait below pass at once. Only the first cut-scene is opened through a fade.
        PlayCutScene(cutscenes[index]->Prefab, {this, &ScenarioManager::_PlayStoryStart},
                     Unowned{[playing](Ref<PopupBase>) {
                         *playing = false;
                         FadeOutCutScene();
                     }},
                     index == 0);
        co_await engine::Until([playing] { return !*playing; });
    }
    // No spot need be in play here; the call brings back the music and the popups that
    // _PlayStoryStart put away.
    _PlayStoryEnd();
}

void ScenarioManager::IngameDone()
{
    // Removing first keeps a single subscription however often this is called. With two, one
    // battle end would move the play on twice.
    RadioStation::OnScenarioBattleEnd.Remove(this, &ScenarioManager::_OnScenarioBattleEnd);
    RadioStation::OnScenarioBattleEnd.Add(this, &ScenarioManager::_OnScenarioBattleEnd);
}

void ScenarioManager::_OnScenarioBattleEnd()
{
    // The overload with a popup is chosen so that steps after a replayed battle still follow,
    // although the spot is already rewarded.
    _NextStep(nullptr);
}

void ScenarioManager::TutorialFlowNext()
{
    if (TutorialManager::Instance()->isPlaying())
        _NextStep();
}

// Tells whether the tutorial belonging to the current spot is still to be cleared. Up to spot 3
// the spot's number is also the tutorial's, so spot 2 asks for tutorial 2. The last tutorial spot
// is tied to BATTLE_04 instead, and other spots have none.
bool ScenarioManager::_TutorialPlayAvailableCheck() const
{
    if (!_playInfo || !_playInfo->SelectedSpot())
        return false;
    const uint32_t spot = _playInfo->SelectedSpot()->Spot;
    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    if (spot <= 3)
        return tutorials->GetState(static_cast<TutorialID>(spot)) != TutorialState::CLEAR;
    if (spot == StoryPlayInfo::_tutorialLastSpot)
        return tutorials->GetState(TutorialID::BATTLE_04) != TutorialState::CLEAR;
    return false;
}
