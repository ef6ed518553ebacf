/*
 * Plays the armory from the lobby to the server: a scripted player taps, holds and drags widgets
 * named by path, and the tests compare what the screen reads with the client's LocalUserData and
 * with the sandbox server's account and received requests. ArmoryJourney runs on the sample
 * account, while two further fixtures build edited content first and pass its path to the journey.
 * Changes to the account are made before the lobby is entered. The tests with many guns scroll a
 * grid that shows a long list through far fewer cells, so they follow guns by their place in the
 * list and not by cell.
 */
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "lobby/armory/guns/gun_list.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "sandbox/account.h"
#include "support/content_with_edited_table.h"
#include "support/content_with_guns.h"
#include "support/journey.h"
#include "support/screen_reader.h"
#include "support/seasoned_player.h"

#include <algorithm>
#include <map>
#include <set>

#include <gmock/gmock.h>

namespace {

// The sample account starts with these: three guns in its slots, others in the armory, and four add-ons.
constexpr uint32_t kSparrow = 101;   // equipped first, level 1, 20 cards of the 4 it needs
constexpr uint32_t kLongshore = 401; // owned, in no slot
constexpr uint32_t kLevelOneGold = 100;
constexpr uint32_t kLevelOneCards = 4;

// The inherited constructors matter to HeavyGunJourney, which passes the path of its own content
// through this class.
class ArmoryJourney : public Seasoned<Journey> {
protected:
    using Seasoned<Journey>::Seasoned;

    // Ends on the tap without waiting for the list, so the caller's next step names what it needs
    // to see. Returns the player so that calls can be chained.
    Player& EnterArmory()
    {
        return player.EnterLobby().Tap("LobbyMenuPopup/Gun").WaitFor("GunPopup").Tap("GunPopup/AllGuns");
    }

    // The account is kept in a local because Find gives a pointer into its guns; the gun is copied
    // out before that local goes. A gun the account lacks comes back as a default Gun, so a test
    // fails on its values and not on a null pointer.
    sandbox::Gun ServerGun(uint32_t id)
    {
        const sandbox::Account account = sandbox.Account();
        const auto* gun = sandbox::Find(account.guns, id);
        return gun ? *gun : sandbox::Gun{};
    }

    // Folds level and points into one number that still rises when a new level starts the points
    // afresh: level 1 with 10 points gives 1010, level 2 with none gives 2000. This orders
    // correctly while a level holds fewer than 1000 points. A company without a record counts as
    // 0.
    static uint32_t Friendship(const sandbox::Account& account, uint32_t company)
    {
        const auto* record = sandbox::Find(account.companies, company);
        return record ? record->points + 1000 * record->level : 0;
    }
};

} // namespace

TEST_F(ArmoryJourney, UpgradingAGunCountsItsStatsUpAndRaisesItsMakersFriendship)
{
    sandbox.Give({.gun = kSparrow, .cards = 20, .gold = 5'000});
    EnterArmory().LookEveryWay("armory-all");
    // Taken before the upgrade, since the later check is for a rise and not for a fixed figure.
    const uint32_t friendshipBefore = Friendship(sandbox.Account(), 1);

    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup").LookEveryWay("gun-info");
    EXPECT_THAT(player.Reads("GunInfoPopup/Upgrade"), testing::HasSubstr("Upgrade"));
    player.Tap("GunInfoPopup/Upgrade").WaitFor("GunLevelUpPopup");
    player.Wait(0.4f).Look("level-up-counting");
    // The figures are still counting up until the tap hint appears, so the labels are read only
    // after it.
    player.WaitFor("GunLevelUpPopup/objectTapHint").Look("level-up-stats");
    // Its title stands on its window, as every dialog's does, and not over the gun's screen behind it.
    const engine::Rect window = player.Find("GunLevelUpPopup/Window")->ScreenBounds();
    EXPECT_TRUE(window.Holds(player.Find("GunLevelUpPopup/Label_Level_Up")->ScreenBounds()));
    // The label shows the new total and its neighbour the gain: 52 + 4 = 56.
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelDamage"), "56");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelDamageAdd"), "+4");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelStability"), "71");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelStabilityAdd"), "+1");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelArmorPierce"), "13");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelArmorPierceAdd"), "+1");

    // The first tap turns from the stats to the maker's friendship, and a second one further down
    // closes the popup. The wait lets the progress settle before it is read.
    player.Tap("GunLevelUpPopup/TapArea").WaitFor("GunLevelUpPopup/gunCompany").Wait(1.5f).Look("level-up-friendship");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelCompanyFriendshipProgress"), "10/30");
    // The gain's level reads "Lv.", and keeps inside the border of the hexagon that frames it.
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelCompanyFriendshipLevel"), "Lv.1");
    const engine::Rect level = player.Find("GunLevelUpPopup/labelCompanyFriendshipLevel")->ScreenBounds();
    const engine::Rect frame = player.Find("GunLevelUpPopup/spriteLevelFrame")->ScreenBounds();
    EXPECT_TRUE(frame.Holds(level));
    // Lying inside the frame's rectangle is not enough, because a hexagon is narrower than its
    // bounds towards top and bottom. Two thirds of the width keeps the text off the slants.
    EXPECT_LE(level.Size().x, frame.Size().x * 2 / 3) << "clear of the hexagon's slanted sides";
    EXPECT_EQ(player.Reads("MoneyBarPopup/Gold"), "4,900");
    player.Tap("GunLevelUpPopup/TapArea").WaitForGone("GunLevelUpPopup");
    // The popup counted up this level's gain; the gun's panel shows the gun's own figure and, beside it, what the
    // bonuses add to it: here the maker's friendship, as the stat's name tells while it is held.
    EXPECT_THAT(player.Reads("GunInfoPopup"), testing::HasSubstr("Damage 56 (+1)"));
    // Hold leaves the finger down, and the tooltip is read in that state; Release has to follow
    // before the journey goes on.
    player.Hold("GunInfoPopup/Label_Stat_Damage").Wait(0.3f).Look("gun-info-damage-tooltip");
    EXPECT_THAT(player.Reads("TooltipPopup"), testing::HasSubstr("Sparrow Lv.2 Damage: 56"));
    EXPECT_THAT(player.Reads("TooltipPopup"), testing::HasSubstr("Maker friendship +1"));
    player.Release();

    // The screen could be right while the server is not, so the account is checked too: 20 - 4 =
    // 16 cards and 5,000 - 100 = 4,900 gold, the sum the money bar showed, all from a single
    // request.
    const sandbox::Gun gun = ServerGun(kSparrow);
    EXPECT_EQ(gun.level, 2u);
    EXPECT_EQ(gun.cards, 20 - kLevelOneCards);
    EXPECT_EQ(sandbox.Account().gold, 5'000 - kLevelOneGold);
    EXPECT_GT(Friendship(sandbox.Account(), 1), friendshipBefore);
    EXPECT_EQ(sandbox.web.Received(WASAPI::LEVEL_UP_GUN).size(), 1u);
}

/// The sample's first gun with its damage in thousands, so that grouping shows. Made before the journey, whose sandbox
/// hands the content out.
struct HeavyGunContent {
    static void Heavier(const engine::CsvRow& header, engine::CsvRow& row)
    {
        // Rows of other guns pass through unchanged. Both sides are compared as text, since a CSV
        // cell is a string.
        if (ContentWithEditedTable::Cell(header, row, "GunID") != std::to_string(kSparrow))
            return;
        std::string& damage = ContentWithEditedTable::Cell(header, row, "Damage");
        // Rounding to a whole number keeps decimals out of the cell: "1.5" becomes "1500", where
        // to_string on the double itself would write "1500.000000".
        damage = std::to_string(std::lround(std::stod(damage) * 1000));
    }

    ContentWithEditedTable content{"gun_client", Heavier};
};

// Base classes are built in the order listed, so the content exists when the constructor below
// asks for its path, and it outlives the journey on the way down. Swapping the two bases, or
// making the content a member of this class, would read the path of an object not yet built.
class HeavyGunJourney : protected HeavyGunContent, public ArmoryJourney {
protected:
    HeavyGunJourney() : ArmoryJourney(content.Path()) {}
};

TEST_F(HeavyGunJourney, TheLevelUpGroupsOnlyTheCountingDigits)
{
    sandbox.Give({.gold = 5'000});
    EnterArmory().Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup");
    player.Tap("GunInfoPopup/Upgrade").WaitFor("GunLevelUpPopup/labelDamage");
    // Read as soon as the label appears, while it still holds the old level's figure, which is
    // written without a separator.
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelDamage"), "52000");
    player.WaitFor("GunLevelUpPopup/objectTapHint");
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelDamage"), "56,000");
    // The gain stays ungrouped even at the end; only the figure that counted up has its comma.
    EXPECT_EQ(player.Reads("GunLevelUpPopup/labelDamageAdd"), "+4000");
}

TEST_F(ArmoryJourney, ARefusedUpgradeChangesNothingAndADoubleTapSendsOnce)
{
    EnterArmory();
    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup");
    // Set before the tap, as the fault has to be waiting when the request arrives. It is used up
    // by that one request: the second upgrade below goes through without clearing it.
    sandbox.web.Inject(WASAPI::LEVEL_UP_GUN, sandbox::Fault::Refuse(sandbox::Refusal("The armoury is closed.")));
    player.DoubleTap("GunInfoPopup/Upgrade").WaitFor("InfoPopup");
    // Two taps, one request: the button must not send again while the first answer is outstanding.
    EXPECT_EQ(sandbox.web.Received(WASAPI::LEVEL_UP_GUN).size(), 1u);
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    EXPECT_FALSE(player.Sees("GunLevelUpPopup"));
    // A refusal has to take down the waiting state as well, or the player would be left behind the
    // spinner.
    EXPECT_FALSE(player.Sees("LoadingIndicator/Spinner"));
    EXPECT_EQ(ServerGun(kSparrow).level, 1u);

    // The button works again once the server answers.
    player.Tap("GunInfoPopup/Upgrade").WaitFor("GunLevelUpPopup");
    EXPECT_EQ(ServerGun(kSparrow).level, 2u);
}

TEST_F(ArmoryJourney, GoldThatAnUpgradeLacksIsBoughtWithGemsAndTheUpgradeGoesOn)
{
    // 70 gold short, at 50 gold a gem: two gems.
    sandbox.Give({.gold = kLevelOneGold - 70, .gems = 100});
    EnterArmory();
    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup");
    player.Tap("GunInfoPopup/Upgrade").WaitFor("InfoPopup/BuyButton").Wait(0.5f).Look("quick-exchange");
    // The dialog names the gold that is missing, 100 - 30 = 70, and not the full price.
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("70"));
    // One tap sets off both the purchase and the upgrade that was held up; Upgrade is not tapped a
    // second time.
    player.Tap("InfoPopup/BuyButton").WaitFor("GunLevelUpPopup", 10);
    const sandbox::Account after = sandbox.Account();
    EXPECT_EQ(after.gems, 98u);
    // The 70 missing gold is credited and not the 100 that two gems stand for at this rate: 30 +
    // 70 - 100 = 0. The gems are rounded up, from 1.4 to 2.
    EXPECT_EQ(after.gold, 0u);
    EXPECT_EQ(ServerGun(kSparrow).level, 2u);
}

TEST_F(ArmoryJourney, HoldingAMakersMarkShowsItsWholeDescription)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Gun").WaitFor("GunCompanyPanel/spriteCompanyIcon");
    const std::string description = player.Reads("GunCompanyPanel/labelCompanyDesc");
    // Two empty texts would be equal too, and the comparison below would then prove nothing.
    ASSERT_FALSE(description.empty());
    player.Hold("GunCompanyPanel/spriteCompanyIcon").WaitFor("TooltipPopup/description").Look("company-tooltip");
    EXPECT_EQ(player.Reads("TooltipPopup/description"), description);
    player.Release().WaitForGone("TooltipPopup");
}

TEST_F(ArmoryJourney, EquippingAGunPutsItInTheChosenSlot)
{
    EnterArmory();
    player.Tap("GunPopup/Longshore").WaitFor("GunInfoPopup");
    EXPECT_EQ(player.Reads("GunInfoPopup/Equip"), "Wear");
    player.Tap("GunInfoPopup/Equip").WaitFor("GunEquipPopup");
    // With no slot chosen there is nowhere to put the gun, so the button stays disabled until the
    // tap on a slot.
    EXPECT_FALSE(player.Find("GunEquipPopup/buttonEquip").As<engine::Button>()->isEnabled());
    player.Tap("GunEquipPopup/Slot_Sub").LookEveryWay("gun-equip");
    // The slots' badges stand above their cards, clear of the words over the slots.
    const engine::Rect caption = player.Find("GunEquipPopup/Label_Equip_Choose_Slot")->ScreenBounds();
    ASSERT_EQ(player.Count("GunEquipPopup/GunSlotIcon"), 3u);
    for (int badge = 0; badge < 3; ++badge) {
        const std::string query = "GunEquipPopup/GunSlotIcon#" + std::to_string(badge);
        // Within gives the part the two rectangles share; an empty one means that badge and
        // caption do not overlap.
        EXPECT_TRUE(caption.Within(player.Find(query)->ScreenBounds()).IsEmpty()) << query;
    }
    player.Tap("GunEquipPopup/buttonEquip").WaitFor("SimpleInfoPopup");
    EXPECT_EQ(player.Reads("SimpleInfoPopup"), "Gun changed.");
    player.WaitForGone("GunEquipPopup").WaitForGone("GunInfoPopup");

    const auto requests = sandbox.web.Received(WASAPI::EQUIP_GUN);
    ASSERT_EQ(requests.size(), 1u);
    // Positions count from 1 in the request but from 0 in the account, so the second slot is
    // position 2 here and index 1 below.
    EXPECT_EQ(requests[0].at("gun_position").to_number<uint32_t>(), 2u);
    EXPECT_EQ(sandbox.Account().equippedGuns.at(1), kLongshore);
    // The client's own record must follow too, since a correct server account alone would not show
    // that the answer was taken in.
    EXPECT_EQ(LocalUserData::Instance()->selectedShooterGun2->gun_master_id, kLongshore);
    player.Tap("GunPopup/EquippedGuns").LookEveryWay("armory-equipped");
    EXPECT_THAT(player.Reads("GunPopup/Slot_Sub"), testing::HasSubstr("Longshore"));
}

TEST_F(ArmoryJourney, ChangeBeforeAnyCardIsTappedChangesTheMainGun)
{
    // Stays on the page the popup opens with and taps no card, so ChangeGun has to fall back on
    // the main slot.
    player.EnterLobby().Tap("LobbyMenuPopup/Gun").WaitFor("GunPopup");
    player.Tap("GunPopup/ChangeGun").WaitFor("GunSelectPopup");
    EXPECT_THAT(player.Reads("GunSelectPopup"), testing::HasSubstr("MAIN"));
    player.Tap("GunSelectPopup/Longshore").Tap("GunSelectPopup/Confirm").WaitForGone("GunSelectPopup");
    // The popup's closing does not show that the server is done, so the account is polled first.
    // By then a request has been recorded, and at(0) below has something to read.
    player.WaitUntil([&] { return sandbox.Account().equippedGuns.at(0) == kLongshore; },
                     "the server to equip the main gun");
    EXPECT_EQ(sandbox.web.Received(WASAPI::EQUIP_GUN).at(0).at("gun_position").to_number<uint32_t>(), 1u);
    EXPECT_THAT(player.Reads("GunPopup/Slot_Main"), testing::HasSubstr("Longshore"));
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
    // Taken from the request instead of a constant, then followed into the server's account and
    // the client's record, which must both name the same add-on. Slot number 1 is index 0 of
    // addOns.
    const auto addOn = requests[0].at("gun_addon_master_id").to_number<uint32_t>();
    EXPECT_EQ(ServerGun(kSparrow).addOns.at(0), addOn);
    const auto gun = LocalUserData::Instance()->GetGunInfo(kSparrow);
    EXPECT_EQ(gun->gun_addon_master_id1, addOn);
    const MasterData::WAS_GunStat& bonus = gun->gun_addon_stats;
    // Leaves open which stat the add-on raises: a positive total over these five is enough, so
    // retuning its bonus from one to another does not break the test.
    EXPECT_GT(bonus.decrement + bonus.magazine_size + bonus.damage + bonus.reload_ratio + bonus.firerate, 0);
    EXPECT_EQ(player.Reads("AddOnInfo/labelEquip"), "Take off");
}

TEST_F(ArmoryJourney, ACardsMarksShowAboveItAndOnlyWhatItsIndicatorGives)
{
    // A gun's card is made in its cell after the cell's marks, and the marks must still be drawn over it.
    EnterArmory().WaitFor("GunPopup/Sparrow/GunIcon");
    const std::vector<engine::Ref<engine::Widget>> backToFront = screen_reader::Matches("GunPopup/Sparrow/Widget");
    // Gives a widget's index in drawing order, where a higher index is drawn later and so lies on
    // top. Addresses are compared because it is the same widget that is sought, not one that looks
    // alike.
    const auto place = [&](std::string_view query) {
        const engine::Ref<engine::Widget> widget = player.Find(query);
        return std::ranges::find_if(backToFront, [&](const auto& each) { return &*each == &*widget; }) -
               backToFront.begin();
    };
    EXPECT_GT(place("GunPopup/Sparrow/GunIndicator_List"), place("GunPopup/Sparrow/GunIcon"));

    player.Back().WaitForGone("GunPopup").Tap("LobbyMenuPopup/AddOn").WaitFor("AddOnAndAccessoryPopup");
    // The first cell, selected on opening, is an owned add-on with the cards and gold for its next level.
    EXPECT_TRUE(player.Sees("AddOnInfo/RedDot"));
    EXPECT_FALSE(player.Sees("AddOnInfo/NewMark"));
    // The four owned add-ons come first: the fifth cell is one the player does not have, which shows neither mark,
    // and keeps none of the one before.
    player.Tap("AddOnAndAccessoryPopup/GunAddOnCell#4").WaitForGone("AddOnInfo/Mount");
    // Moving from a cell with a red dot to one without it shows that the panel clears the mark,
    // and does not merely leave it unset at the start.
    EXPECT_FALSE(player.Sees("AddOnInfo/RedDot"));
    EXPECT_FALSE(player.Sees("AddOnInfo/NewMark"));
}

TEST_F(ArmoryJourney, AGunShowsItsStoryOnATurningStandAndItsForumBoard)
{
    EnterArmory();
    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup");
    player.Tap("GunInfoPopup/Description").WaitFor("GunDescriptionPopup").Wait(0.3f).Look("gun-description");
    player.Drag("GunDescriptionPopup/Stand", {-160, 0}).Wait(0.2f).Look("gun-description-turned");
    // Closed first because the Forum button belongs to the gun's popup underneath.
    player.Tap("GunDescriptionPopup/Close").WaitForGone("GunDescriptionPopup");

    player.Tap("GunInfoPopup/Forum").WaitFor("GunForumPopup").Wait(1).Look("gun-forum");
    EXPECT_THAT(player.Reads("GunForumPopup"), testing::HasSubstr("Sparrow"));
}

namespace {

/// More guns than a grid of them has cells for.
constexpr size_t kManyGuns = 90;

/// Made before the journey, whose sandbox hands the content out.
struct ManyGunsContent {
    ContentWithGuns content{kManyGuns};
};

// The content comes first among the bases for the same reason as in HeavyGunJourney: its path is
// needed to build the journey, and its gun list is read in the constructor body.
class ArmoryWithManyGunsJourney : protected ManyGunsContent, public Journey {
protected:
    ArmoryWithManyGunsJourney() : Journey(content.Path())
    {
        sandbox.EditPlayer([this](sandbox::World&, sandbox::Account& me) {
            for (const uint32_t gun : content.Guns()) {
                // The account already owns some of these guns. Skipping them avoids two entries
                // with one id, which would upset the count of cells to guns, and leaves their
                // levels as they are.
                if (!sandbox::Find(me.guns, gun))
                    me.guns.push_back({.id = gun, .level = 1, .cards = 1});
            }
        });
    }

    Ref<GunListGrid> GridIn(std::string_view query)
    {
        return player.Find(query)->GetObject().GetComponent<GunListGrid>();
    }

    /// The cells of the guns that can be seen, with the place of each in the grid's list.
    std::map<int, Ref<GunListGridCell>> InView(const GunListGrid& grid)
    {
        // The offset may have just been changed; one step lets the grid place and refill its cells
        // before their bounds are read.
        player.Step();
        const engine::Rect view = grid.scrollView->ScreenBounds();
        std::map<int, Ref<GunListGridCell>> cells;
        for (const Ref<GunListGridCell>& cell : grid.Cells<GunListGridCell>()) {
            const engine::Widget& widget = *engine::Widget::Of(cell->GetObject());
            // Inactive cells show nothing and are passed over. A cell counts as soon as part of it
            // overlaps the view, so rows cut by the edge are included.
            if (cell->GetObject().IsActive() && !widget.ScreenBounds().Within(view).IsEmpty())
                EXPECT_TRUE(cells.emplace(grid.ItemIndexOf(*cell), cell).second) << "two cells in one place";
        }
        return cells;
    }

    /// Scrolls from the top to the end in steps of less than a row and back in larger ones, and gives the gun seen
    /// at each place of the list. A place that shows two guns, or a gun shown at two places, fails.
    std::map<int, uint32_t> ScrollThrough(const GunListGrid& grid)
    {
        const Ref<engine::ScrollView> scroll = grid.scrollView;
        std::map<int, uint32_t> gunAt;
        const auto look = [&](float offset) {
            scroll->SetOffset({0, offset});
            for (const auto& [place, cell] : InView(grid)) {
                const uint32_t gun = cell->GetGunInfo()->gun_master_id;
                // emplace adds the gun on the first sight of a place and otherwise hands back the
                // entry already there. The comparison therefore holds trivially the first time and
                // checks for a change on later visits.
                EXPECT_EQ(gunAt.emplace(place, gun).first->second, gun) << "place " << place << " at " << offset;
            }
        };
        constexpr float kDown = 90;
        constexpr float kUp = 310;
        // The extra step in the limit makes sure the end is reached. With a maximum of 200 the
        // offsets are 0, 90, 180 and 270; without it the last would be 180 and the bottom could go
        // unseen.
        for (float offset = 0; offset < scroll->MaxOffset().y + kDown; offset += kDown)
            look(offset);
        // Ends with a look at exactly 0: from 200 the next offset is -110, raised to 0, and the
        // one after is past the limit. The list is thus back at the top when the caller goes on.
        for (float offset = scroll->MaxOffset().y; offset > -kUp; offset -= kUp)
            look(std::max(offset, 0.0f));
        return gunAt;
    }

    /// The guns whose cells in view carry the select mark.
    std::vector<uint32_t> Marked(const GunListGrid& grid)
    {
        std::vector<uint32_t> marked;
        for (const auto& [place, cell] : InView(grid)) {
            // Only cells in view are asked, because a cell waiting for reuse says nothing about
            // what the player sees.
            if (cell->GetObject().FindDescendant("objectSelect")->IsActiveSelf())
                marked.push_back(cell->GetGunInfo()->gun_master_id);
        }
        return marked;
    }

    /// Taps the last gun in view and gives its id.
    uint32_t TapLastInView(const GunListGrid& grid)
    {
        // The map is sorted by place, so its last entry is the gun furthest down the list. At
        // least one cell must be in view.
        const Ref<GunListGridCell> last = InView(grid).rbegin()->second;
        player.TapAt(screen_reader::TouchPoint(*engine::Widget::Of(last->GetObject())).value());
        return last->GetGunInfo()->gun_master_id;
    }
};

TEST_F(ArmoryWithManyGunsJourney, AllGunsShowsEachGunOnceInOrderAsItScrollsAndKeepsTheTappedOneMarked)
{
    player.EnterLobby()
        .Tap("LobbyMenuPopup/Gun")
        .WaitFor("GunPopup")
        .Tap("GunPopup/AllGuns")
        .WaitFor("GunPopup/Sparrow");
    const Ref<GunListGrid> grid = GridIn("GunPopup/GunListGrid");
    // Fewer than 45 cells for 90 guns means that cells are reused while scrolling, which is what
    // the checks below depend on.
    EXPECT_LT(grid->Cells<GunListGridCell>().size(), kManyGuns / 2) << "cells only for the rows in view";

    const std::map<int, uint32_t> gunAt = ScrollThrough(*grid);
    ASSERT_EQ(gunAt.size(), kManyGuns);
    // With 90 entries and 89 as the last place, the list has no gap, and the at() calls below find
    // each place.
    EXPECT_EQ(gunAt.rbegin()->first, int(kManyGuns) - 1);
    std::set<uint32_t> guns;
    for (const auto& [place, gun] : gunAt)
        guns.insert(gun);
    // The set drops repeats, so a gun shown at two of the 90 places would leave it one short.
    EXPECT_EQ(guns, std::set<uint32_t>(content.Guns().begin(), content.Guns().end())) << "every gun, once";
    // Wraps a gun as Compare expects it; the default selection and the 0 merely fill the remaining
    // members.
    const auto record = [](uint32_t gun) {
        return GunListGridCellData{LocalUserData::Instance()->GetGunInfo(gun), GunCellSelect{}, 0};
    };
    // Starts at 1 because each place is compared with the one before. Equal guns are allowed, as
    // many of them share a level.
    for (size_t place = 1; place < gunAt.size(); ++place)
        EXPECT_LE(
            GunListGrid::Compare(grid->SortType(), record(gunAt.at(int(place) - 1)), record(gunAt.at(int(place)))), 0)
            << "in the grid's order at " << place;

    // The tapped gun keeps its mark on whichever cell shows it; no other cell takes the mark over.
    grid->scrollView->SetOffset(grid->scrollView->MaxOffset());
    const uint32_t tapped = TapLastInView(*grid);
    // In this list a tap also opens the gun's popup, which has to be closed before the marks can
    // be looked at.
    player.WaitFor("GunInfoPopup").Back().WaitForGone("GunInfoPopup");
    EXPECT_EQ(Marked(*grid), std::vector{tapped});
    // Far enough away that the tapped gun is out of view. A mark seen here would belong to a
    // reused cell that kept it, and its return at the end shows that it is stored with the gun.
    grid->scrollView->SetOffset({});
    EXPECT_TRUE(Marked(*grid).empty());
    grid->scrollView->SetOffset(grid->scrollView->MaxOffset());
    EXPECT_EQ(Marked(*grid), std::vector{tapped});
    player.Look("armory-many-guns-end");

    player.Tap("GunPopup/SortLevel");
    EXPECT_EQ(grid->SortType(), GunListSort::Level);
    // Scrolls with a fresh map, as places now hold other guns than before the sorting, and leaves
    // the list at the top.
    EXPECT_EQ(ScrollThrough(*grid).size(), kManyGuns);
    EXPECT_TRUE(Marked(*grid).empty()) << "a new order starts without a mark";
}

TEST_F(ArmoryWithManyGunsJourney, AGunChosenFarDownTheSelectionKeepsItsMarkAndIsTheOneEquipped)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Gun").WaitFor("GunPopup").Tap("GunPopup/Slot_Main");
    player.WaitFor("GunInfoPopup").Tap("GunInfoPopup/Equip").WaitFor("GunSelectPopup");
    // The same kind of grid inside another popup, so the helpers serve both lists.
    const Ref<GunListGrid> grid = GridIn("GunSelectPopup/gunListGrid");
    EXPECT_EQ(ScrollThrough(*grid).size(), kManyGuns);

    grid->scrollView->SetOffset(grid->scrollView->MaxOffset());
    // Here a tap only selects: no popup opens, and the marks can be read at once.
    const uint32_t chosen = TapLastInView(*grid);
    EXPECT_EQ(Marked(*grid), std::vector{chosen});
    grid->scrollView->SetOffset({});
    EXPECT_TRUE(Marked(*grid).empty()) << "no cell that showed the chosen gun keeps its mark";
    grid->scrollView->SetOffset(grid->scrollView->MaxOffset());
    EXPECT_EQ(Marked(*grid), std::vector{chosen});
    player.Look("gun-select-many-guns");

    player.Tap("GunSelectPopup/Confirm").WaitForGone("GunSelectPopup");
    // Waits for the request itself, since the popup may close before it arrives and the index
    // below needs an entry.
    player.WaitUntil([&] { return !sandbox.web.Received(WASAPI::EQUIP_GUN).empty(); }, "the gun to be equipped");
    // Had the choice been tied to the cell, scrolling away and back could have put another gun's
    // id into the request.
    EXPECT_EQ(sandbox.web.Received(WASAPI::EQUIP_GUN)[0].at("gun_master_id").to_number<uint32_t>(), chosen);
}

} // namespace
