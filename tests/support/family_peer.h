#pragma once

#include "engine/net/client.h"
#include "net/protocol/chat_protocol.h"
#include "net/protocol/was_api.h"
#include "sandbox/family_chat.h"
#include "sandbox/sandbox.h"

/// A second player in a journey, scripted rather than tapped: it asks the web API for itself with the bodies the
/// client sends, and keeps a real connection to the chat server, so that the player under test hears of what it
/// does as it would of any member.
class FamilyPeer {
public:
    FamilyPeer(sandbox::Sandbox& sandbox, std::string nickname);
    ~FamilyPeer();

    /// Refused requests throw, with the server's message.
    boost::json::object Ask(WASAPI api, boost::json::object body = {});
    /// Logs in to the chat server and, when in a family, enters its channel.
    void Connect();
    /// Once a frame, for the connection's messages.
    void Pump();

    uint64_t Found(const std::string& name);
    void Join(uint64_t family);
    /// Writes a line, and tells the family.
    uint64_t Say(const std::string& text);
    uint64_t AskForGun(uint32_t gun);
    /// Challenges the family and waits for a member to take it up, as the challenge screen does.
    uint64_t Challenge(const std::string& message);
    /// Takes up another member's challenge and tells the family, as a challenge row's button does.
    void TakeUp(uint64_t challenge);
    /// Reports the end of a friendly battle, as the battle's own side does; gives the "battle_result".
    boost::json::object EndBattle(uint64_t challenge);
    void Donate(uint64_t chatIndex, uint64_t toAccount, uint32_t gun);
    void PostNotice(const std::string& subject, const std::string& text);
    void Kick(uint64_t member);
    /// Logs in to the chat server in another account's name, as an impostor would, with its own ticket.
    void LogInAs(uint64_t someoneElse);
    /// Whether it has heard a message of that id.
    bool Heard(int messageId) const;

    /// The chat notices it has heard, by message id.
    std::vector<std::string> heard;

    sandbox::Sandbox& sandbox;
    const uint64_t account;
    const std::string nickname;
    uint64_t family = 0;

private:
    struct Listener;

    void _Announce(const boost::json::object& reply);

    std::unique_ptr<Listener> _listener;
    engine::net::Client _client;
    C2S::Proxy _send;
};

#include "support/journey.h"

/// A journey with a second member at hand. The player is whoever the sandbox prepared.
class FamilyJourneyBase : public Journey {
protected:
    explicit FamilyJourneyBase(engine::Path content = sandbox::Options{}.content);
    explicit FamilyJourneyBase(Recorded, engine::Path content = sandbox::Options{}.content);

    void OpenFamily();
    /// The peer founds a family and the player is put in it before logging in.
    void JoinPeersFamily(const std::string& peerName, const std::string& familyName);
    /// 0 outside a family.
    uint32_t GradeOf(uint64_t account);
    /// The cards of that gun that the player holds, which donations take and give; 0 without the gun.
    uint32_t CardsOf(uint32_t gun);
    /// The rows of the player's family's chat on the server, oldest first.
    std::vector<sandbox::ChatRow> ChatRowsOnServer();

    std::optional<FamilyPeer> peer;

private:
    void _PumpThePeer();
};
