/*
 * Takes a seasoned player through the shop, the mailbox, coupons and the daily reward, and
 * compares three things: what the screen shows, which requests the sandbox received and what the
 * account holds afterwards. Rewards reach the account before the presentation has counted them up,
 * and the currency bar is held back meanwhile; so the tests tap the presentation through before
 * they read the bar or the shelf, and several check that the hold has been lifted. Sandbox
 * accounts are prepared with Give or EditPlayer before the player enters the lobby. Names such as
 * `Mail_` with an id, or a product's own key, lead the taps to one cell.
 */
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/device/desktop/desktop_system.h"
#include "engine/device/device.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "lobby/shop/gacha/gacha_popup.h"
#include "lobby/shop/mail/mail_box.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "sandbox/account.h"
#include "support/journey.h"
#include "support/seasoned_player.h"
#include "ui/loading_indicator.h"
#include "ui/popup_manager.h"

#include <httplib.h>

using DefsReward::RewardType;
using MasterData::BaseReward;

using ShopJourney = Seasoned<Journey>;

namespace {

/// Taps the presentation on until it has closed, as an impatient player does.
void TapThroughGacha(Player& player)
{
    // The first name is the popup that has to go, the second the spot that is tapped until then.
    player.TapThrough("GachaPopup", "GachaPopup/TapArea");
}

/// Opens the currency bar's drawer when it is shut, and taps one of its buttons.
void OpenFromDrawer(Player& player, std::string_view button)
{
    // The button itself tells whether the drawer is open, so no state of the drawer is kept here.
    if (!player.CanTap(button))
        player.Tap("MoneyBarPopup/Menu");
    player.Tap(button);
}

} // namespace

TEST_F(ShopJourney, ABoxDropsInBurstsOpenAndDealsItsRewardsOneByOne)
{
    // ShowGacha below only presents rewards, and nothing is bought. The account therefore gets its
    // gun, cards and gold beforehand.
    sandbox.Give({.gun = 101, .cards = 12, .gold = 1'500});
    player.EnterLobby();

    // The order of this list is the order of the pictures: gold, gun cards, member cards, add-on
    // cards, with one tap between each and the next.
    RewardUIManager::ShowGacha(
        GachaPopupData{{BaseReward{RewardType::GOLD, 0, 500}, BaseReward{RewardType::GUN, 101, 12},
                        BaseReward{RewardType::MEMBER, 1, 2}, BaseReward{RewardType::GUN_ADDON, 1, 3}},
                       DefsBox::BoxType::PvpBox,
                       2});
    player.WaitFor("GachaPopup").Wait(0.3f).Look("gacha-appear");
    player.Wait(1.2f).Look("gacha-opened");
    player.Wait(2).LookEveryWay("gacha-first");
    player.Tap("GachaPopup/TapArea").Wait(1.5f).LookEveryWay("gacha-second");
    // The second reward is gun 101, whose name on the card is Sparrow.
    EXPECT_EQ(player.Reads("GachaPopup/GunIcon/gunLabelGradeGunName"), "Sparrow")
        << "a gun comes out on the armory's card";
    player.Tap("GachaPopup/TapArea").Wait(2).LookEveryWay("gacha-member");
    player.Tap("GachaPopup/TapArea").Wait(2).LookEveryWay("gacha-add-on");
    EXPECT_TRUE(player.Sees("GachaPopup/GunAddOnCard"));
    TapThroughGacha(player);
}

TEST_F(ShopJourney, ABoxIsBoughtFromItsShelfAndItsCardsCountUpWhileTheShelfCountsDown)
{
    sandbox.Give({.gems = 1'000});
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").WaitFor("CashShopPopup");
    player.Tap("Tab_master_shop_box").WaitFor("master_shop_box_2").LookEveryWay("shop-boxes");
    // Kept as text, so that the test needs only a change in the count and not the shelf's limit.
    const std::string before = player.Reads("master_shop_box_2/labelPurchaseLimit");

    // The box drops onto its stand as the panel opens; the pictures are taken once it has landed.
    player.Tap("master_shop_box_2/Box").WaitFor("BoxInfoPopup").Wait(1).LookEveryWay("box-info");
    player.DoubleTap("BoxInfoPopup/ZantoNewBuyButton").WaitFor("GachaPopup");
    TapThroughGacha(player);

    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_BOX).size(), 1u) << "a double tap buys once";
    // Less than before, whatever the box costs, so a new price does not break the test.
    EXPECT_LT(sandbox.Account().gems, 1'000u);
    EXPECT_NE(player.Reads("master_shop_box_2/labelPurchaseLimit"), before);
    // The panel must have closed behind the presentation, or it would cover the shelf that is
    // tapped next.
    EXPECT_FALSE(player.Sees("BoxInfoPopup"));

    player.Tap("Tab_master_shop_wildcard").WaitFor("master_shop_wildcard_1").LookEveryWay("shop-wildcards");
    player.Tap("Tab_master_shop_gem").WaitFor("master_shop_gem_1").LookEveryWay("shop-gems");
}

TEST_F(ShopJourney, APackageIsApprovedInTheStoreShownInOnePresentationAndLeavesTheShelf)
{
    sandbox.Give({.gems = 100});
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").WaitFor("Package_1").LookEveryWay("shop-deals");

    player.Tap("Package_1/Buy");
    player.Tap("GuestAccountWarningPopup/Label_Guest_Warning_Buy");
    player.WaitFor("Device_Store_Approve").Look("store").Tap("Device_Store_Approve").WaitFor("GachaPopup");
    player.Wait(3).Look("package-box");

    // Each reward's count stops where that reward left the player, though the profile already holds them all.
    std::vector<std::string> counts;
    // True as well when the popup has gone. Otherwise the wait after the last reward would run
    // until it timed out.
    const auto waitsForTheNext = [] {
        const Ref<GachaPopup> popup = PopupManager::Find<GachaPopup>();
        return !popup || popup->State() == GachaPopup::GachaState::WaitForNextGacha;
    };
    while (player.Sees("GachaPopup")) {
        player.WaitUntil(waitsForTheNext, "the count's end");
        // The popup may have closed during the wait, and then there is no count to read.
        if (!player.Sees("GachaPopup"))
            break;
        counts.push_back(player.Reads("GachaPopup/Count"));
        // Waits until the tap has taken effect. Without it the next turn could find the popup
        // still in the same state and note the same count twice.
        player.Tap("GachaPopup/TapArea").WaitUntil([&] { return !waitsForTheNext() || !player.Sees("GachaPopup"); });
    }
    // Ends the test when there are too few counts, since `size() - 3` below would wrap around for
    // fewer than three.
    ASSERT_GE(counts.size(), 4u) << "the box's rewards, then the package's gems, gold and gun cards";
    // The player starts with 100, and the box's 2 make 102, though the account holds 402 by then.
    EXPECT_EQ(counts.front(), "102") << "the box's 2 gems, before the package's 300 are shown";
    // The last three counts are the package's gems, gold and gun cards, so the third from the end
    // is 102 + 300.
    EXPECT_EQ(counts[counts.size() - 3], "402");

    EXPECT_EQ(sandbox.web.Received(WASAPI::INAPP_GET_ITEM_GOOGLE).size(), 1u);
    EXPECT_EQ(sandbox.Account().gems, 100u + 300u + 2u) << "the package's gems and its box's, credited once";
    // The shelf drops the package after the purchase, so this is a wait and not a check at once.
    player.WaitForGone("Package_1");
    EXPECT_TRUE(player.Sees("Package_2")) << "the other deals stay";
}

TEST_F(ShopJourney, TheBackKeyCancelsTheStoresPromptAndLeavesTheShopUnderItAlone)
{
    sandbox.Give({.gems = 100});
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").WaitFor("Package_1");
    player.Tap("Package_1/Buy");
    player.Tap("GuestAccountWarningPopup/Label_Guest_Warning_Buy");
    // Thirty more frames give a key press that was passed on to the shop time to close it.
    player.WaitFor("Device_Store_Approve").Back().WaitForGone("Device_Store_Approve").Step(30);
    EXPECT_TRUE(player.Sees("CashShopPopup")) << "the back key did not reach the shop under the prompt";
    EXPECT_FALSE(player.Sees("GachaPopup"));
    // The cancelled prompt leads to no confirmation, so the server has nothing to credit.
    EXPECT_TRUE(sandbox.web.Received(WASAPI::INAPP_GET_ITEM_GOOGLE).empty());
    EXPECT_EQ(sandbox.Account().gems, 100u);
}

TEST_F(ShopJourney, KoreanPlayersSeeTheRefundPolicyAndItsLinkOpensThePolicyPage)
{
    player.EnterLobby();
    // The game's language and the text tables are set apart from each other, so both are changed,
    // and before the shop opens and builds its texts.
    CEO::Instance()->language = LOCAL_ZANTO_LANGUAGE::Korean;
    engine::Localization::SetLanguage("Korean");
    player.Tap("LobbyMenuPopup/Shop").WaitFor("CashShopPopup/Policy").LookEveryWay("shop-policy");
    player.Tap("CashShopPopup/Policy/Button");

    // A cast to a reference throws when the system is of another kind, so the test cannot run on
    // with a null.
    const auto& system = dynamic_cast<engine::DesktopSystem&>(engine::Device::OperatingSystem());
    ASSERT_FALSE(system.openedUrls.empty());
    const std::string& url = system.openedUrls.back();
    const std::string& site = Settings::Current().agreementAddress;
    // The path is cut off below by the site's length, which is right only if the address begins
    // with the site.
    ASSERT_TRUE(url.starts_with(site)) << url;
    httplib::Client web(site);
    // The client was made for the site, so Get takes the rest alone: for a site of 20 characters,
    // whatever follows the twentieth.
    const auto page = web.Get(url.substr(site.size()));
    // The result is false when no answer came, and its status and body must not be read then.
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_THAT(page->body, testing::HasSubstr("청약 철회"));

    player.Tap("Tab_master_shop_box").WaitFor("master_shop_box_1");
    EXPECT_FALSE(player.Sees("CashShopPopup/Policy")) << "a tab without a policy shows none";
    // A box's panel names the box, what it holds and its league in the player's language.
    player.Tap("master_shop_box_2/Box").WaitFor("BoxInfoPopup");
    // The box's name, a card that it holds and its league, in that order.
    for (const char* korean : {"철제 금고", "일반 총기 카드", "실버"})
        EXPECT_THAT(player.Reads("BoxInfoPopup"), testing::HasSubstr(korean));
    player.Back().WaitForGone("BoxInfoPopup");
    player.Tap("Tab_master_shop_gem").WaitFor("master_shop_gem_1").Look("shop-policy-gems");
    EXPECT_TRUE(player.Sees("CashShopPopup/Policy"));
}

TEST_F(ShopJourney, AGemPacksPriceReadsAsTheStoresSheetReadsItInEitherLanguage)
{
    // A Korean device shows the shop's own price in won, any other the store's, and a desktop's locale follows the
    // game's language. Either way the sheet that asks the player to pay must name the price the shop showed.
    for (const LOCAL_ZANTO_LANGUAGE language : {LOCAL_ZANTO_LANGUAGE::Korean, LOCAL_ZANTO_LANGUAGE::English}) {
        SCOPED_TRACE(engine::EnumName(language));
        // Saved before the relaunch, because the language is taken up by the next start.
        ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::LocalLanguage, static_cast<int>(language));
        ZantoPlayerPrefs::Save();
        Relaunch();
        // A Korean device accepts the terms on its way in.
        if (language == LOCAL_ZANTO_LANGUAGE::Korean)
            player.AcceptTheTerms();
        player.EnterLobby().Tap("LobbyMenuPopup/Shop").Tap("Tab_master_shop_gem").WaitFor("master_shop_gem_1");
        // Without this a start that ignored the saved language would compare the same language
        // twice.
        ASSERT_EQ(CEO::Instance()->language, language);
        const std::string price = player.Reads("master_shop_gem_1/labelPrice");
        EXPECT_EQ(price, "₩1,200");
        // The price label is part of the buy button here, so a tap on it starts the purchase.
        player.Tap("master_shop_gem_1/labelPrice");
        player.Tap("GuestAccountWarningPopup/Label_Guest_Warning_Buy").WaitFor("Device_Store_Approve");
        // Compared with the text just read from the shelf, so the two places must agree to the
        // letter.
        EXPECT_THAT(player.Reads("Sheet"), testing::HasSubstr(price));
    }
}

TEST_F(ShopJourney, TheDailyRewardIsClaimedOnceADayAndAgainAfterMidnight)
{
    // A reward still due today opens by itself once the lobby has nothing else to show.
    player.EnterLobby({.dailyReward = true});
    // The stamp marks the day as claimed, and it comes without a tap on the reward.
    player.WaitFor("Day_1/objectStamp").Wait(1).LookEveryWay("daily-reward");
    player.Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    player.Tap("DailyRewardPopup/Close").WaitForGone("DailyRewardPopup");
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_LOGIN_REWARD_ITEM).size(), 1u);

    // Opened by hand this time: the first day's stamp is still there, but looking must not claim
    // the second day.
    OpenFromDrawer(player, "DailyReward");
    player.WaitFor("Day_1/objectStamp").Wait(1);
    EXPECT_FALSE(player.Sees("Day_2/objectStamp"));
    player.Tap("DailyRewardPopup/Close").WaitForGone("DailyRewardPopup");
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_LOGIN_REWARD_ITEM).size(), 1u) << "claimed once on one day";

    // The client takes the server's clock at its login.
    sandbox.clock.Advance(TimeSpan::FromDays(1));
    Relaunch();
    player.EnterLobby({.dailyReward = true});
    player.WaitFor("Day_2/objectStamp");
    // A total over both starts: one claim on the first day and one on the second.
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_LOGIN_REWARD_ITEM).size(), 2u);
}

TEST_F(ShopJourney, AGoodCouponPaysOnceAndAUsedOneShowsTheServersWords)
{
    sandbox.Give({.gold = 1'000});
    player.EnterLobby();
    OpenFromDrawer(player, "Options");
    player.WaitFor("OptionPopup").Tap("CreditsTab");
    player.Tap("OptionPopup/Coupon").Type("CouponCode", "PORTCALDER").Tap("OptionPopup/Submit");
    player.WaitFor("InfoPopup").LookEveryWay("coupon-paid");
    // The 1,000 given above and the coupon's 5,000.
    EXPECT_EQ(sandbox.Account().gold, 6'000u);
    // Once this popup has gone, the next wait can only be met by the answer to the second code.
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");

    // The same code typed in lower case, with a blank after it, is the one that was used.
    player.Tap("OptionPopup/Coupon").Type("CouponCode", "portcalder ").Tap("OptionPopup/Submit");
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("That code has been used already."));
    EXPECT_EQ(sandbox.Account().gold, 6'000u);
}

TEST_F(ShopJourney, AWildcardFromTheMailBecomesCardsOfTheChosenGuns)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Mail").WaitFor("MailPopup").LookEveryWay("mail");
    // A copy, so that it keeps the old cards and mails when the account changes.
    const sandbox::Account before = sandbox.Account();
    // Finds the first mail whose reward type is 5 by comparing that member alone. The assertion
    // below guards the iterator, which is used for the mail's id.
    const auto wildcard = std::ranges::find(before.mail, 5u, &sandbox::Mail::rewardType);
    ASSERT_NE(wildcard, before.mail.end()) << "a new player is sent wildcards";
    const std::string mail = Format("Mail_{0}", wildcard->id);

    // All five of the mail's wildcards are placed before the choice can be confirmed.
    player.Tap(mail + "/Receive").WaitFor("GunSelectPopup");
    // Two for Sparrow here and three for Stitcher by the end of the next line, which uses up the
    // five.
    player.Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Stitcher");
    player.Tap("GunSelectPopup/Stitcher").Tap("GunSelectPopup/Stitcher").LookEveryWay("gun-select");
    player.Tap("GunSelectPopup/Confirm").WaitForGone("GunSelectPopup");
    player.WaitFor("SimpleInfoPopup");
    EXPECT_THAT(player.Reads("SimpleInfoPopup"), testing::HasSubstr("5"));
    // The cell goes once the mail is taken, so the account is read after that.
    player.WaitForGone(mail);

    const sandbox::Account after = sandbox.Account();
    // Sparrow is gun 101 and Stitcher 201, so the gains of 2 and 3 match the taps, and no card
    // went to the wrong gun.
    EXPECT_EQ(sandbox::Find(after.guns, 101)->cards, sandbox::Find(before.guns, 101)->cards + 2);
    EXPECT_EQ(sandbox::Find(after.guns, 201)->cards, sandbox::Find(before.guns, 201)->cards + 3);
    EXPECT_EQ(after.mail.size(), before.mail.size() - 1);
    // While this flag is set the currency bar keeps its old figure. Left set here, it would stop
    // the bar for the rest of the run.
    EXPECT_FALSE(*RadioStation::StopCurrencyUpdate) << "the currency bar goes on";
}

// A mail past its deadline stayed in the mailbox for good: its time left read nothing, taking it said "That mail has
// expired.", the mailbox came back with it, and the lobby's mark of waiting mail never went out.
TEST_F(ShopJourney, AMailPastItsDeadlineLeavesTheMailbox)
{
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        sandbox::SendMail(world, me, 1, "Gold", "For you", {.type = sandbox::RewardType::Gold, .amount = 77});
    });
    const sandbox::Account before = sandbox.Account();
    // The mail just sent is the last in the list, and its id names the cell: id 12 gives
    // "Mail_12".
    const std::string mail = Format("Mail_{0}", before.mail.back().id);
    player.EnterLobby().Tap("LobbyMenuPopup/Mail").WaitFor(mail);
    // Closed and opened again later, so that the mailbox has to sort out what has run out when it
    // opens.
    player.Back().WaitForGone("MailPopup");

    // A mail is kept for seven days.
    engine::Clock::Advance(engine::TimeSpan::FromDays(8));
    player.Step(3).Tap("LobbyMenuPopup/Mail").WaitFor("MailPopup").Step(10);
    EXPECT_FALSE(player.Sees(mail));
    EXPECT_TRUE(MailBox::Instance()->Mails.empty()) << "the new player's wildcards have run out too";
    // The mail's 77 gold must not have been paid out when it ran out.
    EXPECT_EQ(sandbox.Account().gold, before.gold) << "nothing was given for it";
}

// The back key closed the mailbox under the busy indicator: the mail's gold came, but no presentation showed it and
// the currency bar, held for the presentation's count, kept the old figure.
TEST_F(ShopJourney, TheBackKeyWaitsWhileAMailIsReceivedAndItsGoldShowsOnTheBar)
{
    constexpr uint32_t kGold = 77;
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        sandbox::SendMail(world, me, 1, "Gold", "For you", {.type = sandbox::RewardType::Gold, .amount = kGold});
    });
    const sandbox::Account before = sandbox.Account();
    const std::string mail = Format("Mail_{0}", before.mail.back().id);
    player.EnterLobby().Tap("LobbyMenuPopup/Mail").WaitFor(mail);

    // The answer is held back, so the busy indicator stays for as long as the test needs.
    sandbox.web.Inject(WASAPI::RECEIVE_MAIL, sandbox::Fault::Hold());
    player.Tap(mail + "/Receive");
    // The back key has to come while the request is out. Pressed earlier, it could close the
    // mailbox before anything was being waited for.
    player.WaitUntil([&] { return !sandbox.web.Received(WASAPI::RECEIVE_MAIL).empty(); }, "the mail to be asked for");
    player.Back().Step(30);
    EXPECT_TRUE(player.Sees("MailPopup")) << "the back key waits for the answer";
    // The fault is lifted first, so that later requests go through; Release then lets the waiting
    // one go.
    sandbox.web.ClearFaults();
    sandbox.web.Release();

    player.WaitFor("NotificationPopup");
    EXPECT_EQ(sandbox.Account().gold, before.gold + kGold);
    const std::string shown = Format("{0:N0}", before.gold + kGold);
    // The popup is its own spot to tap. It has to be gone before the bar is let go to count.
    player.TapThrough("NotificationPopup", "NotificationPopup");
    // The bar counts up over some frames, so its text is waited for. With 1,500 gold before, it
    // would end at "1,577".
    player.WaitUntil([&] { return player.Reads("MoneyBarPopup/Gold") == shown; }, "the bar to count up");
}

TEST_F(ShopJourney, ABoughtWildcardFeedsTheChosenGunAndCountsDownItsShelf)
{
    constexpr uint32_t kWidow = 302;
    // The gun is owned but has no cards, so the cards found afterwards are the bought ones.
    sandbox.Give({.gun = kWidow, .cards = 0, .gems = 1'000});
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").Tap("Tab_master_shop_wildcard").WaitFor("master_shop_wildcard_2");
    player.Tap("master_shop_wildcard_2/ZantoNewBuyButton").WaitFor("GunSelectPopup");
    // Each tap on the gun places one wildcard, so this is an order for two, as the confirmation
    // below repeats.
    player.Tap("GunSelectPopup/Widow").Tap("GunSelectPopup/Widow").Tap("GunSelectPopup/BuyButton");
    player.WaitFor("InfoPopup").LookEveryWay("wildcard-confirm");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("Buy 2 x Rare Wildcard for"));
    player.Tap("InfoPopup/ZantoNewBuyButton").WaitForGone("InfoPopup");

    // Two of the 50 are gone from the shelf, and the label follows once the purchase has been
    // answered.
    player.WaitUntil([&] { return player.Reads("master_shop_wildcard_2/labelPurchaseLimit") == "48 / 50"; },
                     "the count");
    const sandbox::Account after = sandbox.Account();
    // Two at 12 gems each leave 976.
    EXPECT_EQ(after.gems, 1'000u - 2 * 12);
    EXPECT_EQ(sandbox::Find(after.guns, kWidow)->cards, 2u);
    EXPECT_FALSE(*RadioStation::StopCurrencyUpdate) << "the currency bar goes on";
}

TEST_F(ShopJourney, ARefusedPurchaseSaysWhyAndLeavesTheShelfAndTheBarAsTheyWere)
{
    sandbox.Give({.gold = 100});
    // Put in place before the purchase, with words found nowhere else in the test, so that the
    // popup can have them only from the server's answer.
    sandbox.web.Inject(WASAPI::BUY_GOLD, sandbox::Fault::Refuse(sandbox::Refusal("The vault is shut tonight.")), 1);
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").Tap("Tab_master_shop_gold").WaitFor("master_shop_gold_1");

    player.Tap("master_shop_gold_1/ZantoNewBuyButton").WaitFor("InfoPopup").LookEveryWay("gold-confirm");
    player.Tap("InfoPopup/ZantoNewBuyButton").WaitFor("InfoPopup").Look("gold-refused");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("The vault is shut tonight."));
    EXPECT_FALSE(player.Sees("GachaPopup"));
    // The refusal brings no presentation that would let the bar go at its end, so the failed
    // purchase itself has to leave it free.
    EXPECT_FALSE(*RadioStation::StopCurrencyUpdate) << "the currency bar goes on";
    // Give names gold alone, so the gems are still those that the seasoned player starts with.
    EXPECT_EQ(sandbox.Account().gems, 2'000u) << "nothing was charged";
}

TEST_F(ShopJourney, TheStoryBoxIsPricedByItsLevelAndOpensAsAChest)
{
    sandbox.Give({.gems = 1'000});
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").Tap("Tab_master_shop_box").WaitFor("master_shop_box_1");
    player.Tap("master_shop_box_1/Box").WaitFor("StoryBoxInfo").Wait(1).LookEveryWay("story-box-info");
    // The facts beside the box leave the name under its reward card room for a whole line of its own size.
    const engine::Ref<engine::Label> rewardName = player.Find("StoryBoxInfo/goldReward/RewardName").As<engine::Label>();
    ASSERT_TRUE(rewardName);
    // A label lower than its font size has no room for a line at that size. On failure the whole
    // tree is printed, to show what took the space.
    EXPECT_GE(rewardName->ScreenBounds().Size().y, rewardName->FontSize()) << player.Tree();
    // The story box has its own facts, but it is bought with the same button of the same panel as
    // the other boxes.
    player.Tap("BoxInfoPopup/ZantoNewBuyButton").WaitFor("GachaPopup");
    TapThroughGacha(player);
    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_BOX).size(), 1u);
    // The price goes by level, so only a fall in gems is checked and no fixed sum.
    EXPECT_LT(sandbox.Account().gems, 1'000u);
}
