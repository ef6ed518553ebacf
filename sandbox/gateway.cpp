#include "sandbox/gateway.h"
#include "sandbox/refusal_texts.h"

#include "engine/base/digest.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "sandbox/handler.h"
#include "sandbox/sandbox.h"
#include "sandbox/sessions.h"

#include <boost/json/serialize.hpp>
#include <iostream>

namespace sandbox {

namespace {

constexpr uint32_t kSessionEnded = 98;

std::map<WASAPI, Handler>& Handlers()
{
    static std::map<WASAPI, Handler> handlers;
    return handlers;
}

/// The calls that a client makes before it has signed in, or to sign in. They name an account by its login,
/// when they name one at all.
bool NeedsNoSession(WASAPI api)
{
    switch (api) {
    case WASAPI::GET_SERVER_INFO:
    case WASAPI::GET_CURRENT_DATETIME:
    case WASAPI::CREATE_ACCOUNT:
    case WASAPI::LOGIN:
    case WASAPI::CHECK_PLATFORM:
    case WASAPI::CANCEL_UNREG_ACCOUNT:
    case WASAPI::RESTART_ACCOUNT: return true;
    default: return false;
    }
}

/// A digest of what a call asks. A client's attempts at one call differ only in their time, which each attempt sets
/// anew.
std::string Request(const JsonObject& body)
{
    JsonObject asked = body;
    asked.erase("ts");
    return engine::Sha256Hex(boost::json::serialize(asked));
}

/// The language of an account's player, or none when there is no such account.
std::string LanguageOf(World& world, uint64_t account)
{
    return world.HasAccount(account) ? world.Load(account).language : "";
}

Refusal SessionEnded()
{
    return Refusal("The session has ended.", Reaction::Restart, kSessionEnded);
}

/// A call's time ("ts", seconds since 1970 by the server's time as its client keeps it) lies between the opening of
/// its session, when the login told the client the time, and a little past the server's clock: an old or made-up call
/// is not taken. A client's clock may fall behind, as while the device slept, but never before what it was told. Only
/// calls of a session are held to it, and only where they carry one.
void RequireTimely(Call& call, std::string_view session)
{
    constexpr int64_t kSlackSeconds = 10 * 60;
    const Json* ts = call.body.if_contains("ts");
    if (!ts)
        return;
    const std::optional<int64_t> seconds = ts->is_int64()    ? std::optional(ts->as_int64())
                                           : ts->is_uint64() ? std::optional(int64_t(ts->as_uint64()))
                                                             : std::nullopt;
    const auto since1970 = [](engine::DateTime time) {
        return (time - engine::DateTime::UnixEpoch()).ticks / engine::TimeSpan::kTicksPerSecond;
    };
    const int64_t earliest = since1970(SessionOpened(call, session)) - kSlackSeconds;
    const int64_t latest = since1970(call.now) + kSlackSeconds;
    Require(seconds && *seconds >= earliest && *seconds <= latest, "The call's time is not the server's.");
}

} // namespace

bool RegisterHandler(WASAPI api, Handler handler)
{
    if (!Handlers().emplace(api, handler).second)
        throw std::logic_error("The sandbox has two handlers for " + engine::EnumName(api));
    return true;
}

Account& Call::Me()
{
    if (!_me) {
        if (_caller == 0)
            throw SessionEnded();
        _me = &Load(_caller);
        _levelBefore = _me->level;
    }
    return *_me;
}

std::string Call::TypedText(std::string_view key, size_t letters, bool lines) const
{
    constexpr char32_t kReplaced = 0xFFFD;
    constexpr char32_t kFirstPrintable = 0x20;
    constexpr char32_t kDelete = 0x7F;
    std::string text{engine::Trim(Text(key))};
    const std::u32string decoded = engine::DecodeUtf8(text);
    const std::string name(key);
    Require(decoded.size() <= letters, engine::Format("The {0} is longer than {1} letters.", name, letters));
    for (const char32_t letter : decoded) {
        const bool control = letter < kFirstPrintable || (letter >= kDelete && letter < 0xA0);
        Require(letter != kReplaced && (!control || (lines && letter == U'\n')),
                engine::Format("The {0} holds a character that it may not.", name));
    }
    return text;
}

void Call::SignIn(Account& account)
{
    _me = &account;
    _levelBefore = account.level;
    _signedIn = true;
}

void Call::Include(std::string key)
{
    Me();
    _included.insert(std::move(key));
}

GatewayReply Gateway::Answer(const JsonObject& body, const Envelope& envelope, bool willArrive)
{
    try {
        return _Handle(body, envelope, willArrive);
    } catch (const Refusal& refusal) {
        return {ErrorReply(refusal)};
    } catch (const std::exception& failure) {
        std::cerr << "sandbox: " << failure.what() << '\n';
        return {ErrorReply(Refusal(std::string("Server error: ") + failure.what()))};
    }
}

JsonObject Gateway::ErrorReply(const Refusal& refusal, std::string_view language)
{
    const JsonObject error{{"errno", refusal.number},
                           {"errmessage", RefusalText(refusal.what(), language)},
                           {"type", uint32_t(refusal.reaction)}};
    return {{"error", error}};
}

std::string Gateway::SessionOf(uint64_t account)
{
    std::string key;
    _server.Transact([&](World& world) {
        std::string& kept = _testSessions[account];
        if (SessionAccount(world, kept) != account)
            kept = OpenSession(world, account, false);
        key = kept;
    });
    return key;
}

Gateway::Answered* Gateway::_FindAnswered(uint64_t account, std::string_view callId)
{
    const auto mine = _answered.find(account);
    if (mine == _answered.end())
        return nullptr;
    const auto found = std::ranges::find(mine->second, callId, &Answered::callId);
    return found == mine->second.end() ? nullptr : &*found;
}

GatewayReply Gateway::_Handle(const JsonObject& body, const Envelope& envelope, bool willArrive)
{
    const std::scoped_lock lock(_server._oneAtATime);
    Call call(_server, body);
    const auto api = call.Get<WASAPI>("api_id");
    const auto handler = Handlers().find(api);
    Require(handler != Handlers().end(), engine::Format("The sandbox does not answer {0}.", engine::EnumName(api)));

    const std::optional<uint64_t> caller = SessionAccount(call, envelope.session);
    if (!NeedsNoSession(api)) {
        if (!caller)
            throw SessionEnded();
        try {
            Require(call.Get<uint64_t>("account_idx") == *caller, "This call names another account than its session.");
            RequireTimely(call, envelope.session);
        } catch (const Refusal& refusal) {
            return {ErrorReply(refusal, LanguageOf(call, *caller))};
        }
    }
    call._caller = caller.value_or(0);

    // A call that was answered before: its reply was lost on the way, and it is sent again.
    const bool repeatable = !envelope.callId.empty();
    const std::string request = repeatable ? Request(body) : std::string();
    if (Answered* answered = repeatable ? _FindAnswered(call._caller, envelope.callId) : nullptr)
        return _AnswerAgain(*answered, call, request, willArrive);

    JsonObject profile;
    GatewayReply answer{.body = _Run(call, handler->second, api, profile)};
    const uint64_t account = call._me ? call._me->idx : call._caller;
    if (call._me && willArrive)
        _known[account] = profile;
    if (account != 0)
        answer.ticket = IssueTicket(_server.signing.tickets, account, call.now);
    if (repeatable) {
        std::deque<Answered>& mine = _answered[call._caller];
        if (mine.size() == kAnswersKept)
            mine.pop_front();
        mine.push_back({call._caller, envelope.callId, request, answer, profile, willArrive || !call._me});
    }
    return answer;
}

GatewayReply Gateway::_AnswerAgain(Answered& answered, Call& call, const std::string& request, bool willArrive)
{
    // Another request under that call's id is no attempt of it: it neither gets that call's answer nor is made.
    if (answered.request != request)
        return {ErrorReply(Refusal("This call has been made before with another request."),
                           LanguageOf(call, call._caller))};
    if (willArrive && !std::exchange(answered.arrived, true) && answered.account != 0)
        _known[answered.account] = answered.profile;
    GatewayReply repeated = answered.reply;
    if (call._caller != 0)
        repeated.ticket = IssueTicket(_server.signing.tickets, call._caller, call.now);
    return repeated;
}

JsonObject Gateway::_Run(Call& call, Handler handler, WASAPI api, JsonObject& profile)
{
    JsonObject answer;
    try {
        handler(call);
        if (call._me) {
            profile = Profile(call, *call._me);
            const JsonObject& known = _known[call._me->idx];
            for (const auto& part : profile) {
                const Json* before = call._signedIn ? nullptr : known.if_contains(part.key());
                if (!before || *before != part.value() || call._included.contains(std::string_view(part.key())))
                    answer.insert(part);
            }
            if (call._me->level > call._levelBefore)
                answer["user_level_changed"] = 1;
        }
        for (const auto& member : call.reply)
            answer[member.key()] = member.value();
        call.Commit();
        if (call._durable)
            _server._database.Sync();
    } catch (const Refusal& refusal) {
        answer = ErrorReply(refusal, RefusalLanguage(call, api));
        call._me = nullptr;
    }
    return answer;
}

std::string Gateway::RefusalLanguage(Call& call, WASAPI api)
{
    // That of the account the handler took up, or the one that a call made before signing in names (before there is
    // an account, as for a new one's name), or that of the session's account, whom a handler may refuse before it
    // looks at the account.
    if (call._me)
        return call._me->language;
    const Json* named = call.body.if_contains("language");
    if (named && named->is_string() && NeedsNoSession(api))
        return std::string(named->get_string());
    return LanguageOf(call, call._caller);
}

} // namespace sandbox
