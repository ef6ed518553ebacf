#include "core/radio_station.h"
#include "lobby/armory/guns/gun_icon.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

namespace {

constexpr uint64_t kMe = 7;
constexpr uint64_t kRival = 8;
constexpr uint32_t kSparrow = 101;

/// A common gun below its highest level with all the cards its next level asks for.
Shared<MasterData::WAS_GunInfo> ReadyGun(uint64_t owner)
{
    auto gun = Make<MasterData::WAS_GunInfo>();
    gun->account_idx = owner;
    gun->gun_master_id = kSparrow;
    gun->gun_level = 3;
    gun->gun_count = gun->gun_max_count = 10;
    gun->gun_rarity_master_id = 1;
    return gun;
}

class GunIconTest : public WidgetTest {
protected:
    GunIconTest()
    {
        LoadSampleMasterData();
        LocalUserData::Instance()->account_idx = kMe;
        Show(R"(<Row><GunIcon name="Card"/></Row>)");
        card = Get<GunIcon>("Card");
    }

    bool ShowsUpgrade() const { return Get("objectUpgrade")->GetObject().IsActive(); }

    Ref<GunIcon> card;
};

TEST_F(GunIconTest, OnlyThePlayersOwnGunOffersItsUpgrade)
{
    card->UpdateGunIcon(ReadyGun(kMe), GunIcon::GunSlotCheckType::None, 0);
    EXPECT_TRUE(ShowsUpgrade());
    card->SetAddCount(0);
    EXPECT_TRUE(ShowsUpgrade());

    // The same gun on a rival's profile, as ready as the player's: it is not this player's to upgrade.
    card->UpdateGunIcon(ReadyGun(kRival), GunIcon::GunSlotCheckType::None, 0);
    EXPECT_FALSE(ShowsUpgrade());
    EXPECT_EQ(player.Step().Reads("labelGunCount"), "10/10") << "the rest of the card still shows the rival's gun";
    card->SetAddCount(5);
    EXPECT_FALSE(ShowsUpgrade());
}

TEST_F(GunIconTest, ARivalsCardKeepsTheirGunWhenThePlayersOwnOfTheSameGunChanges)
{
    auto mine = ReadyGun(kMe);
    mine->gun_level = 9;
    mine->gun_count = 2;
    LocalUserData::Instance()->gun.push_back(mine);
    card->UpdateGunIcon(ReadyGun(kRival), GunIcon::GunSlotCheckType::None, 0);

    RadioStation::OnSpecifiedGunUpdate.Raise(kSparrow);
    EXPECT_EQ(card->CurrentWASGunInfo()->account_idx, kRival);
    EXPECT_EQ(player.Step().Reads("labelGunCount"), "10/10");

    // The player's own card of it does follow the profile.
    card->UpdateGunIcon(ReadyGun(kMe), GunIcon::GunSlotCheckType::None, 0);
    RadioStation::OnSpecifiedGunUpdate.Raise(kSparrow);
    EXPECT_EQ(card->CurrentWASGunInfo(), mine);
    EXPECT_EQ(player.Step().Reads("labelGunCount"), "2/10");
    EXPECT_FALSE(ShowsUpgrade());
}

} // namespace
