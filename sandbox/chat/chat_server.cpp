#include "sandbox/chat/chat_server.h"

#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

namespace sandbox {

SANDBOX_SERVICE(ChatServer)

SANDBOX_HANDLER(GET_FAMILY_SERVER_INFO)
{
    call.reply["f_ip"] = ChatServer::kHost;
    call.reply["f_port"] = call.server.Find<ChatServer>().Port();
}

} // namespace sandbox
