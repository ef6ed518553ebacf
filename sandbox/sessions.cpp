#include "sandbox/sessions.h"

#include "engine/base/digest.h"
#include "engine/base/text.h"
#include "sandbox/sandbox.h"

namespace sandbox {

namespace {

constexpr size_t kKeyBytes = 16;

/// Sessions as they were kept before they had a table of their own: in the state that all players share, which every
/// call then read whole. A file from then has them moved on its first start.
struct Session {
    uint64_t account = 0;
    std::string keyHash;
    DateTime opened{};
    ENGINE_RECORD(Session, account, keyHash, opened)
};
struct SessionBook {
    std::vector<Session> sessions;
    ENGINE_RECORD(SessionBook, sessions)
};

void Keep(World& world, uint64_t account, const std::string& keyHash, DateTime opened)
{
    world.Rows().Run("INSERT INTO sessions (key_hash, account, opened) VALUES (?, ?, ?)",
                     {keyHash, account, uint64_t(opened.Ticks())});
}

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
    Keep(world, account, engine::Sha256Hex(key), world.now);
    return key;
}

namespace {

/// A column of the live session whose key this is. The key is looked up by its hash, which tells nothing of the key.
std::optional<std::string> SessionColumn(World& world, std::string_view key, const char* sql)
{
    if (key.empty())
        return std::nullopt;
    const std::vector<std::string> found = world.Rows().Run(sql, {engine::Sha256Hex(key)});
    return found.empty() ? std::nullopt : std::optional(found.front());
}

} // namespace

std::optional<uint64_t> SessionAccount(World& world, std::string_view key)
{
    const auto account = SessionColumn(world, key, "SELECT account FROM sessions WHERE key_hash = ?");
    return account ? engine::ParseNumber<uint64_t>(*account) : std::nullopt;
}

DateTime SessionOpened(World& world, std::string_view key)
{
    const auto opened = SessionColumn(world, key, "SELECT opened FROM sessions WHERE key_hash = ?");
    const std::optional<int64_t> ticks = opened ? engine::ParseNumber<int64_t>(*opened) : std::nullopt;
    return ticks ? DateTime::FromTicks(*ticks) : DateTime{};
}

void EndSession(World& world, uint64_t account)
{
    world.Rows().Run("DELETE FROM sessions WHERE account = ?", {account});
    // The real-time servers cut what the account joined with the session that ended.
    world.server.sessionEnds.End(account);
}

bool HasSession(World& world, uint64_t account)
{
    return !world.Rows().Run("SELECT 1 FROM sessions WHERE account = ? LIMIT 1", {account}).empty();
}

void MoveSharedSessions(World& world)
{
    std::vector<Session>& shared = world.State<SessionBook>().sessions;
    for (const Session& session : shared)
        Keep(world, session.account, session.keyHash, session.opened);
    shared.clear();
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
