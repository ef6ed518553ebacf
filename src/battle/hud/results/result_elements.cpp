/*
 * Fills the panels and cells that present a battle's result. The PvP victory element just stores
 * the result in UpdateUI and draws rewards, badges and stars when its separate show operations are
 * called, while the defeat and PvE elements draw everything in UpdateUI. Grids are cleared before
 * being refilled, and a cell must be given exactly the record type its UpdateCellData unpacks.
 * Reward cells create their card on first use and then reuse it. Showing PvP rewards also updates
 * the local user's profile, so that step does more than draw. A separate component arranges
 * widgets in rows.
 */
#include "battle/hud/results/result_elements.h"

#include "battle/hud/damage/last_damage_info_ui.h"
#include "battle/hud/results/game_result_popup.h"
#include "battle/screens/battle_history_popup.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_reward.h"
#include "data/master/master_table.h"
#include "data/master/rows/results.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tweens.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "net/web/records/league_records.h"
#include "tutorials/tutorial_manager.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(PVPVictoryUI, UpdateReward, ShowPerformanceIcon, ShowStartCount, OnBattleDetail, OnClickLeft,
                OnClickRight)
ENGINE_REGISTER(PVPDefeatUI, OnBattleDetail, OnClickLeft, OnClickRight)
ENGINE_REGISTER(PVEVictoryUI)
ENGINE_REGISTER(PvPVictoryRewardCell)
ENGINE_REGISTER(PvEVictoryRewardCell)
ENGINE_REGISTER(BattlePerformanceIcon)
ENGINE_REGISTER(ResultObjects)

using ZantoPacket::EnumLastDamageInfo;

namespace {

constexpr float kBadgePopSeconds = 0.2f;

bool IsBox(const MasterData::BaseReward& reward)
{
    return reward.type1 == static_cast<uint32_t>(DefsReward::RewardType::PVP_BOX);
}

void OpenBattleDetail(const Shared<GameResultPopupData>& result)
{
    // Without histories the tap does nothing. Histories without a battle result still open,
    // presented as a loss.
    if (!result || result->battleHistories.empty())
        return;
    const bool win = result->battleResult && result->battleResult->IsWin();
    PopupManager::Open<BattleHistoryPopup>(BattleHistoryPopupData{win, result->battleHistories});
}

} // namespace

// The elements.

void PVPVictoryUI::UpdateUI(const GameResultPopupData& result, BattleType type)
{
    _type = type;
    // A copy is kept because the show operations run after this call has returned. The battle
    // result inside it remains shared with the caller.
    _curData = Make<GameResultPopupData>(result);
    _initialized = true;
}

void PVPVictoryUI::UpdateReward()
{
    if (!_curData || !_curData->battleResult)
        return;
    const MasterData::BattleResult& result = *_curData->battleResult;
    const auto& profile = LocalUserData::Instance();
    // Records on the profile how many stars this battle added to the league box: a win with 2
    // stars stores 2, or 0 when the box was already full.
    if (profile->league_star_box)
        profile->league_star_box->last_get_star = profile->AlreadyFullStar ? 0 : result.star_count;

    std::vector<MasterData::BaseReward> boxes;
    std::vector<MasterData::BaseReward> others;
    // Splits the rewards in their given order. The box card takes the first box, and everything
    // that is not a box goes to the row.
    for (const auto& reward : result.rewards)
        (IsBox(*reward) ? boxes : others).push_back(*reward);
    const bool friendly = _type == BattleType::PVP_FriendlyBattle;

    if (!boxes.empty()) {
        if (objectPvpBoxNoSlot)
            objectPvpBoxNoSlot->SetActive(false);
        if (pvpBoxRewardTemplate) {
            pvpBoxRewardTemplate->SetActive(true);
            if (const auto card = pvpBoxRewardTemplate->Instance())
                card->SetReward(boxes.front());
        }
        // Set on the shared profile when a box was won; a result without one leaves the flag as it
        // was.
        profile->has_new_pvp_box = true;
    } else {
        // With no box, the no-slot object takes the card's place, except after a friendly battle,
        // where both stay hidden.
        if (objectPvpBoxNoSlot)
            objectPvpBoxNoSlot->SetActive(!friendly);
        if (pvpBoxRewardTemplate)
            pvpBoxRewardTemplate->SetActive(false);
    }

    std::vector<PvPVictoryRewardCellData> cells;
    if (!others.empty()) {
        // Boxes are left out of what is saved here, as they are marked by has_new_pvp_box. The
        // save belongs to this method, so calling UpdateReward again repeats it.
        SLUD::SaveNewRewardData(others);
        for (const auto& reward : others)
            cells.emplace_back(reward);
        // The row moves aside whenever it holds rewards, even without a box, since the no-slot
        // object may then stand beside it.
        if (objectRewardRoot)
            objectRewardRoot->SetLocalPosition({kRewardRowBesideBox, 0, 0});
    } else {
        // A default cell draws as an empty slot. A ranked win without rewards therefore gets one
        // cell and keeps the section visible; a friendly win gets none and the section is hidden.
        if (!friendly)
            cells.emplace_back();
        if (objectRewardRoot)
            objectRewardRoot->SetLocalPosition({});
    }
    if (rewardSection)
        rewardSection->SetActive(!boxes.empty() || !cells.empty());
    if (gridReward) {
        gridReward->ClearChilds();
        gridReward->AddCells(cells);
    }
}

void PVPVictoryUI::ShowPerformanceIcon()
{
    if (!_initialized || !_curData || !_curData->battleResult || !performanceIconGrid)
        return;
    std::vector<PerformanceIconCellData> badges;
    const auto& ids = _curData->battleResult->performance_ids;
    // The delay follows the position in `ids`, not the number of badges found. With three ids and
    // no row for the second, the two badges appear at 0 and 0.2 seconds.
    for (size_t i = 0; i < ids.size(); ++i)
        if (const auto row = MasterTable::Instance()->GetMasterPerformanceIcon(ids[i]))
            badges.emplace_back(row, static_cast<float>(i) * kBadgeDelay);
    if (badgeSection)
        badgeSection->SetActive(!badges.empty());
    performanceIconGrid->ClearChilds();
    performanceIconGrid->AddCells(badges);
    performanceIconGrid->ResetPosition();
}

void PVPVictoryUI::ShowStartCount()
{
    if (_curData && _curData->battleResult)
        showStar(_curData->battleResult->star_count);
}

void PVPVictoryUI::_ShowStars(uint32_t count)
{
    if (!stars)
        return;
    // A star for each one won; the selector's objects are the rows of none to all.
    stars->Select(static_cast<int>(count));
}

void PVPVictoryUI::OnBattleDetail()
{
    OpenBattleDetail(_curData);
}

void PVPDefeatUI::UpdateUI(const GameResultPopupData& result, BattleType /*type*/)
{
    _result = Make<GameResultPopupData>(result);
    // When the blow has no source, Init is skipped and the section hidden, so the panel is not
    // filled from an empty record.
    const bool named = result.lastDamageInfo.FromWhere != EnumLastDamageInfo::LDI_NONE;
    if (named)
        lastDamageInfo->Init(result.lastDamageInfo);
    if (lastDamageSection)
        lastDamageSection->SetActive(named);
    std::vector<PvPVictoryRewardCellData> cells;
    // Unlike the victory row, boxes are listed here among the other rewards and no empty slot is
    // added. A missing result gives no cells and hides the section.
    if (result.battleResult)
        for (const auto& reward : result.battleResult->rewards)
            cells.emplace_back(*reward);
    if (rewardSection)
        rewardSection->SetActive(!cells.empty());
    if (!gridReward)
        return;
    gridReward->ClearChilds();
    gridReward->AddCells(cells);
}

void PVPDefeatUI::OnBattleDetail()
{
    OpenBattleDetail(_result);
}

void PVEVictoryUI::UpdateUI(const GameResultPopupData& result, BattleType /*type*/)
{
    // Assigned first because SendRewardCount reads it; a true answer also guarantees that the loop
    // below can dereference _result.
    _result = result.battleResult;
    rewardGrid->ClearChilds();
    if (SendRewardCount()) {
        // The rewards are copied out of their shared pointers because the PvE cell unpacks its
        // item as a plain BaseReward.
        std::vector<MasterData::BaseReward> rewards;
        for (const auto& reward : _result->rewards)
            rewards.push_back(*reward);
        rewardGrid->AddCells(rewards);
        rewardGrid->ResetPosition();
    }
    if (rewardSection)
        rewardSection->SetActive(SendRewardCount());
    // The star depends on replay and tutorial state alone; either one hides it.
    PveStar->SetActive(!ScenarioManager::Instance()->IsReplaying && !TutorialManager::Instance()->isPlaying());
}

bool PVEVictoryUI::SendRewardCount() const
{
    return _result && !_result->rewards.empty();
}

// The cells.

PvPVictoryRewardCellData::PvPVictoryRewardCellData(uint32_t type1, uint32_t type2, uint32_t amount)
    : IsEmptyReward{false}, rewardType1{type1}, rewardType2{type2}, rewardAmount{amount}
{
}

// Delegating marks the cell as filled, so even a reward with amount 0 is drawn as a card and not
// as an empty slot.
PvPVictoryRewardCellData::PvPVictoryRewardCellData(const MasterData::BaseReward& reward)
    : PvPVictoryRewardCellData{reward.type1, reward.type2, reward.amount}
{
}

void PvPVictoryRewardCell::UpdateCellData(const Any& item)
{
    const auto& record = item.Get<PvPVictoryRewardCellData>();
    if (objectEmptyReward)
        objectEmptyReward->SetActive(record.IsEmptyReward);
    // A card from earlier data is hidden, not destroyed, so the cell can reuse it; that is why the
    // path below activates the card each time.
    if (record.IsEmptyReward) {
        if (_loadedRewardCard)
            _loadedRewardCard->SetActive(false);
        return;
    }
    if (!_loadedRewardCard)
        _loadedRewardCard = RewardCard::InstanciateRewardCard(rewardCardTemplate, GetObject());
    _loadedRewardCard->SetActive(true);
    _loadedRewardCard->SetReward(record.rewardType1, record.rewardType2, record.rewardAmount);
}

void PvEVictoryRewardCell::UpdateCellData(const Any& item)
{
    if (!_rewardCard)
        _rewardCard = RewardCard::InstanciateRewardCard(rewardCardTemplate, GetObject());
    _rewardCard->SetActive(true);
    _rewardCard->SetReward(item.Get<MasterData::BaseReward>());
}

void BattlePerformanceIcon::UpdateCellData(const Any& item)
{
    const auto& record = item.Get<PerformanceIconCellData>();
    // The record's row must not be null. ShowPerformanceIcon meets this by skipping ids without a
    // row.
    const auto& row = *record.iconData;
    iconTexture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        row.Icon_AssetBundleName, row.Icon, LoadedAssetType::InGameAsset));
    iconName->SetKey(row.Name);
    desc->SetKey(row.Description);

    // The badge starts at scale zero and any earlier tween is cancelled, so a refilled cell does
    // not run two at once. With a delay of 0.2 it grows from 0.2 to 0.4 seconds, briefly
    // overshooting full size because of the easing.
    const Ref<SceneObject> back{background->GetObject()};
    back->SetLocalScale(Vec3{0});
    engine::Tweens::Cancel(back);
    engine::Tweens::Scale(back, Vec3{1}, kBadgePopSeconds,
                          {.ease = engine::Ease::easeOutBack, .delay = std::max(0.f, record.delay), .unscaled = true});
    // Drops a sound still pending from earlier data, which would otherwise play as well as the new
    // one.
    CancelCall(&BattlePerformanceIcon::_PlayEffect);
    if (record.delay <= 0)
        _PlayEffect();
    else
        CallAfter(record.delay, &BattlePerformanceIcon::_PlayEffect);
}

void BattlePerformanceIcon::_PlayEffect()
{
    if (effectClip)
        engine::InterfaceSound::Play(effectClip.Get());
}

// The rows.

void ResultObjects::AddWidget(const Ref<SceneObject>& objectWidget)
{
    objectWidget->SetActive(true);
    AddWidget(Ref<engine::Widget>{engine::Widget::Of(*objectWidget)});
}

void ResultObjects::AddWidget(const Ref<engine::Widget>& widget)
{
    widgets.push_back(widget);
    SceneObject& object = widget->GetObject();
    // The parent is set before the reset, so the cleared transform is relative to the pivot. The
    // widget stays at the pivot until UpdateWidgetPosition is called.
    object.SetParent(pivotWidget);
    object.ResetLocalTransform();
}

void ResultObjects::UpdateWidgetPosition()
{
    // Also protects the modulo below from a zero divisor and the casts to size_t from a negative
    // count.
    if (countColumn <= 0)
        return;
    const auto width = [](const engine::Widget& widget) { return engine::ToInt<int32_t>(widget.Width()); };
    const auto height = [](const engine::Widget& widget) { return engine::ToInt<int32_t>(widget.Height()); };
    // Each width is counted with one space after it. Three widgets of width 100 with a space of 10
    // give 330, so startX is -165 and the centres fall at -115, -5 and 105.
    int32_t rowWidth = 0;
    for (size_t i = 0; i < widgets.size() && i < static_cast<size_t>(countColumn); ++i)
        rowWidth += width(*widgets[i]) + spaceWidth;
    const int32_t startX = -(rowWidth / 2);
    int32_t x = startX;
    int32_t y = 0;
    for (size_t i = 0; i < widgets.size(); ++i) {
        engine::Widget& widget = *widgets[i];
        // Later rows reuse the first row's startX, whatever their own width. The step down comes
        // before placing, so with height 80 and space 20 the rows lie at -100, -200 and so on; the
        // height is that of the row's first widget.
        if (i % static_cast<size_t>(countColumn) == 0) {
            x = startX;
            y -= height(widget) + spaceHeight;
        }
        // Whole units, as the rows are counted.
        const int32_t centre = x + width(widget) / 2;
        widget.GetObject().SetLocalPosition({static_cast<float>(centre), static_cast<float>(y), 0});
        x += width(widget) + spaceWidth;
    }
}
