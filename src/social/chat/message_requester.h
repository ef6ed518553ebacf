#pragma once

#include "social/chat/chat_messages.h"

#include <span>

namespace MasterData {
struct WASObject_FamilyChat;
}

namespace ZANTO::Chat {

class ChatManager;

/// Fetches chat rows from the web API and hands them to the manager as messages.
class MessageRequester : public engine::Object {
public:
    explicit MessageRequester(ChatManager& manager) : _manager(manager) {}

    void Init();
    void RequestPrevChatMessages() { _SendRequestMessageList(0); }
    void ReqestChatMessage(uint64_t chatIndex) { _SendRequestMessage(chatIndex); }

    /// `prevAll` marks the list of recent rows, which comes newest first. A challenge of the player's own that is
    /// still open in that list is left over from an earlier run, and is cancelled.
    void UpdateMessages(std::span<const MasterData::WASObject_FamilyChat> recvMessages, bool prevAll);

private:
    void _SendRequestMessageList(uint64_t chatIndex);
    void _SendRequestMessage(uint64_t chatIndex);
    void _Add(const MasterData::WASObject_FamilyChat& row, bool prevAll);
    bool _IsOver(const MessageData& message, bool prevAll);

    ChatManager& _manager;
    uint64_t _myUserID = 0;
    /// Only the reply to the latest request for the list counts.
    int _listRequests = 0;
};

} // namespace ZANTO::Chat
