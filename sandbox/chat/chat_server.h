#pragma once

#include "sandbox/chat/chat_relay.h"
#include "sandbox/realtime_service.h"

namespace sandbox {

/// The chat server: `sandbox.Find<ChatServer>().relay.Announce(0, "Back in five minutes")`.
class ChatServer : public RealtimeService {
public:
    explicit ChatServer(Sandbox& sandbox);

    ChatRelay relay;
};

} // namespace sandbox
