#pragma once

#include "sandbox/world.h"

namespace sandbox {

class Call;

/// Runs the handler of each request in a transaction of its own and puts the reply together.
class Gateway {
public:
    explicit Gateway(Sandbox& server) : _server(server) {}

    /// `willArrive` is false when the reply is to be lost on the way: its news then stays news.
    JsonObject Answer(const JsonObject& body, bool willArrive = true);

    static JsonObject ErrorReply(const Refusal& refusal);

private:
    JsonObject _Handle(const JsonObject& body, bool willArrive);

    Sandbox& _server;
    /// The profile as each account's client last heard it.
    std::map<uint64_t, JsonObject> _known;
};

} // namespace sandbox
