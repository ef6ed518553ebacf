/*
 * Runs the game against the sandbox servers and checks what the account holds after a forged,
 * failed or interrupted exchange. The family tests put a second client beside the player: it sends
 * requests and a chat login under the player's account number, and the player then chats as usual.
 * Another points the chat at a missing certificate. The purchase tests arm a fault before the tap
 * that triggers the request, then compare requests received, replies delivered, the account and
 * the screen.
 */
#include "core/settings.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "net/protocol/chat_protocol.h"
#include "sandbox/chat/chat_server.h"
#include "sandbox/handler.h"
#include "support/family_peer.h"
#include "support/sandbox_peer.h"
#include "support/seasoned_player.h"

#include <boost/json/serialize.hpp>

namespace {

constexpr int kRowAnnounced = S2C::Common::S2CWasUpdateDone;
// Hearing this id only ends the wait for the login; the text that follows it is compared
// separately.
constexpr int kLoginAnswered = S2C::Common::S2CReFail;
constexpr uint32_t kSparrow = 101;

using TrustJourney = FamilyJourneyBase;

} // namespace

TEST_F(TrustJourney, ASecondClientThatNamesThePlayersAccountIsRefusedAndThePlayerPlaysOn)
{
    JoinPeersFamily("Bo", "Night Shift");
    sandbox.Give({.gun = kSparrow, .cards = 50, .gold = 5'000, .gems = 500});
    OpenFamily();
    // Taken after the family screen is open, so changes made on the way there do not count against
    // the forged calls.
    const sandbox::Account before = sandbox.Account();

    // The peer's own session, and the player's account in every body.
    const std::string session = sandbox.gateway.SessionOf(peer->account);
    // The kick names the peer itself, so its grade afterwards shows whether that call went
    // through; the account's standing does the same for UNREG_ACCOUNT.
    const struct {
        WASAPI api;
        sandbox::JsonObject body;
    } calls[] = {
        {WASAPI::BUY_GOLD, {{"shop_gold_master_id", 1}}},
        {WASAPI::LEVEL_UP_GUN, {{"gun_master_id", kSparrow}}},
        {WASAPI::SEND_FAMILY_CHAT, {{"chat_type", 1}, {"chat_msg", "Give me your gold"}}},
        {WASAPI::KICK_FAMILY_MEMBER, {{"family_account_idx", peer->account}}},
        {WASAPI::UNREG_ACCOUNT, {}},
    };
    for (const auto& [api, body] : calls) {
        sandbox::JsonObject forged = body;
        forged["api_id"] = int(api);
        forged["account_idx"] = before.idx;
        const sandbox::JsonObject reply = sandbox.gateway.Answer(forged, {.session = session}).body;
        EXPECT_TRUE(reply.contains("error")) << engine::EnumName(api) << ": " << boost::json::serialize(reply);
    }
    const sandbox::Account after = sandbox.Account();
    EXPECT_EQ(after.gold, before.gold);
    EXPECT_EQ(after.gems, before.gems);
    EXPECT_EQ(after.GunLevel(kSparrow), before.GunLevel(kSparrow));
    EXPECT_EQ(after.standing, sandbox::Standing::Good);
    EXPECT_EQ(GradeOf(peer->account), 4u) << "the leader is still in the family";

    // Emptied so that the first line heard afterwards is the answer to this login, which the check
    // on front() relies on.
    peer->heard.clear();
    peer->LogInAs(before.idx);
    player.WaitUntil([&] { return peer->Heard(kLoginAnswered); }, "the chat server's answer");
    EXPECT_EQ(peer->heard.front(), sandbox_peer::HeardLine(S2C::Common::S2CReFail, "100,"))
        << "not in the player's name";

    // The player's own play goes on.
    peer->heard.clear();
    player.WaitFor("ChatTab").Tap("ChatTab/Chat").WaitFor("ChatInputPopup");
    player.Type("ChatInputPopup/ChatLine", "Still here").Tap("ChatInputPopup/Family_Chat_Send");
    player.WaitFor("Still here");
    // The peer's list was emptied before the line was sent, so an earlier announcement cannot
    // satisfy this wait.
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to hear of it");
}

TEST_F(TrustJourney, AMissingCertificateStopsTheChatWithItsReasonAndTheLobbySaysSo)
{
    ExpectError("serverCertificate names no readable certificate");
    JoinPeersFamily("Bo", "Night Shift");
    // Set before the family screen opens, so the path is already in place when the chat connects.
    Settings::Current().serverCertificate = (engine::Folders::Temporary() / "no_such_certificate.pem").string();
    OpenFamily();
    player.WaitFor("InfoPopup", 20);
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("The chat server cannot be reached."));
    EXPECT_FALSE(sandbox.Find<sandbox::ChatServer>().relay.IsOnline(sandbox.Account().idx));
}

namespace {

/// The player's purchases, each with its reply cut off after the sandbox has acted on it.
class OneChargeJourney : public Seasoned<Journey> {
protected:
    // Call it before the request it is meant for; the retry then goes through, giving two requests
    // received and one reply.
    void CutOffOnce(WASAPI api) { sandbox.web.Inject(api, sandbox::Fault::CutOff()); }
};

} // namespace

TEST_F(OneChargeJourney, ACutOffReplyChargesOnceAndShowsOneSuccess)
{
    sandbox.Give({.gold = 5'000, .gems = 1'000});
    player.EnterLobby();

    CutOffOnce(WASAPI::BUY_GOLD);
    player.Tap("LobbyMenuPopup/Shop").Tap("Tab_master_shop_gold").WaitFor("master_shop_gold_1");
    player.Tap("master_shop_gold_1/ZantoNewBuyButton").WaitFor("InfoPopup");
    player.Tap("InfoPopup/ZantoNewBuyButton").WaitForGone("InfoPopup");
    // The cut-off reply is not counted among the replies, so the first one counted belongs to the
    // retry.
    player.WaitUntil([&] { return sandbox.web.Replies(WASAPI::BUY_GOLD).size() == 1; }, "the second attempt's answer");
    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_GOLD).size(), 2u) << "the cut-off one, and once more";
    // 1,000 - 50 leaves 950 gems; a second charge would leave 900.
    EXPECT_EQ(sandbox.Account().gems, 1'000u - 50) << "charged once";
    EXPECT_EQ(sandbox.Account().gold, 5'000u + 1'000) << "paid once";

    CutOffOnce(WASAPI::BUY_BOX);
    player.Tap("Tab_master_shop_box").WaitFor("master_shop_box_2");
    player.Tap("master_shop_box_2/Box").WaitFor("BoxInfoPopup");
    player.Tap("BoxInfoPopup/ZantoNewBuyButton").WaitFor("GachaPopup");
    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_BOX).size(), 2u);
    EXPECT_EQ(sandbox.web.Replies(WASAPI::BUY_BOX).size(), 1u);
    // The label counts down from ten, so a box counted twice would read 8 / 10.
    player.WaitUntil([&] { return player.Reads("master_shop_box_2/labelPurchaseLimit") == "9 / 10"; },
                     "one box counted of the day's ten");
}

TEST_F(OneChargeJourney, ACutOffLevelUpRaisesTheAddOnOnceAndShowsItOnce)
{
    // Every add-on gets cards, so the test need not know which one the screen opens on.
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.gold = 50'000;
        for (sandbox::Collectable& addOn : me.addOns)
            addOn.cards = 50;
    });
    CutOffOnce(WASAPI::LEVEL_UP_GUN_ADDON);
    player.EnterLobby().Tap("LobbyMenuPopup/AddOn").WaitFor("AddOnAndAccessoryPopup");
    const sandbox::Account before = sandbox.Account();
    player.Tap("AddOnInfo/LevelUp").WaitFor("GunAddOnLevelUpPopup");

    EXPECT_EQ(sandbox.web.Received(WASAPI::LEVEL_UP_GUN_ADDON).size(), 2u) << "the cut-off one, and once more";
    EXPECT_EQ(sandbox.web.Replies(WASAPI::LEVEL_UP_GUN_ADDON).size(), 1u);
    const sandbox::Account after = sandbox.Account();
    uint32_t levelsGained = 0;
    // Summed over all add-ons, paired by index: one raise gives 1 whichever it hit, and a repeated
    // one gives 2.
    for (size_t i = 0; i < after.addOns.size(); ++i)
        levelsGained += after.addOns[i].level - before.addOns[i].level;
    EXPECT_EQ(levelsGained, 1u);
    EXPECT_LT(after.gold, before.gold);
    EXPECT_EQ(player.Reads("MoneyBarPopup/Gold"), engine::Format("{0:N0}", after.gold)) << "charged once, and shown so";
}
