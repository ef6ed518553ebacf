/*
 * Runs the sponsor battle screen and its popups. The panels and the help popup keep no copy of
 * today's record but read it from LocalUserData when they need it, and they allow for its being
 * absent. SponsorBattlePopup follows the day: once open, it sets a timer for the record's end,
 * then asks the server again, tells the player, and either sets the screen up anew or leaves for
 * the battle list. The timer is cancelled when the screen closes.
 */
#include "modes/story/sponsor/sponsor_battle_popup.h"

#include "core/game_data_manager.h"
#include "core/money_bar_popup_data.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "core/util.h"
#include "core/zq_scene_manager.h"
#include "data/assets/resource_manager.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/sponsors.h"
#include "modes/story/sponsor/sponsor_battle_cell.h"
#include "modes/story/sponsor/sponsor_battle_open_ui.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "net/web/requests/story_requests.h"
#include "ui/popup_manager.h"
#include "ui/widgets.h"

#include <algorithm>

ENGINE_REGISTER(SponsorBattleUI, PlayRoulette)
ENGINE_REGISTER(SponsorInfo)
ENGINE_REGISTER(SponsorBattlePopup, OnBackButton, OpenSponsorHelpPopup, OnSponsorUpdate)
ENGINE_REGISTER(SponsorBattleHelpPopup)
ENGINE_REGISTER(SponsorBattleLockPopup)

namespace {

/// Hours, minutes and seconds at most.
constexpr int kTimeUnits = 3;
/// A day's record lasts to its last second: it is asked for again once that has passed.
constexpr float kPastTheEnd = 1.5f;

Shared<MasterData::WASObject_SponsorInfo> Today()
{
    return LocalUserData::Instance()->CurrentSponsor();
}

} // namespace

// The panel.

void SponsorBattleUI::OnActivate()
{
    // Level 1 stands when there is no record for today, no saved file, or no entry for today's
    // company.
    uint32_t level = 1;
    const auto today = Today();
    const auto plays = GameDataManager::LoadGameData<std::vector<SponsorLastPlayData>>(kLastPlayFile);
    if (today && plays) {
        const auto mine = std::ranges::find(*plays, today->gun_company_master_id, &SponsorLastPlayData::companyID);
        if (mine != plays->end())
            level = mine->challengeID;
    }
    // A level that today holds no challenge of shows the nearest one below it, else the lowest there is.
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // The saved level comes from a file on the device, so it is held to 1 to 5 before the search.
    // With challenges 1, 2 and 5 today, a saved 4 steps down past 3 and shows 2.
    uint32_t shown = std::clamp(level, 1u, 5u);
    while (shown > 1 && !me->GetSponsorInfoByChallengeID(shown))
        --shown;
    // The walk down stops at 1 without testing it, so 1 may be missing too. With only 3 and 5
    // today, a saved 2 ends at 1 and this search then gives 3. If it finds nothing, the cell is
    // given 1.
    if (!me->GetSponsorInfoByChallengeID(shown)) {
        for (uint32_t lowest = 1; lowest <= 5; ++lowest) {
            if (me->GetSponsorInfoByChallengeID(lowest)) {
                shown = lowest;
                break;
            }
        }
    }
    cell->UpdateSponsorBattle(shown);
}

// Starts nothing without a record or on an all-gun day.
void SponsorBattleUI::PlayRoulette()
{
    const auto today = Today();
    if (today && !today->IsAllGunDay())
        StartRoutine(_PlayRoulette());
}

Routine SponsorBattleUI::_PlayRoulette()
{
    // The opening calls PlayRoulette right after switching the panel on, so this wait puts a frame
    // between filling the cell in OnActivate and rolling it.
    co_await engine::NextFrame{};
    cell->PlayRoulette();
}

// The information panel.

void SponsorInfo::OnActivate()
{
    // Removed before it is added, so that repeated activations cannot leave Refresh subscribed
    // twice.
    RadioStation::OnSponsorUpdate.Remove(this, &SponsorInfo::Refresh);
    RadioStation::OnSponsorUpdate.Add(this, &SponsorInfo::Refresh);
    Refresh();
    const auto today = Today();
    const auto company =
        today ? MasterTable::Instance()->GetMasterSponsorCompany(today->gun_company_master_id) : nullptr;
    if (company)
        tipLabel->SetText(Localize(company->SponsorPage_Tip));
    else
        Debug::LogErrorFormat("Invalid Sponsor Info - {0}", today ? today->gun_company_master_id : 0);
}

void SponsorInfo::OnDeactivate()
{
    RadioStation::OnSponsorUpdate.Remove(this, &SponsorInfo::Refresh);
}

// Rebuilds the display from today's record, whatever index is sent.
void SponsorInfo::Refresh(uint32_t /*sponsorIdx*/)
{
    const uint32_t perDay = GlobalValue::Instance()->sponsor_reward_count_per_day;
    const uint32_t collected = LocalUserData::Instance()->sponsor_reward_count;
    // Both counts are unsigned, so the subtraction is capped: with 3 a day and 4 collected it
    // gives 0 instead of wrapping round to a huge number.
    countLabel->SetText(Localize("Label_Sponsor_Reward_Count", perDay - std::min(perDay, collected), perDay));
    const auto today = Today();
    const uint32_t id = today ? today->gun_company_master_id : 0;
    if (const auto company = MasterTable::Instance()->GetMasterSponsorCompany(id)) {
        nameLabel->SetText(Localize(company->Name));
        iconSprite->SetImage(company->SponsorInfoIcon_Rsprite);
        backgroundSprite->SetImage(company->SponsorInfoBackGround_Rsprite);
    } else {
        nameLabel->SetText(Format("Invalid company : {0}", id));
        iconSprite->SetImage("");
        Debug::LogErrorFormat("SponsorInfo - Invalid company : {0}", id);
    }
}

void SponsorInfo::OnFrame()
{
    const auto today = Today();
    if (!today)
        return;
    const TimeSpan left = today->EndTime() - Util::GetServerTime();
    // Only a new second changes the text.
    const auto seconds = static_cast<int64_t>(left.TotalSeconds());
    // Whole seconds are compared: 59.8 and 59.1 both count as 59 and leave the label alone.
    // _shownSeconds starts at -1, so the first frame of a running day writes the text.
    if (seconds == _shownSeconds)
        return;
    _shownSeconds = seconds;
    timeLabel->SetText(Localize("Label_Sponsor_Estimate_Time", PluginUtil::TimeToString(left, kTimeUnits)));
}

// The screen.

void SponsorBattlePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Sent before InitSponsor, whose branches update the same bar for the cut-in or for the battle
    // panel. Sent after it, this would overwrite theirs.
    PopupManager::UpdateData("MoneyBarPopup",
                             MoneyBarPopupData(MoneyBarType::BackGoldCash, Localize("Label_Sponsor_Battle")));
    PushBackAction({this, &SponsorBattlePopup::OnBackButton});
    // The screen opens at once, so that the cut-in shows over it rather than behind an opening that waits for it.
    PopupBase::OnOpenEnter(data, open);
    openUI->InitSponsor({});
}

void SponsorBattlePopup::OnOpenEnd()
{
    const auto today = Today();
    // A record that has already ended is renewed at once. Otherwise the timer is set for its end:
    // with 600 seconds left it fires after 601.5. Without a record neither happens.
    if (today && today->IsExpired())
        OnSponsorUpdate();
    else if (today)
        CallAfter(today->RemainTotalSec() + kPastTheEnd, &SponsorBattlePopup::OnSponsorUpdate);
    PopupBase::OnOpenEnd();
    // An earlier routine is stopped first, so that one at most is waiting to close the page.
    _closeLoadingPage.Stop();
    _closeLoadingPage = StartRoutine(_CloseLoadingPage());
}

Routine SponsorBattlePopup::_CloseLoadingPage()
{
    co_await engine::NextFrame{};
    // The cut-in hides the loading page itself when it starts. When no cut-in is due, this call is
    // what takes the page away.
    zqSceneManager::Instance()->EnableLoadingObject(false);
}

void SponsorBattlePopup::OnCloseEnd()
{
    // Were the call left pending, it could ask for a new record and show the expiry notice after
    // the player has left the screen.
    CancelCall(&SponsorBattlePopup::OnSponsorUpdate);
    openUI->OnEndPopup();
    PopupBase::OnCloseEnd();
    RadioStation::MyATKChanged();
}

void SponsorBattlePopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void SponsorBattlePopup::OnEventCustomBackBtn()
{
    // A press that comes before the popup counts as opened is dropped.
    if (Opened)
        RadioStation::PopupBack();
}

void SponsorBattlePopup::OpenSponsorHelpPopup()
{
    PopupManager::Open<SponsorBattleHelpPopup>();
}

// Waits for the server's reply and then for the player's OK before it acts. Today's record is read
// inside the inner callback, because the reply may have brought another one and time passes while
// the notice is up. An enterable record sets this screen up again; a missing or closed one leads
// to the battle list.
void SponsorBattlePopup::OnSponsorUpdate()
{
    WAS_GET_SPONSOR::Create({})
        .OnSuccess({this,
                    [this] {
                        PopupManager::InfoOK("Label_Sponsor_Battle_Expire",
                                             {this, [this] {
                                                  const auto today = Today();
                                                  if (today && today->IsEnterable())
                                                      RefreshUI();
                                                  else
                                                      zqSceneManager::Instance()->ChangeGameZone(
                                                          GAME_ZONE_TYPE::BattleList);
                                              }});
                    }})
        .Send();
}

void SponsorBattlePopup::RefreshUI()
{
    // On a new day this finds the record unseen, so the battle panel is switched off and on again,
    // which makes it choose its level afresh.
    openUI->InitSponsor({});
    const auto today = Today();
    if (today && !today->IsExpired()) {
        // The old call is cancelled before the new one is set, so that no more than one renewal is
        // pending.
        CancelCall(&SponsorBattlePopup::OnSponsorUpdate);
        CallAfter(today->RemainTotalSec() + kPastTheEnd, &SponsorBattlePopup::OnSponsorUpdate);
    }
}

// The company's notices.

void SponsorBattleHelpPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const auto today = Today();
    const uint32_t id = today ? today->gun_company_master_id : 0;
    // Without a company the popup still opens, with its pictures and texts left as they were, and
    // the id is logged.
    if (const auto company = MasterTable::Instance()->GetMasterSponsorCompany(id)) {
        image->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            "ui_texture", company->SponsorInfoImage_RTexture, LoadedAssetType::OutGameAsset));
        icon->SetImage(company->SponsorInfoIcon_Rsprite);
        nameLabel->SetText(Localize(company->SponsorInfo_Name));
        descLabel->SetText(Localize(company->SponsorInfo_Desc));
        tipLabel->SetText(Localize(company->SponsorInfo_Tip));
    } else {
        Debug::LogErrorFormat("SponsorBattleHelpPopup - Can't Find Company {0}", id);
    }
    PopupBase::OnOpenEnter(data, open);
}

void SponsorBattleLockPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The popup's data is a gun company's id, looked up in a different table from the one the
    // sponsor panels use. An id without a row leaves the icon unchanged.
    if (const auto company = MasterTable::Instance()->GetMasterGunCompany(DataOr<uint32_t>(data)))
        icon->SetImage(company->IconName_RSprite);
    PopupBase::OnOpenEnter(data, open);
}
