// What a client asks before it logs in.

#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

namespace sandbox {

SANDBOX_HANDLER(GET_SERVER_INFO)
{
    const std::string address = call.server.web.Address();
    call.reply["watch"] = call.now.ToString();
    call.reply["cdn"] = JsonObject{{"cdn_address", address + "/cdn/"}, {"cdn_version_android", "1"}};
    // The client compares versions as soon as it meets "master_data", so "global" goes first.
    call.reply["global"] = call.server.constants;
    call.reply["master_data"] = JsonObject{{"cdn", address + "/cdn/master.zip"}, {"was", address + "/was/master.zip"}};
}

SANDBOX_HANDLER(GET_CURRENT_DATETIME)
{
    call.reply["watch"] = call.now.ToString();
}

/// Real servers keep statistics of round trips; there is nothing here to learn from one.
SANDBOX_HANDLER(SEND_RTT) {}

} // namespace sandbox
