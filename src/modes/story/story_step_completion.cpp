// Asking the server to complete a story step, and what its reply brings: the spot's rewards, into a battle's result
// or as a reward notice in the lobby, and the notice of a newly opened chapter.

#include "battle/flow/game_manager.h"
#include "core/ceo.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "data/master/base_reward.h"
#include "data/master/defs/defs_scenario.h"
#include "lobby/shell/notification_manager.h"
#include "modes/story/scenario_manager.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "net/web/records/league_records.h"
#include "net/web/records/story_records.h"
#include "net/web/requests/story_requests.h"
#include "net/web/requests/tutorial_requests.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

#include <algorithm>

using namespace MasterData;
using DefsScenario::ChapterStatus;
using DefsScenario::CompleteType;
using Rewards = std::vector<BaseReward>;

namespace {

/// Entries of no amount say nothing.
Rewards ParseReward(const Rewards& rewards)
{
    Rewards kept;
    std::ranges::copy_if(rewards, std::back_inserter(kept),
                         [](const BaseReward& reward) { return reward.amount != 0; });
    return kept;
}

/// The result of the battle that is being left, if the player is in one.
Shared<BattleResult> ResultOfThisBattle()
{
    // The zone is asked first, so a result that the holder has outside a battle is not used. Null
    // therefore means that the rewards have no battle result to join, and the callers branch on
    // that.
    if (zqSceneManager::Instance()->NowZone() != GAME_ZONE_TYPE::Battle)
        return nullptr;
    return NetworkRsvDataHolder::Instance()->battleResult;
}

/// Rewards that arrive after the battle's own join them.
void AddToResult(BattleResult& result, const Rewards& rewards)
{
    for (const BaseReward& reward : rewards)
        result.rewards.push_back(Make<BaseReward>(reward));
}

// A null chapter counts as not available, so the result of a lookup can be passed straight in.
bool IsAvailable(const ScenarioManager::Chapter& chapter)
{
    return chapter && chapter->ChapterStatusType() == ChapterStatus::AVAILABLE_CHAPTER;
}

} // namespace

// Compares the spot chosen for play with the progress of that same play, so it needs a play to be
// set up; without one the step counts as not complete.
bool ScenarioManager::PlayStepCompleteCheck() const
{
    if (!_playInfo) {
        Debug::LogError("_playInfo is null");
        return false;
    }
    return IsConditionMet(*_playInfo->SelectedSpot(), _playInfo->Progress());
}

// The value is a minimum that itself suffices: for a FAME spot of 300, a fame of 300 passes and
// 299 does not. A missing league record or missing progress fails the condition. Kinds without a
// case here ask nothing of the player and pass.
bool ScenarioManager::IsConditionMet(const MasterStorySpotInfo& spot, const Story& progress)
{
    const uint32_t value = spot.CompleteValue;
    const LocalUserData& me = *LocalUserData::Instance();
    switch (spot.CompleteConditionType()) {
    case CompleteType::FAME: return me.league && me.league->user_fame >= value;
    case CompleteType::BATTLE:
    case CompleteType::JOIN_SPONSOR: return progress && progress->story_condition >= value;
    case CompleteType::USER_LEVEL: return me.user_level >= value;
    case CompleteType::GUN_LEVEL:
        // One gun of the level is enough; a player without guns fails.
        return std::ranges::any_of(me.gun, [value](const auto& gun) { return gun->gun_level >= value; });
    default: return true;
    }
}

// Lets one request run at a time. A call made while another is under way is dropped, and neither
// `callback` nor `failed` runs for it, so a caller that waits for an answer must look at the mark
// first, as `_ForcedComplete` does.
void ScenarioManager::RequestCompleteStep(uint32_t difficulty, uint32_t chapter, uint32_t spot, uint32_t step,
                                          const Callback<>& callback, const Callback<>& failed)
{
    if (_IsAlreadyRequestCompleteStep)
        return;
    _IsAlreadyRequestCompleteStep = true;
    ZantoAnswer::LogStory(Format("{0} {1} {2} {3}", difficulty, chapter, spot, step));

    const auto done = [this] { _IsAlreadyRequestCompleteStep = false; };
    // Only the difficulty is sent. Chapter, spot and step go into the log line above and nowhere
    // else, so they do not choose what is completed.
    WAS_COMPLETE_STORY_STEP::Create({.story_difficulty = difficulty})
        .OnKey<Rewards>("story_spot_rewards", {this, &ScenarioManager::_OnSpotRewards})
        .OnSuccess({this,
                    [this, done, callback] {
                        // The mark is cleared before `callback` runs, so that the callback can
                        // itself request the next step.
                        done();
                        const Shared<BattleResult> result = ResultOfThisBattle();
                        const TutorialID tutorial = TutorialManager::Instance()->PlayingTutorialID();
                        if (result && (tutorial == TutorialID::BATTLE_03 || tutorial == TutorialID::BATTLE_04))
                            RequestGetPvPBox();
                        callback();
                    }})
        // A refusal must not leave the mark set, or no step could ever be completed again.
        .OnError({this,
                  [done, failed] {
                      done();
                      failed();
                  }})
        .OnNetErrorInstead({this,
                            [done] {
                                // Neither `callback` nor `failed` runs on this path; what follows
                                // is the wait for the server, with a restart of the game.
                                done();
                                CEO::Instance()->ShowWaitForServer(Unowned{[] { CEO::Instance()->RestartGame(); }});
                            }})
        .Send();
}

// In a battle the rewards join its result and the chapter's announcement waits for the radio
// event; elsewhere both are shown from here. Without a play set up, the reply's rewards are
// neither saved nor shown.
void ScenarioManager::_OnSpotRewards(const Rewards& all)
{
    if (!_playInfo)
        return;
    const Rewards rewards = ParseReward(all);
    if (!rewards.empty())
        SLUD::SaveNewRewardData(rewards);
    const Story progress = _playInfo->Progress();
    // With chapter 3 chosen and the progress now at 4, the chapter has changed; with both at 3 it
    // has not. A replay of chapter 1 would differ from the progress in the same way without
    // opening anything, hence the check of `IsReplaying`.
    const bool chapterChanged =
        !IsReplaying && progress && _playInfo->SelectedChapter()->Chapter != progress->story_chapter;

    if (const Shared<BattleResult> result = ResultOfThisBattle()) {
        // An empty list adds nothing: it must not take the battle's own rewards away.
        AddToResult(*result, rewards);
        if (chapterChanged)
            RadioStation::OnStoryUnlockInfo.Add(this, &ScenarioManager::ShowUnlockInfo);
        // Set even when the reply brought no rewards: it marks that the answer is in, not that
        // there is something to show.
        GameManager::Instance()->recievedGameResult = true;
        return;
    }
    const Callback<> close = chapterChanged ? Callback<>{this, &ScenarioManager::ShowUnlockInfo} : Callback<>{};
    if (!rewards.empty()) {
        NotificationManager::Instance()->PushNotification(
            Make<NotificationRewardData>(NotificationRewardCategory::Category_Story, rewards), close);
    } else if (chapterChanged) {
        // Without a notice to close, the new chapter is announced at once.
        ShowUnlockInfo();
    }
}

// Asks for the box of a tutorial battle. Its rewards come in a reply of their own, apart from
// those of the spot.
void ScenarioManager::RequestGetPvPBox()
{
    WAS_GET_TUTORIAL_BATTLE_PVP_BOX::Create({})
        .OnKey<Rewards>("rewards", {this,
                                    [](const Rewards& all) {
                                        const Rewards rewards = ParseReward(all);
                                        if (rewards.empty())
                                            return;
                                        SLUD::SaveNewRewardData(rewards);
                                        // Looked up anew, since the player may have left the
                                        // battle before the reply came. The rewards are then saved
                                        // but join no result.
                                        if (const Shared<BattleResult> result = ResultOfThisBattle())
                                            AddToResult(*result, rewards);
                                    }})
        .OnNetErrorInstead(
            {this, [] { CEO::Instance()->ShowWaitForServer(Unowned{[] { CEO::Instance()->RestartGame(); }}); }})
        .Send();
}

void ScenarioManager::ShowUnlockInfo()
{
    // Removed first, so that one registration announces once. During a tutorial the announcement
    // is thus dropped, not put off.
    RadioStation::OnStoryUnlockInfo.Remove(this, &ScenarioManager::ShowUnlockInfo);
    if (TutorialManager::Instance()->isPlaying())
        return;
    if (IsFinalSpot())
        SimpleInfoPopup::ShowSimpleInfo(Localize("Info_Msg_All_Clear_Story"), SimpleInfoType::Info);
    else
        PopupManager::Open("StoryUnlockInfoPopup");
}

// With the progress at difficulty 1, chapter 4, chapter 3 has just been finished: the spot is not
// final if chapter 3 of difficulty 2 or chapter 4 of difficulty 1 is available. At chapter 1 no
// chapter lies before it, so only the chapter itself is asked about. No progress counts as final.
bool ScenarioManager::IsFinalSpot() const
{
    const Story progress = GetRecentlyPlayInfo(LastPlayDifficulty());
    if (!progress)
        return true;
    const uint32_t difficulty = progress->story_difficulty;
    const uint32_t chapter = progress->story_chapter;
    if (chapter > 1 && IsAvailable(GetChapterInfo(difficulty + 1, chapter - 1)))
        return false;
    return !IsAvailable(GetChapterInfo(difficulty, chapter));
}

// Completes the steps of `spot` one after another, but only if the progress of the forced
// difficulty stands at it. Otherwise there is nothing to do and `callback` runs at once.
void ScenarioManager::ForcedComplete(uint32_t spot, const Callback<>& callback)
{
    const Story progress = GetRecentlyPlayInfo(kForcedDifficulty);
    if (!progress || progress->story_spot != spot) {
        callback();
        return;
    }
    // An earlier run is stopped first, so that two loops do not send steps side by side.
    _forcedComplete.Stop();
    _forcedComplete = StartRoutine(_ForcedComplete(*progress, callback));
}

// Sends a step, waits for the reply and reads the progress again, until it leaves the spot. From
// spot 5, step 1, a reply that moves the progress to step 2 leads to a request for step 2; one
// that moves it to spot 6 ends the loop. `start` is a copy, so it keeps the first spot while the
// progress moves on.
Routine ScenarioManager::_ForcedComplete(WASObject_Story start, Callback<> callback)
{
    // What the last reply left: the step that the server stands at, and whether it refused or stood still.
    struct Answer {
        uint32_t step = 0;
        bool refused = false;
        bool replied = false;
    };
    // Shared with the reply callbacks, which may still run after the routine has been stopped.
    const auto answer = Make<Answer>(Answer{.step = start.story_step});
    bool sent = false;
    while (true) {
        if (sent && answer->replied) {
            const Story now = GetRecentlyPlayInfo(kForcedDifficulty);
            if (!now || now->story_spot != start.story_spot)
                break;
            // A server that refuses, or completes nothing, would be asked for ever.
            if (answer->refused || now->story_step == answer->step) {
                Debug::LogErrorFormat("The server did not complete story spot {0} step {1}", start.story_spot,
                                      answer->step);
                break;
            }
            answer->step = now->story_step;
            sent = false;
        }
        // While someone else's request is under way ours would be dropped without an answer, so
        // the loop tries again on the next frame.
        if (!sent && !_IsAlreadyRequestCompleteStep) {
            // Cleared before the request, so that an answer given during the call itself would not
            // be wiped out.
            answer->replied = false;
            answer->refused = false;
            RequestCompleteStep(start.story_difficulty, start.story_chapter, start.story_spot, answer->step,
                                Unowned{[answer] { answer->replied = true; }}, Unowned{[answer] {
                                    answer->replied = true;
                                    answer->refused = true;
                                }});
            sent = true;
        }
        co_await engine::NextFrame{};
    }
    // Reached after a refusal or a standstill too, so the callback does not tell that the spot was
    // completed.
    callback();
}
