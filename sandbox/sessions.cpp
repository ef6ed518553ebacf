#include "sandbox/sessions.h"

#include "engine/base/digest.h"
#include "engine/base/text.h"
#include "sandbox/sandbox.h"

namespace sandbox {

namespace {

constexpr size_t kKeyBytes = 16;

struct Session {
    uint64_t account = 0;
    std::string keyHash;
    /// When the login opened it, which told the client the time.
    DateTime opened{};
    ENGINE_RECORD(Session, account, keyHash, opened)
};

/// Every live session.
struct SessionBook {
    std::vector<Session> sessions;
    ENGINE_RECORD(SessionBook, sessions)
};

int64_t SecondsSince1970(engine::DateTime time)
{
    return (time - engine::DateTime::UnixEpoch()).ticks / engine::TimeSpan::kTicksPerSecond;
}

std::string Signed(std::string_view signingKey, std::string_view text)
{
    return engine::HmacSha256Hex(signingKey, text);
}

} // namespace

std::string OpenSession(World& world, uint64_t account, bool endOthers)
{
    if (endOthers)
        EndSession(world, account);
    std::string key = RandomHex(kKeyBytes);
    world.State<SessionBook>().sessions.push_back({account, engine::Sha256Hex(key), world.now});
    return key;
}

namespace {

const Session* SessionOf(World& world, std::string_view key)
{
    if (key.empty())
        return nullptr;
    const std::string hash = engine::Sha256Hex(key);
    for (const Session& session : world.State<SessionBook>().sessions) {
        if (engine::SameSecret(session.keyHash, hash))
            return &session;
    }
    return nullptr;
}

} // namespace

std::optional<uint64_t> SessionAccount(World& world, std::string_view key)
{
    const Session* session = SessionOf(world, key);
    return session ? std::optional(session->account) : std::nullopt;
}

DateTime SessionOpened(World& world, std::string_view key)
{
    const Session* session = SessionOf(world, key);
    return session ? session->opened : DateTime{};
}

void EndSession(World& world, uint64_t account)
{
    std::erase_if(world.State<SessionBook>().sessions, [&](const Session& open) { return open.account == account; });
}

bool HasSession(World& world, uint64_t account)
{
    return std::ranges::any_of(world.State<SessionBook>().sessions,
                               [&](const Session& open) { return open.account == account; });
}

std::string IssueTicket(std::string_view signingKey, uint64_t account, engine::DateTime now)
{
    const std::string claim = std::to_string(account) + "." + std::to_string(SecondsSince1970(now + kTicketLife));
    return claim + "." + Signed(signingKey, claim);
}

std::optional<uint64_t> TicketAccount(std::string_view signingKey, std::string_view ticket, engine::DateTime now)
{
    const std::vector<std::string> parts = engine::Split(ticket, '.');
    if (parts.size() != 3 || !engine::SameSecret(Signed(signingKey, parts[0] + "." + parts[1]), parts[2]))
        return std::nullopt;
    const std::optional<uint64_t> account = engine::ParseNumber<uint64_t>(parts[0]);
    const std::optional<int64_t> expiry = engine::ParseNumber<int64_t>(parts[1]);
    if (!account || !expiry || *expiry < SecondsSince1970(now))
        return std::nullopt;
    return account;
}

} // namespace sandbox
