#pragma once

#include "net/protocol/was_api.h"
#include "sandbox/world.h"

#include <string>
#include <vector>

namespace sandbox {
class Sandbox;
}

/// Asks the sandbox's web API as one account, the way its client would, and gives back the reply as it stands.
/// `replyArrives` false loses the reply on the way, so that its news stays news.
sandbox::JsonObject AskAs(sandbox::Sandbox& servers, uint64_t account, WASAPI api, sandbox::JsonObject body = {},
                          bool replyArrives = true);

/// A ticket for the real-time servers, as the web API would give the account.
std::string TicketOf(sandbox::Sandbox& servers, uint64_t account);

/// The number of the refusal in a reply; 0 when it was granted.
int ErrorOf(const sandbox::JsonObject& reply);

/// A reply's keys, in its order.
std::vector<std::string> KeysOf(const sandbox::JsonObject& reply);
