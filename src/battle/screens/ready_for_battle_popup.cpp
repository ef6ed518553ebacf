/*
 * Carries the battle search from the idle league screen to the moment the opponent is revealed.
 * Opening builds a ready scene of its own and closing destroys it; in between, _SetUIViewState
 * moves the panels among idle, searching and found. A league search goes through _BeginSearch and
 * _OpenBattle, after which progress comes back through the events registered in OnActivate.
 * Cancelling by the player and cancelling by the network meet in _CancelSearchOnScreen. The
 * scene's fog, the hideout camera, the money bar and the back key are shared with other screens,
 * so a change made to them here has to be put back.
 */
#include "battle/screens/ready_for_battle_popup.h"

#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "battle/screens/ready_for_battle.h"
#include "core/ceo.h"
#include "core/money_bar_popup_data.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_string.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/scene/world.h"
#include "lobby/armory/guns/equipped_guns.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "modes/league/check_season_start.h"
#include "modes/league/league_fame_gauge.h"
#include "net/battle/matching_server_receiver.h"
#include "net/web/local_user_data.h"
#include "net/web/records/family_records.h"
#include "net/web/records/league_records.h"
#include "net/web/user_data.h"
#include "social/family/family_marks.h"
#include "tools/battle_test/battle_test_scene_controller.h"
#include "tutorials/tutorial_manager.h"
#include "ui/controls/grades.h"
#include "ui/fade_in_out_popup.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/widgets.h"

ENGINE_REGISTER(ReadyForBattleInfo)
ENGINE_REGISTER(ReadyForBattleMyLeague)
ENGINE_REGISTER(ReadyForBattlePopup, PvPUserSearch, CancelPvPUserSearch, OnClickLeagueReward, OnClickLeagueRanking,
                OnClickEquip, TestAIBattleSearch, TestMultiAIBattleSearch, TestPVEBattleSearch, TestLocalBattle,
                OnBackButton, OnSearchBack)

namespace {

constexpr char kHideoutCamera[] = "AgitCamera";
constexpr char kMoneyBar[] = "MoneyBarPopup";
/// The ready scene is made away from the hideout, so that only its own camera sees it.
constexpr Vec3 kReadyScenePlace{0, -300, 0};
/// The pause before the opponent's arrival is shown.
constexpr float kVersusDelay = 0.2f;

void EnableHideoutCamera(bool enable)
{
    if (const Ref<SceneObject> object = engine::World::Find(kHideoutCamera)) {
        if (const Ref<engine::Camera> camera = object->GetComponent<engine::Camera>())
            camera->SetEnabled(enable);
    }
}

/// The grade of a league as the grade arrays count it, from 0.
int GradeIndex(const MasterData::MasterLeagueInfo& league)
{
    // Grades count from 1, so grade 3 becomes index 2. A grade of 0 would give -1, which is no
    // index.
    return static_cast<int>(league.Grade()) - 1;
}

} // namespace

// A player's card.

void ReadyForBattleInfo::UpdateInfo(const UserData* userData, const Shared<MasterData::WASObjectLeague>& leagueInfo,
                                    const Shared<MasterData::WASObject_Family>& family)
{
    if (!userData)
        return;
    userName->SetText(userData->user_nickname());
    const auto league = leagueInfo ? MasterTable::Instance()->GetMasterLeagueInfo(leagueInfo->league_master_id)
                                   : Shared<MasterData::MasterLeagueInfo>{};
    // Without a league row the name, mark and grade stay as they were, while the score below is
    // still written.
    if (league) {
        if (leagueName)
            leagueName->SetText(league->LocalLeagueName());
        leagueMark->SetImage(league->Icon);
        if (spriteGradeLeagueBack)
            spriteGradeLeagueBack->SetGrade(GradeIndex(*league));
    }
    familyName->GetObject().SetActive(static_cast<bool>(family));
    if (family)
        familyName->SetText(family->family_name);
    ZANTO::Family::ShowFamilyMark(familyMark, family ? family->family_mark_master_id : 0);
    // The fame comes from the profile's own league record, not from the leagueInfo argument, and
    // reads 0 when the profile has none.
    leagueScore->SetText(std::to_string(userData->league ? userData->league->user_fame : 0));
    labelLevel->GetObject().SetActive(true);
    labelLevel->SetText(DefsString::ToLevelString(userData->user_level));
}

void ReadyForBattleInfo::UpdateTutorialInfo()
{
    const JackInfo& jack = TutorialManager::Instance()->jackInfo;
    userName->SetText(Localize(jack.Name));
    leagueScore->SetText(std::to_string(jack.Score));
    if (leagueName)
        leagueName->SetText(Localize(jack.LeagueName));
    leagueMark->SetImage(jack.SpriteName);
    familyName->GetObject().SetActive(false);
    // The rival's card has no level to give.
    labelLevel->GetObject().SetActive(false);
}

// The player's league.

void ReadyForBattleMyLeague::OnActivate()
{
    const auto mine = LocalUserData::Instance()->league;
    if (!mine)
        return;
    leagueFameGauge->SetLeague(mine);
    labelFame->SetText(engine::FormatValue(mine->user_fame, "N0"));
    labelLeagueGroupName->SetText(mine->LeagueGroupName());
    // A rank of 0 stands for no rank yet. The label is switched both ways, so that a rank gained
    // later brings it back.
    labelLeagurGroupRank->GetObject().SetActive(mine->league_group_rank != 0);
    if (mine->league_group_rank != 0)
        labelLeagurGroupRank->SetText(Localize("Label_League_Ready_For_Battle_Group_Rank", mine->league_group_rank));
    const auto league = mine->MasterLeague();
    if (!league)
        return;
    leagueMark->SetImage(league->Icon);
    labelLeagueName->SetText(league->LocalLeagueName());
    const int grade = GradeIndex(*league);
    if (spriteGradeLeagueBack)
        spriteGradeLeagueBack->SetGrade(grade);
    if (spriteGradeGauge)
        spriteGradeGauge->SetGrade(grade);
    if (labelGradeFame)
        labelGradeFame->SetGrade(grade);
}

// The screen: opening and closing.

void ReadyForBattlePopup::OnActivate()
{
    // Each event added here is removed in OnDeactivate with the same method. Keep the two lists in
    // step, or an inactive screen goes on answering the network.
    MatchingServerReceiver::RcvAttachReply.Add(this, &ReadyForBattlePopup::OnRequestedMatch);
    RadioStation::OnMatchCanceled.Add(this, &ReadyForBattlePopup::_CancelMatchTimeOut);
    RadioStation::OnEnemyDataLoaded.Add(this, &ReadyForBattlePopup::OnEnemyLoaded);
    RadioStation::OnTutorialJackDataLoaded.Add(this, &ReadyForBattlePopup::OnTutorialEnemyLoaded);
    RadioStation::OnStartBattleLoading.Add(this, &ReadyForBattlePopup::OnStartLoading);
    RadioStation::OnBattleStepChange.Add(this, &ReadyForBattlePopup::OnBattleStepChanged);
}

void ReadyForBattlePopup::OnDeactivate()
{
    MatchingServerReceiver::RcvAttachReply.Remove(this, &ReadyForBattlePopup::OnRequestedMatch);
    RadioStation::OnMatchCanceled.Remove(this, &ReadyForBattlePopup::_CancelMatchTimeOut);
    RadioStation::OnEnemyDataLoaded.Remove(this, &ReadyForBattlePopup::OnEnemyLoaded);
    RadioStation::OnTutorialJackDataLoaded.Remove(this, &ReadyForBattlePopup::OnTutorialEnemyLoaded);
    RadioStation::OnStartBattleLoading.Remove(this, &ReadyForBattlePopup::OnStartLoading);
    RadioStation::OnBattleStepChange.Remove(this, &ReadyForBattlePopup::OnBattleStepChanged);
}

void ReadyForBattlePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    engine::Ambience& scene = engine::Environment::OfScene();
    // Fog is switched off for as long as the screen is open. The exchange keeps the earlier
    // setting in the same step, and OnCloseEnter writes it back.
    _preFog = std::exchange(scene.fog, false);
    const auto* given = data.TryGet<ReadyForBattlePopupData>();
    _data = given ? *given : ReadyForBattlePopupData{};
    state = _data.battleType;
    versusEffect->SetActive(false);
    PushBackAction({this, &ReadyForBattlePopup::OnBackButton});

    // A scene left from an earlier opening goes first, so that two of them never stand in the same
    // place.
    _DestroyReadyScene();
    const Ref<SceneObject> readyScene = engine::Instantiate(battleReadyTemplate);
    readyScene->SetLocalPosition(kReadyScenePlace);
    battleReady = readyScene->GetComponent<ReadyForBattle>();
    battleReady->SetTargetTexture(renderTarget);

    PopupManager::UpdateData(kMoneyBar, MoneyBarPopupData(MoneyBarType::BackInfoCurrency));
    EnableHideoutCamera(false);
    if (state == BATTLE_POPUP_STATE::PVP_Friendly) {
        objectLeague->SetActive(false);
        battleStartButton->SetActive(false);
        // A friendly battle has no idle stage: the search view comes up as the screen opens, with
        // no start button to press. It needs the ready scene made above, since it sends that scene
        // its first event.
        _EnterFriendlySearch();
    } else {
        objectLeague->SetActive(true);
        battleStartButton->SetActive(true);
        _SetUIViewState(ReadyForBattleViewState::Idle);
        if (checkSeasonStart)
            checkSeasonStart->CheckLeagueStart();
    }
    const Ref<LocalUserData> me = LocalUserData::Instance();
    myInfo->UpdateInfo(me.Get(), me->league, me->family);

    const bool debug = CEO::Instance()->debugMode;
    if (AITestBtn)
        AITestBtn->SetActive(debug);
    // The single computer test needs debugMode alone. These three need testBattle as well, so with
    // debugMode on and testBattle off only AITestBtn shows.
    for (const OptionalRef<SceneObject>& button : {robberyTestBtn, multyAITestBtn, localTestBtn}) {
        if (button)
            button->SetActive(debug && testBattle);
    }
    PopupBase::OnOpenEnter(data, open);
}

void ReadyForBattlePopup::OnOpenEnd()
{
    // The stands are dressed before the routine below starts, and the routine waits one more
    // frame, so the loading page is lifted from a scene that is already set up.
    battleReady->Init();
    _closeLoadingPage.Stop();
    _closeLoadingPage = StartRoutine(_CloseLoadingPage());
}

Routine ReadyForBattlePopup::_CloseLoadingPage()
{
    co_await engine::NextFrame{};
    zqSceneManager::Instance()->EnableLoadingObject(false);
    PopupManager::Close<ZANTO::FadeInOutPopup>();
}

void ReadyForBattlePopup::OnCloseEnter()
{
    engine::Environment::OfScene().fog = _preFog;
    // The dialogs that the gun strip opened go with the screen, rather than stay behind over the next one.
    PopupManager::Close<GunSelectPopup>();
    PopupManager::Close<EquipPresetPopup>();
}

void ReadyForBattlePopup::OnCloseEnd()
{
    _DestroyReadyScene();
    EnableHideoutCamera(true);
    // A friendly search and an attached match both lock the back key, and a match that goes on
    // into battle never passes through the cancel path. Releasing the key here keeps the lock from
    // outliving the screen.
    CEO::Instance()->lockAndroidBackButton = false;
}

void ReadyForBattlePopup::_DestroyReadyScene()
{
    // The member is emptied before the scene is destroyed, so a second call finds nothing and does
    // nothing. Both opening and closing rely on that.
    if (const Ref<ReadyForBattle> scene = std::exchange(battleReady, {})) {
        scene->Restore();
        scene->GetObject().Destroy();
    }
}

// What shows.

void ReadyForBattlePopup::_SetUIViewState(ReadyForBattleViewState viewState)
{
    _viewState = viewState;
    const bool idle = viewState == ReadyForBattleViewState::Idle;
    // The player's card belongs to the search and found views; the idle screen does without it.
    myInfo->GetObject().SetActive(!idle);
    objectCancelButton->SetActive(viewState == ReadyForBattleViewState::Searching);
    // A search under way is not started again: the start button stands only on the idle league screen.
    battleStartButton->SetActive(idle && state == BATTLE_POPUP_STATE::PVP);
    enemyViewSelector->Select(viewState);
    for (const Ref<SceneObject>& object : idleOnly)
        object->SetActive(idle);
    for (const Ref<SceneObject>& object : searchOnly)
        object->SetActive(!idle);
}

void ReadyForBattlePopup::OnBattleStepChanged(BattleStep step)
{
    const auto index = static_cast<size_t>(step);
    // A step past the last marker clears the bar. With four markers, step 2 lights markers 0, 1
    // and 2, while step 4 or above puts out all four.
    if (index >= objectStep.size()) {
        for (const Ref<SceneObject>& marker : objectStep)
            marker->SetActive(false);
        return;
    }
    // A step lights every marker up to its own: a flow that leaves steps out (a match against the computer never
    // leaves a matchmaker it was never handed to) still reads as one bar filling up.
    for (size_t marker = 0; marker <= index; ++marker)
        if (objectStep[marker])
            objectStep[marker]->SetActive(true);
}

void ReadyForBattlePopup::OnEnemyLoaded()
{
    // With the opponent kept hidden, the view stays on searching and no versus effect follows.
    if (!visiableEnemy)
        return;
    // The stand is dressed from the same EnemyUserData that fills the card below, so the profile
    // must be loaded before this event is raised.
    battleReady->EnemySpotted();
    _SetUIViewState(ReadyForBattleViewState::FoundEnemy);
    const Ref<EnemyUserData> enemy = EnemyUserData::Instance();
    enemyInfo->UpdateInfo(enemy.Get(), enemy->league, enemy->family);
    StartRoutine(_Versus());
}

void ReadyForBattlePopup::OnTutorialEnemyLoaded()
{
    if (!visiableEnemy)
        return;
    battleReady->TutorialEnemySpotted();
    _SetUIViewState(ReadyForBattleViewState::FoundEnemy);
    enemyInfo->UpdateTutorialInfo();
    StartRoutine(_Versus());
}

Routine ReadyForBattlePopup::_Versus()
{
    // The card and the stand are already up when this wait begins. The effect, the hidden league
    // panel and the camera shake then arrive together.
    co_await engine::Seconds(kVersusDelay);
    co_await engine::NextFrame{};
    versusEffect->SetActive(true);
    objectLeague->SetActive(false);
    battleReady->ShakeCamera();
}

// Searching.

void ReadyForBattlePopup::_EnterFriendlySearch()
{
    // The back key is locked and the cancel button hidden, so a friendly search cannot be given up
    // from this screen. It ends with the battle or with a cancelled match, which leads back to the
    // family zone.
    CEO::Instance()->lockAndroidBackButton = true;
    PopupManager::Hide(kMoneyBar);
    battleReady->SearchForPVP(BATTLE_POPUP_STATE::PVP_Friendly);
    _SetUIViewState(ReadyForBattleViewState::Searching);
    // This must follow _SetUIViewState, which has just switched the cancel button on for the
    // searching view.
    objectCancelButton->SetActive(false);
}

void ReadyForBattlePopup::PvPUserSearch()
{
    // A full box does not forbid the battle. The player is asked first, and a yes goes on to the
    // same search as below.
    if (LocalUserData::Instance()->IsPvpBoxFull()) {
        PopupManager::InfoYesOrNo("Label_Ready_For_Battle_Pvp_Box_Full",
                                  {this, &ReadyForBattlePopup::_StartPvPUserSearch});
        return;
    }
    _StartPvPUserSearch();
}

void ReadyForBattlePopup::_StartPvPUserSearch()
{
    if (!_BeginSearch(BattleType::PVP_User))
        return;
    // By now the screen already shows a search. During a tutorial the event takes the place of
    // _OpenBattle, so no match is requested from here.
    if (TutorialManager::Instance()->PlayingTutorialID() != TutorialID::INVALID) {
        // The tutorial drives its own search.
        TutorialManager::Instance()->SendEvent("ClickSearchPVP");
        return;
    }
    _OpenBattle(BattleType::PVP_User);
}

bool ReadyForBattlePopup::_BeginSearch(BattleType battleType)
{
    // This entry goes above the one pushed on opening, so the back key gives up the search instead
    // of leaving for the lobby.
    PushBackAction({this, &ReadyForBattlePopup::OnSearchBack});
    battleReady->SearchForPVP(BATTLE_POPUP_STATE::PVP);
    PopupManager::Hide(kMoneyBar);
    if (CEO::Instance()->state != GlobalState::Idle)
        return false;
    // OnBattleStepChanged only adds light as the steps climb, so the markers of an earlier search
    // have to be put out before a new one.
    for (const Ref<SceneObject>& marker : objectStep)
        marker->SetActive(false);
    _SetUIViewState(ReadyForBattleViewState::Searching);
    battleReady->SearchForPVP(BATTLE_POPUP_STATE::PVP);
    return true;
}

void ReadyForBattlePopup::_OpenBattle(BattleType battleType)
{
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // The match is requested only once the battle has opened, because the request goes through
    // that battle's own network controller.
    if (holder->OpenBattle(battleType))
        holder->GameSceneNetCtrl()->Req_WAS_Match();
    GetObject().SetActive(true);
}

void ReadyForBattlePopup::TestAIBattleSearch()
{
    // The test searches go straight to these two steps, without the full box question or the
    // tutorial check of a player's search.
    if (_BeginSearch(BattleType::PVP_AI))
        _OpenBattle(BattleType::PVP_AI);
}

void ReadyForBattlePopup::TestMultiAIBattleSearch()
{
    if (_BeginSearch(BattleType::PVP_AI_Test))
        _OpenBattle(BattleType::PVP_AI_Test);
}

void ReadyForBattlePopup::TestLocalBattle()
{
    if (CEO::Instance()->state == GlobalState::Idle)
        BattleTestSceneController::Open();
}

void ReadyForBattlePopup::TestPVEBattleSearch()
{
    if (_BeginSearch(BattleType::PVP_CoOp))
        _OpenBattle(BattleType::PVP_CoOp);
}

bool ReadyForBattlePopup::OnRequestedMatch()
{
    // The matchmaker's answer to a search already given up finds the screen idle: its back key stays free.
    if (_viewState != ReadyForBattleViewState::Searching)
        return true;
    // From here the match can no longer be given up: the key is locked and the button goes. The
    // lock is lifted when the match is cancelled or the screen has closed.
    CEO::Instance()->lockAndroidBackButton = true;
    objectCancelButton->SetActive(false);
    return true;
}

// Cancelling and leaving.

void ReadyForBattlePopup::_PopSearchBackEntry()
{
    // The top entry is removed only when it belongs to this popup, so a dialog opened above the
    // screen keeps its own. Were the search entry left behind, the next press of the back key
    // would cancel a search that is already over.
    auto& stack = *RadioStation::OnPopupBack;
    if (!stack.empty() && stack.back().popupID == popupBaseData.id)
        stack.pop_back();
}

void ReadyForBattlePopup::CancelPvPUserSearch()
{
    _PopSearchBackEntry();
    OnSearchBack();
}

void ReadyForBattlePopup::OnSearchBack()
{
    // The running match is shut down before the screen is reset. _CancelMatchTimeOut leaves this
    // call out, since there the news of the cancelling comes from outside.
    CEO::Instance()->ShutDown();
    _CancelSearchOnScreen();
}

void ReadyForBattlePopup::_CancelMatchTimeOut()
{
    _PopSearchBackEntry();
    _CancelSearchOnScreen();
}

void ReadyForBattlePopup::_CancelSearchOnScreen()
{
    CEO::Instance()->lockAndroidBackButton = false;
    battleReady->Cancel();
    PopupManager::UnHide(kMoneyBar);
    // A friendly battle has no idle view to fall back on, so the screen is left altogether and the
    // resets below are skipped.
    if (state == BATTLE_POPUP_STATE::PVP_Friendly) {
        zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Family);
        return;
    }
    // These two lines undo what _Versus did, in case the match is cancelled after the opponent was
    // shown.
    versusEffect->SetActive(false);
    objectLeague->SetActive(true);
    _SetUIViewState(ReadyForBattleViewState::Idle);
}

void ReadyForBattlePopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void ReadyForBattlePopup::OnClickLeagueReward()
{
    PopupManager::Open("LeagueRewardInfoPopup");
}

void ReadyForBattlePopup::OnClickLeagueRanking()
{
    PopupManager::Open("LeaguePopup");
}

void ReadyForBattlePopup::OnClickEquip()
{
    PopupManager::Open<EquipPresetPopup>();
}
