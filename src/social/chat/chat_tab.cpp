/*
 * Shows the family's tab from the locally held family data and turns the player's taps into web
 * requests, chat messages and popups. Activation draws the stored figures without animation and
 * subscribes to three events; a later family update fetches the notice again and moves the level
 * gauge from where it stands. The request button has two states, asking for guns or viewing what
 * has arrived, and the cool-down timer switches it back. Web answers come in through callbacks
 * after the sending method has returned, so they look at the current state again. The input popup
 * knows nothing of the chat and hands its text to a callback.
 */
#include "social/chat/chat_tab.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "engine/base/text.h"
#include "engine/ui/tweens.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_list.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_server_client.h"
#include "social/chat/rows/friendly_battle.h"
#include "social/chat/rows/request_donation_ui.h"
#include "social/family/armory_links.h"
#include "social/family/donations/family_donation_popup.h"
#include "social/family/family_buffs.h"
#include "social/family/family_info_popup.h"
#include "social/family/family_marks.h"
#include "social/family/family_notices.h"
#include "ui/controls/custom_ui_input.h"
#include "ui/controls/duration_indicator.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/tooltip.h"

namespace ZANTO::Chat {

ENGINE_REGISTER(ChatTab, OpenChatInputPopup, OpenFamilyDonationPopup, OpenFriendlyBattlePopup, OpenSettingPopup,
                OpenNoticeBoard, OpenFamilyBuffTooltip, CloseFamilyBuffTooltip, AvailableRequestDonation)
ENGINE_REGISTER(ChatInputPopup, SummitInput, ChangeInput, SetKeyboardPosition)

namespace {

/// A smaller change of the gauge is drawn at once.
constexpr float kAnimatedChange = 0.03f;
constexpr float kLevelSeconds = 0.4f;
constexpr float kPopSeconds = 0.2f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kNoticeDotSeconds = 0.5f;
// Preference key for the date of the notice fetched last, kept between runs of the game.
constexpr char kUpdatedNoticeTime[] = "updatedNoticeTime";

// Dereferences the instance unchecked, so the local user data must exist before the tab is used.
LocalUserData& Me()
{
    return *LocalUserData::Instance();
}

// The cast comes before the division: 30 of 120 gives 0.25, where whole numbers would give 0.
float ExpRatio(const MasterData::WASObject_Family& family)
{
    // A family whose next level needs nothing is drawn as full.
    return family.family_max_exp ? static_cast<float>(family.family_exp) / family.family_max_exp : 0;
}

} // namespace

// Both request markers start hidden because _UpdateReqestDonationButton turns on the one that fits
// the cool-down.
void ChatTab::OnActivate()
{
    requestNewIcon->SetActive(false);
    requestCoolTimer->SetActive(false);
    _InitMyFamilyInfo();
    _UpdateReqestDonationButton(Me().family_donation_request_datetime);
    ChatServerClient::Instance()->onReconnect.Add(this, &ChatTab::OnReconnectChatServer);
    ChatServerClient::Instance()->onChangeOnlineMemberCount.Add(this, &ChatTab::_UpdateOnlineMember);
    RadioStation::OnUpdateMyFamilyInfo.Add(this, &ChatTab::OnUpdateFamilyInfo);
}

// Mirrors the three subscriptions of OnActivate; one added there needs its removal here, or an
// inactive tab would still be called.
void ChatTab::OnDeactivate()
{
    ChatServerClient::Instance()->onReconnect.Remove(this, &ChatTab::OnReconnectChatServer);
    ChatServerClient::Instance()->onChangeOnlineMemberCount.Remove(this, &ChatTab::_UpdateOnlineMember);
    RadioStation::OnUpdateMyFamilyInfo.Remove(this, &ChatTab::OnUpdateFamilyInfo);
}

void ChatTab::InitTab()
{
    const auto& family = Me().family;
    familyMark->Init(family, {}, {this, &ChatTab::_LeftFamily});
    if (family)
        ChatManager::Instance()->GetFamilyInfo(family->family_idx);
    // The event reports changes only, so the count at this moment has to be read directly.
    _UpdateOnlineMember(ChatServerClient::Instance()->OnlineMemberCount());
    // Without force the answer opens no popup.
    _SendRequestRecvDonationList(false);
    controller->Init();
    buffPanel->Init();
    tabController->HideTabGuide();
    noticeAlarm->SetActive(false);
    // Holds the notice of an earlier fetch, if one has arrived; otherwise the general title stands
    // in.
    if (_familyNotices)
        noticeTitleLabel->SetText(_familyNotices->family_notice_subject);
    else
        noticeTitleLabel->SetKey("LABEL_FAMILY_NOTICE");
}

void ChatTab::_LeftFamily()
{
    tabController->UpdateTab();
    tabController->SelectTab(Family::FamilyTab::Search);
}

// The check comes first because _UpdateMyFamilyInfo dereferences the family without one.
void ChatTab::OnUpdateFamilyInfo()
{
    if (!Me().family)
        return;
    _SendRequestFamilyNotice();
    _UpdateMyFamilyInfo();
}

// An account that is not found among the members counts as no manager.
bool ChatTab::_IsFamilyManager(uint64_t accountIndex)
{
    const auto member = Me().GetMyFamilyMemberInfo(accountIndex);
    return member && Family::IsManagerGrade(member->family_member_grade);
}

void ChatTab::_InitMyFamilyInfo()
{
    const auto& family = Me().family;
    if (!family)
        return;
    familyLevelGauge->SetValue(ExpRatio(*family));
    // The baseline for the next update, which takes a higher level than this as a level-up.
    _lastUpdatedFamilyLevel = family->family_level;
    _ShowLevel();
    settingButton->SetActive(_IsFamilyManager(Me().account_idx));
}

// Needs a family: the callers check for one first.
void ChatTab::_ShowLevel()
{
    const MasterData::WASObject_Family& family = *Me().family;
    familyFameScore->SetText(std::to_string(family.family_fame));
    familyLevelLabel->SetText(std::to_string(family.family_level));
    familymaxLevelStateSelector->Select(family.IsMaxLevel() ? 1 : 0);
    // At the top level there is no next goal, so the text is not written and the selector shows
    // state 1 instead.
    if (!family.IsMaxLevel())
        familyExpLabel->SetText(Format("{0}/{1}", family.family_exp, family.family_max_exp));
}

void ChatTab::_UpdateMyFamilyInfo()
{
    const MasterData::WASObject_Family& family = *Me().family;
    settingButton->SetActive(_IsFamilyManager(Me().account_idx));
    familyFameScore->SetText(std::to_string(family.family_fame));
    const float to = ExpRatio(family);
    const float from = familyLevelGauge->Value();
    // With the gauge at 0.50, a move to 0.52 is drawn at once and one to 0.60 is animated. A gauge
    // that already stands at 1 is not animated either.
    if (from < 1 && std::abs(to - from) > kAnimatedChange) {
        familyExpLabel->SetText("");
        // Ends a run still under way, so that two routines do not write the gauge in turn. The new
        // one starts from the value shown, which avoids a jump.
        StopRoutine("_UpdateFamilyLevel");
        StartRoutine(_UpdateFamilyLevel(from, to, _lastUpdatedFamilyLevel < family.family_level), "_UpdateFamilyLevel");
    } else {
        familyLevelGauge->SetValue(to);
        _ShowLevel();
    }
    // Stored after the comparison above; any earlier and a level-up could not be told.
    _lastUpdatedFamilyLevel = family.family_level;
    familyMark->UpdateMark(Me().family);
}

Routine ChatTab::_UpdateFamilyLevel(float from, float to, bool isLevelUp)
{
    // A level-up fills the gauge and goes on from empty: from 0.8 to 0.3 the increment is 0.5, so
    // the value runs to 1.3 and fmod shows its last part as 0 to 0.3. Several levels gained at
    // once still wrap a single time.
    const float increment = isLevelUp ? 1 - from + to : to - from;
    for (float elapsed = 0; elapsed <= kLevelSeconds; co_await engine::NextFrame()) {
        elapsed += Time::Delta();
        const float eased =
            engine::Eased(engine::Ease::easeOutQuart, from, from + increment, engine::Clamp01(elapsed / kLevelSeconds));
        familyLevelGauge->SetValue(std::fmod(eased, 1.0f));
    }
    // Sets the exact end, since fmod turns a target of 1 into 0.
    familyLevelGauge->SetValue(to);
    // The player may have left the family while the routine waited between frames.
    if (!Me().family)
        co_return;
    _ShowLevel();
    for (const Ref<SceneObject>& label :
         {Ref<SceneObject>(&familyLevelLabel->GetObject()), Ref<SceneObject>(&familyExpLabel->GetObject())}) {
        // Drops tweens left from an earlier update before scale and alpha are reset, or they would
        // keep changing the same label.
        engine::Tweens::Cancel(label);
        label->SetLocalScale(Vec3{1.2f, 1.2f, 1});
        engine::Tweens::Scale(label, Vec3{1}, kPopSeconds, {.ease = engine::Ease::easeOutBack, .unscaled = true});
        label->GetComponent<Widget>()->SetAlpha(0);
        engine::Tweens::Fade(label, 1, kFadeSeconds, {.unscaled = true});
    }
    if (isLevelUp)
        buffPanel->UpdateFamilyLevel(Me().family->family_level);
}

void ChatTab::_UpdateOnlineMember(int count)
{
    onlineMemberCount->SetText(std::to_string(count));
}

// The notice.

void ChatTab::_SendRequestFamilyNotice()
{
    // Emptied before the request, so a family without a notice does not keep showing the one held
    // before.
    _familyNotices = nullptr;
    const auto read = [this](const MasterData::WASObject_FamilyNotice& notice) {
        // A family that has never posted one answers with none.
        if (notice.family_notice_idx == 0)
            return;
        // Keeps a copy, because OpenNoticeBoard and InitTab need the notice after this callback
        // has returned.
        _familyNotices = Make<MasterData::WASObject_FamilyNotice>(notice);
        noticeTitleLabel->SetText(notice.family_notice_subject);
        noticeAlarm->SetActive(false);
        const std::optional<DateTime> written = DateTime::Parse(notice.family_notice_datetime);
        // What cannot be read counts as never alerted.
        const std::optional<DateTime> alerted = DateTime::Parse(ZantoPlayerPrefs::GetString(kUpdatedNoticeTime));
        // The dot lights for a notice dated later than the stored one. An equal date leaves it
        // off, and so does an unreadable notice date when the stored one can be read.
        if (!alerted || (written && *written > *alerted)) {
            noticeAlarm->SetActive(true);
            noticeAlarm->SetAlpha(0);
            engine::Tweens::Fade(&noticeAlarm->GetObject(), 1, kNoticeDotSeconds, {.unscaled = true});
        }
        // Stored when the notice arrives, not when the board is opened, so fetching the same
        // notice again does not light the dot anew.
        ZantoPlayerPrefs::SetString(kUpdatedNoticeTime, notice.family_notice_datetime);
    };
    WAS_GET_FAMILY_NOTICE::Create()
        .OnKey<MasterData::WASObject_FamilyNotice>("family_notice", {this, read})
        .Send(false);
}

// The notice handed over is null until a fetch has brought one. Opening the board counts as seeing
// it, hence the dot goes out.
void ChatTab::OpenNoticeBoard()
{
    PopupManager::Open<Family::FamilyNoticePopup>(_familyNotices);
    noticeAlarm->SetActive(false);
}

// Asking the family for guns.

void ChatTab::_UpdateReqestDonationButton(DateTime nextRequestDonationTime)
{
    // A time that has been reached, even exactly, leaves nothing to wait for.
    if (Util::GetTimeDiffFromServer(nextRequestDonationTime) <= TimeSpan{}) {
        AvailableRequestDonation();
        return;
    }
    requestNewIcon->SetActive(false);
    requestLabel->SetKey("Label_REQUESTING");
    // During the cool-down the same button shows the guns received so far instead of asking for
    // more.
    requestButton->SetOnClick({this, [this] { _SendRequestRecvDonationList(true); }});
    requestCoolTimer->SetActive(true);
    requestCoolTimer->SetTime(nextRequestDonationTime);
    // Set before the timer starts, so that its end finds the handler in place.
    requestCoolTimer->OnTimeEnd = {this, &ChatTab::AvailableRequestDonation};
    requestCoolTimer->StartTime();
}

// Serves both as the direct path and as the handler for the timer's end. It has to undo all that
// the cool-down state set: label, click action and timer.
void ChatTab::AvailableRequestDonation()
{
    requestNewIcon->SetActive(true);
    requestLabel->SetKey("Label_REQUEST");
    requestButton->SetOnClick({this, &ChatTab::OpenDonationPopup});
    requestButton->SetIsEnabled(true);
    requestCoolTimer->Stop();
    requestCoolTimer->SetActive(false);
}

void ChatTab::OpenDonationPopup()
{
    Family::OpenDonationRequestSelection({this, &ChatTab::SendRequestDonation});
}

// Asks for one gun, the first of the list; an empty selection sends nothing.
void ChatTab::SendRequestDonation(const std::vector<GunSelectInfo>& list)
{
    if (list.empty())
        return;
    requestNewIcon->SetActive(false);
    const auto requested = [this](const MasterData::WASObject_FamilyChat& row) {
        // Tells the other members which row to fetch; the row itself does not travel over the chat
        // connection.
        ChatServerClient::Instance()->SendWASUpdateDone(row.family_chat_idx);
        // Goes by the date in the local user data, not by one from the row.
        _UpdateReqestDonationButton(Me().family_donation_request_datetime);
    };
    WAS_DONATION_REQUEST::Create({.gun_master_id = list.front().gun_master_id})
        .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, requested})
        .Send();
}

// The two handlers run after this method has returned, so they share their data through shared
// pointers instead of locals. The gifts handler reads what the request handler has set, so
// family_chat has to be handled before donation_recv_list.
void ChatTab::_SendRequestRecvDonationList(bool force)
{
    const auto data = Make<DonationListPopupData>();
    const auto hasRequest = Make<bool>(false);
    const auto request = [data, hasRequest](const MasterData::WASObject_FamilyChat& row) {
        *hasRequest = true;
        data->gunMasterID = row.family_chat_gun_master_id;
        data->recvCount = row.family_chat_gun_recv_cnt;
        data->maxCount = row.family_chat_gun_request_cnt;
        // The request ends one cool-down after it was sent: with 3600 seconds, an hour later. If
        // its date cannot be read, the count starts from the present server time.
        data->endTime = DateTime::Parse(row.family_chat_datetime)
                            .value_or(Util::GetServerTime())
                            .AddSeconds(GlobalValue::Instance()->family_gun_request_cooltime);
    };
    const auto gifts = [data, hasRequest, force](const std::vector<MasterData::WasObject_DonationRecvInfo>& list) {
        for (const auto& gift : list)
            data->Add(gift.user_nickname, gift.count, gift.isNew());
        // The popup opens only when the player asked for it and a request of theirs exists.
        if (*hasRequest && force) {
            // Stays up until the callback given to Open takes it down.
            CEO::Instance()->ShowLoadingIndicator(true);
            PopupManager::Open<DonationListPopup>(
                *data, Unowned([](Ref<PopupBase>) { CEO::Instance()->ShowLoadingIndicator(false); }));
        }
    };
    WAS_GET_DONATION_RECV_INFO::Create()
        .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, request})
        .OnKey<std::vector<MasterData::WasObject_DonationRecvInfo>>("donation_recv_list", {this, gifts})
        .Send(force);
}

// The other buttons.

void ChatTab::OpenFamilyDonationPopup()
{
    PopupManager::Open<Family::FamilyDonationPopup>();
}

void ChatTab::OpenFriendlyBattlePopup()
{
    PopupManager::Open<RequestFriendlyBattlePopup>();
}

void ChatTab::OpenSettingPopup()
{
    PopupManager::Open<Family::FamilyInfoPopup>(Family::FamilyInfoPopupData{Me().family, {}});
}

void ChatTab::OpenFamilyBuffTooltip()
{
    TooltipPopup::Show(Localize("Label_FamilyBuff_Tooltip"), *buffTooltipButton);
}

void ChatTab::CloseFamilyBuffTooltip()
{
    TooltipPopup::Hide();
}

void ChatTab::OpenChatInputPopup()
{
    controller->ScrollDown();
    // Leaves the change callback empty, which ChangeInput allows for.
    PopupManager::Open<ChatInputPopup>(ChatInputPopupData{{this, &ChatTab::_SendChatMessage}, {}});
}

void ChatTab::_SendChatMessage(const std::string& message)
{
    ChatManager::Instance()->SendChatMessage(message);
}

void ChatTab::OnReconnectChatServer()
{
    Debug::Log("[Donation]", "OnReconnectChatServer");
    // Notices of changes made during the break did not reach this client, so the stored messages
    // may be out of date and are loaded afresh.
    ChatManager::Instance()->EraseMessageList(true);
    ChatManager::Instance()->RequestPrevChatList();
    // The rows shown belonged to the emptied store: the list lets them go and fills again once the store has loaded.
    controller->Init();
}

// The line of text.

void ChatInputPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Taken before the base class opens the popup; the data must be a ChatInputPopupData.
    _data = data.Get<ChatInputPopupData>();
    Init();
    PopupBase::OnOpenEnter(data, open);
}

// Clears the text of an earlier opening and selects the field for typing.
void ChatInputPopup::Init()
{
    input->SetValue("");
    input->SetSelected(true);
}

// Spaces around the text are cut, so "  hi " goes out as "hi". Text of spaces alone sends nothing,
// but the popup closes all the same.
void ChatInputPopup::SummitInput()
{
    const std::string text{engine::Trim(input->Value())};
    if (!text.empty() && _data.summitCallback)
        _data.summitCallback(text);
    Close();
}

// Passes the text as typed, without the trimming done on submit.
void ChatInputPopup::ChangeInput()
{
    if (_data.ChangeCallback)
        _data.ChangeCallback(input->Value());
}

} // namespace ZANTO::Chat
