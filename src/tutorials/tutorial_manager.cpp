/*
 * Plays one tutorial at a time, driven by the progress the server lists. Show asks the server for
 * a start unless the tutorial already counts as playing, then instantiates the template and walks
 * its container step by step through NextTutorial. After the last step the end is reported, the
 * steps are destroyed, the progress is read again and the next tutorial of the row is chained.
 * What plays is held in _playTutorial, _playData, _playObject and _playConatiner, which are set
 * and cleared together. The progress list changes only in Init, so a condition that depends on a
 * tutorial just ended holds only after Init has run again.
 */
#include "tutorials/tutorial_manager.h"

#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "core/ceo.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "core/util.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "data/assets/asset_pool.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_asset_bundle.h"
#include "data/master/master_data_extension.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"
#include "data/master/tables/story_tables.h"
#include "engine/ui/touch.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shop/daily/daily_reward_popup.h"
#include "modes/story/scenario_manager.h"
#include "net/battle/battle_server_client.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "net/web/requests/tutorial_requests.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_container.h"
#include "ui/popup_manager.h"

#include <algorithm>
#include <utility>

using enum TutorialID;

ENGINE_REGISTER(TutorialManager, Show, SendEvent, NextTutorial, TutorialLastStepEnd, TutorialEnd, ChangeEventMask,
                TableBattleStart)

namespace {

// Only the side effect of the initializer counts: it registers the manager during static
// initialization, as a function that fetches the instance rather than as the instance itself.
[[maybe_unused]] const bool kLinked =
    TutorialLink::Register([]() -> TutorialLink& { return *TutorialManager::Instance(); });

/// The tutorials are woven into the first chapter of the first difficulty.
constexpr uint32_t kStoryDifficulty = 1;
constexpr uint32_t kStoryChapter = 1;
// Also the length of the table below. A larger value would compile and leave the extra entries at
// zero, so a new spot needs its own entry.
constexpr uint32_t kLastSpot = StoryPlayInfo::_tutorialLastSpot;
/// The tutorial of each of that chapter's first spots.
constexpr TutorialID kTutorialOfSpot[kLastSpot] = {BATTLE_01, BATTLE_02, BATTLE_03, BATTLE_04};

constexpr uint32_t kStoryModeLevel = 4;
constexpr uint32_t kFamilyLevel = 8;
constexpr uint32_t kSponsorLeagueLevel = 11;
// Compared with a league id, unlike the three numbers above, which are compared with the player's
// level.
constexpr uint32_t kCostumeLeague = 2;

// Fetched afresh on each call because the story moves on between calls. The result can be empty,
// so callers test it before use.
ScenarioManager::Story StoryProgress()
{
    return ScenarioManager::Instance()->GetRecentlyPlayInfo(kStoryDifficulty);
}

/// Whether the story's present spot shows that tutorial as one of its steps.
bool StoryLeadsTo(TutorialID id, const MasterData::WASObject_Story& progress)
{
    const auto spot = ScenarioManager::GetMasterSpotInfo(kStoryDifficulty, kStoryChapter, progress.story_spot);
    const auto isTutorial = [](const auto& step) {
        return step && step->StepType() == DefsScenario::StepType::Tutorial;
    };
    // Both must hold: the spot completes with this very tutorial, and at least one of its steps is
    // of the tutorial type. A spot missing from the master data counts as no.
    return spot && spot->CompleteValue == static_cast<uint32_t>(id) &&
           std::ranges::any_of(ScenarioManager::GetSteps(spot), isTutorial);
}

Ref<SceneObject> LoadSteps(const std::string& name)
{
    // Loading under the tutorialAsset type is what lets _DoneProcess release the template by that
    // type later. The result may be null, which _Play handles.
    return ResourceManager::Instance()->TryLoadAssetFromAssetBundle<SceneObject>(DefsAssetBundle::Tutorial, name,
                                                                                 LoadedAssetType::tutorialAsset);
}

/// `moment` is "Start {0}" or "End {0}".
void LogFlow(std::string_view moment, TutorialID id)
{
    ZantoAnswer::Log("Tutorial Flow", Format(moment, EnumName(id)));
}

void OfferRestart()
{
    CEO::Instance()->ShowWaitForServer([] { CEO::Instance()->RestartGame(); });
}

void EnterLobby()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

/// The daily reward that the tutorials have held back comes before whatever waits for their end. Whole dates are
/// compared, as the daily reward does, so that a reward of the same day a year ago is not taken for today's. The
/// lobby may have queued the reward itself as the tutorial was cleared: this one, which also ends the tutorials,
/// takes its place rather than being dropped as a second of its key.
void FinishDefaultTutorials()
{
    const auto& reward = LocalUserData::Instance()->login_reward;
    // Without a reward record, or with one already taken on this server day, the end is announced
    // at once. Otherwise the announcement is handed to the popup, so it must not be made here as
    // well.
    if (!reward || IsSameServerDay(reward->last_reward_get_datetime, Util::GetServerTime())) {
        RadioStation::DefaultTutorialEnd();
        return;
    }
    const auto showReward = [] { PopupManager::Open("DailyRewardPopup", {}, {}, &RadioStation::DefaultTutorialEnd); };
    NotificationManager::Instance()->ReplaceCustomThings("DailyReward", showReward, {});
}

} // namespace

void TutorialManager::OnCreate()
{
    // Copied once at creation. While it is false, isPlaying and CheckAvailable both answer false,
    // so Show starts nothing.
    TutorialActive = Settings::Current().TutorialActive;
}

void TutorialManager::Init()
{
    // Both lists are rebuilt from nothing, since this runs again after each tutorial. What is
    // currently playing is left alone.
    _tutorialProgressList.clear();
    _noneCompleteList.clear();
    // Every real id starts out as not complete and is struck off only when the profile lists it as
    // cleared. A tutorial the profile doesn't mention therefore stays in this list, and GetState
    // reports NONE for it.
    for (const TutorialID id : engine::EnumValues<TutorialID>()) {
        if (id != INVALID && id != COUNT)
            _noneCompleteList.push_back(id);
    }
    for (const auto& info : LocalUserData::Instance()->tutorialInfo) {
        const TutorialProgress progress{static_cast<TutorialID>(info->tutorial_master_id),
                                        static_cast<TutorialState>(info->tutorial_status)};
        _tutorialProgressList.push_back(progress);
        if (progress.state == TutorialState::CLEAR)
            std::erase(_noneCompleteList, progress.id);
    }
}

// Queries.

TutorialID TutorialManager::PlayingTutorialID() const
{
    return isPlaying() && _playData ? _playData->eID() : INVALID;
}

bool TutorialManager::IsForceTutorial() const
{
    return _playData && _playData->IsForced();
}

Ref<TutorialBase> TutorialManager::PlayingBase() const
{
    return _playConatiner ? _playConatiner->CurrentTutorial() : nullptr;
}

TutorialState TutorialManager::GetState(TutorialID id) const
{
    const auto found = std::ranges::find(_tutorialProgressList, id, &TutorialProgress::id);
    return found != _tutorialProgressList.end() ? found->state : TutorialState::NONE;
}

bool TutorialManager::CheckAvailable(TutorialID id) const
{
    // A new account may already meet a content's condition (a level, talent points); its tutorial still waits for
    // the first chain, which the lobby's screens would otherwise break into between the armory and the rematch.
    if (id > BATTLE_04 && CheckAvailableForced())
        return false;
    // The id comparison above makes the order of the enum matter: whatever is placed after
    // BATTLE_04 waits for the end of the first chain.
    return TutorialActive && _IsGuideAvailable(id) && _MeetsCondition(id);
}

bool TutorialManager::_IsGuideAvailable(TutorialID id) const
{
    // Only a guide that is found can hold a tutorial back. No entry in TriggerList, or an entry
    // whose guide is not in the table, means available. With two entries for one id, the first
    // decides.
    const auto trigger = std::ranges::find(TriggerList, id, &TutorialTriggerData::ID);
    if (trigger == TriggerList.end())
        return true;
    const auto guide = CSVManager::Instance()->contentsGuideTable->FindData(trigger->ContentsGuideID);
    return !guide || MasterDataExtension::IsGuideAvailable(guide);
}

bool TutorialManager::_MeetsCondition(TutorialID id) const
{
    const LocalUserData& player = *LocalUserData::Instance();
    // The cleared checks form the order BATTLE_01, BATTLE_02, BATTLE_03, ARMORY, BATTLE_04,
    // CHARACTER_CAR. The others depend on what the player owns or has reached, apart from
    // DICTIONARY_MEMBER, which follows STORY_REWARD.
    switch (id) {
    case BATTLE_02: return _IsCleared(BATTLE_01);
    case BATTLE_03: return _IsCleared(BATTLE_02);
    case ARMORY: return _IsCleared(BATTLE_03);
    case BATTLE_04: return _IsCleared(ARMORY);
    case CHARACTER_CAR: return _IsCleared(BATTLE_04);
    case DICTIONARY_MEMBER: return _IsCleared(STORY_REWARD);
    case COSTUME: return player.user_highest_league_master_id >= kCostumeLeague;
    case TALENT: return player.user_talent_point() != 0;
    case STORY_REWARD: return ScenarioManager::Instance()->StarCount() != 0;
    case ADDON: return !player.gun_addon.empty();
    case STORY_MODE: return player.user_level >= kStoryModeLevel;
    case FAMILY: return player.user_level >= kFamilyLevel;
    case SPONSOR_LEAGUE_OPEN: {
        // It leads into the sponsors' screen, which stays shut on a day whose maker the player has too few guns of:
        // the lead would point at a door that only opens a notice under it, and could never be followed.
        const auto today = player.CurrentSponsor();
        return player.user_level >= kSponsorLeagueLevel && today && today->RemainTotalSec() > 0 && today->IsEnterable();
    }
    default: return true;
    }
}

bool TutorialManager::CheckAvailableForced() const
{
    const auto story = StoryProgress();
    // At chapter 1, spot 5 the answer is still true while ARMORY is not cleared, and false once it
    // is. From chapter 2 on it is false whatever ARMORY's state.
    return story && story->story_chapter <= kStoryChapter && (story->story_spot <= kLastSpot || !_IsCleared(ARMORY));
}

// Starting.

bool TutorialManager::Show(TutorialID id)
{
    // A start that is still waiting for the server counts like a running tutorial, so a second
    // call cannot send a second request.
    if (isPlaying() || _RequestedStart)
        return false;
    const auto row = CSVManager::Instance()->tutorialTable->GetInfo(static_cast<uint32_t>(id));
    if (!row)
        return false;
    if (_IsCleared(id)) {
        Debug::LogErrorFormat("Tutorial {0} is already completed by {1}", EnumName(id),
                              LocalUserData::Instance()->user_nickname());
        return false;
    }
    if (!CheckAvailable(id))
        return false;
    // A new tutorial passes through here twice: the first call sends the request and returns, and
    // _OnStarted calls again once the state is PLAYING. One that was interrupted earlier is
    // already PLAYING and goes straight on.
    if (GetState(id) != TutorialState::PLAYING) {
        _StartRequest(id);
        return true;
    }
    // Set before _Play, because _PrepareStart reads _playData and isPlaying must already be true
    // when the open screens refresh their prices.
    _playTutorial = {id, TutorialState::PLAYING};
    _playData = row;
    return _Play(row->PrefabName);
}

void TutorialManager::_StartRequest(TutorialID id)
{
    // Raised before sending and lowered by _OnStarted or the failure handler. While it stays up,
    // Show refuses every tutorial.
    _RequestedStart = true;
    WAS_START_TUTORIAL::Create({.tutorial_master_id = static_cast<int32_t>(id)})
        .OnSuccess({this, [this, id] { _OnStarted(id); }})
        .OnNetErrorInstead(&OfferRestart)
        .OnFailure({this, [this] { _RequestedStart = false; }})
        .Send();
}

void TutorialManager::_OnStarted(TutorialID id)
{
    _RequestedStart = false;
    // GetState reads the list built by Init, so the list must have been rebuilt from the profile
    // before this runs. Without this check, Show would find the state unchanged and send the start
    // request again, over and over.
    if (GetState(id) != TutorialState::PLAYING) {
        Debug::LogErrorFormat("The server does not list tutorial {0} as playing after its start", EnumName(id));
        return;
    }
    // Reached only after a fresh start request, so resuming the first tutorial does not log its
    // start a second time.
    if (id == BATTLE_01)
        ZantoAnswer::LogStartTutorial();
    Show(id);
    LogFlow("Start {0}", id);
}

bool TutorialManager::_Play(const std::string& name)
{
    TutorialActions::Instance()->ShowUI(-1);
    if (const Ref<SceneObject> steps = LoadSteps(name)) {
        // Without a parent set in the scene, the steps go under the manager's own object.
        _playObject = engine::Instantiate(steps, _tutorialObjParent ? _tutorialObjParent : Ref(GetObject()));
        _playObject->ResetLocalTransform();
        _playConatiner = _playObject->GetComponent<TutorialContainer>();
    }
    // Covers a template that could not be loaded and one that lacks the container. In the second
    // case the object already exists, and _DestroySteps removes it. Both calls below are needed
    // before isPlaying answers false again.
    if (!_playConatiner) {
        Debug::LogErrorFormat("There is no tutorial template {0} with a TutorialContainer", name);
        _DestroySteps();
        _ForgetPlaying();
        // Nothing plays: the screen is left as no tutorial had touched it, also after a chain that led here.
        TutorialActions::Instance()->Init();
        TutorialActions::Instance()->HideUI();
        ChangeEventMask(false);
        return false;
    }
    // Comes before NextTutorial because that call may already run the first step, or end the
    // tutorial and clear _playData if there is none.
    _PrepareStart(_playData->eID());
    NextTutorial();
    return true;
}

void TutorialManager::_PrepareStart(TutorialID id)
{
    ChangeEventMask(true);
    // Prices read "free" while any tutorial plays, also on the screen that was open before it started.
    RadioStation::TutorialRefresh();
    // The first matching branch wins. The first tutorial always waits for the title to end, and
    // for the others an open title takes precedence over the two branches after it.
    if (id == BATTLE_01 && !_IsCleared(BATTLE_01)) {
        RadioStation::LoadCompleteInTitleZone();
        _AfterTitle({this, &TutorialManager::TableBattleStart});
    } else if (PopupManager::IsOpendPopup("MainTitlePopup")) {
        _PrepareBehindTitle(id);
    } else if (id == BATTLE_02) {
        SoundManager::Instance()->ResetAudioListener();
    } else if (id == BATTLE_04 && !ScenarioManager::Instance()->IsPlaying()) {
        // Skipped when the story is already running, as it is when the story itself led to this
        // tutorial.
        ScenarioManager::Instance()->PlayStory(kStoryDifficulty);
    }
}

/// A tutorial that is resumed at start-up loads what it stands on while the title is still up.
void TutorialManager::_PrepareBehindTitle(TutorialID id)
{
    // The two lists differ: BATTLE_02 only reports its loading as complete, ARMORY only loads the
    // lobby's scenes, and BATTLE_03 and BATTLE_04 do both.
    if (id == BATTLE_02 || id == BATTLE_03 || id == BATTLE_04)
        RadioStation::LoadCompleteInTitleZone();
    if (id == BATTLE_03 || id == ARMORY || id == BATTLE_04)
        CEO::Instance()->LoadAgitScenes(GAME_ZONE_TYPE::Lobby);

    if (id == BATTLE_03) {
        TutorialActions::Instance()->HideUI();
        _AfterTitle([] {
            PopupManager::Open("BlackScreenPopup");
            TutorialActions::Instance()->ActiveDimmed(true, true);
        });
    } else if (id == ARMORY) {
        TutorialActions::Instance()->HideUI();
        _AfterTitle([] {
            TutorialActions::Instance()->ActiveDimmed(true, true);
            EnterLobby();
        });
    } else if (id == BATTLE_04) {
        _AfterTitle(&EnterLobby);
    }
}

void TutorialManager::_AfterTitle(Callback<> action)
{
    // There is room for one action, so a later call replaces an earlier one. Removing the handler
    // before adding it keeps a single subscription, and the action runs once.
    _afterTitle = std::move(action);
    RadioStation::OnMainTitleEnd.RemoveAll(this);
    RadioStation::OnMainTitleEnd.Add(this, &TutorialManager::_OnTitleEnd);
}

void TutorialManager::_OnTitleEnd()
{
    RadioStation::OnMainTitleEnd.RemoveAll(this);
    // The slot is emptied before the action runs, so an action that calls _AfterTitle itself does
    // not have its new entry wiped.
    std::exchange(_afterTitle, {})();
}

void TutorialManager::TableBattleStart()
{
    // A step may call this while the title's handler is still registered. Dropping the handler
    // keeps the title's end from opening the battle a second time.
    RadioStation::OnMainTitleEnd.Remove(this, &TutorialManager::_OnTitleEnd);
    StartRoutine(_StartTableBattle());
}

Routine TutorialManager::_StartTableBattle()
{
    constexpr uint32_t kFirstTableMap = 1;
    const PVE_TableBattle_BattleInfo sendData{.table_match_map_id = kFirstTableMap,
                                              .PVEBattleType = BattleType::PVE_TableBattle};
    // Sent before the wait, so the running step can react while the old connection is still
    // closing.
    SendEvent("TutorialStart");
    co_await engine::Until([] { return !BattleServerClient::Instance()->IsConnected(); });
    const Ref<BattleSceneManagerBase> battle =
        GameManager::Instance()->battleSceneManagerHolder->OpenBattle(BattleType::PVE_TableBattle, sendData);
    if (battle && battle->netController)
        battle->netController->Req_WAS_Match();
    // Sent even if no battle opened or it has no net controller; in those cases only the match
    // request is left out.
    SendEvent("DelayStart");
}

// Playing and ending.

void TutorialManager::SendEvent(const std::string& eventName)
{
    // Without a container the event is dropped, not kept for later, so a late tap after the steps
    // are gone does nothing.
    if (_playConatiner)
        _playConatiner->SendEvent(eventName);
}

void TutorialManager::SendEventAhead(const std::string& eventName)
{
    if (_playConatiner)
        _playConatiner->SendEventAhead(eventName);
}

void TutorialManager::ChangeEventMask(bool isTutorialMask)
{
    using engine::LayerMask;
    const engine::Layer tutorial = TutorialActions::TouchLayer(true);
    // The mask names the layers to ignore, so it reads inverted: true ignores everything except
    // the tutorial's layer, false ignores that layer alone.
    engine::TouchRouter::ignoredLayers = isTutorialMask ? LayerMask::All().Without(tutorial) : LayerMask::Of(tutorial);
}

void TutorialManager::NextTutorial()
{
    if (_playConatiner && !_playConatiner->Next())
        TutorialLastStepEnd();
}

void TutorialManager::TutorialLastStepEnd()
{
    // If TutorialEnd has already had the tutorial listed as cleared, _EndRequest sends nothing and
    // goes directly to _DoneProcess.
    if (_playTutorial && _playTutorial->state == TutorialState::PLAYING)
        _EndRequest(_playTutorial->id, {this, &TutorialManager::_DoneProcess});
    else
        _DoneProcess();
}

void TutorialManager::TutorialEnd()
{
    if (_playData)
        _EndRequest(_playData->eID(), {});
}

void TutorialManager::_EndRequest(TutorialID id, Callback<> callback, Callback<> onFailure)
{
    // The callback then runs before this method returns, so callers must be ready for it at once.
    if (_IsCleared(id)) {
        callback();
        return;
    }
    // The callback is captured by copy because the answer arrives after this method has returned.
    const auto onEnded = [this, callback] {
        if (_playData) {
            // Struck off here because Init may not run until much later, when TutorialEnd reported
            // the end early. The callback comes last, since _DoneProcess clears _playData.
            std::erase(_noneCompleteList, _playData->eID());
            LogFlow("End {0}", _playData->eID());
        }
        callback();
    };
    WAS_END_TUTORIAL::Create({.tutorial_master_id = static_cast<int32_t>(id)})
        .OnSuccess({this, onEnded})
        .OnNetErrorInstead(&OfferRestart)
        .OnFailure(onFailure)
        .Send();
}

void TutorialManager::_DoneProcess()
{
    // A copy of its own, since _ForgetPlaying empties the member while the next id is still needed
    // below. It also makes a repeated call harmless: the second finds no row and returns.
    const auto row = _playData;
    if (!row)
        return;
    _DestroySteps();
    _AfterEnd(row->eID());
    _ForgetPlaying();
    AssetPool::Instance()->ClearLoadedAssetByType(LoadedAssetType::tutorialAsset);
    // Must come before _Chain: Show checks the predecessor in the rebuilt list, so BATTLE_02 would
    // be refused while BATTLE_01 still reads as playing.
    Init();
    TutorialActions::Instance()->Init();

    RadioStation::ContentsCheckerUpdate();
    RadioStation::TutorialRefresh();
    RadioStation::TutorialTriggerRefresh();

    if (row->eNextID() != INVALID) {
        _Chain(row->eNextID());
    } else if (!isPlaying()) {
        // Only when nothing plays by now. A tutorial started during the refreshes above keeps its
        // screen and its touch mask.
        TutorialActions::Instance()->HideUI();
        ChangeEventMask(false);
    }
}

void TutorialManager::_DestroySteps()
{
    // Each member is emptied before its object is told to go, so a call back into the manager
    // during the teardown finds no container to reach.
    if (const Ref<TutorialContainer> container = std::exchange(_playConatiner, {}))
        container->DestoryTutorial();
    if (const Ref<SceneObject> object = std::exchange(_playObject, {}))
        object->Destroy();
}

void TutorialManager::_ForgetPlaying()
{
    // The instantiated object is not touched here. While it exists isPlaying stays true, so
    // _DestroySteps has to run as well.
    _playData = nullptr;
    _playTutorial.reset();
}

void TutorialManager::_AfterEnd(TutorialID id)
{
    if (id == BATTLE_01) {
        SoundManager::Instance()->ResetAudioListener();
    } else if (id == CHARACTER_CAR) {
        ZantoAnswer::LogEndTutorial();
        FinishDefaultTutorials();
    }
}

void TutorialManager::_Chain(TutorialID next)
{
    TutorialActions::Instance()->ActiveDimmed(true, true);
    const auto story = StoryProgress();
    // If the story's present spot contains the next tutorial as a step, the story is played and
    // Show is not called here, so the tutorial is not started outside its spot.
    if (story && StoryLeadsTo(next, *story))
        ScenarioManager::Instance()->PlayStory(story->story_difficulty);
    else
        Show(next);
}

// Bringing the server in line.

Routine TutorialManager::SyncProgress()
{
    for (uint32_t spot = 1; spot <= kLastSpot; ++spot) {
        // Read again on each pass because completing a spot moves the story. At spot 2 with
        // BATTLE_02 and BATTLE_03 cleared, pass 1 is skipped, passes 2 and 3 complete their spots,
        // and pass 4 stops short at the uncleared BATTLE_04.
        const auto story = StoryProgress();
        if (!story || story->story_chapter > kStoryChapter)
            co_return;
        if (story->story_spot != spot || !_IsCleared(kTutorialOfSpot[spot - 1]))
            continue;
        // Shared with the callback, so the flag outlives the routine if that is dropped while
        // waiting.
        const auto done = Make<bool>(false);
        ScenarioManager::Instance()->ForcedComplete(spot, Unowned([done] { *done = true; }));
        co_await engine::Until([&done] { return *done; });
    }
}

Routine TutorialManager::ForcedComplete()
{
    for (const TutorialID id : engine::EnumValues<TutorialID>()) {
        if (id == INVALID || id == COUNT)
            continue;
        // Empty means no answer yet, which is what the wait tests; true and false are the two
        // outcomes. A plain bool could not tell a failure from an answer still pending.
        const auto succeeded = Make<std::optional<bool>>();
        _CompleteForced(id, Unowned([succeeded] { *succeeded = true; }), Unowned([succeeded] { *succeeded = false; }));
        co_await engine::Until([&succeeded] { return succeeded->has_value(); });
        if (!succeeded->value()) {
            Debug::LogErrorFormat("The server did not complete tutorial {0}", EnumName(id));
            co_return;
        }
    }
}

void TutorialManager::_CompleteForced(TutorialID id, Callback<> callback, Callback<> onFailure)
{
    // A cleared tutorial needs no request, a playing one only the end, any other a start and then
    // the end. CheckAvailable is not asked, so levels and predecessors do not matter here.
    const auto end = [this, id, callback, onFailure] {
        LogFlow("Start {0}", id);
        _EndRequest(id, callback, onFailure);
    };
    if (_IsCleared(id))
        callback();
    else if (GetState(id) == TutorialState::PLAYING)
        end();
    else
        WAS_START_TUTORIAL::Create({.tutorial_master_id = static_cast<int32_t>(id)})
            .OnSuccess({this, end})
            .OnFailure(onFailure)
            .Send();
}
