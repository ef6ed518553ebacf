#pragma once

#include "battle/hud/results/result_ui.h"
#include "data/master/base_reward.h"
#include "engine/ui/easing.h"
#include "net/web/records/battle_result.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class CutSceneActorConditionData;
class CutSceneManager;
class GridBase;
class RewardCard;
namespace engine {
class AudioSource;
class StateGraph;
} // namespace engine

/// One kind of new record after a won league battle, with the reward that it gave.
class NewRecordUI_ElementBase : public Component {
public:
    virtual bool IsNewRecord(const MasterData::BattleResult& result) const = 0;
    virtual Routine PlayNewRecord(MasterData::BattleResult result) = 0;
    void OnStopRecord();

protected:
    void InitRewardCard();

    Ref<RewardCard> rewardCardTemplate;
    Ref<SceneObject> pivotRewardCard;
    OptionalRef<RewardCard> _loadedRewardCard;

    ENGINE_COMPONENT(NewRecordUI_ElementBase, Component, rewardCardTemplate, pivotRewardCard)
};

class NewRecordUI_ElementBase_Fame : public NewRecordUI_ElementBase {
public:
    bool IsNewRecord(const MasterData::BattleResult& result) const override;
    Routine PlayNewRecord(MasterData::BattleResult result) override;

private:
    Ref<Label> labelOldFame;
    Ref<Label> labelNewFame;

    ENGINE_COMPONENT(NewRecordUI_ElementBase_Fame, NewRecordUI_ElementBase, labelOldFame, labelNewFame)
};

class NewRecordUI_ElementBase_League : public NewRecordUI_ElementBase {
public:
    bool IsNewRecord(const MasterData::BattleResult& result) const override;
    Routine PlayNewRecord(MasterData::BattleResult result) override;

private:
    Ref<Sprite> spriteLeague;
    Ref<Label> labelLeague;

    ENGINE_COMPONENT(NewRecordUI_ElementBase_League, NewRecordUI_ElementBase, spriteLeague, labelLeague)
};

/// The new records of a battle, one after another, each waiting for a tap.
class NewRecordUI : public Component {
public:
    Routine PlayNewRecord(MasterData::BattleResult result);
    void OnClickNext();
    bool Waiting() const { return _waitPlayRecord; }

private:
    std::vector<Ref<NewRecordUI_ElementBase>> recordElements;
    Ref<SceneObject> objectTouch;

    bool _waitPlayRecord = false;

    ENGINE_COMPONENT(NewRecordUI, Component, recordElements, objectTouch)
};

/// The result element of a league battle: the fame runs from before to after, through every league that it
/// passes, with the promotion popup on the way up; a win then shows its new records.
class LeaguePointUI : public ResultElementBaseUI {
public:
    void UpdateUI(const GameResultPopupData& result, BattleType type) override;
    void StartLeagueGauge();

private:
    void _SetLeaguInfo(uint32_t leagueID);
    Routine _Routine_FadeOutIncrement(uint32_t gain);
    Routine _Routine_IncreaseGauge(uint32_t prev, uint32_t cur, uint32_t oldFame, uint32_t newFame);
    Routine _Routine_DecreaseGauge(uint32_t prev, uint32_t cur, uint32_t oldFame, uint32_t newFame);
    Routine _Finish(bool won);
    /// Keeps the highest league's rewards as news and opens the promotion's popup, which shows them when there are
    /// any.
    void _OpenPromotePopup();
    void _OnPromotePopupOpened();
    void _OnPromotePopupClosed();
    void _StartSound();
    void _StopSound();

    Ref<Label> leagueName;
    Ref<Sprite> leagueFlag;
    Ref<Label> leaguePoint;
    Ref<Label> nextLeagueName;
    Ref<Label> nextLeagueStartPoint;
    Ref<Slider> upperSlider;
    Ref<Slider> lowwerSlider;
    Ref<Widget> thumbCursor;
    Ref<Label> fameIncrement;
    Ref<SceneObject> gaugeFullEffect;
    OptionalRef<engine::AudioSource> gaugeEffectSound;
    float promotionDelay = 5;
    float gaugeAnmatingDuration = 1.5f;
    engine::Ease easeType = engine::Ease::easeInOutQuint;
    OptionalRef<NewRecordUI> newRecordUI;

    Shared<MasterData::BattleResult> _result;
    bool _initialized = false;
    bool _leaguePromotePopupOpened = false;
    bool _leaguePromotionReward = false;
    /// The bounds of the league that the rising gauge is in.
    float _lo = 0;
    float _hi = 1;
    uint32_t _reached = 0;

    ENGINE_COMPONENT(LeaguePointUI, ResultElementBaseUI, leagueName, leagueFlag, leaguePoint, nextLeagueName,
                     nextLeagueStartPoint, upperSlider, lowwerSlider, thumbCursor, fameIncrement, gaugeFullEffect,
                     gaugeEffectSound, promotionDelay, gaugeAnmatingDuration, easeType, newRecordUI)
};

/// A new league reached: its animated mark, its name, and the rewards of reaching it first, one by one.
class LeaguePromotePopup : public PopupBase {
private:
    Routine DelayAddCell(std::vector<MasterData::BaseReward> rewards);
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void _ShowLeagueMarkDynamic();

    Ref<SceneObject> pivotLeagueMark;
    Ref<Label> labelLeagueNotification;
    Ref<CutSceneActorConditionData> conditionData;
    Ref<CutSceneManager> cutsceneManager;
    Ref<engine::StateGraph> leagueFSM;
    Ref<GridBase> gridReward;
    float timeForDelayReward = 0.3f;

    OptionalRef<SceneObject> _loadedLeagueMark;

    ENGINE_COMPONENT(LeaguePromotePopup, PopupBase, pivotLeagueMark, labelLeagueNotification, conditionData,
                     cutsceneManager, leagueFSM, gridReward, timeForDelayReward)
};
