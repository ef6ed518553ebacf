/*
 * Keeps the family chat as a linked row of messages, with indexes by chat index, by open gun
 * request and by open battle request. Server rows come in through AddMessage, which tries to
 * change a stored line or row, then to join the text to the end row, and only then inserts a new
 * row. `_messages` owns the rows and the other containers only refer to them, so ClearAll empties
 * them together. Rows tell their listeners of changes through SetData and ForceUpdate, and those
 * listeners may call back in here. Hidden messages stay stored with `visible` off.
 */
#include "social/chat/chat_manager.h"

#include "core/debug.h"
#include "core/radio_station.h"
#include "engine/base/text.h"
#include "lobby/shell/system_alarm_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_server_client.h"

#include <algorithm>

namespace ZANTO::Chat {

ENGINE_REGISTER(ChatManager)

namespace {

using WebRow = MasterData::WASObject_FamilyChat;

constexpr double kMergeSeconds = 60;

/// Tells the family of a row that the player has just written. That notice brings it back here as well.
void Announce(const WebRow& row)
{
    ChatServerClient::Instance()->SendWASUpdateDone(row.family_chat_idx);
}

/// Once only: a row that is told it is hidden may ask again, as a request that has run out does.
void Hide(const ChatManager::Row& row)
{
    if (!row || !row->Data()->visible)
        return;
    row->Data()->visible = false;
    row->ForceUpdate();
}

// Gives null for an unknown key and, unlike operator[], leaves the map as it was.
template <class Map>
ChatManager::Row Lookup(const Map& rows, uint64_t key)
{
    const auto found = rows.find(key);
    return found != rows.end() ? found->second : nullptr;
}

} // namespace

void ChatManager::Init()
{
    ChatServerClient::Instance()->Init();
    ChatServerClient::Instance()->Connect();
    _messageRequester.Init();
}

void ChatManager::RequestPrevChatList()
{
    // Emptied first, so that the loaded messages build new rows instead of updating old ones.
    ClearAll();
    isUpdatingMessage = true;
    _messageRequester.RequestPrevChatMessages();
}

void ChatManager::ForceUpdateMessage(const WebRow& row)
{
    _messageRequester.UpdateMessages({&row, 1}, false);
}

void ChatManager::SendChatMessage(const std::string& message)
{
    WAS_SEND_FAMILY_CHAT::Create({.chat_type = static_cast<uint32_t>(WASChatType::Message), .chat_msg = message})
        .OnKey<WebRow>("family_chat", &Announce)
        .Send(false);
}

void ChatManager::CancelFriendlyBattle(uint64_t messageIndex)
{
    WAS_FAMILY_BATTLE_REQUEST_CANCLE::Create({.family_chat_idx = messageIndex})
        .OnKey<WebRow>("family_chat", &Announce)
        .Send();
}

void ChatManager::AddMessage(const Shared<MessageData>& data, bool last)
{
    // The order matters. The first line of a merged row is also known to `_messageNodes`, so
    // _UpdateMessage would replace the whole joined text with that one line if it ran first.
    // Merging comes after both, or a message sent again would be added as a second line.
    if (_UpdateMergedLine(data) || _UpdateMessage(data) || _Merge(data, last))
        return;
    MessageContainer& row = _Insert(data, last);
    if (data->ChatType() == CChatType::Request_Donation) {
        _requestDonationList.Add(data->chatIndex, row);
        _userRequestDonations[data->userIndex].emplace_back(row);
    }
    _TrackBattleRequest(row);
}

// Raises the callback even if the message only changed a row or was merged into one, so listeners
// can't take it to mean that a row was added.
void ChatManager::AddLastMessage(const Shared<MessageData>& message)
{
    AddMessage(message, true);
    updatedMessageCallback.Raise();
}

// False if the index has no row, which lets AddMessage go on to merge or insert.
bool ChatManager::_UpdateMessage(const Shared<MessageData>& message)
{
    const Row row = _FindeMessage(message->chatIndex);
    if (!row)
        return false;
    if (row->Data()->ChatType() == CChatType::Request_Donation) {
        // Guns that the player has received may be ones that the others are asking for.
        if (message->IsMyMessage()) {
            for (const auto& [index, request] : OrderedMap(_requestDonationList)) {
                if (request && request->Data()->visible)
                    request->ForceUpdate();
            }
        }
        if (!message->visible)
            _requestDonationList.Remove(message->chatIndex);
    }
    row->SetData(message);
    // Listeners run inside SetData and may empty the store, so the row is tested again before use.
    if (row)
        _TrackBattleRequest(*row);
    return true;
}

// Joins a chat text to the newest row, or to the oldest when loading backwards, if both are
// visible, by the same user and less than a minute apart. The joined message gets no row or node
// of its own.
bool ChatManager::_Merge(const Shared<MessageData>& data, bool last)
{
    const Row neighbour = last ? LastMessage() : FirstMessage();
    const auto added = data.As<CommonChat>();
    const auto stored = neighbour ? neighbour->Data().As<CommonChat>() : nullptr;
    if (!added || !stored || !added->visible || !stored->visible || added->userIndex != stored->userIndex)
        return false;
    // Measured from the message that started the row, since merging leaves its `sentTime` alone.
    // With texts at 0, 50 and 70 seconds, the second joins the first, but the third is 70 seconds
    // from the start and gets a new row.
    const TimeSpan gap = last ? added->sentTime - stored->sentTime : stored->sentTime - added->sentTime;
    if (gap.TotalSeconds() >= kMergeSeconds)
        return false;

    std::deque<Line>& lines = _mergedLines[stored->chatIndex];
    // The row's own text has to be saved as a line before the first join, because _JoinLines
    // overwrites `chatMessage`.
    if (lines.empty())
        lines.push_back({stored->chatIndex, stored->chatMessage, true});
    lines.insert(last ? lines.end() : lines.begin(), {added->chatIndex, added->chatMessage, true});
    _mergedInto[stored->chatIndex] = neighbour;
    _mergedInto[added->chatIndex] = neighbour;
    _JoinLines(*neighbour);
    return true;
}

bool ChatManager::_UpdateMergedLine(const Shared<MessageData>& data)
{
    const Row row = Lookup(_mergedInto, data->chatIndex);
    if (!row)
        return false;
    const auto text = data.As<CommonChat>();
    // Both lookups rely on _Merge filling `_mergedInto` and `_mergedLines` together. The key holds
    // because a merged row never gets new data through SetData.
    std::deque<Line>& lines = _mergedLines.at(row->Data()->chatIndex);
    *std::ranges::find(lines, data->chatIndex, &Line::chatIndex) = {data->chatIndex, text ? text->chatMessage : "",
                                                                    text && text->visible};
    _JoinLines(*row);
    return true;
}

// Rebuilds the text from the visible lines: "a", a hidden "b" and "c" give "a" and "c" on two
// lines. The row hides once no line is visible and shows again if one returns.
void ChatManager::_JoinLines(MessageContainer& row)
{
    std::vector<std::string> shown;
    for (const Line& line : _mergedLines.at(row.Data()->chatIndex)) {
        if (line.visible)
            shown.push_back(line.text);
    }
    row.Data().As<CommonChat>()->chatMessage = engine::Join(shown, "\n");
    row.Data()->visible = !shown.empty();
    row.ForceUpdate();
}

MessageContainer& ChatManager::_Insert(const Shared<MessageData>& data, bool last)
{
    // Read before the insertion, after which the end of the list would be the new row itself.
    const Row neighbour = last ? LastMessage() : FirstMessage();
    MessageContainer& row =
        **_messages.insert(last ? _messages.end() : _messages.begin(), std::make_unique<MessageContainer>(data));
    (last ? row._previous : row._next) = neighbour;
    if (neighbour)
        (last ? neighbour->_next : neighbour->_previous) = row;
    _messageNodes[data->chatIndex] = row;
    return row;
}

// Keeps at most one open battle request for each user, the one with the highest chat index.
void ChatManager::_TrackBattleRequest(MessageContainer& row)
{
    const MessageData& message = *row.Data();
    const Row open = _userRequestBattle.ValueOr(message.userIndex);
    // An older message can't displace a newer request: with 40 open, a row 30 by the same user is
    // ignored.
    if (open && open->Data()->chatIndex > message.chatIndex)
        return;
    const bool isRequest = message.ChatType() == CChatType::Request_FriendlyBattle;
    // A visible request becomes the open one. A hidden request or an opened battle closes it, so
    // 45 opening a battle removes 40, and so does the tracked row turning into another type.
    if (isRequest && message.visible)
        _userRequestBattle[message.userIndex] = row;
    else if (isRequest || message.ChatType() == CChatType::Opened_FriendlyBattle || open == &row)
        _userRequestBattle.Remove(message.userIndex);
}

void ChatManager::ClearAll()
{
    _messages.clear();
    _messageNodes.clear();
    _mergedInto.clear();
    _mergedLines.clear();
    _userRequestDonations.clear();
    _userRequestBattle.clear();
    _requestDonationList.clear();
}

ChatManager::Row ChatManager::GetAvailableLastMessage() const
{
    Row row = LastMessage();
    while (row && !row->Data()->visible)
        row = row->Previous();
    return row;
}

ChatManager::Row ChatManager::_FindeMessage(uint64_t chatIndex) const
{
    return Lookup(_messageNodes, chatIndex);
}

// Counts visible rows from the given one on, leaving out the newest. With 5, 6 and 7 all visible,
// 5 gives 2 and 7 gives 0. An index without a row, such as one merged into another, gives -1.
int ChatManager::GetMessageCountFrom(uint64_t chatIndex) const
{
    Row row = _FindeMessage(chatIndex);
    if (!row)
        return -1;
    int count = 0;
    for (; row->Next(); row = row->Next())
        count += row->Data()->visible ? 1 : 0;
    return count;
}

bool ChatManager::IsAliveMessage(uint64_t chatIndex) const
{
    const Row row = _FindeMessage(chatIndex);
    return row && row->Data()->visible;
}

ChatManager::Row ChatManager::GetAliveMyRequestDonation(uint64_t userIndex) const
{
    for (const auto& [index, row] : _requestDonationList) {
        if (row->Data()->visible && row->Data()->userIndex == userIndex)
            return row;
    }
    return nullptr;
}

void ChatManager::InvisibleRequestDonationMessage(uint64_t chatIndex)
{
    // Removed before Hide, whose listeners then find the request already off the list.
    _requestDonationList.Remove(chatIndex);
    Hide(_FindeMessage(chatIndex));
}

void ChatManager::InvisibleRequestDonationList(uint64_t userIndex)
{
    Debug::Log("[Donation]", "InvisibleRequestDonationList");
    const auto requests = _userRequestDonations.find(userIndex);
    if (requests == _userRequestDonations.end())
        return;
    Debug::Log("[Donation]", " Found User");
    // Walks a copy because Hide runs listeners. Requests hidden earlier are still in it, and Hide
    // passes over them.
    for (const Row& row : std::vector(requests->second)) {
        if (row)
            _requestDonationList.Remove(row->Data()->chatIndex);
        Hide(row);
    }
}

// Hides the open requests of users who are not in `userList`; an empty list hides them all.
void ChatManager::UpdateRequestBattle(const std::vector<uint64_t>& userList)
{
    // A copy again, since each call below removes an entry from the map.
    for (const auto& [userIndex, row] : OrderedMap(_userRequestBattle)) {
        if (std::ranges::find(userList, userIndex) == userList.end())
            ForceInvibleRequestBattle(userIndex);
    }
}

void ChatManager::ForceInvibleRequestBattle(uint64_t userIndex)
{
    Hide(_userRequestBattle.ValueOr(userIndex));
    _userRequestBattle.Remove(userIndex);
}

void ChatManager::GetFamilyInfo(uint64_t familyIndex, FamilyCallback successCallback)
{
    // Asked once when sending and again on the reply. The local data is written only if both say
    // yes, while the callback gets the result either way.
    const auto isMine = [familyIndex] { return LocalUserData::Instance()->IsMyFamily(familyIndex); };
    const auto onReply = [wasMine = isMine(), isMine, successCallback](WASPacketBase& packet) {
        const auto family = packet.Reply<Family>("search_family");
        const auto members = packet.Reply<Members>("search_family_member");
        // A reply that crossed the player's leaving must not put the family back.
        if (wasMine && isMine()) {
            LocalUserData::Instance()->family = family;
            LocalUserData::Instance()->family_member = members;
            RadioStation::UpdateMyFamilyInfo();
            RadioStation::UpdateMyFamilyMember();
        }
        successCallback(family, members);
    };
    // Claiming the two keys keeps the dispatcher from taking anything inside them for the player's own.
    WAS_GET_FAMILY_INFO::Create({.family_idx = familyIndex})
        .OnKey<Family>("search_family", {})
        .OnKey<Members>("search_family_member", {})
        .OnSuccess({this, onReply})
        .Send(false);
}

void ChatManager::LeaveFromFamily()
{
    // Holds the family past _DropFamily, which clears the player's reference. Without a family, or
    // as its last member, there is nothing to fetch and the listeners get null at once.
    const Family family = LocalUserData::Instance()->family;
    if (family && family->family_member_count != 1) {
        LeaveFromFamily(family->family_idx, false);
        return;
    }
    _DropFamily();
    onLeaveFromFamily.Raise(nullptr, {});
}

void ChatManager::LeaveFromFamily(uint64_t familyIndex, bool kicked)
{
    _DropFamily();
    if (kicked)
        SystemAlarmManager::Instance()->CheckUserUserFamilyInfo();
    // The local copy is gone by now, so the family and members for the listeners are fetched by
    // index, and only if someone listens.
    if (!onLeaveFromFamily.Empty())
        GetFamilyInfo(familyIndex, {this, [this](const Family& family, const Members& members) {
                                        onLeaveFromFamily.Raise(family, members);
                                    }});
}

void ChatManager::_DropFamily()
{
    ClearAll();
    LocalUserData::Instance()->family = nullptr;
    LocalUserData::Instance()->family_member.clear();
}

} // namespace ZANTO::Chat
