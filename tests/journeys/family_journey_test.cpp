/*
 * Drives one player through the family screens by taps while a second account, the peer, founds,
 * joins, posts or kicks through calls of its own. Results are checked twice over: on the screen
 * the player sees, and in the sandbox's stored accounts and families or the web requests it
 * received. The peer has to be created, directly or by joining its family, before a test uses it.
 * Stored values that a screen should show, such as fame or a family's level, are set before the
 * step that loads them.
 */
#include "battle/flow/battle_data_convertor.h"
#include "core/ceo.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/base/format.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "engine/ui/scroll_view.h"
#include "lobby/shell/money_bar.h"
#include "net/web/local_user_data.h"
#include "sandbox/families.h"
#include "social/chat/chat_manager.h"
#include "support/family_peer.h"

namespace {

// Grades as GradeOf returns them: whoever founds a family reads 4, and whoever joins it reads 1.
constexpr uint32_t kMember = 1;
constexpr uint32_t kLeader = 4;
constexpr uint32_t kSparrow = 101;

using FamilyJourney = FamilyJourneyBase;

/// Families enough for two pages of a search for "dock", each with a leader.
void MakeDockFamilies(sandbox::World& world, int count)
{
    for (int i = 1; i <= count; ++i) {
        sandbox::Account& leader = world.AddAccount(engine::Format("Docker{0}", i));
        // A family made here has its leader as sole member. Fields not named in the braces, level
        // and exp among them, keep their defaults.
        world.State<sandbox::Families>().all.push_back(
            {.id = world.NextId(),
             .name = engine::Format("Dock Crew {0}", i),
             .members = {{.id = leader.idx, .grade = sandbox::FamilyMember::kLeader}}});
    }
}

void ScrollToTheEnd(Player& player, std::string_view scrollView)
{
    const engine::Ref<engine::ScrollView> view = player.Find(scrollView).As<engine::ScrollView>();
    // The end is the one known at this moment. If a page arrives later and lengthens the list, the
    // view is no longer at its end and another call is needed.
    view->SetOffset(view->MaxOffset());
    player.Step(2);
}

/// The attack score on the currency bar.
std::string AttackOnTheBar(Player& player)
{
    return player.Find("MoneyBarPopup")->GetObject().GetComponentInChildren<MoneyBarMyPower>()->labelATK->Text();
}

} // namespace

TEST_F(FamilyJourney, AFamilyIsFoundedByTappingAndAnotherPlayerJoinsIt)
{
    // The fame is set before the family exists, so that its score can be traced: 300 with the
    // founder alone, then 300 + 450 = 750 once Bo is in.
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.fame = 300; });
    OpenFamily();
    // The number of tabs tells whether the player belongs to a family: two without one, four with
    // one. Other journeys here rely on the same counts.
    EXPECT_EQ(player.Count("FamilyTabButtonCell"), 2u);
    // An assertion that ends the test, because 252 further down proves a bonus only if the score
    // started from 251.
    ASSERT_EQ(AttackOnTheBar(player), "251");
    player.Tap("Create").WaitFor("FamilyInfoPopup").Type("FamilyInfoPopup/FamilyName", "Night Owls");
    player.Look("family-create").Tap("FamilyInfoPopup/confirmButton").WaitForGone("FamilyInfoPopup");
    player.WaitFor("ChatTab");
    EXPECT_EQ(player.Count("FamilyTabButtonCell"), 4u);
    EXPECT_EQ(player.Reads("ChatTab/familyFameScore"), "300");
    // A family of the first level adds half a percent to its members' guns' damage, the founder's among them: the
    // attack score of 251 comes to 252, as a joining player's does.
    EXPECT_EQ(AttackOnTheBar(player), "252");

    peer.emplace(sandbox, "Bo");
    // The account exists as soon as the peer is made, so its fame can be changed before it
    // connects and joins.
    sandbox.Transact([&](sandbox::World& world) { world.Load(peer->account).fame = 450; });
    peer->Connect();
    // The keyword is in lower case though the family was founded as "Night Owls": the search has
    // to ignore case to find it.
    const auto found = peer->Ask(WASAPI::SEARCH_FAMILY, {{"keyword", "night owls"}, {"page", 1}});
    peer->Join(found.at("search_family_list").at(0).at("family_idx").to_number<uint64_t>());
    player.WaitFor("Bo joined the family.").Wait(0.5f).LookEveryWay("family-chat-joined");
    EXPECT_EQ(player.Reads("ChatTab/familyFameScore"), "750") << "the founder's screen follows the newcomer";

    EXPECT_EQ(GradeOf(sandbox.Account().idx), kLeader);
    EXPECT_EQ(GradeOf(peer->account), kMember);
}

TEST_F(FamilyJourney, AFamilyIsFoundBySearchingAndJoinedByTapping)
{
    peer.emplace(sandbox, "Ana");
    // Founding comes before connecting, so the family is already stored when the player searches
    // for it.
    peer->Found("Owl Hour");
    peer->Connect();
    OpenFamily();
    player.Type("SearchInput", "owl hour").Tap("Search").WaitFor("WorldFamilyCell").Tap("WorldFamilyCell");
    player.WaitFor("UserFamilyPopup").Wait(1.5f).LookEveryWay("family-info").Tap("UserFamilyPopup/Join");
    player.WaitFor("Family_JoinedMessage").WaitFor("ChatTab");
    EXPECT_EQ(player.Count("FamilyTabButtonCell"), 4u);
    EXPECT_EQ(GradeOf(peer->account), kLeader);
    EXPECT_EQ(GradeOf(sandbox.Account().idx), kMember);
}

TEST_F(FamilyJourney, TheFamilysBonusReachesThePlayersOwnGunnerAndCarInTheNextBattleAsSoonAsTheyJoin)
{
    // At its fifth level a family adds 4% to a gunner's health and 2% to a car's.
    constexpr uint32_t kFamilyLevel = 5;
    peer.emplace(sandbox, "Ana");
    // The id is kept because the loop below finds the family by it to raise its level, before the
    // player joins.
    const uint64_t owlHour = peer->Found("Owl Hour");
    sandbox.Transact([&](sandbox::World& world) {
        for (sandbox::Family& family : world.State<sandbox::Families>().all) {
            if (family.id == owlHour)
                family.level = kFamilyLevel;
        }
    });
    peer->Connect();
    OpenFamily();
    // Taken before joining, as the baseline. The two maxima are copied into floats and compared
    // with a second conversion made after the join, with no battle started in between.
    const Shared<cPlayerInfo> before = BattleDataConvertor::TocPlayerInfo(*LocalUserData::Instance());
    ASSERT_TRUE(before->carInfo);
    const float gunner = before->shooters.at(0)->shooterBaseInfo->hpInfo->maxHP;
    const float car = before->carInfo->maxHP;

    player.Type("SearchInput", "owl hour").Tap("Search").WaitFor("WorldFamilyCell").Tap("WorldFamilyCell");
    player.WaitFor("UserFamilyPopup/Join").Tap("UserFamilyPopup/Join").WaitFor("Family_JoinedMessage");
    const Shared<cPlayerInfo> after = BattleDataConvertor::TocPlayerInfo(*LocalUserData::Instance());
    // The server rounds its bonuses to whole points.
    EXPECT_NEAR(after->shooters.at(0)->shooterBaseInfo->hpInfo->maxHP, gunner * 1.04f, 1);
    // The tolerance of one point absorbs the rounding: a car of 1000 would have to come out
    // between 1019 and 1021.
    EXPECT_NEAR(after->carInfo->maxHP, car * 1.02f, 1);
}

TEST_F(FamilyJourney, ARequestForAGunThatRanOutWhileTheChatWasClosedIsGoneWhenItOpens)
{
    JoinPeersFamily("Bo", "Night Shift");
    // The request is made before the player enters the lobby, so it ages while the chat is closed.
    // Its id is what the chat's messages are looked up by below.
    const uint64_t request = peer->AskForGun(kSparrow);
    player.EnterLobby();
    // Longer than a request stays open (eight hours), with the game left running in the lobby.
    engine::Clock::Advance(TimeSpan::FromHours(9));
    player.Step(3);
    player.Tap("Family").WaitFor("FamilyPopup").WaitFor("ChatTab");
    // Without this wait, the check that no request is shown could pass merely because the message
    // had not arrived yet.
    player.WaitUntil([&] { return ZANTO::Chat::ChatManager::Instance()->_FindeMessage(request) != nullptr; },
                     "the chat to hold the request");
    player.Step(10);
    EXPECT_FALSE(player.Sees("RequestDonationUI")) << "a request that has run out shows no more";
    EXPECT_FALSE(ZANTO::Chat::ChatManager::Instance()->IsAliveMessage(request));
    player.Tap("ChatTab/Chat").WaitFor("ChatInputPopup");
}

TEST_F(FamilyJourney, TheTimeLeftBeforeTheNextRequestShowsWholeOnItsButtonInEitherLanguage)
{
    JoinPeersFamily("Bo", "Night Shift");
    player.EnterLobby();
    // The language is held in two places, which are changed together here and again below.
    CEO::Instance()->language = LOCAL_ZANTO_LANGUAGE::Korean;
    engine::Localization::SetLanguage("Korean");
    player.Tap("Family").WaitFor("FamilyPopup").WaitFor("ChatTab").Tap("ChatTab/Request").WaitFor("GunSelectPopup");
    player.Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Confirm").WaitForGone("GunSelectPopup");
    // "요청 중" and "7시간 59분" beside the button's icon and the clock's.
    player.WaitFor("ChatTab/requestCoolTimer").Look("request-cool-down-korean");
    CEO::Instance()->language = LOCAL_ZANTO_LANGUAGE::English;
    engine::Localization::SetLanguage("English");
    // The language changes while the timer is on the screen, so the open tab has to follow it
    // without being reopened.
    player.Wait(1).Look("request-cool-down-english");
}

TEST_F(FamilyJourney, LongListsOfFamiliesScrollThroughAFewRowsAndAskForEachPageOnce)
{
    constexpr int kDockFamilies = 60;
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::MakeRivalFamilies(world);
        MakeDockFamilies(world, kDockFamilies);
    });
    OpenFamily();

    player.Tap("Family_Tab_Rank").WaitFor("RankTab/WorldFamilyCell");
    EXPECT_EQ(player.Count("RankTab/WorldFamilyCell"), 8u) << "the ranking draws its page of 50 with eight rows";
    ScrollToTheEnd(player, "RankTab/scrollView");
    player.WaitFor("RankTab/50").Wait(0.5f).LookEveryWay("family-ranking");

    player.Tap("Family_Tab_Family").Type("SearchInput", "dock").Tap("Search").WaitFor("SearchTab/WorldFamilyCell");
    EXPECT_EQ(player.Count("SearchTab/WorldFamilyCell"), 7u);
    // Counted before any scrolling of the search: the first page costs one request.
    EXPECT_EQ(sandbox.web.Received(WASAPI::SEARCH_FAMILY).size(), 1u);
    player.Tap("Options").Wait(0.5f).LookEveryWay("family-search-options").Tap("Options");
    ScrollToTheEnd(player, "SearchTab/scrollView");
    // Waits on the requests, not on the rows, since the number of rows drawn stays at seven
    // however long the list grows.
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::SEARCH_FAMILY).size() == 2; }, "the second page");
    EXPECT_EQ(sandbox.web.Received(WASAPI::SEARCH_FAMILY).back().at("page").to_number<int>(), 2);

    // The second page lengthens the list; its end asks for no third page, which does not exist.
    ScrollToTheEnd(player, "SearchTab/scrollView");
    // Scrolled twice because the first call may stop at an end measured before the second page
    // lengthened the list.
    ScrollToTheEnd(player, "SearchTab/scrollView");
    EXPECT_EQ(sandbox.web.Received(WASAPI::SEARCH_FAMILY).size(), 2u);
    EXPECT_EQ(player.Count("SearchTab/WorldFamilyCell"), 7u);
    player.Tap("SearchTab/WorldFamilyCell").WaitFor("UserFamilyPopup");
}

TEST_F(FamilyJourney, ALeadersNoticeReachesTheMemberWhomTheLeaderThenPutsOut)
{
    JoinPeersFamily("Ana", "Iron Hour");
    OpenFamily();
    player.WaitFor("ChatTab");

    peer->PostNotice("Race at nine", "Meet at the docks.");
    player.WaitFor("Race at nine").WaitFor("ChatTab/noticeAlarm").Look("family-notice");
    player.Tap("ChatTab/Notice").WaitFor("FamilyNoticePopup").WaitFor("Meet at the docks.");
    EXPECT_FALSE(player.Sees("FamilyNoticePopup/rewriteButton")) << "a member writes no notices";
    player.Tap("FamilyNoticePopup/Close").WaitForGone("FamilyNoticePopup");

    const uint64_t me = sandbox.Account().idx;
    peer->Kick(me);
    player.WaitUntil([&] { return player.Count("FamilyTabButtonCell") == 2; }, "the family's tabs to go");
    player.WaitFor("SearchTab");
    // The stored family is checked as well: the notice outlives the kick, while the player is no
    // longer among the members.
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::Family& family = sandbox::FamilyById(world, peer->family);
        EXPECT_EQ(family.notice.subject, "Race at nine");
        EXPECT_FALSE(family.Member(me));
    });
}

TEST_F(FamilyJourney, SpareGunsGoToTheFamilyAndItsPointsBuyFromItsShop)
{
    JoinPeersFamily("Ana", "Rust Hour");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/Donate").WaitFor("FamilyDonationPopup").Wait(0.5f);
    const uint32_t before = CardsOf(kSparrow);
    // Two taps on the same cell offer two guns, hence "+2" and two cards fewer after donating.
    player.Tap("GunCellForDonation").Tap("GunCellForDonation").Look("family-donate");
    EXPECT_EQ(player.Reads("FamilyDonationPopup/increasedLabel"), "+2");
    player.Tap("FamilyDonationPopup/Donate");
    player.WaitUntil([&] { return CardsOf(kSparrow) == before - 2; }, "the guns to go");
    player.Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    player.Wait(1).LookEveryWay("family-donated");
    EXPECT_EQ(player.Reads("FamilyDonationPopup/curFPLabel"), "2/300");
    EXPECT_EQ(sandbox.Account().familyPoints, 1'002u);
    sandbox.Transact([&](sandbox::World& world) { EXPECT_EQ(sandbox::FamilyById(world, peer->family).exp, 2u); });

    player.Tap("FamilyDonationPopup/Close").WaitForGone("FamilyDonationPopup");
    player.Tap("Family_Tab_Shop").WaitFor("FamilyShopCell").Wait(1).LookEveryWay("family-shop");
    player.Tap("FamilyShopCell/cellButton").WaitFor("BuyFamilyShopItemPopup").Look("family-shop-buy");
    player.Tap("BuyFamilyShopItemPopup/BuyButtonCell").WaitFor("You got 5000 Gold.");
    // The two donated guns brought the points to 1,002, and the purchase takes 20: 1,002 - 20 =
    // 982.
    EXPECT_EQ(sandbox.Account().familyPoints, 982u) << "one unit of gold at 20 points";
    EXPECT_EQ(sandbox.Account().gold, 55'000u);
}

TEST_F(FamilyJourney, AFamilyShopWildcardBecomesTheGunChosenForIt)
{
    constexpr uint32_t kMagistrate = 102; ///< a rare gun
    constexpr uint32_t kPointsPerRareWildcard = 80;
    JoinPeersFamily("Ana", "Amber Hour");
    OpenFamily();
    player.WaitFor("ChatTab").Tap("Family_Tab_Shop").WaitFor("FamilyShopCell").Wait(1);
    const uint32_t cards = CardsOf(kMagistrate);
    const uint32_t points = sandbox.Account().familyPoints;

    player.Tap("FamilyShopCell#2/cellButton").WaitFor("GunSelectPopup").Wait(0.5f).Look("family-shop-wildcard");
    EXPECT_FALSE(player.Sees("GunSelectPopup/Sparrow")) << "a rare wildcard becomes only rare guns";
    // The second tap raises the amount to two, so the purchase costs 2 * 80 = 160 points and adds
    // two cards.
    player.Tap("GunSelectPopup/Magistrate").Tap("GunSelectPopup/Magistrate").Look("family-shop-wildcard-chosen");
    player.Tap("GunSelectPopup/Label_Buy").WaitForGone("GunSelectPopup");
    player.WaitUntil([&] { return CardsOf(kMagistrate) == cards + 2; }, "the wildcards to become guns");
    const auto bought = sandbox.web.Received(WASAPI::BUY_FAMILY_SHOP_ITEM);
    // Ends the test when the count is wrong, since the next line indexes the list. Both wildcards
    // must travel in a single request with a unit of 2, not in two requests.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].at("unit").to_number<int>(), 2);
    EXPECT_EQ(sandbox.Account().familyPoints, points - 2 * kPointsPerRareWildcard);
    player.WaitFor("FamilyShopCell#2/1 left").Look("family-shop-wildcard-bought");
}
