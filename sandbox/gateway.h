#pragma once

#include "net/protocol/was_api.h"
#include "sandbox/world.h"

#include <deque>

namespace sandbox {

class Call;

/// What travels beside a request's body, in headers of its own.
struct Envelope {
    /// The key of the caller's session; empty before its login.
    std::string session;
    /// The same on every attempt of one call.
    std::string callId;
};

/// The gateway's answer, and what goes beside it.
struct GatewayReply {
    JsonObject body;
    /// A ticket for the real-time servers, for a caller who is signed in.
    std::string ticket;
};

/// Runs the handler of each request in a transaction of its own and puts the reply together. It takes the caller
/// from the session and answers a call that it has answered before with the same reply, changing nothing.
class Gateway {
public:
    /// How many of its latest answers are kept for each account's repeats: a client repeats only the calls it has
    /// just made, and other players' calls never push one of them out.
    static constexpr size_t kAnswersKept = 64;

    explicit Gateway(Sandbox& server) : _server(server) {}

    /// `willArrive` is false when the reply is to be lost on the way: its news then stays news.
    GatewayReply Answer(const JsonObject& body, const Envelope& envelope, bool willArrive = true);

    /// The refusal's message is worded in `language`, the player's.
    static JsonObject ErrorReply(const Refusal& refusal, std::string_view language = {});

    /// For tests, which ask as any account they like: a live session of that account, opened if there is none.
    std::string SessionOf(uint64_t account);

private:
    struct Answered {
        uint64_t account = 0;
        std::string callId;
        /// What was asked, as `Request` digests it: a repeat asks the same.
        std::string request;
        GatewayReply reply;
        JsonObject profile;
        bool arrived = false;
    };

    GatewayReply _Handle(const JsonObject& body, const Envelope& envelope, bool willArrive);
    Answered* _FindAnswered(uint64_t account, std::string_view callId);
    /// A repeat of a call answered before gets that answer and changes nothing.
    GatewayReply _AnswerAgain(Answered& answered, Call& call, const std::string& request, bool willArrive);
    /// Runs the handler and returns the reply's body: the parts of `profile` that the client has not heard, and the
    /// handler's own keys. A refusal keeps nothing, and its message is worded in the player's language.
    JsonObject _Run(Call& call, void (*handler)(Call&), WASAPI api, JsonObject& profile);
    static std::string RefusalLanguage(Call& call, WASAPI api);

    Sandbox& _server;
    /// The profile as each account's client last heard it.
    std::map<uint64_t, JsonObject> _known;
    /// Whatever a test has asked for, by account.
    std::map<uint64_t, std::string> _testSessions;
    /// By the caller's account; 0 holds the calls made before signing in.
    std::map<uint64_t, std::deque<Answered>> _answered;
};

} // namespace sandbox
