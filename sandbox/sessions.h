#pragma once

#include "sandbox/world.h"

#include <optional>
#include <string>

namespace sandbox {

// Who is calling. A login opens a session whose key the reply hands out (`login_key`); every later call of the web
// API names it in a header, and the gateway takes the caller from it rather than from the body's `account_idx`.
// An account has one live session: signing in again ends the one before. Keys are kept only as their hashes.
//
// The real-time servers take a ticket instead: the account and an expiry, signed with the sandbox's own key. Every
// signed-in reply carries a fresh one beside it, and a client joins with the newest that it has. A ticket ends with
// the account's session, however long it had still to run, and so do the connections that it was let in with.

/// Opens a new session for the account, ending any other unless told not to, and gives its key.
std::string OpenSession(World& world, uint64_t account, bool endOthers = true);
/// The account whose live session has this key.
std::optional<uint64_t> SessionAccount(World& world, std::string_view key);
/// When the session of this key was opened, and its client told the time.
DateTime SessionOpened(World& world, std::string_view key);
void EndSession(World& world, uint64_t account);
/// Whether the account has a live session: a ticket admits only while it does.
bool HasSession(World& world, uint64_t account);
/// Moves the sessions of a file written before they had their own table into it.
void MoveSharedSessions(World& world);

/// How long a ticket lets its holder join.
inline constexpr engine::TimeSpan kTicketLife{10 * engine::TimeSpan::kTicksPerMinute};

/// "account.expiry.signature", the expiry in seconds since 1970.
std::string IssueTicket(std::string_view signingKey, uint64_t account, engine::DateTime now);
/// The account that the ticket was issued to, while it lasts and if the signature is right.
std::optional<uint64_t> TicketAccount(std::string_view signingKey, std::string_view ticket, engine::DateTime now);

} // namespace sandbox
