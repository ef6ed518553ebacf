#include "engine/ui/button.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "sandbox/account.h"
#include "support/journey.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace {

// The sample account starts with these: three guns in its slots, others in the armory, and four add-ons.
constexpr uint32_t kSparrow = 101;   // equipped first, level 1, 20 cards of the 4 it needs
constexpr uint32_t kLongshore = 401; // owned, in no slot
constexpr uint32_t kLevelOneGold = 100;
constexpr uint32_t kLevelOneCards = 4;

class ArmoryJourney : public Journey {
protected:
    Player& EnterArmory()
    {
        return player.EnterLobby().Tap("LobbyMenuPopup/Gun").WaitFor("GunPopup").Tap("GunPopup/AllGuns");
    }

    sandbox::Gun ServerGun(uint32_t id)
    {
        const sandbox::Account account = sandbox.Account();
        const auto* gun = sandbox::Find(account.guns, id);
        return gun ? *gun : sandbox::Gun{};
    }

    static uint32_t Friendship(const sandbox::Account& account, uint32_t company)
    {
        const auto* record = sandbox::Find(account.companies, company);
        return record ? record->points + 1000 * record->level : 0;
    }
};

} // namespace

TEST_F(ArmoryJourney, UpgradingAGunCountsItsStatsUpAndRaisesItsMakersFriendship)
{
    sandbox.Give({.gold = 5'000});
    EnterArmory().LookEveryWay("armory-all");
    const uint32_t friendshipBefore = Friendship(sandbox.Account(), 1);

    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup").LookEveryWay("gun-info");
    EXPECT_THAT(player.Reads("GunInfoPopup/Upgrade"), testing::HasSubstr("Upgrade"));
    player.Tap("GunInfoPopup/Upgrade").WaitFor("GunLevelUpPopup");
    player.Wait(0.4f).Look("level-up-counting");
    player.WaitFor("GunLevelUpPopup/objectTapHint").Look("level-up-stats");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelDamage"), "56");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelDamageAdd"), "+4");

    player.Tap("GunLevelUpPopup/TapArea").WaitFor("GunLevelUpPopup/gunCompany").Wait(1.5f).Look("level-up-friendship");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelCompanyFriendshipProgress"), "10/30");
    EXPECT_EQ(player.Reads("MoneyBarPopup/Gold"), "4,900");
    player.Tap("GunLevelUpPopup/TapArea").WaitForGone("GunLevelUpPopup");

    const sandbox::Gun gun = ServerGun(kSparrow);
    EXPECT_EQ(gun.level, 2u);
    EXPECT_EQ(gun.cards, 20 - kLevelOneCards);
    EXPECT_EQ(sandbox.Account().gold, 5'000 - kLevelOneGold);
    EXPECT_GT(Friendship(sandbox.Account(), 1), friendshipBefore);
    EXPECT_EQ(sandbox.web.Received(WASAPI::LEVEL_UP_GUN).size(), 1u);
}

TEST_F(ArmoryJourney, ARefusedUpgradeChangesNothingAndADoubleTapSendsOnce)
{
    EnterArmory();
    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup");
    sandbox.web.Inject(WASAPI::LEVEL_UP_GUN, sandbox::Fault::Refuse(sandbox::Refusal("The armoury is closed.")));
    player.DoubleTap("GunInfoPopup/Upgrade").WaitFor("InfoPopup");
    EXPECT_EQ(sandbox.web.Received(WASAPI::LEVEL_UP_GUN).size(), 1u);
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    EXPECT_FALSE(player.Sees("GunLevelUpPopup"));
    EXPECT_FALSE(player.Sees("LoadingIndicator/Spinner"));
    EXPECT_EQ(ServerGun(kSparrow).level, 1u);

    // The button works again once the server answers.
    player.Tap("GunInfoPopup/Upgrade").WaitFor("GunLevelUpPopup");
    EXPECT_EQ(ServerGun(kSparrow).level, 2u);
}

TEST_F(ArmoryJourney, EquippingAGunPutsItInTheChosenSlot)
{
    EnterArmory();
    player.Tap("GunPopup/Longshore").WaitFor("GunInfoPopup");
    EXPECT_EQ(player.Reads("GunInfoPopup/Equip"), "Wear");
    player.Tap("GunInfoPopup/Equip").WaitFor("GunEquipPopup");
    EXPECT_FALSE(player.Find("GunEquipPopup/buttonEquip").As<engine::Button>()->isEnabled());
    player.Tap("GunEquipPopup/Slot_Sub").LookEveryWay("gun-equip");
    player.Tap("GunEquipPopup/buttonEquip").WaitFor("SimpleInfoPopup");
    EXPECT_EQ(player.Reads("SimpleInfoPopup"), "Gun changed.");
    player.WaitForGone("GunEquipPopup").WaitForGone("GunInfoPopup");

    const auto requests = sandbox.web.Received(WASAPI::EQUIP_GUN);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("gun_position").to_number<uint32_t>(), 2u);
    EXPECT_EQ(sandbox.Account().equippedGuns.at(1), kLongshore);
    EXPECT_EQ(LocalUserData::Instance()->selectedShooterGun2->gun_master_id, kLongshore);
    player.Tap("GunPopup/EquippedGuns").Look("armory-equipped");
    EXPECT_THAT(player.Reads("GunPopup/Slot_Sub"), testing::HasSubstr("Longshore"));
}

TEST_F(ArmoryJourney, FittingAnAddOnGivesTheGunItsBonus)
{
    player.EnterLobby().Tap("LobbyMenuPopup/AddOn").WaitFor("AddOnAndAccessoryPopup").LookEveryWay("add-ons");
    player.Tap("AddOnInfo/Mount").WaitFor("GunSelectPopup").Look("add-on-choose-gun");
    player.Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Confirm").WaitFor("GunAddOnEquipPopup");
    player.LookEveryWay("add-on-fit");
    player.Tap("GunAddOnEquipPopup/Confirm").WaitFor("SimpleInfoPopup");
    EXPECT_EQ(player.Reads("SimpleInfoPopup"), "Add-on fitted.");

    const auto requests = sandbox.web.Received(WASAPI::EQUIP_GUN_ADDON);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("gun_addon_slot_number").to_number<uint32_t>(), 1u);
    const auto addOn = requests[0].at("gun_addon_master_id").to_number<uint32_t>();
    EXPECT_EQ(ServerGun(kSparrow).addOns.at(0), addOn);
    const auto gun = LocalUserData::Instance()->GetGunInfo(kSparrow);
    EXPECT_EQ(gun->gun_addon_master_id1, addOn);
    const MasterData::WAS_GunStat& bonus = gun->gun_addon_stats;
    EXPECT_GT(bonus.decrement + bonus.magazine_size + bonus.damage + bonus.reload_ratio + bonus.firerate, 0);
    EXPECT_EQ(player.Reads("AddOnInfo/labelEquip"), "Take off");
}

TEST_F(ArmoryJourney, AGunShowsItsStoryOnATurningStandAndItsForumBoard)
{
    EnterArmory();
    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup");
    player.Tap("GunInfoPopup/Description").WaitFor("GunDescriptionPopup").Wait(0.3f).Look("gun-description");
    player.Drag("GunDescriptionPopup/Stand", {-160, 0}).Wait(0.2f).Look("gun-description-turned");
    player.Tap("GunDescriptionPopup/Close").WaitForGone("GunDescriptionPopup");

    player.Tap("GunInfoPopup/Forum").WaitFor("GunForumPopup").Wait(1).Look("gun-forum");
    EXPECT_THAT(player.Reads("GunForumPopup"), testing::HasSubstr("Sparrow"));
}
