/*
 * Sends requests to the sandbox's gateway in an account's name, without the game's client, and
 * reads errors and keys out of the replies.
 */
#include "support/web_asks.h"

#include "sandbox/sandbox.h"
#include "sandbox/sessions.h"

sandbox::JsonObject AskAs(sandbox::Sandbox& servers, uint64_t account, WASAPI api, sandbox::JsonObject body,
                          bool replyArrives)
{
    // Written last, so they replace entries of the same names in the caller's body.
    body["api_id"] = static_cast<int>(api);
    body["account_idx"] = account;
    return servers.gateway.Answer(body, {.session = servers.gateway.SessionOf(account)}, replyArrives).body;
}

std::string TicketOf(sandbox::Sandbox& servers, uint64_t account)
{
    // A ticket admits only while its account is signed in.
    servers.gateway.SessionOf(account);
    return sandbox::IssueTicket(servers.signing.tickets, account, servers.clock.Now());
}

int ErrorOf(const sandbox::JsonObject& reply)
{
    const auto* error = reply.if_contains("error");
    // A reply without "error" gives 0; an error without "errno" makes `at` throw.
    return error ? static_cast<int>(error->at("errno").to_number<int64_t>()) : 0;
}

std::vector<std::string> KeysOf(const sandbox::JsonObject& reply)
{
    std::vector<std::string> keys;
    for (const auto& member : reply)
        keys.emplace_back(member.key());
    return keys;
}
