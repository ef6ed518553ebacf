#include "lobby/shop/gacha/gacha_popup.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

using DefsReward::RewardType;
using MasterData::BaseReward;

using ShopJourney = Journey;

namespace {

/// Taps the presentation on until it has closed, as an impatient player does.
void TapThroughGacha(Player& player)
{
    constexpr int kMostTaps = 60;
    for (int tap = 0; tap < kMostTaps && player.Sees("GachaPopup"); ++tap) {
        if (player.CanTap("GachaPopup/TapArea"))
            player.Tap("GachaPopup/TapArea");
        player.Wait(0.4f);
    }
    player.WaitForGone("GachaPopup");
}

} // namespace

TEST_F(ShopJourney, ABoxDropsInBurstsOpenAndDealsItsRewardsOneByOne)
{
    sandbox.Give({.gun = 101, .cards = 12, .gold = 1'500});
    player.EnterLobby();

    RewardUIManager::ShowGacha(GachaPopupData{
        {BaseReward{RewardType::GOLD, 0, 500}, BaseReward{RewardType::GUN, 101, 12}}, DefsBox::BoxType::PvpBox, 2});
    player.WaitFor("GachaPopup").Wait(0.3f).Look("gacha-appear");
    player.Wait(1.2f).Look("gacha-opened");
    player.Wait(2).Look("gacha-first");
    player.Tap("GachaPopup/TapArea").Wait(1.5f).Look("gacha-second");
    TapThroughGacha(player);
}

TEST_F(ShopJourney, ABoxIsBoughtFromItsShelfAndItsCardsCountUpWhileTheShelfCountsDown)
{
    sandbox.Give({.gems = 1'000});
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").WaitFor("CashShopPopup");
    player.Tap("Tab_master_shop_box").WaitFor("master_shop_box_2").Look("shop-boxes");
    const std::string before = player.Reads("master_shop_box_2/labelPurchaseLimit");

    player.Tap("master_shop_box_2/Box").WaitFor("BoxInfoPopup").Look("box-info");
    player.DoubleTap("BoxInfoPopup/ZantoNewBuyButton").WaitFor("GachaPopup");
    TapThroughGacha(player);

    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_BOX).size(), 1u) << "a double tap buys once";
    EXPECT_LT(sandbox.Account().gems, 1'000u);
    EXPECT_NE(player.Reads("master_shop_box_2/labelPurchaseLimit"), before);
    EXPECT_FALSE(player.Sees("BoxInfoPopup"));
}
