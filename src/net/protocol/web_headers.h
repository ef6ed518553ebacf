#pragma once

// What travels beside a web call's body, in HTTP headers of its own, so that no body or reply key changes.

/// The session key that the login's reply handed out (`login_key`). The gateway takes the caller from it.
inline constexpr char kSessionHeader[] = "Zanto-Session";
/// A call's own id, the same on every attempt: the gateway answers a repeat with the first answer.
inline constexpr char kCallIdHeader[] = "Zanto-Call";
/// In the answer: a short-lived ticket with which the caller joins the real-time servers.
inline constexpr char kTicketHeader[] = "Zanto-Ticket";
