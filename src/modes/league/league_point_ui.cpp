/*
 * Plays the fame part of a battle result. UpdateUI sets the gauge to the old league and fame,
 * StartLeagueGauge picks a rising or a falling routine, and both end in _Finish, which stops the
 * sound, runs the new-record panels after a win and calls EndElement. A rise into a higher league
 * halts for the promotion popup; the routine and the popup's callbacks work together through
 * _reached, _lo, _hi and _leaguePromotePopupOpened. The popup takes its rewards from the data
 * passed to it, but its league from LocalUserData.
 */
#include "modes/league/league_point_ui.h"

#include "battle/hud/results/game_result_popup.h"
#include "battle/hud/results/result_elements.h"
#include "core/util.h"
#include "cutscenes/timeline/cut_scene_actor.h"
#include "cutscenes/timeline/cut_scene_manager.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/audio/audio_source.h"
#include "engine/graph/state_graph.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "lobby/shop/cash_shop_manager.h"
#include "net/web/local_user_data.h"
#include "ui/grid_base.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(NewRecordUI_ElementBase, OnStopRecord)
ENGINE_REGISTER(NewRecordUI_ElementBase_Fame)
ENGINE_REGISTER(NewRecordUI_ElementBase_League)
ENGINE_REGISTER(NewRecordUI, OnClickNext)
ENGINE_REGISTER(LeaguePointUI, StartLeagueGauge)
ENGINE_REGISTER(LeaguePromotePopup)

namespace {

/// What a bar shows when it is to look empty yet still draw its cap.
constexpr float kAlmostEmpty = 0.0001f;
/// The gain marker stays fully shown this long before it fades.
constexpr double kIncrementHold = 0.5;

Shared<MasterData::MasterLeagueInfo> League(uint32_t id)
{
    return MasterTable::Instance()->GetMasterLeagueInfo(id);
}

/// Where a fame stands within its league, from 0 at its start to 1 at its promotion.
float Position(const MasterData::MasterLeagueInfo& league, float fame)
{
    // Both ends become floats before the subtraction, so bounds in the wrong order give a negative
    // range rather than a wrapped one. From 1000 to 1500, a fame of 1200 gives 200 / 500 = 0.4.
    // The result is not clamped: a fame outside the league falls below 0 or above 1.
    const float range = static_cast<float>(league.PromoteFame) - static_cast<float>(league.StartFame);
    return range > 0 ? (fame - static_cast<float>(league.StartFame)) / range : 1.0f;
}

std::string Whole(float fame)
{
    return FormatValue(fame, "F0");
}

} // namespace

// New records.

void NewRecordUI_ElementBase::InitRewardCard()
{
    // The card is made on the first record and reused afterwards. It starts hidden, and
    // PlayNewRecord shows it.
    if (!_loadedRewardCard) {
        _loadedRewardCard = RewardCard::InstanciateRewardCard(rewardCardTemplate, *pivotRewardCard);
        _loadedRewardCard->GetObject().SetActive(false);
    }
}

void NewRecordUI_ElementBase::OnStopRecord()
{
    if (_loadedRewardCard)
        _loadedRewardCard->GetObject().SetActive(false);
    GetObject().SetActive(false);
}

bool NewRecordUI_ElementBase_Fame::IsNewRecord(const MasterData::BattleResult& result) const
{
    return !result.rewards_highest_fame.empty();
}

// The result is taken by value so that it lives in the coroutine's own frame; a reference could
// outlive its object across a co_await.
Routine NewRecordUI_ElementBase_Fame::PlayNewRecord(MasterData::BattleResult result)
{
    InitRewardCard();
    _loadedRewardCard->GetObject().SetActive(true);
    GetObject().SetActive(true);
    labelOldFame->SetText(FormatValue(result.old_fame, "N0"));
    labelNewFame->SetText(FormatValue(result.new_fame, "N0"));
    // front() needs a non-empty list, which IsNewRecord has established before this routine is
    // started. Only the first reward gets a card.
    _loadedRewardCard->SetReward(*result.rewards_highest_fame.front());
    co_await engine::NextFrame{};
}

bool NewRecordUI_ElementBase_League::IsNewRecord(const MasterData::BattleResult& result) const
{
    return !result.rewards_highest_league.empty();
}

Routine NewRecordUI_ElementBase_League::PlayNewRecord(MasterData::BattleResult result)
{
    InitRewardCard();
    _loadedRewardCard->GetObject().SetActive(true);
    GetObject().SetActive(true);
    const auto league = League(result.new_league_master_id);
    if (!league) {
        Debug::LogErrorFormat("NewRecordUI_ElementBase_League - Invalid league {0}", result.new_league_master_id);
        co_return;
    }
    spriteLeague->SetImage(league->Icon);
    labelLeague->SetText(league->LocalLeagueName());
    _loadedRewardCard->SetReward(*result.rewards_highest_league.front());
    co_await engine::NextFrame{};
}

Routine NewRecordUI::PlayNewRecord(MasterData::BattleResult result)
{
    // The touch area stays off until an element has finished playing, so a tap cannot end its turn
    // early.
    objectTouch->SetActive(false);
    co_await engine::NextFrame{};
    for (const Ref<NewRecordUI_ElementBase>& element : recordElements) {
        if (!element->IsNewRecord(result))
            continue;
        GetObject().SetActive(true);
        // A routine runs only on a shown object: the element is shown for its turn.
        element->GetObject().SetActive(true);
        co_await element->StartRoutine(element->PlayNewRecord(result));
        // Raised before the touch area appears, so that a tap, which lowers it, cannot come first
        // and be overwritten.
        _waitPlayRecord = true;
        objectTouch->SetActive(true);
        co_await engine::Until([this] { return !_waitPlayRecord; });
        element->OnStopRecord();
    }
    co_await engine::NextFrame{};
    // Its backdrop would cover the result's buttons.
    GetObject().SetActive(false);
}

void NewRecordUI::OnClickNext()
{
    _waitPlayRecord = false;
    objectTouch->SetActive(false);
}

// The fame gauge of the result.

void LeaguePointUI::UpdateUI(const GameResultPopupData& data, BattleType /*type*/)
{
    _result = data.battleResult;
    if (!_result)
        return;
    // StartLeagueGauge does nothing until this is set, because it dereferences _result.
    _initialized = true;
    if (newRecordUI)
        newRecordUI->GetObject().SetActive(false);
    gaugeFullEffect->SetActive(false);
    thumbCursor->SetAlpha(0);
    _SetLeaguInfo(_result->old_league_master_id);
    leaguePoint->SetText(std::to_string(_result->old_fame));
    _leaguePromotionReward = !_result->rewards_highest_league.empty();
    const auto old = League(_result->old_league_master_id);
    if (!old)
        return;
    // The upper bar holds the old fame. A win grows the lower bar towards the new fame, while the
    // falling routine shrinks the upper one.
    upperSlider->SetValue(engine::Clamp01(Position(*old, static_cast<float>(_result->old_fame))));
    lowwerSlider->SetValue(kAlmostEmpty);
}

void LeaguePointUI::_SetLeaguInfo(uint32_t leagueID)
{
    if (const auto league = League(leagueID)) {
        upperSlider->SetBarColor(Util::HexToRGB(league->LeagueColor));
        leagueName->SetText(league->LocalLeagueName());
        leagueFlag->SetImage(league->Icon);
    }
    // The following league is found by id + 1, so ids have to run without gaps in order of rank.
    // After the last league there is no row, and both labels are blanked.
    const auto next = League(leagueID + 1);
    if (!next) {
        nextLeagueName->SetText("");
        nextLeagueStartPoint->SetText("");
        return;
    }
    nextLeagueName->SetText(next->LocalLeagueName());
    nextLeagueStartPoint->SetText(std::to_string(next->StartFame));
    nextLeagueStartPoint->SetColor(Util::HexToRGB(next->LeagueColor));
}

void LeaguePointUI::StartLeagueGauge()
{
    if (!_initialized)
        return;
    const auto& result = *_result;
    // Everything but a win takes the falling routine. If no fame was lost and the league is the
    // same, its loop is skipped and the final values are set directly.
    if (result.IsWin()) {
        // The min stops the unsigned gain from wrapping: 90 after 100 gives 0.
        StartRoutine(_Routine_FadeOutIncrement(result.new_fame - std::min(result.new_fame, result.old_fame)),
                     "FadeOutIncrement");
        StartRoutine(_Routine_IncreaseGauge(result.old_league_master_id, result.new_league_master_id, result.old_fame,
                                            result.new_fame),
                     "IncreaseGauge");
    } else {
        StartRoutine(_Routine_DecreaseGauge(result.old_league_master_id, result.new_league_master_id, result.old_fame,
                                            result.new_fame),
                     "DecreaseGauge");
    }
}

Routine LeaguePointUI::_Routine_FadeOutIncrement(uint32_t gain)
{
    fameIncrement->SetText("+ " + std::to_string(gain));
    thumbCursor->SetAlpha(1);
    co_await engine::RealSeconds(kIncrementHold);
    // Hold and fade together last as long as the gauge: with a duration of 2 seconds, the marker
    // holds for 0.5 and fades for 1.5.
    const float fadeTime = gaugeAnmatingDuration - static_cast<float>(kIncrementHold);
    float elapsed = 0;
    while (elapsed <= fadeTime) {
        // The fade stands still while the promotion popup is open, as the gauge does, so the two
        // stay in step.
        if (!_leaguePromotePopupOpened) {
            elapsed += engine::Time::RealDelta();
            thumbCursor->SetAlpha(1 - engine::Clamp01(elapsed / fadeTime));
        }
        co_await engine::NextFrame{};
    }
    thumbCursor->SetAlpha(0);
}

Routine LeaguePointUI::_Routine_IncreaseGauge(uint32_t prev, uint32_t cur, uint32_t oldFame, uint32_t newFame)
{
    const Util::EasingFunction ease = Util::GetEasingFunction(easeType);
    const float from = static_cast<float>(oldFame), to = static_cast<float>(newFame);
    _StartSound();
    // No higher league was reached, so no popup can interrupt and the time can be read straight
    // from the clock.
    if (prev >= cur) {
        if (const auto league = League(cur)) {
            float shown = from;
            const float start = engine::Time::RealNow();
            // Ends once the easing yields the new fame, so every easing used here must return its
            // end value at ratio 1.
            while (shown < to) {
                const float ratio = engine::Clamp01((engine::Time::RealNow() - start) / gaugeAnmatingDuration);
                shown = ease(from, to, ratio);
                lowwerSlider->SetValue(engine::Clamp01(Position(*league, shown)));
                leaguePoint->SetText(Whole(shown));
                co_await engine::NextFrame{};
            }
            leaguePoint->SetText(std::to_string(newFame));
            lowwerSlider->SetValue(Position(*league, to));
        }
        co_await _Finish(true);
        co_return;
    }

    // Up through every league passed, stopping at the one reached: a fame beyond its promotion bound opens no
    // popup for a league past it.
    _reached = prev;
    // These bounds belong to the league now on the gauge. _OnPromotePopupOpened moves them on, and
    // the loop below reads them afresh on each pass. Without a row, 0 and 1 keep the division by
    // their difference valid.
    const auto first = League(prev);
    _lo = first ? static_cast<float>(first->StartFame) : 0;
    _hi = first ? static_cast<float>(first->PromoteFame) : 1;
    // Time is summed frame by frame rather than taken from a start time, so the wait for a popup
    // does not use up the animation.
    float shown = from, elapsed = 0;
    while (shown < to) {
        elapsed += engine::Time::RealDelta();
        shown = ease(from, to, engine::Clamp01(elapsed / gaugeAnmatingDuration));
        // Going from 180 to 210 with a bound at 200, the first value at or past 200 fills the bar,
        // writes 200 and opens the popup. With the next league running from 200 to 300, the bar
        // then continues from (shown - 200) / 100.
        if (shown >= _hi && _reached < cur) {
            // Must be raised before the popup opens, since _OnPromotePopupOpened reads it to
            // choose the league to show.
            ++_reached;
            lowwerSlider->SetValue(1);
            leaguePoint->SetText(Whole(_hi));
            gaugeFullEffect->SetActive(true);
            co_await engine::RealSeconds(promotionDelay);
            _OpenPromotePopup();
            co_await engine::Until([this] { return !_leaguePromotePopupOpened; });
            co_await engine::NextFrame{};
            continue;
        }
        lowwerSlider->SetValue(engine::Clamp01((shown - _lo) / (_hi - _lo)));
        leaguePoint->SetText(Whole(shown));
        co_await engine::NextFrame{};
    }
    leaguePoint->SetText(std::to_string(newFame));
    if (const auto reached = League(cur))
        lowwerSlider->SetValue(engine::Clamp01(Position(*reached, to)));
    // The upper bar still stood for the old fame, which has no place in the scale of the league
    // reached.
    upperSlider->SetValue(0);
    co_await _Finish(true);
}

void LeaguePointUI::_OpenPromotePopup()
{
    // Set here rather than in the opened callback: the gauge routine begins waiting for it to
    // clear right after this call and would otherwise run on at once.
    _leaguePromotePopupOpened = true;
    std::vector<MasterData::BaseReward> rewards;
    for (const auto& reward : _result->rewards_highest_league)
        rewards.push_back(*reward);
    SLUD::SaveNewRewardData(rewards);
    // Left empty when the result has no league rewards; the popup then finds no reward list and
    // skips its reward grid.
    Any data;
    if (_leaguePromotionReward)
        data = rewards;
    PopupManager::Open<LeaguePromotePopup>(std::move(data), {this, &LeaguePointUI::_OnPromotePopupOpened},
                                           {this, &LeaguePointUI::_OnPromotePopupClosed});
}

void LeaguePointUI::_OnPromotePopupOpened()
{
    // The gauge is switched to the new league only now, so it stays full in the old league's
    // colours until this callback runs.
    gaugeFullEffect->SetActive(false);
    upperSlider->SetValue(0);
    lowwerSlider->SetValue(0);
    if (const auto league = League(_reached)) {
        _lo = static_cast<float>(league->StartFame);
        _hi = static_cast<float>(league->PromoteFame);
    }
    _SetLeaguInfo(_reached);
    _StopSound();
}

void LeaguePointUI::_OnPromotePopupClosed()
{
    // Lets both the gauge routine and the fade of the gain marker go on.
    _leaguePromotePopupOpened = false;
    _StartSound();
}

Routine LeaguePointUI::_Routine_DecreaseGauge(uint32_t prev, uint32_t cur, uint32_t oldFame, uint32_t newFame)
{
    const Util::EasingFunction ease = Util::GetEasingFunction(easeType);
    const float from = static_cast<float>(oldFame), to = static_cast<float>(newFame);
    if (newFame < oldFame)
        _StartSound();
    const auto old = League(prev), now = League(cur);
    if (cur < prev && old && now) {
        const float oldLength = engine::Clamp01(Position(*old, from));
        const float curLength = engine::Clamp01(Position(*now, to));
        // The whole way down, measured in bar lengths. Falling from league 5 at 0.25 to league 3
        // at 0.75 gives 0.25 + 0.25 + 1 = 1.5, so the value below runs from 2.25 to 0.75. Its
        // fraction is the bar's fill, and its whole part is the number of leagues still to drop.
        const float shrink = (1 - curLength) + oldLength + static_cast<float>(prev - cur - 1);
        float floorLeft = std::floor(curLength + shrink);
        uint32_t shown = prev;
        float elapsed = 0;
        while (elapsed <= gaugeAnmatingDuration) {
            elapsed += engine::Time::RealDelta();
            const float ratio = engine::Clamp01(elapsed / gaugeAnmatingDuration);
            leaguePoint->SetText(Whole(ease(from, to, ratio)));
            const float value = curLength + ease(shrink, 0, ratio);
            // A smaller whole part means the bar has run empty and starts full in the league
            // below. In the example, passing 2 shows league 4 and passing 1 shows league 3.
            if (std::floor(value) < floorLeft) {
                _SetLeaguInfo(--shown);
                floorLeft = std::floor(value);
            }
            upperSlider->SetValue(std::fmod(value, 1.0f));
            co_await engine::NextFrame{};
        }
        // Names the final league outright, so the end state does not depend on how many crossings
        // the frames caught.
        _SetLeaguInfo(cur);
        leaguePoint->SetText(std::to_string(newFame));
        upperSlider->SetValue(curLength);
        lowwerSlider->SetValue(0);
    } else if (now) {
        // Reached when the league did not drop, or when the old league has no row; the bar then
        // moves on the current league's scale alone.
        float shown = from;
        const float start = engine::Time::RealNow();
        while (shown > to) {
            shown = ease(from, to, engine::Clamp01((engine::Time::RealNow() - start) / gaugeAnmatingDuration));
            upperSlider->SetValue(engine::Clamp01(Position(*now, shown)));
            leaguePoint->SetText(Whole(shown));
            // A fame below the league's start leaves the bar at 0 while the number keeps falling;
            // the sound ends with the bar, not with the number.
            if (upperSlider->Value() <= 0)
                _StopSound();
            co_await engine::NextFrame{};
        }
        leaguePoint->SetText(std::to_string(newFame));
        upperSlider->SetValue(Position(*now, to));
    }
    co_await _Finish(false);
}

Routine LeaguePointUI::_Finish(bool won)
{
    _StopSound();
    // The records' panel is hidden until it has something to show, so the sequence runs here.
    if (won && newRecordUI)
        co_await StartRoutine(newRecordUI->PlayNewRecord(*_result), "NewRecord");
    // After a win with a records panel, this is reached only when each record shown has been
    // dismissed by a tap.
    EndElement();
}

void LeaguePointUI::_StartSound()
{
    // The IsPlaying check lets a call during playback pass without starting the clip over.
    if (gaugeEffectSound && !gaugeEffectSound->IsPlaying())
        gaugeEffectSound->Play();
}

void LeaguePointUI::_StopSound()
{
    if (gaugeEffectSound && gaugeEffectSound->IsPlaying())
        gaugeEffectSound->Stop();
}

// The promotion popup.

void LeaguePromotePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // LeaguePointUI passes a list only when the result has league rewards; without one the grid is
    // left alone and the reward event is not sent.
    if (const auto* rewards = data.TryGet<std::vector<MasterData::BaseReward>>()) {
        gridReward->ClearChilds();
        StartRoutine(DelayAddCell(*rewards), "DelayAddCell");
        leagueFSM->SendEvent("LeagueReward");
    }
    const auto& mine = LocalUserData::Instance()->league;
    // Without a league or its row, the mark, the text and the condition key are left as they are,
    // and the popup still opens.
    if (const auto league = mine ? mine->MasterLeague() : nullptr) {
        if (league->DynamicIcon.empty())
            Debug::LogErrorFormat("LeaguePromotePopup - no animated mark for league {0}", league->ID);
        else
            _ShowLeagueMarkDynamic();
        labelLeagueNotification->SetText(Localize("Code_League_Promote", league->LocalLeagueName()));
        conditionData->conditionKey = league->League;
    }
    cutsceneManager->PlayCutscene();
    PopupBase::OnOpenEnter(data, open);
}

// Adds the rewards one at a time, timeForDelayReward seconds apart. The list is copied into the
// routine because it goes on after OnOpenEnter has returned.
Routine LeaguePromotePopup::DelayAddCell(std::vector<MasterData::BaseReward> rewards)
{
    co_await engine::NextFrame{};
    for (const MasterData::BaseReward& reward : rewards) {
        gridReward->AddCells(std::vector{PvPVictoryRewardCellData(reward)});
        co_await engine::Seconds(timeForDelayReward);
    }
}

void LeaguePromotePopup::_ShowLeagueMarkDynamic()
{
    // Dereferences the player's league and its row unchecked, so it may be called only once both
    // are known to exist, as OnOpenEnter has made sure.
    const auto league = LocalUserData::Instance()->league->MasterLeague();
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        league->DynamicIcon_AssetBundleName, league->DynamicIcon, LoadedAssetType::OutGameAsset);
    if (!original)
        return;
    _loadedLeagueMark = engine::Instantiate(original, pivotLeagueMark);
    const Ref<Widget> own = GetComponent<Widget>();
    // Shifts the whole mark by the popup's own depth and keeps the order of its parts: with the
    // popup at 100, parts at 1 and 3 move to 101 and 103.
    for (const Ref<Widget>& widget : _loadedLeagueMark->GetComponentsInChildren<Widget>(true))
        widget->SetDepth(widget->Depth() + (own ? own->Depth() : 0));
}

void LeaguePromotePopup::OnCloseEnd()
{
    // There may be no mark, either because the league names none or because its asset did not
    // load.
    if (_loadedLeagueMark)
        _loadedLeagueMark->Destroy();
    _loadedLeagueMark = nullptr;
    const auto& mine = LocalUserData::Instance()->league;
    CashShopManager::Instance()->CheckCashShopPopup(DefsShop::PackagePopupCondition::LeaguePromote,
                                                    mine ? mine->league_master_id : 0);
}
