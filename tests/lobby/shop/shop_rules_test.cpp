/*
 * Checks the rules that decide what the shop lists, pops up, sells and locks. Most tests load a
 * small table, take its rows and ask them directly, and the rows answer from the player's league,
 * level and purchases. Purchases and popups already seen live in the shop manager, so they carry
 * over between cases unless they are cleared. The remaining tests cover the order of a tab, the
 * contents of a package and the locks of boxes and tabs.
 */
#include "data/master/master_table.h"
#include "data/master/rows/shop.h"
#include "lobby/shop/cash_shop_manager.h"
#include "net/web/local_user_data.h"
#include "support/log_capture.h"
#include "support/master_data.h"
#include "tutorials/tutorial_manager.h"

#include <gmock/gmock.h>

using DefsShop::CASH_SHOP_TYPE;
using DefsShop::PackagePopupCondition;

namespace {

// Rows in the tests follow this order of columns. The values near the end are the popup's
// condition, the condition's value, the once flag, the chance and, last, the order in the tab.
constexpr std::string_view kPackageColumns =
    "ID,ProductID_TShopProduct_ID,PackageTab,BuyLimitCount,BuyLimitResetTerm,OfferShowTime,OfferType,OfferValue_1,"
    "OfferValue_2,ItemId,PopupUse,PopupCondition,PopupConditionValue,PopupOnce,PopupRatio,Order\n";

// Places the player in league 4, which the league offers below are judged against, and captures
// the log for the test of unknown names.
class ShopRules : public testing::Test {
protected:
    ShopRules()
    {
        auto league = Make<MasterData::WASObjectLeague>();
        league->league_master_id = 4;
        LocalUserData::Instance()->league = league;
    }

    /// One package row; the columns after the name take their defaults.
    static Shared<MasterData::MasterShopPackageBase> Package(std::string_view row)
    {
        // A load replaces the table's rows, so front() is the row just given and not one from an
        // earlier call.
        LoadMasterTable("master_shop_package", Format("{0}{1}\n", kPackageColumns, row));
        return MasterTable::Instance()->master_shop_package.front();
    }

    // Adds a purchase record with the given count, as if the package had been bought that many
    // times.
    static void Bought(uint32_t package, uint32_t count)
    {
        auto bought = Make<MasterData::WasObject_BuyPackages>();
        bought->package_master_id = package;
        bought->count = count;
        CashShopManager::Instance()->buy_packages.push_back(bought);
    }

    LogCapture log;
};

TEST_F(ShopRules, APackageIsListedByItsTabItsLimitAndWhenItMayBeBought)
{
    struct Case {
        std::string_view row;
        uint32_t bought;
        bool listed;
    };
    // Two league cases are easy to misread. The range 2 to 4 includes its upper end, so league 4
    // is offered it. LeagueEqual 9 does not fit league 4, yet the package is listed, because
    // Always shows it whether or not the offer applies.
    const Case cases[] = {
        {"1,1,master_shop_package1,1,0,CanBuy,None,0,0,1,0,Invalid,0,0,0,1", 0, true},
        {"1,1,master_shop_package2,1,0,CanBuy,None,0,0,1,0,Invalid,0,0,0,1", 0, false},
        // Sold out for good without a reset term; still shown, greyed, with one.
        {"1,1,master_shop_package1,3,0,Always,None,0,0,1,0,Invalid,0,0,0,1", 3, false},
        {"1,1,master_shop_package1,3,7,Always,None,0,0,1,0,Invalid,0,0,0,1", 3, true},
        // A limit of nothing is sold out from the start.
        {"1,1,master_shop_package1,0,0,Always,None,0,0,1,0,Invalid,0,0,0,1", 0, false},
        // The player is in league 4.
        {"1,1,master_shop_package1,1,0,CanBuy,LeagueRange,5,9,1,0,Invalid,0,0,0,1", 0, false},
        {"1,1,master_shop_package1,1,0,CanBuy,LeagueRange,2,4,1,0,Invalid,0,0,0,1", 0, true},
        {"1,1,master_shop_package1,1,0,CanBuy,LeagueLessEqual,3,0,1,0,Invalid,0,0,0,1", 0, false},
        {"1,1,master_shop_package1,1,0,Always,LeagueEqual,9,0,1,0,Invalid,0,0,0,1", 0, true},
        // Offered only by its popup.
        {"1,1,master_shop_package1,1,0,None,None,0,0,1,1,TutorialEnd,0,0,100,1", 0, false},
    };
    for (const Case& test : cases) {
        // The cases share package ID 1, so a purchase left from the case before would use up the
        // next one's limit.
        CashShopManager::Instance()->buy_packages.clear();
        const auto package = Package(test.row);
        if (test.bought)
            Bought(package->ID, test.bought);
        EXPECT_EQ(package->IsShowingPackage(CASH_SHOP_TYPE::master_shop_package1), test.listed) << test.row;
    }
}

TEST_F(ShopRules, APackagePopsUpOnlyOnItsOwnConditionAndChance)
{
    // Pops up after a losing streak of 3, once, with a chance of 100, so the random draw cannot
    // fail and a refusal must come from the condition.
    const auto once = Package("1,1,master_shop_package1,1,0,None,None,0,0,1,1,LoseStreak,3,1,100,1");
    EXPECT_TRUE(once->CheckPopupCondition(PackagePopupCondition::LoseStreak, 3));
    EXPECT_FALSE(once->CheckPopupCondition(PackagePopupCondition::LoseStreak, 2));
    EXPECT_FALSE(once->CheckPopupCondition(PackagePopupCondition::LeaguePromote, 3));

    // Records package 1 as already popped up. The two packages below share that ID but have the
    // once flag at 0, so this record does not explain their refusals.
    CashShopManager::Instance()->popup_package_master_ids = {1};
    EXPECT_FALSE(once->CheckPopupCondition(PackagePopupCondition::LoseStreak, 3)) << "seen once already";

    const auto never = Package("1,1,master_shop_package1,1,0,None,None,0,0,1,1,LoseStreak,3,0,0,1");
    // The draw is random, so one refusal would prove little; a chance of 0 has to refuse all 50.
    for (int draw = 0; draw < 50; ++draw)
        ASSERT_FALSE(never->CheckPopupCondition(PackagePopupCondition::LoseStreak, 3));

    // The condition fits and the chance is 100, so the purchase limit of 0 is what stops this
    // popup.
    const auto soldOut = Package("1,1,master_shop_package1,0,0,None,None,0,0,1,1,LoseStreak,3,0,100,1");
    EXPECT_FALSE(soldOut->CheckPopupCondition(PackagePopupCondition::LoseStreak, 3));
}

TEST_F(ShopRules, AnUnknownEnumerationIsLoggedAndCountsAsNone)
{
    // Both the tab and the show time hold names that no enumeration has. The row still loads, and
    // the unknown tab reads as UnDefined, which keeps it out of a real tab.
    const auto package = Package("1,1,master_shop_package9,1,0,Sometimes,None,0,0,1,0,Invalid,0,0,0,1");
    EXPECT_FALSE(package->IsShowingPackage(CASH_SHOP_TYPE::master_shop_package1));
    EXPECT_EQ(package->TabType(), CASH_SHOP_TYPE::UnDefined);
    EXPECT_TRUE(log.Has("is not a"));
    log.TakeErrors();
}

TEST_F(ShopRules, PackageItemsAreTheRowsOfItsItemIdInTableOrder)
{
    const auto package = Package("1,1,master_shop_package1,1,0,CanBuy,None,0,0,7,0,Invalid,0,0,0,1");
    // Item ID 7 has two rows with a row of ID 8 between them. Index 1 must skip that one and give
    // the gun 202.
    LoadMasterTable("master_shop_item", "ID,Type1,Type2,Amount\n7,3,0,300\n8,2,0,1\n7,10,202,10\n");
    IndexMasterData();
    EXPECT_EQ(package->GetPackageItem(0).amount, 300u);
    EXPECT_EQ(package->GetPackageItem(1).type2, 202u);
    // An index beyond the last item gives an empty reward instead of reading past the rows.
    EXPECT_EQ(package->GetPackageItem(2).type1, 0u) << "past the last item";
}

TEST_F(ShopRules, TheTabListsItsPackagesByOrderAndKeepsTiesInTableOrder)
{
    // The orders are 5, 2 and 5: package 2 comes first, and 1 stays ahead of 3 because its row
    // does.
    LoadMasterTable("master_shop_package", Format("{0}{1}\n{2}\n{3}\n", kPackageColumns,
                                                  "1,1,master_shop_package1,1,0,Always,None,0,0,1,0,Invalid,0,0,0,5",
                                                  "2,1,master_shop_package1,1,0,Always,None,0,0,1,0,Invalid,0,0,0,2",
                                                  "3,1,master_shop_package1,1,0,Always,None,0,0,1,0,Invalid,0,0,0,5"));
    std::vector<uint32_t> ids;
    for (const auto& package :
         CashShopManager::Instance()->GetMasterPackageInfoByShopType(CASH_SHOP_TYPE::master_shop_package1))
        ids.push_back(package->ID);
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 1, 3}));
    Bought(2, 1);
    EXPECT_EQ(CashShopManager::Instance()->GetPackageBuyCount(2), 1u);
    // A package without a purchase record counts as bought 0 times.
    EXPECT_EQ(CashShopManager::Instance()->GetPackageBuyCount(1), 0u);
}

TEST_F(ShopRules, ABoxIsLockedBelowItsLevelAndUntilItsTutorialIsCleared)
{
    // Box 1 has no condition, box 2 needs level 5, and boxes 3 and 4 name a tutorial. A 0 in
    // either column means that there is nothing to meet.
    LoadMasterTable("master_shop_box", "ID,Category,UnLockLevel,UnLockTutorialID\n1,PvpBox,0,0\n2,PvpBox,5,0\n"
                                       "3,StoryBox,0,5\n4,StoryBox,0,17\n");
    LocalUserData::Instance()->user_level = 4;
    const auto& boxes = MasterTable::Instance()->master_shop_box;
    EXPECT_FALSE(boxes[0]->IsLock());
    EXPECT_TRUE(boxes[1]->IsLock());
    EXPECT_TRUE(boxes[2]->IsLock()) << "tutorial 5 is not cleared";
    EXPECT_FALSE(boxes[3]->IsLock()) << "no tutorial has that number";
    LocalUserData::Instance()->user_level = 5;
    // Reaching the level is enough: 4 is locked and 5 is open.
    EXPECT_FALSE(boxes[1]->IsLock());
    EXPECT_EQ(boxes[2]->BoxType(), DefsBox::BoxType::StoryBox);
    // The box is the third row of the table and its index is still 0, so the index is not the
    // row's position.
    EXPECT_EQ(boxes[2]->BoxIndex(), 0u);
}

TEST_F(ShopRules, ATabOpensAtItsLeagueAndLevel)
{
    LoadMasterTable("master_shop", "ID,ShopObjectName,UnlockLeague,UnlockLevel\n1,master_shop_wildcard,3,2\n");
    const auto tab = MasterTable::Instance()->master_shop.front();
    // The highest league reached already meets the required 3, so the refusal at level 1 is due to
    // the level alone.
    LocalUserData::Instance()->user_highest_league_master_id = 3;
    LocalUserData::Instance()->user_level = 1;
    EXPECT_FALSE(tab->Unlocked());
    LocalUserData::Instance()->user_level = 2;
    EXPECT_TRUE(tab->Unlocked());
    EXPECT_EQ(tab->ShopType(), CASH_SHOP_TYPE::master_shop_wildcard);
}

} // namespace
