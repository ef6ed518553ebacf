/*
 * Runs a friendly battle challenge from both sides and draws it as a chat row. The challenger
 * picks a map and sends a request; the row in the reply starts a routine that shows the countdown,
 * tells the chat server and opens the match. The wait then ends by a taker, by the clock or by a
 * withdrawal. The taker accepts from the chat row and opens a match under the same row index,
 * which ties the two sides together. The popup's flags decide whether closing it also shuts the
 * match down.
 */
#include "social/chat/rows/friendly_battle.h"

#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/friendly_battle_info.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/friendly/net_controller_pvp_friend.h"
#include "core/ceo.h"
#include "core/ready_for_battle_popup_data.h"
#include "core/util.h"
#include "core/zq_scene_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/battles.h"
#include "engine/ui/tweens.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_server_client.h"
#include "social/family/defs_family.h"
#include "ui/controls/custom_ui_input.h"
#include "ui/controls/duration_indicator.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

namespace ZANTO::Chat {

ENGINE_REGISTER(RequestFriendlyBattlePopup, Send, OnIncreaseMapIndex, OnDecreaseMapIndex, OnCloseButton,
                CancelFriendlyBattle)
ENGINE_REGISTER(RequestFriendlyBattleUI, ShowProfile)
ENGINE_REGISTER(OpenedFriendlyBattleUI)
ENGINE_REGISTER(ResultFriendlyBattleUI)
ENGINE_REGISTER(FriendlyBattleUI)

namespace {

constexpr float kShrinkSeconds = 0.3f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kPopSeconds = 0.3f;

using Row = MasterData::WASObject_FamilyChat;

// Only the row's index goes to the chat server. Making, withdrawing and accepting a challenge all
// end here once the reply brings the changed row.
void Announce(const Row& row)
{
    ChatServerClient::Instance()->SendWASUpdateDone(row.family_chat_idx);
}

/// Opens the friendly battle and starts its match: the challenger's controller registers the match under the chat
/// row and waits for a taker, the taker's joins it. The search screen only shows the match that runs here.
Ref<NetController_PVP_Friend> OpenFriendlyBattle(const FriendlyBattleInfo& info)
{
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // When the battle does not open, the caller gets null and no match is requested.
    if (!holder->OpenBattle(BattleType::PVP_FriendlyBattle, info))
        return nullptr;
    const Ref<NetControllerBase> match = holder->GameSceneNetCtrl();
    match->Req_WAS_Match();
    return match.As<NetController_PVP_Friend>();
}

// The challenger gets here when the chat server reports a taker, the taker as soon as the accept
// is answered.
void ShowBattleReady()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::PVPBattleReady,
                                               ReadyForBattlePopupData{BATTLE_POPUP_STATE::PVP_Friendly});
}

} // namespace

// The challenge.

void RequestFriendlyBattlePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Added on each open and taken off in OnCloseEnd with the same pair, so a match made while the
    // popup is closed does not reach it.
    ChatServerClient::Instance()->onSuccessFriendlyBattleMatch.Add(
        this, &RequestFriendlyBattlePopup::_OnSuccessFriendlyMatch);
    Init();
    PopupBase::OnOpenEnter(data, open);
}

// Returns the popup to its sending stage: the flags of an earlier challenge are dropped, and the
// panels and buttons that the wait had swapped are swapped back.
void RequestFriendlyBattlePopup::Init()
{
    // Zero stands for no challenge sent; CancelFriendlyBattle then only closes.
    _messageIndex = 0;
    _waitingForBattle = false;
    _cancelling = false;
    _mapIndex = 0;
    // Cleared first, or each opening would add the same maps again.
    _pvpMaps.clear();
    for (const auto& map : MasterTable::Instance()->master_map) {
        if (map->BattleType == "Friend")
            _pvpMaps.push_back(map);
    }
    _ShowMapName(false);
    sendButton->SetActive(true);
    // Without a map to play there is nothing to send.
    sendButton->SetIsEnabled(!_pvpMaps.empty());
    cancelBattleButton->SetActive(false);
    cancelBattleButton->SetIsEnabled(true);
    waitingForMember->SetActive(false);
    readyForBattle->SetActive(true);
    // The wait shrinks this panel to nothing, so making it active alone would leave it invisible.
    readyForBattle->SetLocalScale(Vec3{1});
    input->SetValue("");
}

void RequestFriendlyBattlePopup::_ShowMapName(bool animation)
{
    // This also covers an empty list, where index 0 is already out of range.
    if (_mapIndex < 0 || _mapIndex >= static_cast<int>(_pvpMaps.size()))
        return;
    const MasterData::MasterMapInfo& map = *_pvpMaps[_mapIndex];
    mapName->SetKey(map.Name);
    mapThumbNail->SetTexture(map.GetMapThumbnail());
    if (!animation)
        return;
    const Ref<SceneObject> label = &mapName->GetObject();
    // Quick presses would otherwise leave an older tween working on the same scale as the new one.
    engine::Tweens::Cancel(label);
    label->SetLocalScale(Vec3{1.2f, 1.2f, 1});
    engine::Tweens::Scale(label, Vec3{1}, kPopSeconds, {.ease = engine::Ease::easeOutBack, .unscaled = true});
}

void RequestFriendlyBattlePopup::OnIncreaseMapIndex()
{
    if (_pvpMaps.empty())
        return;
    // Wraps at the end: with three maps, index 2 goes to 3 % 3 = 0.
    _mapIndex = (_mapIndex + 1) % static_cast<int>(_pvpMaps.size());
    _ShowMapName(true);
}

void RequestFriendlyBattlePopup::OnDecreaseMapIndex()
{
    if (_pvpMaps.empty())
        return;
    // The size is added first so that the remainder never sees a negative number: with three maps,
    // index 0 gives (0 + 3 - 1) % 3 = 2.
    _mapIndex = (_mapIndex + static_cast<int>(_pvpMaps.size()) - 1) % static_cast<int>(_pvpMaps.size());
    _ShowMapName(true);
}

void RequestFriendlyBattlePopup::Send()
{
    if (_pvpMaps.empty())
        return;
    // Held off while the request is out, so a second press does not send a second challenge.
    sendButton->SetIsEnabled(false);
    // An untouched input sends the localized default text instead of an empty message.
    const std::string message = input->Value().empty() ? Localize("Family_BattleMessage") : input->Value();
    const auto sent = [this](const Row& row) {
        Announce(row);
        // The success handler below reads this flag, so it relies on the row handler having run
        // before it.
        _waitingForBattle = true;
        _messageIndex = row.family_chat_idx;
        StartRoutine(_WaitForFriendlyBattle(row.family_chat_idx, row.family_chat_datetime));
    };
    // A reply without the row leaves nothing to wait on: it is a failure, and the player may send again.
    const auto answered = [this] {
        if (!_waitingForBattle)
            sendButton->SetIsEnabled(true);
    };
    WAS_FAMILY_BATTLE_REQUEST::Create({.request_msg = message})
        .OnKey<Row>("family_chat", {this, sent})
        .OnSuccess({this, answered})
        .Send();
}

// Swaps the sending panel for the waiting one, starts the countdown and then opens the match.
// Closing the popup stops the routine wherever it stands.
Routine RequestFriendlyBattlePopup::_WaitForFriendlyBattle(uint64_t messageIndex, std::string sentTime)
{
    engine::Tweens::Scale(readyForBattle, Vec3{0, 0, 1}, kShrinkSeconds,
                          {.ease = engine::Ease::easeInBack, .unscaled = true});
    // Real time matches the unscaled tween, so the panel is hidden just as its shrinking ends,
    // whatever the game's time scale.
    co_await engine::RealSeconds(kShrinkSeconds);
    readyForBattle->SetActive(false);
    sendButton->SetActive(false);
    cancelBattleButton->SetActive(true);
    cancelLabel->SetKey("LABEL_CANCEL");
    waitingForMember->SetActive(true);
    waitingForMember->SetLocalScale(Vec3{0});
    engine::Tweens::Scale(waitingForMember, Vec3{1}, kGrowSeconds,
                          {.ease = engine::Ease::easeOutBack, .unscaled = true});

    // The countdown runs from the row's own time, so a late reply shortens the wait.
    const DateTime requested = DateTime::Parse(sentTime).value_or(Util::GetServerTime());
    // If the row's time cannot be parsed, the server's present time is used and the wait has its
    // full length.
    battleWaitTimer->SetTime(requested.AddSeconds(Family::DefsFamily::waitForFriendlyBattleTime));
    battleWaitTimer->OnTimeEnd = {this, &RequestFriendlyBattlePopup::CancelFriendlyBattle};
    battleWaitTimer->StartTime();

    // The list has at least one map here, since Send turns back when it is empty.
    const FriendlyBattleInfo info{.matchID = messageIndex, .matchOwner = true, .mapID = _pvpMaps[_mapIndex]->ID};
    ChatServerClient::Instance()->SendMakeFriendlyMatch(messageIndex);
    _match = OpenFriendlyBattle(info);
    // If the battle did not open, there is no match to bind and the popup's own countdown is what
    // ends the wait.
    if (_match)
        _match->EndWaitBy({this, &RequestFriendlyBattlePopup::CancelFriendlyBattle});
}

void RequestFriendlyBattlePopup::_OnSuccessFriendlyMatch()
{
    // Cleared before Close, because OnCloseEnd shuts the match down while this flag is set, and
    // the match has just been made.
    _waitingForBattle = false;
    _LetGoOfTheMatch();
    ShowBattleReady();
    Close();
}

// Gives the match an empty callback, so the end of its wait no longer withdraws the challenge. It
// may run twice, as it does after a successful match and the close that follows; the second run
// finds no match and does nothing.
void RequestFriendlyBattlePopup::_LetGoOfTheMatch()
{
    if (_match)
        _match->EndWaitBy({});
    _match = nullptr;
}

// Withdraws the challenge on the server and closes only when the answer is in. The match keeps
// running meanwhile, because a refusal leaves the challenge standing.
void RequestFriendlyBattlePopup::CancelFriendlyBattle()
{
    if (_messageIndex == 0) {
        Close();
        return;
    }
    // The cancel button, the countdown and the match's own wait may each come to it: the challenge goes once.
    if (std::exchange(_cancelling, true))
        return;
    cancelBattleButton->SetIsEnabled(false);
    cancelLabel->SetKey("LABEL_CANCELING");
    const auto cancelled = [this] {
        // The match is shut down here and the flag cleared after it, so OnCloseEnd does not do it
        // a second time.
        CEO::Instance()->ShutDown();
        _waitingForBattle = false;
        Close();
    };
    // A refused cancel leaves the challenge waiting; the close button then closes, which shuts the match down.
    const auto refused = [this] {
        // _cancelling stays true, so the popup's close button also closes from now on instead of
        // asking again.
        cancelBattleButton->SetIsEnabled(true);
        cancelLabel->SetKey("LABEL_CLOSE");
        cancelBattleButton->SetOnClick({this, &RequestFriendlyBattlePopup::Close});
    };
    // On a network error the popup closes with _waitingForBattle still set, and OnCloseEnd then
    // shuts the match down.
    WAS_FAMILY_BATTLE_REQUEST_CANCLE::Create({.family_chat_idx = _messageIndex})
        .OnKey<Row>("family_chat", Unowned(Announce))
        .OnSuccess({this, cancelled})
        .OnError({this, refused})
        .OnNetError({this, &RequestFriendlyBattlePopup::Close})
        .Send();
}

void RequestFriendlyBattlePopup::OnCloseButton()
{
    // Before a challenge is sent, or once a withdrawal is under way or refused, this closes at
    // once. Only a challenge still waiting is withdrawn first.
    if (_waitingForBattle && !_cancelling)
        CancelFriendlyBattle();
    else
        Close();
}

void RequestFriendlyBattlePopup::OnCloseEnd()
{
    ChatServerClient::Instance()->onSuccessFriendlyBattleMatch.Remove(
        this, &RequestFriendlyBattlePopup::_OnSuccessFriendlyMatch);
    // A wait still in its shrinking stage would otherwise go on to open a match after the popup
    // has closed.
    StopAllRoutines();
    battleWaitTimer->Stop();
    _LetGoOfTheMatch();
    // Still set means that neither a taker nor a granted withdrawal ended the wait, so the match
    // is still open and has to go.
    if (_waitingForBattle)
        CEO::Instance()->ShutDown();
    _waitingForBattle = false;
}

// The rows.

void RequestFriendlyBattleUI::UpdateUI(const Shared<RequestFriendlyBattle>& data)
{
    _request = data;
    // Cleared first, so a row that showed another member's request keeps no click with the old
    // index when it turns to the player's own.
    confirmButton->SetOnClick({});
    // Players write these texts, so they are shown as typed and not read as markup.
    battleMessageLabel->SetMarkup(false);
    nickNameLabel->SetMarkup(false);
    if (data->IsMyMessage()) {
        BGSelector->Select(_myRequest);
        confirmButton->SetIsEnabled(false);
    } else {
        BGSelector->Select(_otherRequest);
        nickNameLabel->SetText(Format("{0}({1})", data->userName, data->fame));
        confirmButton->SetIsEnabled(true);
        // The index is captured by value: the click accepts the message drawn here, not whatever
        // _request holds later.
        confirmButton->SetOnClick({this, [this, index = data->chatIndex] { _Confirm(index); }});
    }
    battleMessageLabel->SetText(data->message);
}

// Accepts the challenge on the server and joins the match only when the reply brings the row. The
// handler captures the index alone and needs nothing from this component.
void RequestFriendlyBattleUI::_Confirm(uint64_t messageIndex)
{
    const auto accepted = [messageIndex](const Row& row) {
        Announce(row);
        // The taker passes no map of its own; the one chosen is in the challenger's info.
        const FriendlyBattleInfo info{.matchID = messageIndex, .matchOwner = false, .mapID = 0};
        ChatServerClient::Instance()->SendSuccInsertFriendlyMatch(messageIndex);
        ShowBattleReady();
        OpenFriendlyBattle(info);
    };
    WAS_FAMILY_BATTLE_ACCEPT::Create({.family_chat_idx = messageIndex})
        .OnKey<Row>("family_chat", Unowned(accepted))
        .Send();
}

void RequestFriendlyBattleUI::ShowProfile()
{
    if (_request)
        PopupManager::Open("UserProfilePopup", _request->userIndex);
}

void OpenedFriendlyBattleUI::UpdateUI(const OpenedFriendlyBattle& data)
{
    user1NickLabel->SetText(data.userName);
    user2NickLabel->SetText(data.oppenentName);
}

void ResultFriendlyBattleUI::UpdateUI(const ResultFriendlyBattle& data)
{
    user1NickLabel->SetText(data.userName);
    user2NickLabel->SetText(data.oppenentName);
    // The two selectors are always opposite: with isOwnerWin false, the first name gets 1, a loss,
    // and the second 0, a win. There is no draw.
    user1ResultSelector->Select(data.isOwnerWin ? _win : _lose);
    user2ResultSelector->Select(data.isOwnerWin ? _lose : _win);
}

// Picks the view by the message's type and fills it. The same row goes through the stages as its
// message changes, so the last type is remembered to notice a step.
void FriendlyBattleUI::UpdateMessage(const Shared<MessageData>& message)
{
    FriendlyBattleType type = FriendlyBattleType::None;
    switch (message->ChatType()) {
    case CChatType::Request_FriendlyBattle:
        type = FriendlyBattleType::Request;
        if (auto view = selector->Select<RequestFriendlyBattleUI>(0))
            view->UpdateUI(message.As<RequestFriendlyBattle>());
        break;
    case CChatType::Opened_FriendlyBattle:
        type = FriendlyBattleType::Opened;
        if (auto view = selector->Select<OpenedFriendlyBattleUI>(1))
            view->UpdateUI(static_cast<const OpenedFriendlyBattle&>(*message));
        break;
    case CChatType::Result_FriendlyBattle:
        type = FriendlyBattleType::Result;
        if (auto view = selector->Select<ResultFriendlyBattleUI>(2))
            view->UpdateUI(static_cast<const ResultFriendlyBattle&>(*message));
        break;
    default: break;
    }
    // A message of another type leaves the remembered stage as it was.
    if (type == FriendlyBattleType::None)
        return;
    // The first message appears without a pop, and so does a repeat of the same stage. Request
    // followed by Opened pops; None followed by Request does not.
    if (_prev != FriendlyBattleType::None && _prev != type)
        _OnChangeState();
    _prev = type;
}

void FriendlyBattleUI::_OnChangeState()
{
    const Ref<SceneObject> row = &GetObject();
    row->SetLocalScale(Vec3{0});
    engine::Tweens::Scale(row, Vec3{1}, kPopSeconds, {.ease = engine::Ease::easeOutBack, .unscaled = true});
}

} // namespace ZANTO::Chat
