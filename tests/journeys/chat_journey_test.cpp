#include "core/radio_station.h"
#include "engine/ui/widget.h"
#include "sandbox/chat/chat_server.h"
#include "social/chat/chat_list.h"
#include "support/family_peer.h"

namespace {

constexpr uint32_t kSparrow = 101; ///< a common gun that both players hold
constexpr int kRowAnnounced = 9509;
constexpr int kDonationAnnounced = 9515;
constexpr int kChallengeTakenUp = 9510;
constexpr int kBattleLost = 1;

using ChatJourney = FamilyJourneyBase;

size_t RowsOfType(const std::vector<sandbox::ChatRow>& rows, sandbox::ChatRowType type)
{
    return std::ranges::count(rows, type, &sandbox::ChatRow::type);
}

uint32_t CardsOf(const sandbox::Account& account, uint32_t gun)
{
    const auto* owned = sandbox::Find(account.guns, gun);
    return owned ? owned->cards : 0;
}

/// Whether the whole of it shows within the chat's clip.
bool InView(Player& player, std::string_view query)
{
    const engine::Rect clip = player.Find("controller/scrollView")->ScreenBounds();
    const engine::Rect shown = player.Find(query)->ScreenBounds();
    return shown.min.y >= clip.min.y - 1 && shown.max.y <= clip.max.y + 1;
}

} // namespace

TEST_F(ChatJourney, ALineReachesTheFamilyAndShowsAsTheWritersOwn)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Chat").WaitFor("ChatInputPopup");
    player.Type("ChatInputPopup/ChatLine", "Race at nine [ff0000]sharp[-]").Tap("ChatInputPopup/Family_Chat_Send");
    player.WaitFor("Race at nine [ff0000]sharp[-]").WaitFor("Label_Family_You");
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to hear of it");
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("On my way");
    player.WaitFor("On my way").WaitFor("Bo").Wait(0.5f).Look("chat-lines");
    EXPECT_EQ(RowsOfType(ChatRowsOnServer(), sandbox::ChatRowType::Message), 2u);
}

TEST_F(ChatJourney, AGiftToAMembersRequestMovesACopyAndPaysTheGiver)
{
    JoinPeersFamily("Bo", "Night Shift");
    peer->AskForGun(kSparrow);
    OpenFamily();
    const uint32_t before = CardsOf(sandbox.Account(), kSparrow);
    player.WaitFor("RequestDonationUI").Look("chat-request");
    player.Tap("RequestDonationUI/donationButton");
    player.WaitUntil([&] { return player.Tree().find("FamilyPointReward") != std::string::npos; }, "the points to fly");
    player.LookEveryWay("chat-gift");
    player.WaitUntil([&] { return peer->Heard(kDonationAnnounced); }, "the asker to hear of the gift", 5);
    player.WaitFor("1/14");
    EXPECT_EQ(CardsOf(sandbox.Account(), kSparrow), before - 1);
    EXPECT_EQ(sandbox.Account().familyPoints, 1'001u);
    EXPECT_EQ(ChatRowsOnServer().back().Received(), 1u);
}

TEST_F(ChatJourney, AChallengeIsSeenByTheFamilyUntilItIsCalledOff)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Battle").WaitFor("RequestFriendlyBattlePopup").Look("chat-challenge");
    player.Tap("RequestFriendlyBattlePopup/sendButton").WaitFor("Family_Battle_Waiting").Look("chat-challenge-wait");
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to see the challenge");
    EXPECT_EQ(RowsOfType(ChatRowsOnServer(), sandbox::ChatRowType::BattleRequest), 1u);
    player.WaitFor("Family_Battle_Mine");

    peer->heard.clear();
    player.Tap("RequestFriendlyBattlePopup/cancelBattleButton").WaitForGone("RequestFriendlyBattlePopup");
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to see it go");
    EXPECT_EQ(ChatRowsOnServer().back().visible, sandbox::ChatRow::kGone);
    player.WaitForGone("Family_Battle_Mine");
}

TEST_F(ChatJourney, AChallengeTakenUpByTappingOpensTheBattleAndEndsWithItsResult)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab");
    const uint64_t challenge = peer->Challenge("Docks at nine");
    player.WaitFor("Docks at nine").Look("chat-challenged");
    player.Tap("RequestFriendlyBattleUI/confirmButton");
    player.WaitUntil([&] { return peer->Heard(kChallengeTakenUp); }, "the challenger to hear that it was taken up");
    player.WaitFor("OpenedFriendlyBattleUI").WaitFor("OpenedFriendlyBattleUI/Bo");
    const uint64_t me = sandbox.Account().idx;
    sandbox.Transact([&](sandbox::World& world) {
        const sandbox::ChatRow& row = sandbox::ChatRowOf(world, sandbox::FamilyById(world, peer->family), challenge);
        EXPECT_EQ(row.type, sandbox::ChatRowType::BattleOpened);
        EXPECT_EQ(row.opponent, me);
    });
    EXPECT_EQ(sandbox.web.Received(WASAPI::FAMILY_BATTLE_ACCEPT).size(), 1u);

    // The battle itself comes with the battles; here the battle server's word on it stands in for it.
    EXPECT_THROW(peer->EndBattle(challenge), std::exception) << "no result before the battle has ended";
    sandbox.Transact([&](sandbox::World& world) { sandbox::EndFriendlyBattle(world, challenge, false); });
    EXPECT_EQ(peer->EndBattle(challenge).at("result").to_number<int>(), kBattleLost);
    // Taking it up led to the battle's search screen, which a friendly battle cannot leave by the back key and which
    // offers neither a start nor a cancel. A match called off leads back to the family, whose chat has the result.
    player.WaitFor("ReadyForBattlePopup").Back();
    EXPECT_TRUE(player.Sees("ReadyForBattlePopup"));
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/Start"));
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/Cancel"));
    RadioStation::MatchCanceled();
    player.WaitFor("FamilyPopup");
    player.WaitFor("ResultFriendlyBattleUI").Look("chat-battle-result");
    EXPECT_EQ(player.Reads("ResultFriendlyBattleUI/user1NickLabel"), "Bo");
    EXPECT_TRUE(player.Sees("user1ResultSelector/Label_Lose"));
    EXPECT_TRUE(player.Sees("user2ResultSelector/Label_Win")) << "the player, who took it up, won";
}

TEST_F(ChatJourney, AChatServerThatDropsLosesNoLineAndDoublesNone)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab");
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("Before the storm");
    player.WaitFor("Before the storm");

    auto& chat = sandbox.Find<sandbox::ChatServer>();
    chat.SetDown(true);
    player.Wait(2);
    // Written while the chat server is away: only the web API has it.
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Ask(WASAPI::SEND_FAMILY_CHAT, {{"chat_type", 1}, {"chat_msg", "In the dark"}});
    chat.SetDown(false);
    player.WaitFor("In the dark", 30);
    peer->Connect();
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("After the storm");
    player.WaitFor("After the storm").Look("chat-reconnected");
    EXPECT_EQ(player.Count("Before the storm"), 1u);
    EXPECT_EQ(player.Count("In the dark"), 1u);
}

TEST_F(ChatJourney, ALongChatBindsFifteenRowsAndFindsOlderOnesAsItScrolls)
{
    JoinPeersFamily("Bo", "Night Shift");
    for (int line = 1; line <= 30; ++line) {
        sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
        peer->Ask(WASAPI::SEND_FAMILY_CHAT, {{"chat_type", 1}, {"chat_msg", engine::Format("Line {0:D2}", line)}});
    }
    OpenFamily();
    player.WaitFor("Line 30").Wait(0.5f);
    EXPECT_EQ(player.Count("ChatBinder"), ZANTO::Chat::ChatListController::_maxBinderCount);
    EXPECT_FALSE(player.Sees("Line 15"));
    for (int drag = 0; drag < 12 && !player.Sees("Line 12"); ++drag)
        player.Drag("controller/scrollView", {0, -500}).Wait(0.3f);
    EXPECT_TRUE(player.Sees("Line 12")) << "older rows are bound on the way up";
    EXPECT_LE(player.Count("ChatBinder"), ZANTO::Chat::ChatListController::_maxBinderCount);
    player.Look("chat-scrolled");

    // A line written while the player reads older ones waits in the store until the player goes down to it.
    peer->Connect();
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("Line 31");
    player.Wait(1);
    EXPECT_FALSE(player.Sees("Line 31"));
    player.Tap("controller/ScrollDown").WaitFor("Line 31").WaitForGone("controller/touchLock");
    EXPECT_TRUE(InView(player, "Line 31"));
    EXPECT_FALSE(player.Sees("Line 12"));
    EXPECT_LE(player.Count("ChatBinder"), ZANTO::Chat::ChatListController::_maxBinderCount);
}

TEST_F(ChatJourney, AnOpenRequestAboveTheRowsInViewIsCountedAndFound)
{
    JoinPeersFamily("Bo", "Night Shift");
    peer->AskForGun(kSparrow);
    for (int line = 1; line <= 20; ++line) {
        sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
        peer->Ask(WASAPI::SEND_FAMILY_CHAT, {{"chat_type", 1}, {"chat_msg", engine::Format("Line {0:D2}", line)}});
    }
    OpenFamily();
    player.WaitFor("Line 20").Wait(0.5f);
    EXPECT_FALSE(player.Sees("RequestDonationUI")) << "the fill binds the newest fifteen rows";
    EXPECT_EQ(player.Reads("controller/UpperDonations"), "1");
    EXPECT_FALSE(player.Sees("controller/LowerDonations"));

    player.Tap("controller/UpperDonations").WaitFor("RequestDonationUI").WaitForGone("controller/touchLock");
    EXPECT_TRUE(InView(player, "RequestDonationUI"));
    EXPECT_FALSE(player.Sees("controller/UpperDonations"));
    EXPECT_LE(player.Count("ChatBinder"), ZANTO::Chat::ChatListController::_maxBinderCount);
    player.Look("chat-found-request");
}

TEST_F(ChatJourney, ARequestForAGunStartsTheCoolDownAndAGiftMovesACopy)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Request").WaitFor("GunSelectPopup");
    player.Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Confirm").WaitForGone("GunSelectPopup");
    player.WaitFor("RequestDonationUI").WaitFor("Label_REQUESTING").WaitFor("ChatTab/requestCoolTimer");
    player.Look("chat-requested");
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to see the request");
    const sandbox::ChatRow request = ChatRowsOnServer().back();
    EXPECT_EQ(request.type, sandbox::ChatRowType::DonationRequest);
    EXPECT_EQ(request.gun, kSparrow);

    const uint32_t before = CardsOf(sandbox.Account(), kSparrow);
    peer->Donate(request.id, sandbox.Account().idx, kSparrow);
    player.WaitFor("1/14");
    EXPECT_EQ(CardsOf(sandbox.Account(), kSparrow), before + 1);
}
