/*
 * Runs the sponsor challenge cell, its gun roulettes, a two-check start button and the sponsor
 * box's reward panel. UpdateSponsorBattle picks the level and puts its record in _sponsorInfo,
 * from which the labels, buttons and gun cards are drawn; without a record the clicks on guns,
 * refresh, start and box do nothing. Gun level-ups and sponsor updates reach the cell as
 * broadcasts between activation and deactivation and lead to a redraw. A confirmed gun refresh
 * ends in the roulette, during which _nowRoulette holds the start button off. Gun changes,
 * refreshes, battle starts and reward claims check the schedule first.
 */
#include "modes/story/sponsor/sponsor_battle_cell.h"

#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_box.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/sponsors.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/armory/guns/gun_info_popup.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "lobby/shop/gacha/gacha_popup.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "modes/story/difficulty_button_ui.h"
#include "modes/story/sponsor/sponsor_battle_popup.h"
#include "modes/story/story_pre_loading_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "net/web/requests/story_requests.h"
#include "presentation/sound/sound_manager.h"
#include "ui/buy_button.h"
#include "ui/controls/buttons.h"
#include "ui/controls/grades.h"
#include "ui/info_popup.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/rewards/reward_card.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

#include <algorithm>

ENGINE_REGISTER(SponsorBattleRoulette)
ENGINE_REGISTER(SponsorBattleStartButton)
ENGINE_REGISTER(SponsorBattleCell, OnClickPrevBattle, OnClickNextBattle, OnClickGun1, OnClickGun2, OnClickGun3,
                OnResetGunButton, PlayRoulette, OnStartBattleButton, OnStartBattleButtonDisable, OnClickRewardBox,
                OnMoreChanceButton)
ENGINE_REGISTER(SponsorBoxInfo)

using Rewards = std::vector<MasterData::BaseReward>;
using enum SponsorBattleCell::SponsorBattleLock;

namespace {

// Levels count from 1, while the box index and the displayed grade count from 0, hence the
// subtractions of 1 in this file.
constexpr uint32_t kFirstLevel = 1;
constexpr uint32_t kLastLevel = 5;
// Gun slots of a challenge. _UpdateGunLevelUp indexes the cards by slot, so a slot that can hold a
// gun needs an anchor in gunAnchors, and each anchor in use needs a roulette at the same index.
constexpr int kSlots = 3;

Ref<LocalUserData> Me()
{
    return LocalUserData::Instance();
}

// Stops at 0 instead of wrapping when the count has passed the limit: with 3 a day and 5 counted,
// 3 - min(3, 5) is 0.
uint32_t RewardsLeft()
{
    const uint32_t perDay = GlobalValue::Instance()->sponsor_reward_count_per_day;
    return perDay - std::min(perDay, Me()->sponsor_reward_count);
}

// Handed to the schedule check in _CheckSchedule as its callback.
void EnterBattleList()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::BattleList);
}

} // namespace

// A roulette.

Routine SponsorBattleRoulette::Roll()
{
    // The gun card stays hidden for timeRoll plus timeEnd, 1.1 seconds with the defaults, so the
    // new gun is not seen before the roulette stops. A slot that never held a gun has no card set,
    // hence the check.
    if (_gunIcon)
        _gunIcon->SetActive(false);
    rolling->SetActive(true);
    ending->SetActive(false);
    co_await engine::Seconds(timeRoll);
    rolling->SetActive(false);
    ending->SetActive(true);
    co_await engine::Seconds(timeEnd);
    if (_gunIcon)
        _gunIcon->SetActive(true);
    // The roulette switches its own object off last, so whoever rolls it again must activate it
    // first, as _Roulette does.
    GetObject().SetActive(false);
}

// The start button's two checks.

void SponsorBattleStartButton::SetGunCheck(bool ok)
{
    checkGun = ok;
    _Evaluate();
}

void SponsorBattleStartButton::SetPlayCountCheck(bool ok)
{
    checkPlayCount = ok;
    _Evaluate();
}

void SponsorBattleStartButton::_Evaluate()
{
    // Both flags start false, so one passed check alone never enables the button, whichever setter
    // is called first.
    if (button)
        button->SetIsEnabled(checkGun && checkPlayCount);
}

// The cell.

void SponsorBattleCell::OnActivate()
{
    // Removing before adding keeps each handler subscribed once, even if activation runs again
    // without a deactivation between. A handler added here also has to be removed in OnDeactivate.
    RadioStation::OnGunLevelUp.Remove(this, &SponsorBattleCell::_UpdateGunLevelUp);
    RadioStation::OnGunLevelUp.Remove(this, &SponsorBattleCell::OnUpdateGunData);
    RadioStation::OnSponsorUpdate.Remove(this, &SponsorBattleCell::_UpdateSponsor);
    RadioStation::OnTutorialRefresh.Remove(this, &SponsorBattleCell::_UpdateSponsorAll);
    RadioStation::OnGunLevelUp.Add(this, &SponsorBattleCell::_UpdateGunLevelUp);
    // Both level-up handlers are needed: _UpdateGunLevelUp redraws the matching card, while
    // OnUpdateGunData also renews the difficulty and the issued power.
    RadioStation::OnGunLevelUp.Add(this, &SponsorBattleCell::OnUpdateGunData);
    RadioStation::OnSponsorUpdate.Add(this, &SponsorBattleCell::_UpdateSponsor);
    RadioStation::OnTutorialRefresh.Add(this, &SponsorBattleCell::_UpdateSponsorAll);
    // Stops an earlier wait, so that repeated activations do not leave several routines polling
    // for the bar.
    _issuedPowerOnTheBar.Stop();
    _issuedPowerOnTheBar = StartRoutine(_ShowIssuedPowerOnTheBar());
}

Routine SponsorBattleCell::_ShowIssuedPowerOnTheBar()
{
    // Looks the popup up again in each frame, since it may not exist yet. There is no time limit:
    // the power is not raised from here until the bar has opened.
    for (Ref<PopupBase> bar; !(bar = PopupManager::GetPopupBase("MoneyBarPopup")) || !bar->Opened;)
        co_await engine::NextFrame{};
    // Its layout shows the power display at the end of its opening.
    co_await engine::NextFrame{};
    _RaiseIssuedPower();
}

void SponsorBattleCell::OnDeactivate()
{
    RadioStation::OnGunLevelUp.Remove(this, &SponsorBattleCell::_UpdateGunLevelUp);
    RadioStation::OnGunLevelUp.Remove(this, &SponsorBattleCell::OnUpdateGunData);
    RadioStation::OnSponsorUpdate.Remove(this, &SponsorBattleCell::_UpdateSponsor);
    RadioStation::OnTutorialRefresh.Remove(this, &SponsorBattleCell::_UpdateSponsorAll);
}

uint32_t SponsorBattleCell::SponsorIdx() const
{
    return _sponsorInfo ? _sponsorInfo->sponsor_idx : 0;
}

void SponsorBattleCell::UpdateSponsorBattle(uint32_t challengeID)
{
    // The clamp lets the previous and next buttons pass their neighbour unchecked: from level 1,
    // previous asks for 0 and gets 1; from level 5, next asks for 6 and gets 5.
    _challengeID = std::clamp(challengeID, kFirstLevel, kLastLevel);
    _sponsorInfo = Me()->GetSponsorInfoByChallengeID(_challengeID);
    // The box is created before _UpdateUI, which fetches the loaded box to start or stop its
    // animation.
    boxMaker->Instance()->CreateGachaBox(DefsBox::BoxType::SponsorBox, _challengeID - 1);
    _InitButton();
    _UpdateUI();
}

void SponsorBattleCell::OnClickPrevBattle()
{
    UpdateSponsorBattle(_challengeID - 1);
}

void SponsorBattleCell::OnClickNextBattle()
{
    UpdateSponsorBattle(_challengeID + 1);
}

void SponsorBattleCell::_InitButton()
{
    const Ref<ZantoNewBuyButton> refresh = refreshButton->Instance();
    refresh->SetPrice(DefsShop::CURRENCY_TYPE::PRICE_TYPE_GEM, GlobalValue::Instance()->sponsor_gun_refresh_gem);
    refresh->callBack = {this, &SponsorBattleCell::OnResetGunButton};
}

void SponsorBattleCell::_UpdateUI()
{
    const uint32_t perDay = GlobalValue::Instance()->sponsor_reward_count_per_day;
    // Set ahead of the record check, because the daily count belongs to the player and is shown
    // even when this level has no record.
    countLabel->SetText(Localize("CODE_VALUE_PER_MAXVALUE", RewardsLeft(), perDay));
    if (!_sponsorInfo)
        return;
    const auto row = _sponsorInfo->MasterData();
    gradeDisplay->SetGrade(_sponsorInfo->challenge_master_id - 1);
    titleLabel->SetText(row ? Localize(row->Difficulty) : std::string{});
    // A neighbouring level can be reached only if the player has a record for it.
    prevButton->SetIsEnabled(static_cast<bool>(Me()->GetSponsorInfoByChallengeID(_challengeID - 1)));
    nextButton->SetIsEnabled(static_cast<bool>(Me()->GetSponsorInfoByChallengeID(_challengeID + 1)));

    const Ref<ZantoNewBuyButton> refresh = refreshButton->Instance();
    const Ref<GachaBox> box = boxMaker->Instance()->LoadedBox();
    // A locked level shows the user level that opens it and keeps start, red dot and box animation
    // off, whatever the daily count says.
    if (_sponsorInfo->IsLock()) {
        _battleLockState = Lock;
        lockLabel->SetText(Localize("Label_Sponsor_Battle_Lock", _sponsorInfo->unlock_user_level));
        startButton->SetIsEnabled(false);
        startLabelSelector->Select(0);
        redDot->SetActive(false);
        if (box)
            box->StopAnimation();
    } else {
        _battleLockState = UnLock;
        startLabelSelector->Select(1);
        redDot->SetActive(_sponsorInfo->HasReward());
        // The box idles only while its reward waits to be collected; otherwise an animation left
        // from the level shown before is stopped.
        if (box && _sponsorInfo->HasReward())
            box->PlayBoxIdle();
        else if (box)
            box->StopAnimation();
        // An uncollected sponsor reward blocks a new battle, as does a used-up daily count. Both
        // are read from the player, not from this level's record.
        bool enabled = !Me()->HasSponsorReward() && Me()->sponsor_reward_count < perDay;
        // On an all-gun day the guns cannot be refreshed, and the start also waits for IsGunReady;
        // until then it carries the same label as a locked level.
        if (_sponsorInfo->IsAllGunDay()) {
            refresh->GetObject().SetActive(false);
            enabled = enabled && _sponsorInfo->IsGunReady();
            startLabelSelector->Select(_sponsorInfo->IsGunReady() ? 1 : 0);
        } else {
            refresh->GetObject().SetActive(true);
        }
        // A sponsor update can redraw the cell in the middle of a roll; the flag keeps the start
        // button off until _Roulette has finished.
        startButton->SetIsEnabled(enabled && !_nowRoulette);
    }
    lockSelector->Select(_battleLockState);
    _UpdateGun();
}

void SponsorBattleCell::_UpdateGun()
{
    if (!_sponsorInfo)
        return;
    if (const auto row = _sponsorInfo->MasterData())
        difficultyInfo->UpdateDifficulty(row->AttScore, row->DefScore, _OwnedGun(0), _OwnedGun(1), _OwnedGun(2));
    _RaiseIssuedPower();
    // The cards are made once, one per anchor, and reused for later levels, so _loadedGunIcon
    // shares its indices with gunAnchors.
    if (_loadedGunIcon.empty()) {
        for (const Ref<SceneObject>& anchor : gunAnchors) {
            const Ref<SceneObject> card = engine::Instantiate(gunIconTemplate, anchor);
            card->SetActive(true);
            _loadedGunIcon.push_back(card->GetComponent<GunIcon>());
        }
    }
    for (int index = 0; index < kSlots && index < int(gunAnchors.size()); ++index) {
        // A gun id of 0 marks an empty slot. Its anchor is hidden, and _OnClickGun reads that same
        // active state to choose between gun details and gun selection.
        const bool filled = _sponsorInfo->GetGunID(index) != 0;
        gunAnchors[size_t(index)]->SetActive(filled);
        if (filled) {
            if (const auto gun = _OwnedGun(index))
                _loadedGunIcon[size_t(index)]->UpdateGunIcon(gun, GunIcon::GunSlotCheckType::None, 0);
            // Gives the roulette the card it has to hide, so this must have run before Roll
            // starts.
            roulettes[size_t(index)]->SetGunIconObject(Ref<SceneObject>{_loadedGunIcon[size_t(index)]->GetObject()});
        }
        // Roulettes are put away only outside a roll; a redraw during one would otherwise cut off
        // those still turning.
        if (!_nowRoulette)
            roulettes[size_t(index)]->GetObject().SetActive(false);
    }
}

// Null without a record, for an empty slot, or when the player's data yields no such gun. The
// difficulty panel and the power broadcast are handed these nulls as they are.
Shared<MasterData::WAS_GunInfo> SponsorBattleCell::_OwnedGun(int index) const
{
    const uint32_t id = _sponsorInfo ? _sponsorInfo->GetGunID(index) : 0;
    return id != 0 ? Me()->GetGunInfo(id) : nullptr;
}

void SponsorBattleCell::_RaiseIssuedPower()
{
    if (_sponsorInfo)
        RadioStation::GunsATKUpdate(_OwnedGun(0), _OwnedGun(1), _OwnedGun(2));
}

void SponsorBattleCell::_UpdateGunLevelUp(uint32_t gunId)
{
    // Without cards there is nothing to redraw yet; _UpdateGun fills them when it creates them.
    if (!_sponsorInfo || _loadedGunIcon.empty())
        return;
    for (int index = 0; index < kSlots; ++index) {
        if (_sponsorInfo->GetGunID(index) == gunId)
            if (const auto gun = Me()->GetGunInfo(gunId))
                _loadedGunIcon[size_t(index)]->UpdateGunIcon(gun, GunIcon::GunSlotCheckType::None, 0);
    }
}

void SponsorBattleCell::OnUpdateGunData(uint32_t gunId)
{
    if (!_sponsorInfo)
        return;
    for (int index = 0; index < kSlots; ++index) {
        // One match is enough, because _UpdateGun redraws all the slots.
        if (_sponsorInfo->GetGunID(index) == gunId)
            return _UpdateGun();
    }
}

void SponsorBattleCell::_UpdateSponsor(uint32_t sponsorIdx)
{
    // Only the cell showing the named sponsor fetches its record again. The redraw below happens
    // for any index, since the daily count and a waiting reward concern every level.
    if (_sponsorInfo && _sponsorInfo->sponsor_idx == sponsorIdx)
        _sponsorInfo = Me()->GetSponsorInfoByChallengeID(_challengeID);
    _InitButton();
    _UpdateUI();
}

void SponsorBattleCell::_UpdateSponsorAll()
{
    _InitButton();
    _UpdateUI();
}

bool SponsorBattleCell::_CheckSchedule()
{
    const auto today = Me()->CurrentSponsor();
    // Without a sponsor today the result is false and CheckSponsorScheduleValid is not called, so
    // callers simply stop.
    return today && today->CheckSponsorScheduleValid(Unowned{&EnterBattleList});
}

void SponsorBattleCell::_OnClickGun(int index)
{
    if (!_sponsorInfo || !_CheckSchedule())
        return;
    // Kept in a member because OnSelectChangeGun needs it after the popup returns. The slot number
    // counts from 1: the first gun, index 0, is sent as slot 1.
    _gunSelectInfo =
        SponsorGunSelectInfo{.sponsor_idx = _sponsorInfo->sponsor_idx, .gun_slot_number = uint32_t(index + 1)};
    // A visible anchor means the slot holds a gun, so its details open; an empty slot goes
    // straight to the selection list.
    if (size_t(index) < gunAnchors.size() && gunAnchors[size_t(index)]->IsActiveSelf()) {
        PopupManager::Open<GunInfoPopup>(GunInfoPopupData(_sponsorInfo->GetGunID(index), _gunSelectInfo));
        return;
    }
    PopupManager::Open<GunSelectPopup>(GunSelectPopupData(GUN_SELECT_POPUP_TYPE::CHANGE_GUN_SPONSOR,
                                                          Any{*_gunSelectInfo},
                                                          {this, &SponsorBattleCell::OnSelectChangeGun}, true));
}

void SponsorBattleCell::OnSelectChangeGun(const std::vector<GunSelectInfo>& list)
{
    // Only the first gun of the list is used. An empty list leaves the slot unchanged.
    if (list.empty() || !_gunSelectInfo)
        return;
    // Copied out so that the callback captures a plain number and does not depend on this cell
    // when the answer arrives.
    const uint32_t sponsorIdx = _gunSelectInfo->sponsor_idx;
    _gunSelectInfo->WAS_SetGun(list.front().gun_master_id, Unowned{[sponsorIdx] {
                                   CEO::Instance()->ShowLoadingIndicator(false);
                                   RadioStation::SponsorUpdate(sponsorIdx);
                               }});
}

void SponsorBattleCell::OnResetGunButton()
{
    if (!_sponsorInfo || !_CheckSchedule())
        return;
    // Read from the button, where _InitButton put it, so the dialog asks for the price the player
    // just saw. The refresh is sent only from the dialog's callback.
    const uint32_t price = refreshButton->Instance()->Price();
    PopupManager::Open<InfoPopup>(InfoPopupData::MakeCurrencyUseInfo(
        DefsShop::CURRENCY_TYPE::PRICE_TYPE_GEM, price, Localize("Label_Sponsor_Refresh_Gun_Desc"),
        Localize("Label_Sponsor_Refresh_Gun_Title"), Localize("Label_Sponsor_Refresh_Gun_Title"),
        {this, [this] {
             WAS_REFRESH_SPONSOR_GUN::Create({.sponsor_idx = SponsorIdx()})
                 .OnSuccess({this, &SponsorBattleCell::_OnGunsRefreshed})
                 .Send();
         }}));
}

void SponsorBattleCell::_OnGunsRefreshed()
{
    // The update goes out before the roulette, so the cards already hold the new guns when the
    // rolls hide and then uncover them.
    RadioStation::SponsorUpdate(SponsorIdx());
    SimpleInfoPopup::ShowInfo("Label_Sponsor_Battle_Reset_Msg");
    PlayRoulette();
}

void SponsorBattleCell::PlayRoulette()
{
    // The state starts as Lock, so nothing rolls before _UpdateUI has found an unlocked record
    // either.
    if (_battleLockState != UnLock)
        return;
    _roulette.Stop();
    _roulette = StartRoutine(_Roulette());
}

Routine SponsorBattleCell::_Roulette()
{
    // Raised before the first wait, so that a redraw arriving in a later frame neither hides the
    // roulettes nor enables the start button.
    _nowRoulette = true;
    prevButton->SetIsEnabled(false);
    nextButton->SetIsEnabled(false);
    startButton->SetIsEnabled(false);
    refreshButton->Instance()->SetIsEnabled(false);
    co_await engine::NextFrame{};
    if (rollSound)
        SoundManager::Instance()->PlayEffSoundClip(rollSound.Get());
    for (const Ref<SponsorBattleRoulette>& roulette : roulettes) {
        roulette->GetObject().SetActive(true);
        // The roll is started, not awaited, so the roulettes overlap, each beginning
        // timeRouletteDelay after the one before.
        roulette->StartRoutine(roulette->Roll());
        co_await engine::Seconds(timeRouletteDelay);
    }
    // Waits out the last roll. With three roulettes and the default times they start at 0, 0.25
    // and 0.5 seconds; the loop ends at 0.75, and 1.1 more gives 1.85, past the last roll's end at
    // 1.6.
    if (!roulettes.empty())
        co_await engine::Seconds(roulettes.back()->timeEnd + roulettes.back()->timeRoll);
    refreshButton->Instance()->SetIsEnabled(true);
    // Cleared before _UpdateUI, which would otherwise keep the start button off. That call also
    // works out anew whether the previous and next buttons may be used, rather than just enabling
    // them.
    _nowRoulette = false;
    _InitButton();
    _UpdateUI();
}

void SponsorBattleCell::OnStartBattleButton()
{
    if (!_sponsorInfo || !_CheckSchedule())
        return;
    // The battle starts at the end of a chain: the player confirms, the preloading popup opens,
    // and its callback calls _StartBattle.
    PopupManager::InfoYesOrNo("Label_Sponsor_Battle_Start_Desc",
                              {this, [this] {
                                   PopupManager::Open<StoryPreLoadingPopup>(
                                       StoryPreLoadingPopup::StoryPreloadingType::Sponsor,
                                       {this, [this](Ref<PopupBase>) { _StartBattle(); }});
                               }});
}

void SponsorBattleCell::_StartBattle()
{
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // The match is requested only if the battle scene opened. The level is remembered in either
    // case.
    if (holder->OpenBattle(BattleType::PVE_Sponsor, *_sponsorInfo))
        holder->GameSceneNetCtrl()->Req_WAS_Match();
    _SaveSponsorData();
}

void SponsorBattleCell::_SaveSponsorData()
{
    const auto today = Me()->CurrentSponsor();
    if (!today)
        return;
    // A file that cannot be loaded counts as an empty list, so the first play creates it.
    std::vector<SponsorLastPlayData> plays =
        GameDataManager::LoadGameData<std::vector<SponsorLastPlayData>>(SponsorBattleUI::kLastPlayFile)
            .value_or(std::vector<SponsorLastPlayData>{});
    // The list holds one entry per company: playing level 3 and later level 4 for the same company
    // leaves a single entry with 4, while another company's entry is untouched.
    const auto mine = std::ranges::find(plays, today->gun_company_master_id, &SponsorLastPlayData::companyID);
    if (mine != plays.end())
        mine->challengeID = _challengeID;
    else
        plays.push_back({today->gun_company_master_id, _challengeID});
    GameDataManager::SaveGameData(SponsorBattleUI::kLastPlayFile, plays);
}

void SponsorBattleCell::OnStartBattleButtonDisable()
{
    // The reasons are tried in a fixed order and only the first is shown: locked level, used-up
    // daily count, uncollected reward. The last message covers the rest, such as guns that are not
    // ready.
    const uint32_t perDay = GlobalValue::Instance()->sponsor_reward_count_per_day;
    if (_sponsorInfo && _sponsorInfo->IsLock())
        SimpleInfoPopup::ShowSimpleInfo(Localize("Label_Simple_Info_Msg_Sponsor_Lock", _sponsorInfo->unlock_user_level),
                                        SimpleInfoType::Warning);
    else if (Me()->sponsor_reward_count >= perDay)
        SimpleInfoPopup::ShowWarning("Label_Sponsor_No_Count");
    else if (Me()->HasSponsorReward())
        SimpleInfoPopup::ShowWarning("Label_Sponsor_Need_Get_Reward");
    else
        SimpleInfoPopup::ShowWarning("Label_Sponsor_Stop_Challege");
}

void SponsorBattleCell::OnClickRewardBox()
{
    if (!_sponsorInfo)
        return;
    // The same tap claims a waiting reward or, without one, shows what the box can hold. A missing
    // master row gives reward id 0.
    if (_sponsorInfo->HasReward()) {
        _OnGetReward();
        return;
    }
    const auto row = _sponsorInfo->MasterData();
    PopupManager::Open<BoxInfoPopup>(Shared<DefsBox::BaseBoxObject>(
        Make<DefsBox::SponsorBoxObject>(_sponsorInfo->challenge_master_id, row ? row->RewardID : 0)));
}

void SponsorBattleCell::_OnGetReward()
{
    if (!_CheckSchedule())
        return;
    // Both values are copied before the request, so its callbacks do not touch the cell and still
    // name the right challenge if the level is switched meanwhile. OnClickRewardBox has already
    // checked the record.
    const uint32_t sponsorIdx = SponsorIdx();
    const uint32_t grade = _sponsorInfo->challenge_master_id;
    WAS_GET_CHALLENGE_REWARD::Create({.sponsor_idx = sponsorIdx})
        .OnKey<Rewards>("sponsor_challenge_rewards", Unowned{[grade](const Rewards& rewards) {
                            CEO::Instance()->ShowLoadingIndicator(false);
                            SLUD::SaveNewRewardData(rewards);
                            // The add-ons' lead is left to the add-on screen, whose trigger starts it: begun here, it
                            // would dim this screen, take every tap, and wait for a screen that can no longer be
                            // reached.
                            GachaPopup::ShowGachaPopup(rewards, DefsBox::BoxType::SponsorBox, grade - 1);
                        }})
        .OnSuccess(Unowned{[sponsorIdx] { RadioStation::SponsorUpdate(sponsorIdx); }})
        .Send();
}

void SponsorBattleCell::_SendResetCount()
{
    WAS_RESET_SPONSOR_REWARD_COUNT::Create({})
        .OnSuccess(Unowned{[] {
            CEO::Instance()->ShowLoadingIndicator(false);
            RadioStation::SponsorUpdate(0);
        }})
        .Send();
}

// The box's panel.

void SponsorBoxInfo::UpdateBox(const Shared<DefsBox::BaseBoxObject>& box)
{
    const Ref<GachaBoxMaker> maker = boxMaker->Instance();
    maker->CreateGachaBox(*box);
    // The model is fetched after CreateGachaBox and may be absent; the texts and reward cards are
    // filled in regardless.
    if (const Ref<GachaBox> model = maker->LoadedBox())
        model->PlayAppear();
    if (boxName)
        boxName->SetText(RewardUIManager::GetRewardName(uint32_t(DefsReward::RewardType::SPONSOR_BOX), box->ID));
    // Box ids count from 1 and the label keys from 0: box 3 uses Label_Gacha_Box_SponsorBox_2.
    difficultyLabel->SetText(Localize(Format("Label_Gacha_Box_SponsorBox_{0}", box->ID - 1)));
    gradeBackground->SetGrade(box->BoxIndex);
    // All cards are hidden first, so a box with fewer rewards does not keep cards of the one shown
    // before, and a box without a reward row shows none.
    for (const Ref<RewardCardTemplate>& card : rewardCards)
        card->GetObject().SetActive(false);
    const auto rewards = MasterTable::Instance()->GetMasterSponsorReward(box->ID);
    if (!rewards)
        return;
    size_t next = 0;
    for (const MasterData::BaseReward& reward : rewards->GetRewardEnumerator()) {
        // Rewards beyond the cards in the layout are left out: with 4 cards and 6 rewards, the
        // first 4 are shown.
        if (next >= rewardCards.size())
            break;
        rewardCards[next]->GetObject().SetActive(true);
        rewardCards[next]->Instance()->SetReward(reward);
        ++next;
    }
}
