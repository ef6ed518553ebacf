/*
 * Turns chat rows from the web API into messages of their own kind and passes them to the chat
 * manager. The list of recent rows goes through UpdateMessages, while a single row that was asked
 * for goes straight to the manager. For each row _Add fills the common fields and settles whether
 * it is visible, with the help of _IsOver, which may also cancel a challenge of the player's own.
 * Init has to run first, since _IsOver compares rows with the account index stored there.
 */
#include "social/chat/message_requester.h"

#include "core/debug.h"
#include "core/util.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_manager.h"
#include "social/family/defs_family.h"

namespace ZANTO::Chat {

namespace {

using WebRow = MasterData::WASObject_FamilyChat;

// Of family_chat_visible; any other value hides a row.
constexpr uint32_t kShown = 1;
constexpr uint32_t kGone = 2;
// Of family_chat_battle_result.
constexpr uint32_t kOwnerWon = 2;

Shared<MessageData> DonationFrom(const WebRow& row)
{
    const auto request = Make<RequestDonation>();
    request->gunMasterIndex = row.family_chat_gun_master_id;
    request->totalDonationCount = row.family_chat_gun_request_cnt;
    request->recvDonationCount = row.family_chat_gun_recv_cnt;
    request->donatedCountFromMe = row.family_chat_gun_send_cnt;
    return request;
}

// Open and finished battles name the opponent in the same fields, so one template fills both.
template <class Battle>
Shared<Battle> BattleFrom(const WebRow& row)
{
    const auto battle = Make<Battle>();
    battle->oppenent = row.family_chat_battle_account_idx;
    battle->oppenentName = row.family_chat_battle_user_nickname;
    return battle;
}

/// The message of the row's kind, with only that kind's own fields filled. None for a kind that is not shown.
Shared<MessageData> MessageFrom(const WebRow& row)
{
    using enum WASChatType;
    // A number outside the enum's known kinds ends in the default case, and _Add then skips the
    // row.
    switch (const auto type = static_cast<WASChatType>(row.family_chat_type)) {
    case Message: {
        const auto text = Make<CommonChat>();
        text->chatMessage = row.family_chat_msg;
        return text;
    }
    case Request_Join: {
        const auto request = Make<RequestJoinGuild>();
        request->joinMessage = row.family_chat_msg;
        request->fame = row.user_fame;
        return request;
    }
    case Request_Battle: {
        const auto challenge = Make<RequestFriendlyBattle>();
        challenge->message = row.family_chat_msg;
        challenge->fame = row.user_fame;
        return challenge;
    }
    case Request_Donation: return DonationFrom(row);
    case Open_Battle: return BattleFrom<OpenedFriendlyBattle>(row);
    case Result_Battle: {
        const auto result = BattleFrom<ResultFriendlyBattle>(row);
        // Any other value counts as not won by the owner.
        result->isOwnerWin = row.family_chat_battle_result == kOwnerWon;
        return result;
    }
    // These kinds differ only in wording and colour, so they share one message type that carries
    // the kind along.
    case Joined_Family:
    case Refuse_Join:
    case Kick:
    case Left:
    case Promote:
    case Demote: {
        const auto notice = Make<SystemMessage>();
        notice->WASChatType = type;
        return notice;
    }
    default: return nullptr;
    }
}

} // namespace

void MessageRequester::Init()
{
    _myUserID = LocalUserData::Instance()->account_idx;
}

void MessageRequester::_SendRequestMessageList(uint64_t chatIndex)
{
    // Numbers the request so that a late reply can be told: if a second one goes out before the
    // first is answered, the first finds 2 where it holds 1, and its rows are dropped.
    const int request = ++_listRequests;
    const auto takeRows = [this, request](const std::vector<WebRow>& rows) {
        if (request == _listRequests)
            UpdateMessages(rows, true);
    };
    // Runs on success and on failure, or a failed request would leave the manager marked as
    // updating. An outdated reply leaves the mark alone, because the newer request is still under
    // way.
    const auto finish = [this, request] {
        if (request == _listRequests)
            _manager.isUpdatingMessage = false;
    };
    WAS_RECV_FAMILY_CHAT_LIST::Create({.family_chat_idx = chatIndex})
        .OnKey<std::vector<WebRow>>("family_chat_list", {this, takeRows})
        .OnSuccess({this, finish})
        .OnFailure({this, finish})
        .Send(false);
}

void MessageRequester::_SendRequestMessage(uint64_t chatIndex)
{
    WAS_RECV_FAMILY_CHAT::Create({.family_chat_idx = chatIndex})
        .OnKey<WebRow>("family_chat", {&_manager, &ChatManager::ForceUpdateMessage})
        .Send(false);
}

void MessageRequester::UpdateMessages(std::span<const WebRow> recvMessages, bool prevAll)
{
    // The player may have left the family before the reply came.
    if (!LocalUserData::Instance()->family)
        return;
    for (const WebRow& row : recvMessages) {
        // A removed row is left out of the list of recent rows. Outside that list it still goes
        // through, as an invisible message, so the manager learns that it is gone.
        if (!prevAll || row.family_chat_visible != kGone)
            _Add(row, prevAll);
    }
}

void MessageRequester::_Add(const WebRow& row, bool prevAll)
{
    const Shared<MessageData> message = MessageFrom(row);
    if (!message)
        return;
    // Without a date the age of a challenge could not be judged, so the row is logged and skipped.
    const std::optional<DateTime> sentTime = DateTime::Parse(row.family_chat_datetime);
    if (!sentTime) {
        Debug::LogErrorFormat("Chat row {0} has an unreadable date: {1}", row.family_chat_idx,
                              row.family_chat_datetime);
        return;
    }
    message->chatIndex = row.family_chat_idx;
    message->userIndex = row.account_idx;
    message->familyIndex = row.family_idx;
    message->userName = row.user_nickname;
    message->sentTime = *sentTime;
    // Comes after the common fields because _IsOver reads the sender, index and time set above.
    // For a row the server does not show, _IsOver is not called, so nothing is cancelled.
    message->visible = row.family_chat_visible == kShown && !_IsOver(*message, prevAll);

    if (prevAll)
        _manager.AddMessage(message, false);
    else
        _manager.AddLastMessage(message);
}

/// Whether a row that the server still shows has nothing more to offer.
bool MessageRequester::_IsOver(const MessageData& message, bool prevAll)
{
    const CChatType type = message.ChatType();
    if (type == CChatType::Request_Donation) {
        const auto& request = static_cast<const RequestDonation&>(message);
        // With 10 guns asked for, 9 received keeps the request open and 10 ends it.
        return request.recvDonationCount >= request.totalDonationCount;
    }
    if (type != CChatType::Request_FriendlyBattle && type != CChatType::Opened_FriendlyBattle)
        return false;

    // Has an effect beyond the answer: the leftover challenge is cancelled through the manager.
    if (prevAll && message.userIndex == _myUserID) {
        _manager.CancelFriendlyBattle(message.chatIndex);
        return true;
    }
    // In the list of recent rows, a battle the player had joined as opponent is over too; battles
    // between others stay visible.
    if (type == CChatType::Opened_FriendlyBattle)
        return prevAll && static_cast<const OpenedFriendlyBattle&>(message).oppenent == _myUserID;
    // Measured in server time; a challenge exactly at the limit is still open.
    return (Util::GetServerTime() - message.sentTime).TotalSeconds() > Family::DefsFamily::waitForFriendlyBattleTime;
}

} // namespace ZANTO::Chat
