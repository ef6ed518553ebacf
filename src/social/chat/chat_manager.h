#pragma once

#include "core/singleton.h"
#include "social/chat/chat_messages.h"
#include "social/chat/message_requester.h"

#include <deque>
#include <unordered_map>

namespace MasterData {
struct WASObject_Family;
struct WASObject_FamilyMember;
} // namespace MasterData

namespace ZANTO::Chat {

/// The rows of the family chat that the client holds, oldest first. Rows come in only by being fetched from the web
/// API, which the chat server's notices prompt.
class ChatManager : public Singleton<ChatManager> {
public:
    using Row = Ref<MessageContainer>;
    using Family = Shared<MasterData::WASObject_Family>;
    using Members = std::vector<Shared<MasterData::WASObject_FamilyMember>>;
    using FamilyCallback = Callback<Family, Members>;

    /// Connects to the chat server. Called at the end of the login.
    void Init();

    // Fetching and posting.

    /// Empties the list and loads the recent rows.
    void RequestPrevChatList();
    void ReqestChatMessage(uint64_t chatIndex) { _messageRequester.ReqestChatMessage(chatIndex); }
    /// Takes in a row that came with some other reply.
    void ForceUpdateMessage(const MasterData::WASObject_FamilyChat& row);
    void SendChatMessage(const std::string& message);
    void CancelFriendlyBattle(uint64_t messageIndex);

    // The list.

    /// Replaces the stored copy of the row, or else adds the row at one end. A text that follows the same member's
    /// text within a minute becomes another line of that row.
    void AddMessage(const Shared<MessageData>& data, bool last);
    void AddLastMessage(const Shared<MessageData>& message);
    void ClearAll();
    void EraseMessageList(bool reconnected) { ClearAll(); }

    Row FirstMessage() const { return _messages.empty() ? nullptr : _messages.front().get(); }
    Row LastMessage() const { return _messages.empty() ? nullptr : _messages.back().get(); }
    /// The last visible row.
    Row GetAvailableLastMessage() const;
    Row _FindeMessage(uint64_t chatIndex) const;
    /// Hidden rows count too.
    int MessageCount() const { return static_cast<int>(_messages.size()); }
    /// The visible rows from that one up to but without the last; -1 when it is not stored.
    int GetMessageCountFrom(uint64_t chatIndex) const;
    bool IsAliveMessage(uint64_t chatIndex) const;

    // Requests for guns and for battles.

    /// By chat index.
    const OrderedMap<uint64_t, Row>& RequestDonationList() const { return _requestDonationList; }
    Row GetAliveMyRequestDonation(uint64_t userIndex) const;
    void InvisibleRequestDonationMessage(uint64_t chatIndex);
    void InvisibleRequestDonationList(uint64_t userIndex);

    /// Hides the challenges of all members who are not in the list of those online.
    void UpdateRequestBattle(const std::vector<uint64_t>& userList);
    void OnUpdateChanelUser(const std::vector<uint64_t>& userList) { UpdateRequestBattle(userList); }
    void LogOutUser(uint64_t userIndex) { ForceInvibleRequestBattle(userIndex); }

    // The family.

    /// Fetches a family with its members. For the player's own, the profile is brought up to date too.
    void GetFamilyInfo(uint64_t familyIndex, FamilyCallback successCallback = {});
    /// After the web API has confirmed that the player left.
    void LeaveFromFamily();
    void LeaveFromFamily(uint64_t familyIndex, bool kicked);

    /// A single row was added or changed.
    Event<> updatedMessageCallback;
    /// With the family that was left, as it is now; empty when it was dissolved by that.
    Event<Family, Members> onLeaveFromFamily;
    /// The recent rows are being loaded.
    bool isUpdatingMessage = false;

private:
    void ForceInvibleRequestBattle(uint64_t userIndex);

    /// The text of one web row within a row that was merged from several.
    struct Line {
        uint64_t chatIndex;
        std::string text;
        bool visible;
    };

    bool _UpdateMessage(const Shared<MessageData>& message);
    bool _Merge(const Shared<MessageData>& data, bool last);
    bool _UpdateMergedLine(const Shared<MessageData>& data);
    void _JoinLines(MessageContainer& row);
    MessageContainer& _Insert(const Shared<MessageData>& data, bool last);
    void _TrackBattleRequest(MessageContainer& row);
    void _DropFamily();

    std::deque<std::unique_ptr<MessageContainer>> _messages;
    std::unordered_map<uint64_t, Row> _messageNodes;
    /// For each chat index that shares a row with others, that row. And that row's lines, by its own chat index.
    std::unordered_map<uint64_t, Row> _mergedInto;
    std::unordered_map<uint64_t, std::deque<Line>> _mergedLines;

    std::unordered_map<uint64_t, std::vector<Row>> _userRequestDonations;
    OrderedMap<uint64_t, Row> _userRequestBattle;
    OrderedMap<uint64_t, Row> _requestDonationList;
    MessageRequester _messageRequester{*this};

    ENGINE_COMPONENT(ChatManager, Component)
};

} // namespace ZANTO::Chat
