/*
 * Connects the chat relay to the rest of the sandbox. Each fact the relay asks for, except the
 * account behind a host, is looked up in the world inside its own Transact call, so nothing is
 * cached here and an answer reflects the state at the moment of asking. The handler at the end
 * tells a client which host and port to reach the chat server on.
 */
#include "sandbox/chat/chat_server.h"

#include "sandbox/families.h"
#include "sandbox/family_chat.h"
#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

namespace sandbox {

namespace {

/// The families' state, as the web server keeps it.
ChatFacts FactsOf(Sandbox& sandbox, const RealtimeService& service)
{
    // The lambdas keep references, so the sandbox and the service must outlive the relay that
    // holds these facts. The service is the ChatServer that owns the relay as a member.
    return {
        .accountOf = [&service](engine::net::HostId host) { return service.AccountOf(host); },
        .gradeIn =
            [&sandbox](uint64_t familyId, uint64_t account) {
                // An unknown family also gives 0. The relay takes any grade above 0 as membership,
                // so a real member's grade has to start at 1.
                uint32_t grade = 0;
                sandbox.Transact([&](World& world) {
                    for (Family& family : world.State<Families>().all) {
                        // Member is asked only of the family with the right number; for the others
                        // the pointer is null and the grade stays untouched.
                        if (const FamilyMember* member = family.id == familyId ? family.Member(account) : nullptr)
                            grade = member->grade;
                    }
                });
                return grade;
            },
        .familyName =
            [&sandbox](uint64_t familyId) {
                std::string name;
                sandbox.Transact([&](World& world) {
                    for (const Family& family : world.State<Families>().all) {
                        if (family.id == familyId)
                            name = family.name;
                    }
                });
                return name;
            },
        .nickname =
            [&sandbox](uint64_t account) {
                std::string name;
                sandbox.Transact([&](World& world) {
                    // Caught within the transaction's own function, so the refusal never passes
                    // through Transact and the caller just gets an empty name.
                    try {
                        name = world.Load(account).nickname;
                    } catch (const Refusal&) { // NOLINT(bugprone-empty-catch)
                        // Nobody of that number: no name.
                    }
                });
                return name;
            },
        .challenge =
            [&sandbox](uint64_t row) {
                ChatFacts::Challenge challenge;
                sandbox.Transact([&](World& world) {
                    for (const ChatRow& written : world.State<ChatRows>().all) {
                        // A row of another type leaves both accounts 0 even when its number
                        // matches, so the relay can't mistake it for a challenge.
                        const bool isChallenge =
                            written.type == ChatRowType::BattleRequest || written.type == ChatRowType::BattleOpened;
                        if (written.id == row && isChallenge)
                            challenge = {.owner = written.account, .opponent = written.opponent};
                    }
                });
                return challenge;
            },
    };
}

} // namespace

SANDBOX_SERVICE(ChatServer)

ChatServer::ChatServer(Sandbox& sandbox) : RealtimeService(sandbox), relay(server, FactsOf(sandbox, *this)) {}

SANDBOX_HANDLER(GET_FAMILY_SERVER_INFO)
{
    call.reply["f_ip"] = ChatServer::kHost;
    call.reply["f_port"] = call.server.Find<ChatServer>().Port();
}

} // namespace sandbox
