/*
 * Shows the star box's progress, counts newly won stars in one at a time, and asks the server to
 * open the box. The state lives in `LocalUserData`: `last_get_star` holds the stars still to be
 * played, and the count routine lowers it as it goes, redrawing after each step. `ShowProgress` is
 * shared by the lobby's box and the plain progress bar, so both show the same figures. The box's
 * contents are looked up in the master table by the player's league.
 */
#include "modes/league/league_star_box.h"

#include "core/ceo.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/scene/routine.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "lobby/shop/gacha/gacha_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/league_requests.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/rewards/reward_card.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(LeagueStarBoxInfo, OnClickGetReward, OnClickStarBoxInfo)
ENGINE_REGISTER(StarBoxInfo)
ENGINE_REGISTER(StarBoxProgress)

using DefsReward::RewardType;

namespace {

/// While the lobby's dialog is open the count waits, asking this often.
constexpr double kDialogPoll = 0.2;

uint32_t StarsToOpen()
{
    return GlobalValue::Instance()->league_star_box_open_star_count;
}

uint32_t ShownStars()
{
    const auto& box = LocalUserData::Instance()->league_star_box;
    return box ? box->LastStarCount() : 0;
}

void ShowProgress(Slider& bar, Label& label)
{
    const uint32_t shown = ShownStars();
    // The cast keeps 3 of 10 at 0.3, where whole numbers would give 0. The floor of 1 prevents a
    // division by zero if the needed count is 0; the label still prints the real value.
    bar.SetValue(static_cast<float>(shown) / static_cast<float>(std::max(1u, StarsToOpen())));
    label.SetText(Localize("CODE_VALUE_PER_MAXVALUE", shown, StarsToOpen()));
}

} // namespace

void LeagueStarBoxInfo::OnActivate()
{
    _UpdateUI();
}

void LeagueStarBoxInfo::OnDeactivate()
{
    // The star effects stay in the scene after their count ends and are removed here. An entry may
    // already be gone, hence the test.
    for (const Ref<SceneObject>& star : _starCountList) {
        if (star)
            star->Destroy();
    }
    _starCountList.clear();
}

void LeagueStarBoxInfo::_UpdateUI()
{
    auto& me = *LocalUserData::Instance();
    const auto& values = *GlobalValue::Instance();
    const uint32_t opens = me.league_star_box ? me.league_star_box->league_star_box_open_count : 0;
    labelOpenCount->SetText(Localize("CODE_VALUE_PER_MAXVALUE", opens, values.league_star_box_open_count_per_day));
    // With a limit of 3, two openings select state 0 and the third selects state 1.
    selectorCooltime->Select(opens >= values.league_star_box_open_count_per_day ? 1 : 0);
    _UpdateStarCount();
    // Reads `AlreadyFullStar` as the previous pass left it. Updating the flag first would skip the
    // count for the very stars that fill the box.
    if (!me.AlreadyFullStar && me.league_star_box && me.league_star_box->last_get_star != 0) {
        // A count still under way is stopped first; two at once would both take from
        // `last_get_star`.
        StopRoutine("StarCount");
        StartRoutine(_PlayStarCount(), "StarCount");
    }
    // Uses the box's full star count rather than the shown one, so the flag is set even while the
    // last stars are still being counted in.
    me.AlreadyFullStar = me.league_star_box && me.league_star_box->league_star_box_star_count >= StarsToOpen();
}

void LeagueStarBoxInfo::_UpdateStarCount()
{
    ShowProgress(*progressBox, *labelProgress);
    // Follows the shown stars, so the reward state changes when the count gets there, not as soon
    // as the data says so.
    selectorReward->Select(ShownStars() >= StarsToOpen() ? 1 : 0);
}

Routine LeagueStarBoxInfo::_PlayStarCount()
{
    co_await engine::Seconds(timeWaitForStarCount);
    // Waits until the notification popup has closed, so that the stars don't play behind it.
    while (CEO::Instance()->IsOpenedPopup("NotificationPopup"))
        co_await engine::Seconds(kDialogPoll);
    // A reference to the stored pointer, not a copy: the record may be replaced or emptied during
    // the waits, so it is tested again in the loop.
    auto& box = LocalUserData::Instance()->league_star_box;
    const uint32_t count = box ? box->last_get_star : 0;
    // The number of rounds is fixed at the start. For 3 stars, `last_get_star` goes 3, 2, 1, 0; if
    // the count is stopped at 1, the next one plays that single star. The test above zero keeps
    // the unsigned value from wrapping.
    for (uint32_t i = 0; i < count; ++i) {
        co_await engine::Seconds(timeStarCount);
        _starCountList.push_back(engine::Instantiate(starEffect, pivotStarCount));
        _starCountList.back()->SetActive(true);
        if (box && box->last_get_star > 0)
            --box->last_get_star;
        _UpdateStarCount();
    }
}

void LeagueStarBoxInfo::OnClickGetReward()
{
    const auto& box = LocalUserData::Instance()->league_star_box;
    // Without a box record the request carries index 0. `_OnRewards` handles the rewards and
    // `_UpdateUI` redraws the panel on success.
    WAS_OPEN_LEAGUE_STAR_BOX::Create({.league_star_box_idx = box ? box->league_star_box_idx : 0})
        .OnKey<std::vector<MasterData::BaseReward>>("league_star_box_rewards", {this, &LeagueStarBoxInfo::_OnRewards})
        .OnSuccess({this, &LeagueStarBoxInfo::_UpdateUI})
        .Send();
}

void LeagueStarBoxInfo::_OnRewards(const std::vector<MasterData::BaseReward>& rewards)
{
    CEO::Instance()->ShowLoadingIndicator(false);
    // The rewards are recorded as new before the popup that presents them is opened.
    SLUD::SaveNewRewardData(rewards);
    GachaPopup::ShowGachaPopup(rewards, DefsBox::BoxType::StarBox, 0);
}

void LeagueStarBoxInfo::OnClickStarBoxInfo()
{
    // The conversion passes the pointer as the base box type, the type that `UpdateBox` accepts.
    PopupManager::Open<BoxInfoPopup>(Shared<DefsBox::BaseBoxObject>(Make<DefsBox::StarBoxObject>()));
}

void StarBoxInfo::UpdateBox(const Shared<DefsBox::BaseBoxObject>& box)
{
    const Ref<GachaBoxMaker> maker = boxMaker->Instance();
    maker->CreateGachaBox(*box);
    // The model may not be there yet after `CreateGachaBox`; then the appearance is skipped and
    // the rest is still filled in.
    if (const Ref<GachaBox> model = maker->LoadedBox())
        model->PlayAppear();
    if (boxName)
        boxName->SetText(Localize("Label_Gacha_Box_StarBox_0"));
    const auto& league = LocalUserData::Instance()->league;
    const auto info = league ? league->MasterLeague() : nullptr;
    labelLeagueName->SetText(info ? info->LocalLeagueName() : "");
    const uint32_t leagueID = league ? league->league_master_id : 0;
    const auto row = MasterTable::Instance()->GetMasterLeagueStarBoxReward(leagueID);
    // The box and league name are already set at this point. A league without a reward row, which
    // may include id 0, shows a warning and leaves the reward cards and guarantee lines unchanged.
    if (!row) {
        SimpleInfoPopup::ShowSimpleInfo(Format("Error - StarBoxInfo : {0}", leagueID), SimpleInfoType::Warning);
        return;
    }
    gemReward->Instance()->SetReward(RewardType::GEM, 0, row->RewardGem);
    gunReward->Instance()->SetReward(
        RewardType::CARD, static_cast<uint32_t>(DefsReward::RewardSubType_CARD::CARD_Gun_Common), row->RewardGunCount);
    objectGuaranteeRare->SetActive(row->GuaranteeRareGunCount != 0);
    labelGuaranteeRare->SetText(Format("x {0:N0}", row->GuaranteeRareGunCount));
    objectGuaranteeEpic->SetActive(row->GuaranteeEpicGunCount != 0);
    labelGuaranteeEpic->SetText(Format("x {0:N0}", row->GuaranteeEpicGunCount));
    // Shown when either guarantee applies: with 2 rare and 0 epic, the rare line and this label
    // appear and the epic line is hidden.
    labelSpecify->SetActive(row->GuaranteeRareGunCount != 0 || row->GuaranteeEpicGunCount != 0);
}

void StarBoxProgress::OnActivate()
{
    // Drawn once per activation; the star count in `LeagueStarBoxInfo` doesn't redraw this bar.
    ShowProgress(*progressBox, *labelProgress);
}
