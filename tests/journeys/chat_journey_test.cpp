/*
 * Plays the family chat's journeys: the player's own client on one side, and on the other a
 * scripted family member whose web, chat and battle traffic the tests send by hand. A test usually
 * joins the peer's family and opens the chat, lets one side act, waits until the other side has
 * shown or heard of it, and then checks the rows and accounts kept on the sandbox's servers. Where
 * a challenge becomes a battle, the same account also gets a BattlePeer, and the two sides take
 * turns: the peers are pumped on the player's frames, and the player is stepped while the battle
 * peer waits. The waits carry the order of events, so a check on server state belongs after the
 * wait that proves the event has arrived.
 */
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "core/radio_station.h"
#include "engine/ui/widget.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/chat_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/chat/chat_server.h"
#include "social/chat/chat_list.h"
#include "support/battle_peer.h"
#include "support/computer_battle.h"
#include "support/family_peer.h"
#include "support/web_asks.h"

namespace {

constexpr uint32_t kSparrow = 101; ///< a common gun that both players hold
// The first three are what the family peer is asked to have heard from the chat; the last two are
// what a battle peer waits for from the battle server while it loads.
constexpr int kRowAnnounced = S2C::Common::S2CWasUpdateDone;
constexpr int kDonationAnnounced = S2C::Common::S2CDonatedWASUpdateDone;
constexpr int kChallengeTakenUp = S2C::Common::S2CSuccInsertFriendMatch;
constexpr int kStartLoading = BT2C::Common::StartLoading;
constexpr int kAllLoaded = BT2C::Common::FinishLoadingAllUser;

/// Its friendly battles are recorded and replayed, with the chat around them.
class ChatJourney : public FamilyJourneyBase {
protected:
    ChatJourney() : FamilyJourneyBase(Recorded{}) {}
};

// Counts by type alone, whatever the row's visibility: a challenge that was called off keeps its
// type and would still be counted.
size_t RowsOfType(const std::vector<sandbox::ChatRow>& rows, sandbox::ChatRowType type)
{
    return std::ranges::count(rows, type, &sandbox::ChatRow::type);
}

/// Whether the whole of it shows within the chat's clip.
bool InView(Player& player, std::string_view query)
{
    // Both elements are dereferenced at once, so callers first wait until the row is there. Only
    // the vertical edges are compared, with one unit of slack: in a clip from 100 to 500, a row
    // from 99.5 to 180 is in view, and one from 98 to 180 is not.
    const engine::Rect clip = player.Find("controller/scrollView")->ScreenBounds();
    const engine::Rect shown = player.Find(query)->ScreenBounds();
    return shown.min.y >= clip.min.y - 1 && shown.max.y <= clip.max.y + 1;
}

} // namespace

// Follows a line both ways: typed by the player and heard by the peer, then said by the peer and
// shown to the player.
TEST_F(ChatJourney, ALineReachesTheFamilyAndShowsAsTheWritersOwn)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Chat").WaitFor("ChatInputPopup");
    // The line carries colour markup on purpose. The wait below looks for the text with its
    // brackets, so the chat must show the tags as they were typed and not swallow them.
    player.Type("ChatInputPopup/ChatLine", "Race at nine [ff0000]sharp[-]").Tap("ChatInputPopup/Family_Chat_Send");
    player.WaitFor("Race at nine [ff0000]sharp[-]").WaitFor("Label_Family_You");
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to hear of it");
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("On my way");
    player.WaitFor("On my way").WaitFor("Bo").Wait(0.5f).Look("chat-lines");
    // One row for each writer: a line that was stored twice would make three.
    EXPECT_EQ(RowsOfType(ChatRowsOnServer(), sandbox::ChatRowType::Message), 2u);
}

TEST_F(ChatJourney, ALongLineOfOnesOwnOrAnothersShowsWholeWithItsWriterInsideTheChat)
{
    // Six characters and eighty more make 86. The run of x has no space in it, so wrapping at
    // spaces alone could not fit it into the chat.
    const std::string mine = "Docks " + std::string(80, 'x'); // as long as a line may be, with a word that must break
    const std::string theirs = "Bring the van " + std::string(60, 'y');
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Chat").WaitFor("ChatInputPopup");
    player.Type("ChatInputPopup/ChatLine", mine).Tap("ChatInputPopup/Family_Chat_Send").WaitFor(mine);
    peer->Say(theirs);
    player.WaitFor(theirs).Wait(0.5f);

    // Only the left and right edges matter here, since a line that fails to wrap grows sideways.
    // The chat may scroll vertically, so height is left out.
    const engine::Rect clip = player.Find("controller/scrollView")->ScreenBounds();
    // The two writers' names are measured along with their lines, because a long line could also
    // push its name out of the clip.
    for (const std::string& shown : {mine, theirs, std::string{"You"}, std::string{"Bo"}}) {
        const engine::Rect bounds = player.Find(shown)->ScreenBounds();
        EXPECT_GE(bounds.min.x, clip.min.x - 1) << shown;
        EXPECT_LE(bounds.max.x, clip.max.x + 1) << shown;
    }
    player.Look("chat-long-lines");
}

// The peer asks before the family is opened, so the request is already among the rows when the
// chat first fills.
TEST_F(ChatJourney, AGiftToAMembersRequestMovesACopyAndPaysTheGiver)
{
    JoinPeersFamily("Bo", "Night Shift");
    peer->AskForGun(kSparrow);
    OpenFamily();
    // Read before the tap, as the gift takes its copy from this very count.
    const uint32_t before = CardsOf(kSparrow);
    player.WaitFor("RequestDonationUI").Look("chat-request");
    player.Tap("RequestDonationUI/donationButton");
    // Searches the text of the whole tree for the reward, so that the pictures below are taken
    // while the points are on their way.
    player.WaitUntil([&] { return player.Tree().find("FamilyPointReward") != std::string::npos; }, "the points to fly");
    player.LookEveryWay("chat-gift");
    player.WaitUntil([&] { return peer->Heard(kDonationAnnounced); }, "the asker to hear of the gift", 5);
    // The asker is in the first league, whose requests take ten common cards.
    player.WaitFor("1/10");
    EXPECT_EQ(CardsOf(kSparrow), before - 1);
    // A total and not a difference, unlike the cards above: it also changes if the test's account
    // starts with other points.
    EXPECT_EQ(sandbox.Account().familyPoints, 1'001u);
    // The server's side of the 1/10 that the row shows. The request is still the newest row, so it
    // is the last one.
    EXPECT_EQ(ChatRowsOnServer().back().Received(), 1u);
}

// Follows one challenge through three places that must agree: the chat row, the family's
// announcements and the matchmaker's search.
TEST_F(ChatJourney, AChallengeIsSeenByTheFamilyUntilItIsCalledOff)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Battle").WaitFor("RequestFriendlyBattlePopup").Look("chat-challenge");
    player.Tap("RequestFriendlyBattlePopup/sendButton").WaitFor("Family_Battle_Waiting").Look("chat-challenge-wait");
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to see the challenge");
    EXPECT_EQ(RowsOfType(ChatRowsOnServer(), sandbox::ChatRowType::BattleRequest), 1u);
    player.WaitFor("Family_Battle_Mine");

    // The sending was announced with the same code as the calling off will be. Without this, the
    // later wait would be met at once by the old announcement.
    peer->heard.clear();
    EXPECT_TRUE(sandbox.Find<sandbox::MatchServer>().IsSearching(sandbox.Account().idx)) << "waiting for a taker";
    player.Tap("RequestFriendlyBattlePopup/cancelBattleButton").WaitForGone("RequestFriendlyBattlePopup");
    // The popup can be gone before the matchmaker has dealt with the cancel, so this is waited for
    // and not checked at once.
    player.WaitUntil([&] { return !sandbox.Find<sandbox::MatchServer>().IsSearching(sandbox.Account().idx); },
                     "the matchmaker to let the challenge go", 5);
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to see it go");
    // Calling off keeps the row on the server and only marks it as gone, so it can still be read
    // as the last one.
    EXPECT_EQ(ChatRowsOnServer().back().visible, sandbox::ChatRow::kGone);
    player.WaitForGone("Family_Battle_Mine");
}

/// A challenge that nobody takes up, at the frame rate of a phone, of a slow one and of one that hardly keeps up. Its
/// countdown, from the row's own time, and its match's wait for a taker, from the match's registration, both run out
/// at the end of its time a moment apart, each noticed at its own second's tick: the challenge is called off once.
class ChallengeNobodyTakesUp : public ChatJourney, public testing::WithParamInterface<int> {
protected:
    // The rate is set on the engine's application and not on this fixture, so it would outlast the
    // test. Restoring it in the destructor also covers a test that stops at a failed assertion;
    // otherwise the next one could run at two frames a second.
    ~ChallengeNobodyTakesUp() override { engine::Application::SetTargetFrameRate(kGameFrameRate); }

    static constexpr int kGameFrameRate = 60;
};

TEST_P(ChallengeNobodyTakesUp, ItIsCalledOffOnceWhenItsTimeRunsOut)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Battle").WaitFor("RequestFriendlyBattlePopup");
    // Lowered only after the way to the popup has been walked, so that just the challenge itself
    // runs at the rate of the case.
    engine::Application::SetTargetFrameRate(GetParam());
    player.Tap("RequestFriendlyBattlePopup/sendButton").WaitFor("Family_Battle_Waiting");
    // The match's own wait starts with its registration, so the long wait below begins only once
    // the matchmaker has it.
    player.WaitUntil([&] { return sandbox.Find<sandbox::MatchServer>().IsSearching(sandbox.Account().idx); },
                     "the challenge to wait at the matchmaker", 10);
    // Its middle proves nothing, and goes by in long frames; the last seconds come at the rate of the case.
    player.Doze(140);
    // Shows that the challenge was not called off early. Without it, one that ended after a minute
    // would pass the rest as well.
    EXPECT_TRUE(player.Sees("RequestFriendlyBattlePopup")) << "still waiting with ten seconds to go";
    // Twenty seconds cover the ten that are left and leave room for the ticks to come late at the
    // slowest rate.
    player.WaitForGone("RequestFriendlyBattlePopup", 20);
    // The two countdowns end a moment apart. The extra seconds give the second one time to send a
    // cancel of its own, which the count below would then catch.
    player.Wait(5);
    EXPECT_EQ(sandbox.web.Received(WASAPI::FAMILY_BATTLE_REQUEST_CANCLE).size(), 1u);
    EXPECT_EQ(ChatRowsOnServer().back().visible, sandbox::ChatRow::kGone);
    EXPECT_FALSE(sandbox.Find<sandbox::MatchServer>().IsSearching(sandbox.Account().idx));
    EXPECT_FALSE(player.Sees("InfoPopup")) << "the player called nothing off that needs explaining";
}

// The cases are named At60, At10 and At2. Their frames last about 17, 100 and 500 milliseconds, so
// at the slowest rate a second's tick can be noticed up to half a second late.
INSTANTIATE_TEST_SUITE_P(FrameRates, ChallengeNobodyTakesUp, testing::Values(60, 10, 2),
                         [](const testing::TestParamInfo<int>& info) { return engine::Format("At{0}", info.param); });

// The player challenges and the peer takes it up, so here the peer has to walk through the
// matchmaker and the loading by hand.
TEST_F(ChatJourney, AChallengeSentWaitsAtTheMatchmakerAndATakerLeadsToTheBattle)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    // Built on the family peer's account, so that the one who takes up the challenge in the chat
    // and the one who enters the battle are the same player.
    BattlePeer taker(sandbox, peer->account);
    // While the player waits, nothing else drives the two peers: each frame of the player's has to
    // pump both.
    player.eachFrame = [&] {
        peer->Pump();
        taker.Pump();
    };
    player.WaitFor("ChatTab").Tap("ChatTab/Battle").WaitFor("RequestFriendlyBattlePopup");
    player.Tap("RequestFriendlyBattlePopup/sendButton").WaitFor("Family_Battle_Waiting");
    player.WaitUntil([&] { return sandbox.Find<sandbox::MatchServer>().IsSearching(sandbox.Account().idx); },
                     "the challenge to wait at the matchmaker", 10);
    // The row's id is also what the matchmaker pairs the two sides by, so the taking up and the
    // request for the match must use the same one.
    const uint64_t challenge = ChatRowsOnServer().back().id;

    peer->TakeUp(challenge);
    player.WaitForGone("RequestFriendlyBattlePopup").WaitFor("ReadyForBattlePopup");
    taker.EnterMatchServer();
    // The flag is false for the side that answers a challenge; the tests in which the peer made
    // the challenge pass true.
    taker.AskForFriendlyMatch(challenge, false);
    // The roles turn round here: the battle peer waits, and each round steps the player's client,
    // which has its own half of the match to do.
    const BattlePeer::Match match = taker.WaitForMatch([&] { player.Step(); });
    // Stops the test on failure, since joining and loading need the match's details.
    ASSERT_EQ(match.code, 200);
    taker.Join(match, ZantoPacket::GameMode::PVP_FRIEND);
    // The order is the battle's own: told to load, report 100 percent, hear that everyone has
    // loaded, report ready. The duel is awaited only after that.
    taker.WaitFor(kStartLoading, [&] { player.Step(); });
    taker.SendLoading(100);
    taker.WaitFor(kAllLoaded, [&] { player.Step(); });
    taker.Ready();
    WaitForBattleState(player, BattleState::Duel, 60);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_MATCH_SERVER_INFO).size(), 1u) << "one match, asked for once";

    taker.Exit();
    player.WaitFor("GameResultPopup/ConfirmButton", 20).Tap("GameResultPopup/ConfirmButton");
    player.WaitFor("ResultFriendlyBattleUI", 20);
    // The first place in the result belongs to the challenger, not to the player of this client:
    // it reads Tester here, and Bo where the peer made the challenge.
    EXPECT_EQ(player.Reads("ResultFriendlyBattleUI/user1NickLabel"), "Tester");
    EXPECT_TRUE(player.Sees("user1ResultSelector/Label_Win")) << "the player, who challenged, won";
}

// The same battle from the other side: the peer challenges, and the player's tap on the row has to
// start the match.
TEST_F(ChatJourney, AChallengeTakenUpByTappingOpensTheBattleOnceAndEndsWithItsResult)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab");
    const uint64_t challenge = peer->Challenge("Docks at nine");
    player.WaitFor("Docks at nine").Look("chat-challenged");

    // The challenger waits at the matchmaker under the chat row, as its own client would.
    BattlePeer challenger(sandbox, peer->account);
    player.eachFrame = [&] {
        peer->Pump();
        challenger.Pump();
    };
    // The challenger is at the matchmaker before the player taps, so the tap finds an opponent
    // already waiting.
    challenger.EnterMatchServer();
    challenger.AskForFriendlyMatch(challenge, true);

    player.Tap("RequestFriendlyBattleUI/confirmButton");
    player.WaitUntil([&] { return peer->Heard(kChallengeTakenUp); }, "the challenger to hear that it was taken up");
    player.WaitFor("OpenedFriendlyBattleUI/Bo");
    const uint64_t me = sandbox.Account().idx;
    // Reads the row by its id inside a transaction. Being taken up must have changed the type of
    // that same row and noted the player as its opponent.
    sandbox.Transact([&](sandbox::World& world) {
        const sandbox::ChatRow& row = sandbox::ChatRowOf(world, sandbox::FamilyById(world, peer->family), challenge);
        EXPECT_EQ(row.type, sandbox::ChatRowType::BattleOpened);
        EXPECT_EQ(row.opponent, me);
    });

    // The search screen shows the match that the tap started; a friendly battle cannot leave it by the back key, and
    // it offers neither a start nor a cancel.
    player.WaitFor("ReadyForBattlePopup").Back();
    EXPECT_TRUE(player.Sees("ReadyForBattlePopup"));
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/Start"));
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/Cancel"));

    const BattlePeer::Match match = challenger.WaitForMatch([&] { player.Step(); });
    ASSERT_EQ(match.code, 200);
    EXPECT_EQ(match.vs, me);
    challenger.Join(match, ZantoPacket::GameMode::PVP_FRIEND, 11);
    challenger.WaitFor(kStartLoading, [&] { player.Step(); });
    challenger.SendLoading(100);
    challenger.WaitFor(kAllLoaded, [&] { player.Step(); });
    challenger.Ready();
    WaitForBattleState(player, BattleState::Duel, 60);
    EXPECT_EQ(sandbox.web.Received(WASAPI::FAMILY_BATTLE_ACCEPT).size(), 1u);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_MATCH_SERVER_INFO).size(), 1u) << "one match, asked for once";
    // A tap that started two matches could leave a second room behind, which the count of requests
    // alone would not show.
    EXPECT_EQ(sandbox.Find<sandbox::BattleServer>().LiveRooms().size(), 1u);
    player.Wait(1).Look("chat-battle");

    // The challenger leaves: the taker wins, and its result is the row's.
    challenger.Exit();
    player.WaitFor("GameResultPopup", 20);
    // Won within its first minute and without a scratch: the server's badges for both come with the victory.
    player.WaitFor("GameResultPopup/Badges/Quick Work", 10);
    EXPECT_TRUE(player.Sees("GameResultPopup/Badges/Hardly a Scratch"));
    EXPECT_FALSE(player.Sees("GameResultPopup/Badges/Headhunter")) << "no head was hit";
    player.Wait(1).Look("chat-battle-won");
    // What each side did is a tap away, as after any duel.
    player.Tap("GameResultPopup/BattleDetail").WaitFor("BattleHistoryPopup").Wait(1).Look("chat-battle-details");
    EXPECT_EQ(player.Reads("BattleHistoryPopup/myInfo/userName"), "Tester");
    EXPECT_EQ(player.Reads("BattleHistoryPopup/opponentInfo/userName"), "Bo");
    player.Back().WaitForGone("BattleHistoryPopup");
    player.WaitFor("GameResultPopup/ConfirmButton", 20).Tap("GameResultPopup/ConfirmButton");
    // A friendly battle that was opened from the chat leads back to the family, where its result
    // now stands in the row.
    player.WaitFor("FamilyPopup", 20);
    player.WaitFor("ResultFriendlyBattleUI").Wait(1).Look("chat-battle-result");
    EXPECT_EQ(player.Reads("ResultFriendlyBattleUI/user1NickLabel"), "Bo");
    EXPECT_TRUE(player.Sees("user1ResultSelector/Label_Lose"));
    EXPECT_TRUE(player.Sees("user2ResultSelector/Label_Win")) << "the player, who took it up, won";
    // The challenger has left the battle, so the result rests on the winner's report, which must
    // come once.
    EXPECT_EQ(sandbox.web.Received(WASAPI::FAMILY_BATTLE_RESULT).size(), 1u);
}

// Goes as far as both sides having loaded and stops before the peer reports ready, which is the
// last moment at which a battle can end without a winner.
TEST_F(ChatJourney, AChallengeLeftBeforeItsDuelIsCalledOffForBothAndTheTakerIsLedBackToTheLobby)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab");
    const uint64_t challenge = peer->Challenge("Docks at nine");
    BattlePeer challenger(sandbox, peer->account);
    player.eachFrame = [&] {
        peer->Pump();
        challenger.Pump();
    };
    challenger.EnterMatchServer();
    challenger.AskForFriendlyMatch(challenge, true);
    player.WaitFor("Docks at nine").Tap("RequestFriendlyBattleUI/confirmButton");
    const BattlePeer::Match match = challenger.WaitForMatch([&] { player.Step(); });
    ASSERT_EQ(match.code, 200);
    challenger.Join(match, ZantoPacket::GameMode::PVP_FRIEND, 11);
    challenger.WaitFor(kStartLoading, [&] { player.Step(); });
    challenger.SendLoading(100);
    challenger.WaitFor(kAllLoaded, [&] { player.Step(); });
    // A copy, taken before the challenger leaves, so that the wins and losses below are compared
    // with the old figures and not with themselves.
    const sandbox::Account before = sandbox.Account();

    // Both have loaded, and the challenger leaves before the duel: nobody has won, and the taker is told so.
    challenger.Exit();
    player.WaitFor("InfoPopup", 20);
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("cancelled the battle"));
    EXPECT_FALSE(player.Sees("GameResultPopup"));
    player.Look("chat-battle-called-off").Tap("InfoPopup/LABEL_OK");
    player.WaitFor("LobbyMenuPopup/Battle", 60);
    EXPECT_EQ(OpenBattleState(), BattleState::None);
    EXPECT_THAT(sandbox.Find<sandbox::BattleServer>().LiveRooms(), testing::IsEmpty());
    EXPECT_EQ(sandbox.Account().wins, before.wins);
    EXPECT_EQ(sandbox.Account().losses, before.losses);
    EXPECT_TRUE(sandbox.web.Received(WASAPI::FAMILY_BATTLE_RESULT).empty());
    // Sent after the check that no result was received, so that this request of the test's own
    // cannot disturb it. It must be answered with an error, for the battle was called off.
    EXPECT_NE(ErrorOf(AskAs(sandbox, peer->account, WASAPI::FAMILY_BATTLE_RESULT, {{"family_chat_idx", challenge}})), 0)
        << "the challenger has no result to report";
}

// Takes three lines, from before, during and after an outage: the first must not come twice, the
// second must be caught up on, and the third must arrive as usual.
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
    // Goes to the web API and not through the chat server, so the row is stored while no
    // announcement can reach the player.
    peer->Ask(WASAPI::SEND_FAMILY_CHAT, {{"chat_type", 1}, {"chat_msg", "In the dark"}});
    chat.SetDown(false);
    // Nothing is tapped here: the client has to reconnect and fetch the missed row by itself, for
    // which it gets thirty seconds.
    player.WaitFor("In the dark", 30);
    // The player's client came back on its own, while the scripted peer has to be connected by
    // hand before it speaks again.
    peer->Connect();
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("After the storm");
    player.WaitFor("After the storm").Look("chat-reconnected");
    // Catching up after a reconnection may fetch rows that are already shown. A count of one
    // proves that they were not added a second time.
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
    // Drags only until the older row is bound. The limit of twelve ends the loop if scrolling
    // never brings it, and the check below then fails.
    for (int drag = 0; drag < 12 && !player.Sees("Line 12"); ++drag)
        player.Drag("controller/scrollView", {0, -500}).Wait(0.3f);
    EXPECT_TRUE(player.Sees("Line 12")) << "older rows are bound on the way up";
    // The limit holds while scrolling too: older rows have to take over binders from newer ones
    // and not add to them.
    EXPECT_LE(player.Count("ChatBinder"), ZANTO::Chat::ChatListController::_maxBinderCount);
    player.Look("chat-scrolled");

    // A line written while the player reads older ones waits in the store until the player goes down to it.
    peer->Connect();
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("Line 31");
    player.Wait(1);
    EXPECT_FALSE(player.Sees("Line 31"));
    // The lock is waited out before anything is measured, as the list may still be moving until it
    // is gone.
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
    // The count comes from a row that has no binder, so it has to be taken from the stored rows
    // and not from what is on screen.
    EXPECT_EQ(player.Reads("controller/UpperDonations"), "1");
    EXPECT_FALSE(player.Sees("controller/LowerDonations"));

    player.Tap("controller/UpperDonations").WaitFor("RequestDonationUI").WaitForGone("controller/touchLock");
    // Being bound is not enough, since a bound row may lie outside the clip: the jump has to bring
    // the whole request into view.
    EXPECT_TRUE(InView(player, "RequestDonationUI"));
    // Once the only open request is in view, none is left above to count.
    EXPECT_FALSE(player.Sees("controller/UpperDonations"));
    EXPECT_LE(player.Count("ChatBinder"), ZANTO::Chat::ChatListController::_maxBinderCount);
    player.Look("chat-found-request");
}

// The reverse of the gift to a member: here the player asks, and the peer gives.
TEST_F(ChatJourney, ARequestForAGunStartsTheCoolDownAndAGiftMovesACopy)
{
    JoinPeersFamily("Bo", "Night Shift");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Request").WaitFor("GunSelectPopup");
    player.Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Confirm").WaitForGone("GunSelectPopup");
    player.WaitFor("RequestDonationUI").WaitFor("Label_REQUESTING").WaitFor("ChatTab/requestCoolTimer");
    player.Look("chat-requested");
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to see the request");
    // Kept for its id, which the gift below must name along with the player who asked.
    const sandbox::ChatRow request = ChatRowsOnServer().back();
    EXPECT_EQ(request.type, sandbox::ChatRowType::DonationRequest);
    EXPECT_EQ(request.gun, kSparrow);

    const uint32_t before = CardsOf(kSparrow);
    peer->Donate(request.id, sandbox.Account().idx, kSparrow);
    // The first number is what has come in and the second what the request takes, so this shows
    // the gift on the row before the cards are checked.
    player.WaitFor("1/14");
    EXPECT_EQ(CardsOf(kSparrow), before + 1);
}

TEST_F(ChatJourney, AChatThatGaveUpWhileABattleEndedOnAFailingNetworkConnectsAgainWhenTheFamilyIsOpened)
{
    JoinPeersFamily("Bo", "Night Shift");
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    auto& battle = sandbox.Find<sandbox::BattleServer>();
    auto& chat = sandbox.Find<sandbox::ChatServer>();
    // Every server falls silent with the end: the chat gives up while the battle's connection is being recovered,
    // and the end request's failure is the dialog on top, whose OK leads to the lobby and takes the weak signal's
    // offer of a restart with it.
    sandbox.web.Inject(WASAPI::END_PVP_AI, sandbox::Fault::Hold(), 3);
    // The room is ended while the server still lives, since it is looked up among the live rooms.
    // The steps that follow give the player's client time to send its end request into the fault
    // set above, before the server dies.
    battle.EndRoom(battle.LiveRooms().at(0), 0);
    player.Step(2);
    battle.Die();
    chat.SetDown(true);
    player.WaitFor("The connection to the server is unstable.", 120);
    // The servers are back before the held requests are let go, so whatever the client tries next
    // finds them running.
    battle.SetDown(false);
    chat.SetDown(false);
    sandbox.web.Release();
    // How many dialogs come up is not fixed, so each round dismisses one if it can be tapped and
    // then waits. Six rounds of five seconds give the lobby about thirty to come up.
    for (int dialogs = 0; dialogs < 6 && !player.CanTap("LobbyMenuPopup/Battle"); ++dialogs) {
        if (player.CanTap("InfoPopup/LABEL_OK"))
            player.Tap("InfoPopup/LABEL_OK");
        player.Wait(5);
    }
    ASSERT_TRUE(player.CanTap("LobbyMenuPopup/Battle"));

    // Said while the player is still in the lobby, before the family is opened: the chat that gave
    // up must come back with the opening and still show this line.
    peer->Connect();
    sandbox.clock.Advance(engine::TimeSpan::FromMinutes(2));
    peer->Say("Anyone home");
    player.Tap("Family").WaitFor("ChatTab");
    player.WaitFor("Anyone home", 30);
}
