#include "sandbox/families.h"
#include "support/family_peer.h"

namespace {

constexpr uint32_t kMember = 1;
constexpr uint32_t kLeader = 4;
constexpr uint32_t kSparrow = 101;

using FamilyJourney = FamilyJourneyBase;

uint32_t CardsOf(const sandbox::Account& account, uint32_t gun)
{
    const auto* owned = sandbox::Find(account.guns, gun);
    return owned ? owned->cards : 0;
}

} // namespace

TEST_F(FamilyJourney, AFamilyIsFoundedByTappingAndAnotherPlayerJoinsIt)
{
    OpenFamily();
    EXPECT_EQ(player.Count("FamilyTabButtonCell"), 2u);
    player.Tap("Create").WaitFor("FamilyInfoPopup").Type("FamilyInfoPopup/FamilyName", "Night Owls");
    player.Look("family-create").Tap("FamilyInfoPopup/confirmButton").WaitForGone("FamilyInfoPopup");
    player.WaitFor("ChatTab");
    EXPECT_EQ(player.Count("FamilyTabButtonCell"), 4u);

    peer.emplace(sandbox, "Bo");
    peer->Connect();
    const auto found = peer->Ask(WASAPI::SEARCH_FAMILY, {{"keyword", "night owls"}, {"page", 1}});
    peer->Join(found.at("search_family_list").at(0).at("family_idx").to_number<uint64_t>());
    player.WaitFor("Bo joined the family.").LookEveryWay("family-chat-joined");

    EXPECT_EQ(GradeOf(sandbox.Account().idx), kLeader);
    EXPECT_EQ(GradeOf(peer->account), kMember);
}

TEST_F(FamilyJourney, AFamilyIsFoundBySearchingAndJoinedByTapping)
{
    peer.emplace(sandbox, "Ana");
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
    const uint32_t before = CardsOf(sandbox.Account(), kSparrow);
    player.Tap("GunCellForDonation").Tap("GunCellForDonation").Look("family-donate");
    EXPECT_EQ(player.Reads("FamilyDonationPopup/increasedLabel"), "+2");
    player.Tap("FamilyDonationPopup/Donate");
    player.WaitUntil([&] { return CardsOf(sandbox.Account(), kSparrow) == before - 2; }, "the guns to go");
    player.Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    player.Wait(1).LookEveryWay("family-donated");
    EXPECT_EQ(player.Reads("FamilyDonationPopup/curFPLabel"), "2/300");
    EXPECT_EQ(sandbox.Account().familyPoints, 1'002u);
    sandbox.Transact([&](sandbox::World& world) { EXPECT_EQ(sandbox::FamilyById(world, peer->family).exp, 2u); });

    player.Tap("FamilyDonationPopup/Close").WaitForGone("FamilyDonationPopup");
    player.Tap("Family_Tab_Shop").WaitFor("FamilyShopCell").Wait(1).LookEveryWay("family-shop");
    player.Tap("FamilyShopCell/cellButton").WaitFor("BuyFamilyShopItemPopup").Look("family-shop-buy");
    player.Tap("BuyFamilyShopItemPopup/BuyButtonCell").WaitFor("You got 5000 Gold.");
    EXPECT_EQ(sandbox.Account().familyPoints, 982u) << "one unit of gold at 20 points";
    EXPECT_EQ(sandbox.Account().gold, 55'000u);
}
