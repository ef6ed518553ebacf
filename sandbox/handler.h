#pragma once

// Everything that a file of handlers needs. docs/sandbox.md shows how to write one.

#include "net/protocol/was_api.h"
#include "sandbox/levels.h"
#include "sandbox/profile.h"
#include "sandbox/rewards.h"

#include <set>

namespace sandbox {

/// One request being answered. Whatever the handler changes in the caller's profile is added to the reply
/// without being asked for; throwing a `Refusal` undoes it all and sends an error object instead.
class Call : public World {
public:
    Call(Sandbox& server, JsonObject body) : World(server), body(std::move(body)) {}

    const JsonObject body;
    /// The handler's own reply keys. They follow the profile's.
    JsonObject reply;

    /// A member of the body, as a number, a text, a record or a list. A missing or null one reads as empty.
    template <class T>
    T Get(std::string_view key) const
    {
        T value{};
        if (const Json* member = body.if_contains(key))
            engine::ReadJson(*member, value);
        return value;
    }
    uint32_t Number(std::string_view key) const { return Get<uint32_t>(key); }
    std::string Text(std::string_view key) const { return Get<std::string>(key); }

    /// The account that the request comes from.
    Account& Me();
    /// Makes this the caller's account, and the reply carry its whole profile.
    void SignIn(Account& account);
    /// Sends a part of the profile even if it has not changed.
    void Include(std::string key);

    Rewards Grant(const Rewards& rewards) { return sandbox::Grant(*this, Me(), rewards); }
    void Charge(Currency currency, uint32_t price) { sandbox::Charge(Me(), currency, price); }
    void Charge(const Row& product) { sandbox::Charge(Me(), product); }

private:
    friend class Gateway;

    Account* _me = nullptr;
    uint32_t _levelBefore = 0;
    bool _signedIn = false;
    std::set<std::string, std::less<>> _included;
};

using Handler = void (*)(Call&);
bool RegisterHandler(WASAPI api, Handler handler);

/// The parameters in a page's address, or those of a form posted to it.
using Query = std::map<std::string, std::string>;
using Page = std::string (*)(World&, const Query&);
bool RegisterPage(const char* path, Page page);

} // namespace sandbox

/// Answers one call of the web API: `SANDBOX_HANDLER(LEVEL_UP_GUN) { ... call ... }`
#define SANDBOX_HANDLER(api)                                                                                     \
    static void Handle_##api(::sandbox::Call&);                                                                  \
    [[maybe_unused]] static const bool registered_##api = ::sandbox::RegisterHandler(WASAPI::api, Handle_##api); \
    static void Handle_##api([[maybe_unused]] ::sandbox::Call& call)

/// Serves JSON or HTML at a path: `SANDBOX_PAGE("/terms") { return ... world ... query ...; }`
#define SANDBOX_PAGE(path) SANDBOX_DETAIL_PAGE(path, __LINE__)
#define SANDBOX_DETAIL_PAGE(path, line) SANDBOX_DETAIL_PAGE_AT(path, line)
#define SANDBOX_DETAIL_PAGE_AT(path, line)                                                               \
    static std::string Page##line(::sandbox::World&, const ::sandbox::Query&);                           \
    [[maybe_unused]] static const bool registeredPage##line = ::sandbox::RegisterPage(path, Page##line); \
    static std::string Page##line([[maybe_unused]] ::sandbox::World& world,                              \
                                  [[maybe_unused]] const ::sandbox::Query& query)
