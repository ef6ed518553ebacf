#pragma once

#include "core/ready_for_battle_popup_data.h"
#include "net/battle/battle_step.h"
#include "net/protocol/battle_enums.h"
#include "ui/popup_base.h"

class CheckSeasonStart;
class LeagueFameGauge;
class LabelGradeArray;
class ObjectSelector;
class ReadyForBattle;
class SpriteGradeArray;
class SpriteGradeColorArray;
class UserData;
namespace engine {
class Label;
class Picture;
class Sprite;
} // namespace engine
namespace MasterData {
struct WASObjectLeague;
struct WASObject_Family;
} // namespace MasterData

/// What the opponent's side of the search screen shows.
ENGINE_ENUM(ReadyForBattleViewState, Idle, Searching, FoundEnemy);

/// A player's card on the search screen: name, level, family, league and fame.
class ReadyForBattleInfo : public Component {
public:
    /// Nothing without a profile.
    void UpdateInfo(const UserData* userData, const Shared<MasterData::WASObjectLeague>& leagueInfo,
                    const Shared<MasterData::WASObject_Family>& family);
    /// The opponent of the tutorial's battles.
    void UpdateTutorialInfo();

private:
    Ref<engine::Label> userName;
    Ref<engine::Label> familyName;
    OptionalRef<engine::Label> leagueName;
    Ref<engine::Label> leagueScore;
    Ref<engine::Picture> familyMark;
    Ref<engine::Sprite> leagueMark;
    OptionalRef<SpriteGradeArray> spriteGradeLeagueBack;
    Ref<engine::Label> labelLevel;

    ENGINE_COMPONENT(ReadyForBattleInfo, Component, userName, familyName, leagueName, leagueScore, familyMark,
                     leagueMark, spriteGradeLeagueBack, labelLevel)
};

/// The player's own league on the search screen: mark, fame, group and rank.
class ReadyForBattleMyLeague : public Component {
private:
    void OnActivate() override;

    Ref<engine::Sprite> leagueMark;
    Ref<engine::Label> labelFame;
    Ref<LeagueFameGauge> leagueFameGauge;
    Ref<engine::Label> labelLeagueName;
    Ref<engine::Label> labelLeagueGroupName;
    Ref<engine::Label> labelLeagurGroupRank;
    OptionalRef<SpriteGradeArray> spriteGradeLeagueBack;
    OptionalRef<SpriteGradeColorArray> spriteGradeGauge;
    OptionalRef<LabelGradeArray> labelGradeFame;

    ENGINE_COMPONENT(ReadyForBattleMyLeague, Component, leagueMark, labelFame, leagueFameGauge, labelLeagueName,
                     labelLeagueGroupName, labelLeagurGroupRank, spriteGradeLeagueBack, spriteGradeGauge,
                     labelGradeFame)
};

/// The battle search screen, opened by the lobby's battle button and by a friendly battle's challenge. It opens the
/// battle and follows the match that the network code runs: the steps fill, the opponent appears, and the battle
/// takes over. Until the matchmaker has attached, a league search can be cancelled.
class ReadyForBattlePopup : public PopupBase {
public:
    void PvPUserSearch();
    void CancelPvPUserSearch();
    void OnClickLeagueReward();
    void OnClickLeagueRanking();
    void OnClickEquip();
    void TestAIBattleSearch();
    void TestMultiAIBattleSearch();
    void TestPVEBattleSearch();
    /// Opens the battle test scene, for a battle of chosen players on this device alone.
    void TestLocalBattle();
    void OnBackButton();
    void OnSearchBack();

    bool OnRequestedMatch();
    void OnEnemyLoaded();
    void OnTutorialEnemyLoaded();
    void OnStartLoading() {}
    void OnBattleStepChanged(BattleStep step);

    ReadyForBattleViewState ViewState() const { return _viewState; }

    int aiLoseStreak = 2;
    OptionalRef<SceneObject> robberyTestBtn, multyAITestBtn, AITestBtn;
    /// Opens the battle on this device alone, shown with the other test battles.
    OptionalRef<SceneObject> localTestBtn;
    Ref<SceneObject> battleReadyTemplate;
    Ref<ObjectSelector> enemyViewSelector;
    Ref<ReadyForBattleInfo> myInfo, enemyInfo;
    Ref<SceneObject> versusEffect;
    Ref<SceneObject> objectLeague;
    Ref<engine::Picture> renderTarget;
    std::vector<Ref<SceneObject>> objectStep;
    BATTLE_POPUP_STATE state = BATTLE_POPUP_STATE::PVP;
    /// The opponent is shown when found.
    bool visiableEnemy = true;
    Ref<SceneObject> objectCancelButton, battleStartButton;
    OptionalRef<CheckSeasonStart> checkSeasonStart;
    /// Also offers the robbery and several-computers tests, with `debugMode` on.
    bool testBattle = false;
    /// What is there only between searches, out of the way of the crews once a search is under way: the league's
    /// buttons, the mission, the boxes, the developer's tests.
    std::vector<Ref<SceneObject>> idleOnly;
    /// What is there only while a search is under way: the match's progress.
    std::vector<Ref<SceneObject>> searchOnly;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnter() override;
    void OnCloseEnd() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void _StartPvPUserSearch();
    /// The first steps of every search; false when the client is busy and no battle may open.
    bool _BeginSearch(BattleType battleType);
    void _OpenBattle(BattleType battleType);
    void _SetUIViewState(ReadyForBattleViewState viewState);
    void _EnterFriendlySearch();
    void _CancelMatchTimeOut();
    void _CancelSearchOnScreen();
    void _PopSearchBackEntry();
    void _DestroyReadyScene();
    Routine _CloseLoadingPage();
    Routine _Versus();

    ReadyForBattlePopupData _data;
    ReadyForBattleViewState _viewState = ReadyForBattleViewState::Idle;
    bool _preFog = false;
    RoutineHandle _closeLoadingPage;
    Ref<ReadyForBattle> battleReady;

    ENGINE_COMPONENT(ReadyForBattlePopup, PopupBase, aiLoseStreak, robberyTestBtn, multyAITestBtn, AITestBtn,
                     localTestBtn, battleReadyTemplate, enemyViewSelector, myInfo, enemyInfo, versusEffect,
                     objectLeague, renderTarget, objectStep, visiableEnemy, objectCancelButton, battleStartButton,
                     checkSeasonStart, testBattle, idleOnly, searchOnly)
};
