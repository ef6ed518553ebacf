/*
 * Loads small master tables from JSON, passes server replies through a request into the local
 * user's data, and checks the values worked out from the two. These cover gun scores, collection
 * levels, upgrade readiness, the order of add-ons and whatever depends on the server's clock. The
 * tables and the user are singletons, so a test fills the tables it needs before it asks for a
 * result.
 */
#include "core/util.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/add_ons.h"
#include "data/master/rows/crew.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/scores.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"

#include <gmock/gmock.h>

using namespace MasterData;

namespace {

class Profile : public testing::Test {
protected:
    static void Receive(std::string text)
    {
        // Logout serves only as a carrier: the keys in the text decide what is stored. The text
        // has to be set before Recv reads it.
        auto& request = WAS_LOGOUT::Create();
        request.SetResponse(std::move(text));
        request.Recv();
    }

    template <class Row>
    static void Fill(MasterArray<Row>& table, const char* json)
    {
        // Replaces the whole table, so rows from an earlier call do not mix with the new ones.
        table = engine::FromJsonText<std::vector<Shared<Row>>>(json);
    }

    /// Guns 1 and 2 have base scores of 100 and 200.
    void FillScoreTables()
    {
        // Rarity links each gun to its weight, and GunScoreMulti scales that: 1 * 100 for gun 1
        // and 2 * 100 for gun 2.
        Fill(tables.master_gun_client, R"([{"GunID":1,"Level":1,"Rarity_TGunRarity_ID":1},
                                           {"GunID":2,"Level":1,"Rarity_TGunRarity_ID":2}])");
        Fill(tables.master_gun_score, R"([{"Rarity_TGunRarity_ID":1,"RarityWeight":1},
                                          {"Rarity_TGunRarity_ID":2,"RarityWeight":2}])");
        Fill(tables.master_gun_score_league_score, R"([{"UnlockLevel":1}])");
        Fill(tables.master_attdefscore, R"([{"Field":"MaxLv","Value":10},{"Field":"GrowthFactor","Value":1},
            {"Field":"GunScoreMulti","Value":100},{"Field":"GunScoreRatioHigh","Value":0.75},
            {"Field":"GunScoreRatioLow","Value":0.125},{"Field":"DriverSlotMulti","Value":2.5}])");
    }

    LocalUserData& me = *LocalUserData::Instance();
    MasterTable& tables = *MasterTable::Instance();
};

TEST_F(Profile, TheStrongerGunWeighsMoreAndEachTermIsFloored)
{
    FillScoreTables();
    Receive(R"({"user":{"gun_master_id1":1,"gun_master_id2":2},
                "gun":[{"gun_master_id":1,"gun_level":1},{"gun_master_id":2,"gun_level":1}]})");

    // The stronger gun counts 200 * 0.75 = 150 although it sits in the second slot, and the weaker
    // 100 * 0.125 = 12.5, floored to 12. With no driver gun named, the driver's term is 2.5,
    // floored to 2. Flooring only the sum would give 165 instead of 164.
    EXPECT_EQ(me.GetTotalATK(), 12 + 150 + 2);
    // Here the stronger gun comes first and the weights still follow strength. Gun 1 as the
    // driver's gun adds 100 * 2.5 = 250.
    EXPECT_EQ(me.GetTotalATKWithCustomGuns(me.gun[1], me.gun[0], me.gun[0]), 150 + 12 + 250);
    EXPECT_EQ(me.GetTotalDEF(), 0);
}

TEST_F(Profile, BonusesComeFromAddOnsFriendshipTheActiveTalentPageAndTheFamily)
{
    FillScoreTables();
    // Each level carries a single ratio, so a bonus looked up with another bonus's level finds
    // nothing.
    Fill(tables.master_attdefscore_buff, R"([{"Level":1,"AddonRatio":0.5},{"Level":2,"FriendshipRatio":0.25},
                                             {"Level":3,"AttTalentRatio":1},{"Level":4,"FamilyRatio":2}])");
    Fill(tables.master_talent, R"([{"ID":1,"Type":1},{"ID":2,"Type":3}])");
    Receive(R"({"user":{"user_talent_page":2},"family":{"family_level":4},
        "gun":[{"gun_master_id":1,"gun_level":1,"gun_company_master_id":6,"gun_addon_master_id2":9}],
        "gun_addon":[{"gun_addon_master_id":9,"gun_addon_level":1}],
        "gun_company_friendship":[{"gun_company_master_id":6,"gun_company_friendship_level":2}],
        "talent":[{"talent_page":2,"talent_master_id":1,"talent_point":3},
                  {"talent_page":1,"talent_master_id":1,"talent_point":9},
                  {"talent_page":2,"talent_master_id":2,"talent_point":9}]})");

    // The ratios add up before they scale the base: 100 * (1 + 0.5 + 0.25 + 1 + 2) = 475. Only 3
    // talent points count; the two entries with 9 are on another page or of another type, and
    // would lead away from the row for level 3.
    EXPECT_FLOAT_EQ(me.gun[0]->GetGunScore(), 475);
}

TEST_F(Profile, ACollectionGroupCountsItsHighestLevel)
{
    Fill(tables.master_member_collection,
         R"([{"CollectionID":1,"Type":2,"Level":2},{"CollectionID":2,"Type":2,"Level":3},
                                              {"CollectionID":3,"Type":3,"Level":1}])");
    Receive(R"({"member_collection":[{"collection_master_id":1,"collection_group":1,"collection_level":2},
                                     {"collection_master_id":2,"collection_group":1,"collection_level":3},
                                     {"collection_master_id":3,"collection_group":2,"collection_level":1}]})");

    // Collections 1 and 2 share a group, so the buff level is the higher of 2 and 3, not their
    // sum. The total below does add up every entry: 2 + 3 + 1.
    EXPECT_EQ(me.GetMemberCollectionLevelByBuffType(DefsMember::MemberCollectionBuffType::CharacterType), 3u);
    EXPECT_EQ(me.GetMemberCollectionTotalLevel(), 6u);
}

TEST_F(Profile, AGunIsReadyWithCardsGoldAndALevelToGo)
{
    FillScoreTables();
    // The name "Rare" leads to the GoldRare column, so the upgrade costs 250 and not the 1 under
    // GoldCommon.
    Fill(tables.master_gun_rarity, R"([{"ID":2,"Rarity":"Rare","MaxLevel":2}])");
    Fill(tables.master_gun_level, R"([{"GunLevel":1,"GoldCommon":1,"GoldRare":250},{"GunLevel":2}])");
    const auto isReady = [&](uint32_t level, uint32_t cards, uint32_t gold, uint32_t rarity = 2) {
        Receive(Format(R"({{"user":{{"user_gold":{0}}},"gun":[{{"gun_master_id":2,"gun_level":{1},"gun_count":{2},
                          "gun_max_count":4,"gun_rarity_master_id":{3}}}]}})",
                       gold, level, cards, rarity));
        return me.CheckUpgradeableGun();
    };

    // Exactly enough cards and gold will do. Each later case spoils one condition: a card short, a
    // coin short, already at MaxLevel 2, or a rarity without a row.
    EXPECT_TRUE(isReady(1, 4, 250));
    EXPECT_FALSE(isReady(1, 3, 250));
    EXPECT_FALSE(isReady(1, 4, 249));
    EXPECT_FALSE(isReady(2, 4, 250));
    EXPECT_FALSE(isReady(1, 4, 250, 77));
}

TEST_F(Profile, AddOnsSortByRarityReadinessLevelAndId)
{
    Fill(tables.master_gunaddon, R"([{"ID":5,"Level":1,"Rarity_TGunAddonRarity_ID":3}])");
    const auto addOn = [](uint32_t id, uint32_t level, uint32_t cards) {
        return WAS_GunAddOn{0, id, level, 9, cards, 4};
    };
    // Only add-on 5 has a master row, so its rarity puts it first. Add-on 4 has the 4 cards it
    // needs. Add-on 3 cannot count as ready despite its 99 cards, or its level 9 would place it
    // before 4. The last two differ only by id.
    const WAS_GunAddOn sorted[] = {addOn(5, 1, 0), addOn(4, 1, 4), addOn(3, 9, 99), addOn(1, 2, 0), addOn(2, 2, 0)};

    for (size_t i = 1; i < std::size(sorted); ++i) {
        EXPECT_LT(sorted[i - 1].CompareAddOn(sorted[i]), 0) << i;
        EXPECT_GT(sorted[i].CompareAddOn(sorted[i - 1]), 0) << i;
    }
}

TEST_F(Profile, BoxesAndSponsorsFollowTheServersClock)
{
    GlobalValue::Instance()->league_pvp_box_count = 3;
    Receive(R"({"watch":"2026-03-01 23:59:58","sponsor":[{"play_datetime":"2026-03-01 04:00:00"}],"league_pvp_box":[
        {"league_pvp_box_slot":1,"league_pvp_box_status":1,"league_pvp_box_openable_datetime":"2026-03-01 23:59:58"},
        {"league_pvp_box_slot":4,"league_pvp_box_status":0,"league_pvp_box_openable_datetime":"2026-03-02 01:00:00"},
        {"league_pvp_box_slot":3,"league_pvp_box_status":1,"league_pvp_box_openable_datetime":"2026-03-02 01:00:00"}]})");

    // Three boxes arrive and the limit is 3, yet the one in slot 4 with status 0 leaves room. Slot
    // 1 can be opened from this very second, so slot 3 is the one still opening.
    EXPECT_FALSE(me.IsPvpBoxFull());
    EXPECT_EQ(me.GetOpeningPvPBox()->league_pvp_box_slot, 3u);
    EXPECT_FALSE(me.CurrentSponsor()->IsExpired());
    // One second decides: the sponsor expires at 23:59:59 on the day it was played, not 24 hours
    // after 04:00.
    Util::SetServerTime("2026-03-01 23:59:59");
    EXPECT_TRUE(me.CurrentSponsor()->IsExpired());
}

} // namespace
