/*
 * Checks which cells the skin list shows for a car and what each cell offers. The fixture gives
 * the player two cars with their default skins, then shows a car stand beside the list. Each test
 * narrows the shop table, indexes it again and calls SetCarInfo, which refills the list for that
 * car.
 */
#include "lobby/crew/cars/car_skin_info.h"
#include "lobby/crew/stands/car_stand.h"
#include "net/web/local_user_data.h"
#include "net/web/records/car_records.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

namespace {

using MasterData::WAS_CarInfo;
using MasterData::WASObject_CarSkin;

class CarSkins : public WidgetTest {
protected:
    CarSkins()
    {
        LoadSampleMasterData();
        auto& user = *LocalUserData::Instance();
        // Skin IDs follow from the car: car 1 gets 1 * 100 + 1 = 101 and car 2 gets 201. A car and
        // its skin are separate records, so a test can take the skin away and leave the car.
        for (const uint32_t car : {1u, 2u}) {
            auto owned = Make<WAS_CarInfo>();
            owned->car_master_id = car;
            owned->car_skin_master_id = car * 100 + 1;
            owned->car_level = 1;
            user.car.push_back(owned);
            user.car_skin.push_back(
                Make<WASObject_CarSkin>({.car_skin_master_id = car * 100 + 1, .car_master_id = car}));
        }
        user.user_highest_league_master_id = 1;
        user.UpdateSelectedItems();
        Show(R"(<CarStand name="Stand"/><Row name="Skins" with="CarSkinInfo"><CarSkinCell/></Row>)");
        player.Step();
    }

    Ref<CarSkinInfo> Skins() { return Get<CarSkinInfo>("Skins"); }
    // Counts active cells only, because cells left over from a longer list may remain as inactive
    // objects.
    size_t ShownCells()
    {
        return std::ranges::count_if(Skins()->Cells<CarSkinButton>(),
                                     [](const auto& cell) { return cell->GetObject().IsActive(); });
    }
};

TEST_F(CarSkins, ACarWithoutSkinsOnSaleShowsOnlyItsOwnAndNotTheLastCarsCells)
{
    // The first car comes first on purpose: its three cells are what the second car, with one skin
    // to show, must not leave on screen.
    Skins()->SetCarInfo(1);
    EXPECT_EQ(ShownCells(), 3u);

    // No skins of the second car are sold any more.
    LoadMasterTable("master_shop_car_skin",
                    "ID,Name,PriceType,Price,UnlockLeague,CarID_TCar_CarID,CarSkinID_TCarSkin_ID,TalentPoint,Hide\n"
                    "102,Car_Bulldog_Taxi,2,2000,1,1,102,1,0\n");
    IndexMasterData();
    Skins()->SetCarInfo(2);
    // An assertion and not an expectation, since the next line reads the first cell.
    ASSERT_EQ(ShownCells(), 1u);
    EXPECT_EQ(Skins()->Cells<CarSkinButton>().front()->CarSkinID(), 201u);
    EXPECT_EQ(Get<CarStand>("Stand")->masterSkinID, 201u) << "the stand shows the default skin";
}

TEST_F(CarSkins, ASkinNeitherOwnedNorSoldShowsNoPriceAndNoButtons)
{
    // The second car's default skin was never handed over, and the shop does not sell it.
    std::erase_if(LocalUserData::Instance()->car_skin,
                  [](const auto& skin) { return skin->car_skin_master_id == 201; });
    // Skin 202 is now the only one on sale, and the player does not own it. The list thus holds
    // one cell of each kind: 201 with nothing to offer, and 202 with a price.
    LoadMasterTable("master_shop_car_skin",
                    "ID,Name,PriceType,Price,UnlockLeague,CarID_TCar_CarID,CarSkinID_TCarSkin_ID,TalentPoint,Hide\n"
                    "202,Car_Stiletto_Racing,2,2000,1,2,202,1,0\n");
    IndexMasterData();
    Skins()->SetCarInfo(2);
    player.Step();
    const auto cells = Skins()->Cells<CarSkinButton>();
    ASSERT_EQ(cells.size(), 2u);
    // The default skin keeps its cell at the front even when it is neither owned nor sold, so #0
    // below is 201 and #1 is 202.
    EXPECT_EQ(cells.front()->CarSkinID(), 201u);
    EXPECT_FALSE(player.Sees("Skins/CarSkinButton#0/BuyButton"));
    EXPECT_FALSE(player.Sees("Skins/CarSkinButton#0/carSelectButton"));
    EXPECT_TRUE(player.Sees("Skins/CarSkinButton#1/BuyButton")) << "the skin on sale keeps its price";
}

} // namespace
