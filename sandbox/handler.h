#pragma once

// Everything that a file of handlers needs. docs/sandbox.md shows how to write one.

#include "net/protocol/was_api.h"
#include "sandbox/levels.h"
#include "sandbox/profile.h"
#include "sandbox/rewards.h"

#include <cmath>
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

    /// A member of the body, as a number, a text, a record or a list. A missing or null one reads as empty; one
    /// of another kind (a text or a fraction for a number) refuses the request.
    template <class T>
    T Get(std::string_view key) const
    {
        T value{};
        const Json* member = body.if_contains(key);
        if (!member || member->is_null())
            return value;
        // An id or a count is a whole number as it stands, never a text or a fraction to be rounded.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            const bool whole = member->is_int64() || member->is_uint64() ||
                               (member->is_double() && std::trunc(member->get_double()) == member->get_double());
            if (!whole)
                throw Refusal("The request's " + std::string(key) + " is not a whole number.");
        }
        try {
            engine::ReadJson(*member, value);
        } catch (const engine::DataError&) {
            throw Refusal("The request's " + std::string(key) + " makes no sense.");
        }
        return value;
    }
    uint32_t Number(std::string_view key) const { return Get<uint32_t>(key); }
    std::string Text(std::string_view key) const { return Get<std::string>(key); }
    /// A text that a player typed into a field of so many letters: without the space around it, and refused when
    /// it is longer or holds what no field lets through (control characters, broken UTF-8, line breaks unless
    /// the field has lines).
    std::string TypedText(std::string_view key, size_t letters, bool lines = false) const;

    /// The account that the request comes from: that of its session, whatever the body says.
    Account& Me();
    /// Makes this the caller's account, and the reply carry its whole profile.
    void SignIn(Account& account);
    /// Sends a part of the profile even if it has not changed.
    void Include(std::string key);

    Rewards Grant(const Rewards& rewards) { return sandbox::Grant(*this, Me(), rewards); }
    /// A purchase is on the disk before its reply leaves.
    void Charge(Currency currency, uint32_t price)
    {
        sandbox::Charge(Me(), currency, price);
        MakeDurable();
    }
    void Charge(const Row& product)
    {
        sandbox::Charge(Me(), product);
        MakeDurable();
    }
    /// Has the request's changes put onto the disk before the reply is sent.
    void MakeDurable() { _durable = true; }

private:
    friend class Gateway;

    Account* _me = nullptr;
    /// The account of the session, or 0.
    uint64_t _caller = 0;
    uint32_t _levelBefore = 0;
    bool _signedIn = false;
    bool _durable = false;
    std::set<std::string, std::less<>> _included;
};

using Handler = void (*)(Call&);
bool RegisterHandler(WASAPI api, Handler handler);

/// The parameters in a page's address, or those of a form posted to it.
using Query = std::map<std::string, std::string>;
using Page = std::string (*)(World&, const Query&);
/// An action changes the servers' state, and is served only to a POST.
bool RegisterPage(const char* path, Page page, bool isAction = false);

} // namespace sandbox

/// Answers one call of the web API: `SANDBOX_HANDLER(LEVEL_UP_GUN) { ... call ... }`
#define SANDBOX_HANDLER(api)                                                                                     \
    static void Handle_##api(::sandbox::Call&);                                                                  \
    [[maybe_unused]] static const bool registered_##api = ::sandbox::RegisterHandler(WASAPI::api, Handle_##api); \
    static void Handle_##api([[maybe_unused]] ::sandbox::Call& call)

/// Serves JSON or HTML at a path: `SANDBOX_PAGE("/terms") { return ... world ... query ...; }`. A `Refusal`
/// answers 400 with its error object.
#define SANDBOX_PAGE(path) SANDBOX_DETAIL_PAGE(path, __LINE__, false)
/// The same for a page that changes the servers' state, which only a POST reaches.
#define SANDBOX_ACTION(path) SANDBOX_DETAIL_PAGE(path, __LINE__, true)
#define SANDBOX_DETAIL_PAGE(path, line, isAction) SANDBOX_DETAIL_PAGE_AT(path, line, isAction)
#define SANDBOX_DETAIL_PAGE_AT(path, line, isAction)                                                               \
    static std::string Page##line(::sandbox::World&, const ::sandbox::Query&);                                     \
    [[maybe_unused]] static const bool registeredPage##line = ::sandbox::RegisterPage(path, Page##line, isAction); \
    static std::string Page##line([[maybe_unused]] ::sandbox::World& world,                                        \
                                  [[maybe_unused]] const ::sandbox::Query& query)
