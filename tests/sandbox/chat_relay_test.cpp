/*
 * A chat relay runs on a server with several clients in one process, joined by an in-memory
 * transport, and the tests compare what a client hears with the exact messages expected, in order.
 * A test logs members in, sends calls through their proxies and then asks Heard for the notes of
 * one member, which pumps the server and that client. The relay learns accounts, grades, names and
 * challenges through callbacks that read the fixture's maps, so a test changes the state behind
 * the relay by editing a map. Messages to a member who is not pumped wait for that member's next
 * Heard, which is why some expected lists span several earlier steps.
 */
#include "engine/net/client.h"
#include "engine/net/memory_transport.h"
#include "engine/net/server.h"
#include "sandbox/chat/chat_relay.h"
#include "support/sandbox_peer.h"

#include <gmock/gmock.h>

namespace {

using namespace engine::net;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr HostId kServer = HostId::Server;
constexpr Delivery kSecure = Delivery::SecureReliable;
constexpr uint64_t kFamily = 40;
constexpr uint32_t kMember = 1;
constexpr uint32_t kLeader = 4;

using Said = S2C::Common;
const auto Line = sandbox_peer::HeardLine;

/// Notes each message it hears as its id and arguments.
struct Member : S2C::Stub {
    // The constructor hands out the addresses of its own members and captures this in the handler,
    // so a Member must stay where it was built.
    explicit Member(std::shared_ptr<Transport> transport) : client({.transport = std::move(transport)})
    {
        client.Attach(send);
        client.Attach(*this);
        client.onWarning = [] {};
        notifiesCalls = true;
        S2C_Update_GuildUserIDxInfo.Add(engine::Unowned([this](HostId, const CallContext&, const Bytes& accounts) {
            // This replaces the note that NotifyCall has just pushed for the same message, so it
            // relies on NotifyCall running first: back() on an empty vector is undefined. The
            // bytes hold 64-bit accounts one after another, so 1 and 2 become "online 1 2", and an
            // empty list leaves plain "online".
            heard.back() = "online";
            for (Message list(accounts); list.Remaining() > 0;)
                heard.back() += " " + std::to_string(list.Take<uint64_t>());
            return true;
        }));
    }

    void NotifyCall(MessageId id, std::string_view, const std::string& arguments) override
    {
        heard.push_back(sandbox_peer::HeardLine(id, arguments));
    }

    Client client;
    C2S::Proxy send;
    std::vector<std::string> heard;
};

class ChatRelayTest : public testing::Test {
protected:
    ChatRelayTest()
    {
        server.onWarning = [] {};
    }

    /// The credential stands for the account's ticket.
    Member& Connect(uint64_t account)
    {
        // The reference stays good while more members connect, because a list does not move its
        // elements.
        Member& member = members.emplace_back(transport);
        member.client.Connect({.port = server.Port(), .credential = std::to_string(account)});
        // Pumping both sides lets the connection complete, and whatever was heard meanwhile is
        // dropped.
        Heard(member);
        return member;
    }

    // Goes through the whole entrance in the order the relay expects: login, channel, then the
    // family's channel. A family of 0 skips the last step and leaves the member outside any family
    // channel, even if the grades list them in one.
    Member& LogIn(uint64_t account, const std::string& name, uint64_t family)
    {
        Member& member = Connect(account);
        member.send.C2SDupli_Login(kServer, kSecure, account);
        member.send.C2SEnterCh(kServer, kSecure, "", "en", -1, account, name);
        if (family != 0)
            member.send.C2SEnterGuild_Channel(kServer, kSecure, family, account, name, false);
        // An entrance is also told to members who were there before, so all of them are emptied
        // here. A test then starts from silence, but notes it has not yet read are lost as well.
        for (Member& each : members)
            Heard(each);
        return member;
    }

    std::vector<std::string> Heard(Member& member)
    {
        // The server goes first, so that it handles the waiting calls and its answers are there
        // when the client pumps. The exchange leaves the list empty, so a note is returned once.
        server.Pump();
        member.client.Pump();
        return std::exchange(member.heard, {});
    }

    /// The families' state: the grade of each member, by family and account. Ed is in none.
    std::map<std::pair<uint64_t, uint64_t>, uint32_t> grades{{{kFamily, 1}, kLeader},
                                                             {{kFamily, 2}, kMember},
                                                             {{kFamily, 3}, kMember},
                                                             {{kFamily + 1, 3}, kMember},
                                                             {{kFamily, 4}, kMember}};
    // The relay puts these names into its notices, whatever name a caller sends along.
    std::map<uint64_t, std::string> nicknames{{1, "Ann"}, {2, "Bo"}, {3, "Cy"}, {4, "Di"}, {5, "Ed"}};
    /// The challenge rows: Ann's, which Bo has taken up.
    std::map<uint64_t, sandbox::ChatFacts::Challenge> challenges{{9, {.owner = 1, .opponent = 2}}};

    std::shared_ptr<Transport> transport = std::make_shared<MemoryTransport>();
    // The server refers to the transport and the relay to the server, so the three are declared in
    // that order and destroyed in reverse.
    Server server{*transport, {}};
    // The "0" put before the credential makes an empty one read as account 0, where stoull would
    // throw, and leaves others unchanged: "05" is 5. A grade of 0 means that the account is not in
    // that family.
    sandbox::ChatRelay relay{
        server,
        {.accountOf = [this](HostId host) { return std::stoull("0" + server.Credential(host)); },
         .gradeIn =
             [this](uint64_t family, uint64_t account) {
                 const auto found = grades.find({family, account});
                 return found != grades.end() ? found->second : 0u;
             },
         .familyName = [](uint64_t family) { return family == kFamily ? std::string("Owls") : std::string(); },
         .nickname = [this](uint64_t account) { return nicknames[account]; },
         .challenge = [this](uint64_t row) { return challenges[row]; }}};
    // Members are built in place and stay there, as their handlers and the references given out by
    // Connect require.
    std::list<Member> members;
};

TEST_F(ChatRelayTest, LetsAnAccountInOnceAtATime)
{
    Member& first = Connect(1);
    // Sent before the login, this gets no answer: the expected list starts with the login's reply,
    // and the one S2CReEnterCh in it belongs to the later call.
    first.send.C2SEnterCh(kServer, kSecure, "", "en", -1, 1, "Too early");
    first.send.C2SDupli_Login(kServer, kSecure, 1);
    first.send.C2SEnterCh(kServer, kSecure, "", "en", -1, 1, "Ann");
    first.send.C2SMakeGuild(kServer, kSecure, kFamily, "Owls", 1, "Ann");
    first.send.C2SEnterGuild_Channel(kServer, kSecure, kFamily, 1, "Ann", false);
    EXPECT_THAT(Heard(first), ElementsAre(Line(Said::S2CReFail, "0,"), Line(Said::S2CReEnterCh, "1,1,"),
                                          Line(Said::S2CReMakeGuild, "1,40,1,True,"),
                                          Line(Said::S2CReEnterGuild_Channel, "1,40,Owls,"), "online 1"));

    Member& second = Connect(1);
    // The first connection still holds account 1, so this login gets 100, where an accepted one
    // gets 0.
    second.send.C2SDupli_Login(kServer, kSecure, 1);
    EXPECT_THAT(Heard(second), ElementsAre(Line(Said::S2CReFail, "100,")));

    // Leaving frees the account. The server is not pumped until the next Heard, which therefore
    // has to deal with both the departure and the new login.
    first.client.Disconnect();
    second.send.C2SDupli_Login(kServer, kSecure, 1);
    EXPECT_THAT(Heard(second), ElementsAre(Line(Said::S2CReFail, "0,")));
}

TEST_F(ChatRelayTest, NoticesReachTheFamilyAndTheirSenderOnly)
{
    Member& ann = LogIn(1, "Ann", kFamily);
    // Bo has a grade in the family but has not entered its channel, and still his notices go out
    // and come back to him.
    Member& joiner = LogIn(2, "Bo", 0);
    // Cy has a grade in family 41 as well as in 40, and enters the channel of 41 here.
    Member& stranger = LogIn(3, "Cy", kFamily + 1);

    joiner.send.C2SWasUpdateDone(kServer, kSecure, kFamily, 7);
    joiner.send.C2SUpdate_GuildInfo(kServer, kSecure, kFamily);
    joiner.send.C2SDonatedWASUpdateDone(kServer, kSecure, kFamily, 8, 1, 101, 2, "Bo");
    for (Member* member : {&ann, &joiner})
        EXPECT_THAT(Heard(*member),
                    ElementsAre(Line(Said::S2CWasUpdateDone, "40,7,"), Line(Said::S2CUpdate_GuildInfo, "40,"),
                                Line(Said::S2CDonatedWASUpdateDone, "8,1,101,2,Bo,")));

    // The announcement goes to everyone connected. That it is the one thing Cy has heard also
    // proves that the three notices above passed him by.
    relay.Announce(0, "Hello");
    EXPECT_THAT(Heard(stranger), ElementsAre(Line(Said::S2CSystemMsg, "0,Hello,")));
}

TEST_F(ChatRelayTest, TellsEachOfThoseConcernedWhoComesAndGoes)
{
    Member& ann = LogIn(1, "Ann", kFamily);
    Member& bo = LogIn(2, "Bo", kFamily);
    Member& cy = LogIn(3, "Cy", kFamily);
    Member& di = LogIn(4, "Di", kFamily);

    // Ann registers as the writer of row 9 first, so that the relay knows whom to tell when Bo
    // takes it up.
    ann.send.C2SMakeFriendMatch(kServer, kSecure, 9);
    bo.send.C2SSuccInsertFriendMatch(kServer, kSecure, 9);
    EXPECT_THAT(Heard(ann), ElementsAre(Line(Said::S2CSuccInsertFriendMatch, "40,Bo,9,")));
    EXPECT_THAT(Heard(bo), IsEmpty());

    ann.send.C2SKickUser(kServer, kSecure, kFamily, 2);
    // The kicked member hears of the kick but gets no new online list, while those who stay get
    // one without account 2.
    EXPECT_THAT(Heard(bo), ElementsAre(Line(Said::S2CKickUser, "40,2,")));
    EXPECT_THAT(Heard(cy), ElementsAre("online 1 3 4"));

    // The grade goes before the call, so Cy is already out of the family's state when he leaves
    // its channel.
    grades.erase({kFamily, 3});
    cy.send.C2SOut_of_Guild_Channel(kServer, kSecure, kFamily, 3, "Cy");
    // With his grade gone, Cy may still send one notice after leaving: 12 reaches him and those
    // who stay, while 13 reaches nobody.
    cy.send.C2SWasUpdateDone(kServer, kSecure, kFamily, 12);
    cy.send.C2SWasUpdateDone(kServer, kSecure, kFamily, 13);
    EXPECT_THAT(Heard(cy),
                ElementsAre(Line(Said::S2CReOut_of_Guild_Channel, "40,3,Cy,"), Line(Said::S2CWasUpdateDone, "40,12,")));
    di.client.Disconnect();
    // Ann was last read before the kick, so this list runs from Bo's removal through Cy's leaving
    // to Di's disconnection.
    EXPECT_THAT(Heard(ann), ElementsAre("online 1 3 4", "online 1 4",
                                        Line(Said::S2CReOut_of_Guild_ChannelForGuildMember, "40,3,Cy,"),
                                        Line(Said::S2CUpdate_GuildInfo, "40,"), Line(Said::S2CWasUpdateDone, "40,12,"),
                                        Line(Said::S2CLogout, "40,4,"), "online 1"))
        << "the leaving row reaches those who stay, and nothing after it";
}

TEST_F(ChatRelayTest, AMemberWhoHasJustJoinedHasTheOthersFetchTheFamilyAgain)
{
    Member& ann = LogIn(1, "Ann", kFamily);
    Member& bo = LogIn(2, "Bo", 0);

    // The final true marks a new member, which makes the relay send the others S2CUpdate_GuildInfo
    // ahead of the online list.
    bo.send.C2SEnterGuild_Channel(kServer, kSecure, kFamily, 2, "Bo", true);
    EXPECT_THAT(Heard(bo), ElementsAre(Line(Said::S2CReEnterGuild_Channel, "2,40,Owls,"), "online 1 2"));
    EXPECT_THAT(Heard(ann), ElementsAre(Line(Said::S2CUpdate_GuildInfo, "40,"), "online 1 2"));

    // Cy goes through the steps by hand because LogIn empties every member's notes, and Ann's
    // would be gone before the check.
    Member& cy = Connect(3);
    cy.send.C2SDupli_Login(kServer, kSecure, 3);
    cy.send.C2SEnterCh(kServer, kSecure, "", "en", -1, 3, "Cy");
    cy.send.C2SEnterGuild_Channel(kServer, kSecure, kFamily, 3, "Cy", false);
    EXPECT_THAT(Heard(ann), ElementsAre("online 1 2 3")) << "one coming back online has changed nothing";
}

TEST_F(ChatRelayTest, TakesWhoAndWhatFromTheTicketAndTheFamiliesNotFromTheSender)
{
    Member& ann = LogIn(1, "Ann", kFamily);
    Member& bo = LogIn(2, "Bo", kFamily);

    Member& impostor = Connect(5);
    // The credential says 5 and the call says 4, so the login is refused. The same connection may
    // then log in under its own account.
    impostor.send.C2SDupli_Login(kServer, kSecure, 4);
    EXPECT_THAT(Heard(impostor), ElementsAre(Line(Said::S2CReFail, "100,"))) << "a login in another's name";
    impostor.send.C2SDupli_Login(kServer, kSecure, 5);
    impostor.send.C2SEnterCh(kServer, kSecure, "", "en", -1, 5, "[ff0000]Admin");
    // Ed has no grade in family 40, so neither this call nor the notice after it gets any answer.
    impostor.send.C2SEnterGuild_Channel(kServer, kSecure, kFamily, 5, "Ed", false);
    impostor.send.C2SUpdate_GuildInfo(kServer, kSecure, kFamily);
    EXPECT_THAT(Heard(impostor), ElementsAre(Line(Said::S2CReFail, "0,"), Line(Said::S2CReEnterCh, "5,1,")))
        << "no member of that family";
    EXPECT_THAT(Heard(ann), IsEmpty());

    bo.send.C2SKickUser(kServer, kSecure, kFamily, 1);
    EXPECT_THAT(Heard(ann), IsEmpty()) << "a plain member sends nobody away";
    // The typed name is replaced by the nickname on record for Bo's account.
    bo.send.C2SDonatedWASUpdateDone(kServer, kSecure, kFamily, 8, 1, 101, 2, "[ff0000]Ann");
    EXPECT_THAT(Heard(ann), ElementsAre(Line(Said::S2CDonatedWASUpdateDone, "8,1,101,2,Bo,")))
        << "the donor is whoever sent it";
}

} // namespace

TEST_F(ChatRelayTest, AChallengeIsOwnedByItsWriterAndTakenUpOnlyByTheMemberWhoAccepted)
{
    Member& ann = LogIn(1, "Ann", kFamily);
    Member& bo = LogIn(2, "Bo", kFamily);
    Member& cy = LogIn(3, "Cy", kFamily);
    Member& ed = LogIn(5, "Ed", 0);

    // Row 9 belongs to account 1 with account 2 as its opponent. Cy tries to claim it before and
    // after Ann does, so neither coming first nor coming last makes him its owner.
    cy.send.C2SMakeFriendMatch(kServer, kSecure, 9);
    ann.send.C2SMakeFriendMatch(kServer, kSecure, 9);
    cy.send.C2SMakeFriendMatch(kServer, kSecure, 9);
    // Ed is in no family. Cy is in the right one but is not the opponent, so membership alone does
    // not let him take the challenge up.
    ed.send.C2SSuccInsertFriendMatch(kServer, kSecure, 9);
    cy.send.C2SSuccInsertFriendMatch(kServer, kSecure, 9);
    EXPECT_THAT(Heard(ann), IsEmpty()) << "neither a stranger nor another member took it up";
    EXPECT_THAT(Heard(cy), IsEmpty()) << "nor did Cy take Ann's place as its owner";
    bo.send.C2SSuccInsertFriendMatch(kServer, kSecure, 9);
    EXPECT_THAT(Heard(ann), ElementsAre(Line(Said::S2CSuccInsertFriendMatch, "40,Bo,9,")));
    EXPECT_THAT(Heard(cy), IsEmpty());
}

TEST_F(ChatRelayTest, OneOutsideAFamilysChannelLeavesItWithoutAWordToItsMembers)
{
    Member& ann = LogIn(1, "Ann", kFamily);
    Member& ed = LogIn(5, "Ed", 0);
    Member& other = LogIn(3, "Cy", kFamily + 1);

    ed.send.C2SOut_of_Guild_Channel(kServer, kSecure, kFamily, 5, "Ed");
    // Cy has a grade in family 40 but sits in the channel of 41, so being a member on record is
    // not enough for his leaving to be announced.
    other.send.C2SOut_of_Guild_Channel(kServer, kSecure, kFamily, 3, "Cy");
    EXPECT_THAT(Heard(ed), testing::Contains(Line(Said::S2CReOut_of_Guild_Channel, "40,5,Ed,")))
        << "the sender has its answer";
    EXPECT_THAT(Heard(ann), IsEmpty()) << "the family hears of no member it never had";
}
