#pragma once

#include "engine/net/client.h"
#include "sandbox/realtime_service.h"
#include "sandbox/sandbox.h"

#include <functional>
#include <string>

/// What a scripted peer of the journeys needs to stand beside the client: an account of its own on the sandbox, and a
/// network that trusts one of the sandbox's realtime servers and polls the sandbox while it waits.
namespace sandbox_peer {

/// A new account with the starter kit, as a first login makes it; its id.
uint64_t NewAccount(sandbox::Sandbox& sandbox, const std::string& nickname);

/// A lock-step, unrecorded network to that server. `heldBack`, when given, says whether what the server writes is kept
/// back on the way as well as by the sandbox, so that the pump waits for no answer while it is.
engine::net::Network NetworkTo(sandbox::Sandbox& sandbox, const sandbox::RealtimeService& server,
                               std::function<bool()> heldBack = {});

/// What a peer notes of a message it hears: the message's id, a space, and the text of each argument followed by a
/// comma, as `Receiver::NotifyCall` spells them.
std::string HeardLine(engine::net::MessageId id, std::string_view arguments);

} // namespace sandbox_peer
