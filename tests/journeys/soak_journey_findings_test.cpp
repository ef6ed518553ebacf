// What the random player found, played on purpose.
#include "core/ceo.h"
#include "core/settings.h"
#include "core/zq_scene_manager.h"
#include "support/family_peer.h"
#include "support/journey.h"
#include "support/seasoned_player.h"
#include "ui/popup_manager.h"
#include "ui/tooltip.h"

using SoakJourneyFindings = Seasoned<Journey>;

// The member collection is a screen and the member description a dialog over it. CanTap asks
// whether a tap would get through, so the same bar button is refused under the dialog and accepted
// once only the screen is left.
TEST_F(SoakJourneyFindings, TheCurrencyBarIsOutOfReachBehindADialog)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Dock/MemberCollection").WaitFor("MemberCollectionPopup");
    player.Tap("MemberCollectionPopup/MemberCard").WaitFor("MemberDescriptionPopup");
    EXPECT_FALSE(player.CanTap("MoneyBarPopup/Gold/Button"));
    EXPECT_FALSE(player.CanTap("MoneyBarPopup/Back"));

    player.Tap("MemberDescriptionPopup/Close").WaitForGone("MemberDescriptionPopup");
    EXPECT_TRUE(player.CanTap("MoneyBarPopup/Back")) << "over a screen, the bar is there again";
}

TEST_F(SoakJourneyFindings, ADialogOpenedAgainCoversTheBarAgain)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Dock/MemberCollection").WaitFor("MemberCollectionPopup");
    // The second round is the one that counts: it opens a dialog that has been shown and closed
    // before, which must block the bar as the first opening did.
    for (int opening = 0; opening < 2; ++opening) {
        player.Tap("MemberCollectionPopup/MemberCard").WaitFor("MemberDescriptionPopup");
        EXPECT_FALSE(player.CanTap("MoneyBarPopup/Gold/Button")) << "opening " << opening;
        EXPECT_FALSE(player.CanTap("MemberCollectionPopup/MemberCard")) << "opening " << opening;
        player.Tap("MemberDescriptionPopup/Close").WaitForGone("MemberDescriptionPopup");
    }
}

TEST_F(SoakJourneyFindings, TheSurveyShowsOnlyWhereThereIsOne)
{
    player.EnterLobby().Tap("MoneyBarPopup/Menu").WaitFor("MoneyBarPopup/Options");
    EXPECT_FALSE(player.Sees("MoneyBarPopup/Survey"));

    // The address is set after the relaunch and before the lobby is entered, so the second run's
    // menu is first opened with it in place.
    Relaunch();
    Settings::Current().surveyAddress = "https://survey.example/zanto";
    player.EnterLobby().Tap("MoneyBarPopup/Menu").WaitFor("MoneyBarPopup/Options");
    EXPECT_TRUE(player.CanTap("MoneyBarPopup/Survey"));
}

namespace {

// One row of the table: the path tapped to reach a screen, and the path then held on it. The views
// point at string literals, so they stay valid.
struct HeldTip {
    std::string_view screen;
    std::string_view held;
};

} // namespace

/// A stat's or a skill's tooltip is there while the finger is, and a quick tap leaves none behind.
TEST_F(SoakJourneyFindings, ATooltipLastsAsLongAsTheTouch)
{
    constexpr HeldTip kTips[] = {
        {"Character", "CharacterPopup/armorStat"},
        {"Character", "CharacterPopup/skillGrid/cellTemplate/SkillInfo/Button"},
        {"Car", "CarPopup/carHPStat"},
        {"LobbyMenuPopup/AddOn", "AddOnAndAccessoryPopup/GunAddOnStatInfo/cellTemplate/statInfoCell"},
    };
    player.EnterLobby();
    for (const auto& [screen, held] : kTips) {
        SCOPED_TRACE(held);
        player.Tap(screen).WaitFor(held);
        player.Hold(held).WaitFor("TooltipPopup/description");
        player.Release().WaitForGone("TooltipPopup");
        // Stepping 60 frames gives a late tooltip time to appear. Waiting for it to be gone would
        // pass at once, before it had come up.
        player.Tap(held).Step(60);
        EXPECT_FALSE(PopupManager::IsOpendPopup<TooltipPopup>()) << "after a tap";
        // Both conditions are needed before the next row taps its screen from the lobby: the held
        // item out of sight, and no popup still on its way.
        player.Back().WaitUntil([&] { return !player.Sees(held) && CEO::Instance()->popupManager->IsSettled(); });
    }
}

/// Closing a popup that still waits its turn to open: it opens, so that its caller hears of it, and closes at once.
TEST_F(SoakJourneyFindings, APopupClosedBeforeItsTurnDoesNotStay)
{
    player.EnterLobby();
    int opened = 0;
    int closed = 0;
    PopupManager::Open<TooltipPopup>(TooltipPopupData{.desc = "held"}, Unowned{[&] { ++opened; }},
                                     Unowned{[&] { ++closed; }});
    // No frame is stepped between opening and closing, so the close arrives while the popup is
    // still waiting.
    PopupManager::Close<TooltipPopup>();
    player.WaitUntil([&] { return closed > 0; }, "the tooltip to close");
    // The wait above ends at the first close. These further frames would let a second callback or
    // a reopened tooltip show up in the exact counts below.
    player.Step(30);
    EXPECT_FALSE(PopupManager::IsOpendPopup<TooltipPopup>());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

/// The box opening steps on with every tap or back; back alone takes a player through a box of many cards.
TEST_F(SoakJourneyFindings, BackTakesAPlayerThroughABoxOpening)
{
    // Bounds the loop: a box that never ends fails the check after 200 presses instead of hanging
    // the test.
    constexpr int kMostBacks = 200;
    sandbox.Give({.gems = 2'000});
    player.EnterLobby().Tap("MoneyBarPopup/Gold/Button").WaitFor("CashShopPopup");
    player.Tap("Tab_master_shop_box/buttonShop").Tap("master_shop_box_4/BuyButton").WaitFor("BoxInfoPopup");
    player.Tap("BoxInfoPopup/BuyButton").WaitFor("GachaPopup");
    // The popup is looked for before each press, so no back is spent on the shop beneath, which
    // the last back closes.
    for (int press = 0; press < kMostBacks && player.Sees("GachaPopup"); ++press)
        player.Back().Step(10);
    EXPECT_FALSE(player.Sees("GachaPopup"));
    player.Back().WaitForGone("CashShopPopup").WaitFor("LobbyMenuPopup");
}

using SoakJourneyFindingsInAFamily = FamilyJourneyBase;

/// A donation request's gun opens its information, which then belongs to the family's screen and goes with it.
TEST_F(SoakJourneyFindingsInAFamily, TheGunOfADonationRequestOpensItsInformationUntilTheFamilyIsLeft)
{
    constexpr uint32_t kSparrow = 101;
    const auto settled = [] { return CEO::Instance()->popupManager->IsSettled(); };
    JoinPeersFamily("Bo", "Night Shift");
    peer->AskForGun(kSparrow);
    OpenFamily();
    player.WaitFor("RequestDonationUI").Tap("RequestDonationUI/Button#1").WaitFor("GunInfoPopup");
    EXPECT_TRUE(player.Sees("GunInfoPopup/Sparrow"));

    player.Tap("MoneyBarPopup/Gold/Button").WaitFor("CashShopPopup");
    // Waiting until the popups have settled keeps the next back from landing while the shop is
    // still closing.
    player.Back().WaitFor("FamilyPopup").WaitUntil(settled);
    player.Back().WaitForGone("FamilyPopup").WaitUntil(settled);
    EXPECT_EQ(zqSceneManager::Instance()->NowZone(), GAME_ZONE_TYPE::Lobby);
    // The test never closes the gun's information itself, so this holds only if it went along with
    // the family's screen.
    EXPECT_FALSE(PopupManager::IsOpendPopup("GunInfoPopup"));
}
