/*
 * Answers the ChatLink interface by passing each call to the chat's client or manager, so that
 * callers of the interface need to know neither.
 */
#include "core/chat_link.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_server_client.h"

namespace {

/// The chat's connection and manager, as the application's root asks them.
class ChatAnswers final : public ChatLink {
public:
    bool IsConnected() const override { return ChatServerClient::Instance()->IsConnected(); }
    void Connect() override { ChatServerClient::Instance()->Connect(); }
    void Disconnect(bool reconnetable) override { ChatServerClient::Instance()->Disconnect(reconnetable); }
    void Init() override { ZANTO::Chat::ChatManager::Instance()->Init(); }
};

// The initializer registers the lambda at start-up; the object itself is built on the first call.
[[maybe_unused]] const bool kLinked = ChatLink::Register([]() -> ChatLink& {
    static ChatAnswers answers;
    return answers;
});

} // namespace
