#include "sandbox/gateway.h"

#include "engine/base/format.h"
#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

#include <iostream>

namespace sandbox {

namespace {

std::map<WASAPI, Handler>& Handlers()
{
    static std::map<WASAPI, Handler> handlers;
    return handlers;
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
        _me = &Load(Get<uint64_t>("account_idx"));
        _levelBefore = _me->level;
    }
    return *_me;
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

JsonObject Gateway::Answer(const JsonObject& body, bool willArrive)
{
    try {
        return _Handle(body, willArrive);
    } catch (const Refusal& refusal) {
        return ErrorReply(refusal);
    } catch (const std::exception& failure) {
        std::cerr << "sandbox: " << failure.what() << '\n';
        return ErrorReply(Refusal(std::string("Server error: ") + failure.what()));
    }
}

JsonObject Gateway::ErrorReply(const Refusal& refusal)
{
    const JsonObject error{
        {"errno", refusal.number}, {"errmessage", refusal.what()}, {"type", uint32_t(refusal.reaction)}};
    return {{"error", error}};
}

JsonObject Gateway::_Handle(const JsonObject& body, bool willArrive)
{
    const std::scoped_lock lock(_server._oneAtATime);
    Call call(_server, body);
    const auto api = call.Get<WASAPI>("api_id");
    const auto handler = Handlers().find(api);
    Require(handler != Handlers().end(), engine::Format("The sandbox does not answer {0}.", engine::EnumName(api)));
    handler->second(call);

    JsonObject reply;
    JsonObject profile;
    if (call._me) {
        profile = Profile(call, *call._me);
        const JsonObject& known = _known[call._me->idx];
        for (const auto& part : profile) {
            const Json* before = call._signedIn ? nullptr : known.if_contains(part.key());
            if (!before || *before != part.value() || call._included.contains(std::string_view(part.key())))
                reply.insert(part);
        }
        if (call._me->level > call._levelBefore)
            reply["user_level_changed"] = 1;
    }
    for (const auto& member : call.reply)
        reply[member.key()] = member.value();

    call.Commit();
    if (call._me && willArrive)
        _known[call._me->idx] = std::move(profile);
    return reply;
}

} // namespace sandbox
