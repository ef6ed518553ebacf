/*
 * Checks the family screens' arithmetic and text as plain functions, with no server or interface:
 * shop buttons, search pages, member ranks, buff rates and the donation gauge. Each test feeds
 * small literal inputs, edge values among them, and compares the whole result.
 */
#include "data/master/rows/family.h"
#include "social/family/donations/donation_gauge.h"
#include "social/family/family_buffs.h"
#include "social/family/family_member_list.h"
#include "social/family/search_tab.h"
#include "social/family/shop/buy_family_shop_item_popup.h"

#include <gmock/gmock.h>

using namespace ZANTO::Family;

namespace {

constexpr uint32_t kGold = 2;
constexpr uint32_t kGun = 10;

/// The count and price of each button.
std::vector<std::pair<uint32_t, uint32_t>> Buttons(uint32_t remaining, uint32_t buyUnit, uint32_t priceUnit,
                                                   uint32_t points)
{
    // Keeps just the two numbers, so that a case can be written as literal pairs.
    std::vector<std::pair<uint32_t, uint32_t>> shown;
    for (const BuyButtonCellData& button : AddBuyButtons(kGun, remaining, buyUnit, priceUnit, points))
        shown.emplace_back(button.count, button.price);
    return shown;
}

TEST(FamilyShop, TheSecondButtonBuysWhatTheStockAndThePointsAllow)
{
    using Shown = std::vector<std::pair<uint32_t, uint32_t>>;
    struct Case {
        uint32_t remaining, buyUnit, priceUnit, points;
        Shown buttons;
    };
    // Stock, points and a ceiling each limit the second button. Of 8 left at 10 points, 100 points
    // buy all 8 for 80; of 500 left, 570 points buy 57, while 2000 could pay for 200 but stop at
    // 100. Units of 3 are priced per unit, so 6 cost 20.
    for (const auto& [remaining, buyUnit, priceUnit, points, buttons] : {
             Case{8, 1, 10, 100, {{1, 10}, {8, 80}}}, Case{50, 1, 10, 150, {{1, 10}, {10, 100}}},
             Case{500, 1, 10, 570, {{1, 10}, {57, 570}}}, Case{500, 1, 10, 2000, {{1, 10}, {100, 1000}}},
             Case{5, 1, 10, 30, {{1, 10}}}, Case{6, 3, 10, 100, {{3, 10}, {6, 20}}}, Case{0, 1, 10, 100, {}},
             Case{10, 0, 10, 100, {}}, // no units: nothing to divide by, and nothing offered
         })
        EXPECT_EQ(Buttons(remaining, buyUnit, priceUnit, points), buttons) << remaining << " " << points;
    EXPECT_EQ(AddBuyButtons(kGold, 4, 1, 10, 100).at(0).productType, kGold);
}

TEST(FamilySearch, APartlyFilledLastPageIsAPage)
{
    // A page holds 50 families: 51 need a second page, and 120 need a third.
    for (const auto& [families, pages] : {std::pair{0u, 0u}, {1u, 1u}, {50u, 1u}, {51u, 2u}, {120u, 3u}})
        EXPECT_EQ(SearchPageCount(families), pages) << families;
}

TEST(FamilyMembers, RanksGoByFameAndEqualFameKeepsTheReplysOrder)
{
    FamilyMemberList::Members members;
    for (const auto& [name, fame] : {std::pair{"a", 300u}, {"b", 500u}, {"c", 500u}, {"d", 100u}})
        members.push_back(Make<MasterData::WASObject_FamilyMember>(
            MasterData::WASObject_FamilyMember{.user_fame = fame, .user_nickname = name}));
    members.push_back(nullptr); // a reply without the record must not fail the list
    std::vector<std::string> order;
    for (const FamilyMemberCellData& row : RankMembers(members, false))
        order.push_back(std::to_string(row.rank) + row.memberInfo->user_nickname);
    // Equal fame does not share a rank: b and c both have 500 and come 1 and 2, in the order they
    // were added.
    EXPECT_THAT(order, testing::ElementsAre("1b", "2c", "3a", "4d"));
}

TEST(FamilyBuffs, RatesAreShortAndPercentagesSaySo)
{
    const auto rate = [](float value, uint32_t percentage) {
        return BuffRate(MasterData::MasterFamilyBuff{.Value = value, .Percentage = percentage});
    };
    EXPECT_EQ(rate(10, 1), "+10%");
    EXPECT_EQ(rate(10, 0), "+10");
    EXPECT_EQ(rate(2.5f, 1), "+2.5%");
}

TEST(FamilyDonations, AGaugeOverNothingIsEmpty)
{
    // Plain float division would give infinity for 5 over 0 and not-a-number for 0 over 0; both
    // must come out as 0.
    EXPECT_FLOAT_EQ(SafeRatio(300, 1000), 0.3f);
    EXPECT_FLOAT_EQ(SafeRatio(5, 0), 0);
    EXPECT_FLOAT_EQ(SafeRatio(0, 0), 0);
}

} // namespace
