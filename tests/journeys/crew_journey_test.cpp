/*
 * Plays the lobby's crew screens as a player would and checks what comes of each tap: cars,
 * characters, costumes, collections, accessories and talents. A test that edits the account does
 * so before EnterLobby, then taps through a popup by widget name. Results are looked for on the
 * screen, in the sandbox's account and in the list of requests its web server received, because
 * each can be right while another is wrong. Requests and counting labels take several frames, so a
 * test waits for a condition before it reads what depends on it. In widget names a number after #
 * counts from zero, so Costume#1 is the second costume.
 */
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "engine/base/files.h"
#include "engine/render/antialiasing.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_root.h"
#include "lobby/crew/cars/property_diagram.h"
#include "lobby/crew/stands/car_stand.h"
#include "lobby/crew/stands/character_stand.h"
#include "lobby/crew/stands/model_components.h"
#include "lobby/crew/stats/add_stat_effect.h"
#include "lobby/crew/talents/talent_popup.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "sandbox/account.h"
#include "sandbox/web_server.h"
#include "support/journey.h"
#include "support/seasoned_player.h"
#include "ui/rewards/new_item_marks.h"

using CrewJourney = Seasoned<Journey>;

namespace {

/// The second character of the shop, which costs gold.
constexpr uint32_t kDutch = 2;
// Taken from the 10,000 gold that the purchase test starts with, it leaves 10,000 - 3,000 = 7,000,
// the figure that the money bar must count down to.
constexpr uint32_t kDutchPrice = 3000;

// Looks the stand up in the world anew at each call, so a caller sees the one that stands there
// now. Some callers use the result without a check, so the hideout must be loaded first.
template <class Stand>
Ref<Stand> HideoutStand()
{
    return engine::World::FindComponent<Stand>();
}

} // namespace

TEST_F(CrewJourney, ACharacterOnSaleIsBoughtChosenAndStandsInTheHideout)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        // Dutch must be missing for the Buy button to show. The driver's seat then takes the
        // gunner's character, so that it cannot name one that was just erased.
        std::erase_if(me.characters, [](const sandbox::Character& each) { return each.id == kDutch; });
        me.driver = me.shooter;
        me.gold = 10'000;
    });
    player.EnterLobby().Tap("Character").WaitFor("CharacterPopup");
    player.LookEveryWay("character");
    // Held for the whole test, because the same component must be on while the character screen is
    // up and off again once it has gone.
    const auto smoothing = engine::World::FindComponent<engine::Antialiasing>();
    ASSERT_TRUE(smoothing);
    EXPECT_TRUE(smoothing->IsEnabled()) << "the stand's picture is smoothed while the screen shows it";

    player.Tap("Next").WaitFor("Buy");
    player.LookEveryWay("character_on_sale");
    // The second tap lands while the first purchase is under way. The count of requests further
    // down tells whether it was ignored, which the gold alone would not show as plainly.
    player.DoubleTap("Buy");
    player.WaitFor("SimpleInfoPopup").Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    player.WaitFor("Choose");
    // The label counts down over some frames, so its final text is waited for. Read at once, it
    // could still show a figure between 10,000 and 7,000.
    player.WaitUntil([&] { return player.Reads("MoneyBarPopup/Gold") == "7,000"; }, "the gold to count down");
    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_CHARACTER).size(), 1) << "a double tap buys once";

    player.Tap("Choose");
    // Waits on the account and not on the screen, so that the popup is closed only after the
    // choice has reached the server.
    player.WaitUntil([&] { return sandbox.Account().shooter == kDutch; }, "the server to choose the character");
    player.Tap("MoneyBarPopup/Back").WaitForGone("CharacterPopup");
    EXPECT_FALSE(smoothing->IsEnabled());

    // A copy, taken after the purchase and the choice are both through, so the checks below look
    // at one state.
    const auto account = sandbox.Account();
    EXPECT_EQ(account.gold, 10'000 - kDutchPrice);
    EXPECT_TRUE(sandbox::Find(account.characters, kDutch));
    const auto stand = HideoutStand<CharacterStand>();
    ASSERT_TRUE(stand && stand->characterInfo);
    EXPECT_EQ(stand->characterInfo->character_master_id, kDutch);
    player.Look("hideout_with_new_character");
}

// Compares the three cars with one another instead of with fixed figures, so tuning a car's stats
// breaks this only if their ranking changes or the Bulldog leaves the middle.
TEST_F(CrewJourney, EachCarChartsItsOwnStatsAgainstTheBestOfTheirKind)
{
    player.EnterLobby().Tap("Car").WaitFor("CarPopup");
    const auto shares = [&] {
        // Two frames let the chart take over the car chosen just before. The lookup comes after
        // them, and it needs at least one chart in the world, so the car screen must be open.
        player.Step(2);
        return engine::World::FindComponents<PropertyDiagram>().front()->Shares();
    };
    // Health, armour and mobility. The Bulldog is the one of the three in the middle of each.
    const std::vector<float> bulldog = shares();
    // Stops the test on a wrong count, since the comparisons below index the shares 0 to 2 without
    // a check.
    ASSERT_EQ(bulldog.size(), 3u);
    // A share of 1 would make the Bulldog the best of its kind, which a car in the middle cannot
    // be. The lower bound catches a bar that is empty or nearly so.
    for (const float share : bulldog) {
        EXPECT_GT(share, 0.15f);
        EXPECT_LT(share, 1);
    }
    // The Stiletto is frailer and faster.
    player.Tap("CarPopup/Next").Wait(0.5f);
    const std::vector<float> stiletto = shares();
    EXPECT_LT(stiletto[0], bulldog[0]);
    EXPECT_LT(stiletto[1], bulldog[1]);
    EXPECT_GT(stiletto[2], bulldog[2]);
    // The Mastiff is tougher and slower.
    player.Tap("CarPopup/Next").Wait(0.5f);
    const std::vector<float> mastiff = shares();
    EXPECT_GT(mastiff[0], bulldog[0]);
    EXPECT_GT(mastiff[1], bulldog[1]);
    EXPECT_LT(mastiff[2], bulldog[2]);
    player.Look("car-chart-mastiff");
}

TEST_F(CrewJourney, ATuneUpsGainsPopUpBesideTheValuesTheyRaise)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.gold = 100'000; });
    player.EnterLobby().Tap("Car").WaitFor("CarPopup/Tune up");
    // Searches inside one row, because all three rows hold labels of the same names and a search
    // by name alone could return another row's. Both steps are used unchecked, so the name must
    // exist in the row.
    const auto widget = [](const engine::SceneObject& row, std::string_view name) {
        return row.FindDescendant(name)->GetComponent<engine::Widget>();
    };
    // Collected before the tap, so the wait can watch the same three rows from the first frame of
    // the gains.
    const auto rows = engine::World::FindComponents<CarAddStatEffect>();
    ASSERT_EQ(rows.size(), 3u);
    player.Tap("CarPopup/Tune up");
    player.WaitUntil(
        [&] {
            // One visible gain is enough: a tune-up need not raise all three stats.
            return std::ranges::any_of(
                rows, [&](const auto& row) { return widget(row->GetObject(), "labelAdditional")->Alpha() > 0; });
        },
        "the gains to pop up");
    // Lets the gains move on from their first visible frame, so their places are measured while
    // they are well in view.
    player.Wait(0.3f);
    int shown = 0;
    for (const auto& row : rows) {
        const auto gain = widget(row->GetObject(), "labelAdditional");
        // A row whose stat did not rise has an invisible gain, and the place of that one does not
        // matter.
        if (gain->Alpha() <= 0)
            continue;
        ++shown;
        const engine::Rect bounds = gain->ScreenBounds();
        const engine::Rect own = row->GetComponent<engine::Widget>()->ScreenBounds();
        // One unit of slack at either edge allows for rounding in the layout.
        EXPECT_GE(bounds.min.y, own.min.y - 1) << "a gain out of its row";
        EXPECT_LE(bounds.max.y, own.max.y + 1) << "a gain out of its row";
        // Compares with the value of every row, its own included, since a gain that drifts could
        // cover a neighbour's number.
        for (const auto& other : rows)
            EXPECT_TRUE(bounds.Within(widget(other->GetObject(), "labelValue")->ScreenBounds()).IsEmpty())
                << "a gain over a value";
    }
    // Without this the test would pass if all the gains had faded before the loop, as each row
    // would then be skipped.
    EXPECT_GT(shown, 0);
    player.Look("car-tune-up");
}

TEST_F(CrewJourney, ACarSkinIsBoughtEquippedAndShownOnTheStand)
{
    constexpr uint32_t kTaxi = 102;
    sandbox.Give({.gold = 5'000});
    player.EnterLobby().Tap("Car").WaitFor("CarPopup");
    player.LookEveryWay("car");

    // The buy button appears on the skin's own cell only after that cell is tapped, so choosing
    // and buying are separate steps.
    player.Tap("CarSkinButton#1").WaitFor("CarSkinButton#1/BuyButton");
    EXPECT_EQ(HideoutStand<CarStand>()->masterSkinID, kTaxi) << "a tapped skin is shown before it is bought";
    player.LookEveryWay("car_skin_on_sale");
    player.Tap("CarSkinButton#1/BuyButton").WaitFor("InfoPopup");
    player.LookEveryWay("car_skin_confirm");
    // The double tap goes to the confirming button, as that is the one that sends the purchase.
    player.DoubleTap("InfoPopup/BuyButton");
    player.Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    player.WaitFor("CarSkinButton#1/carSelectButton");
    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_CAR_SKIN).size(), 1) << "a double tap buys once";

    player.Tap("CarSkinButton#1/carSelectButton");
    player.WaitUntil([&] { return sandbox.Account().cars.at(0).skin == kTaxi; }, "the server to fit the skin");
    // 5,000 - 2,000 for the taxi skin leaves 3,000.
    player.WaitUntil([&] { return player.Reads("MoneyBarPopup/Gold") == "3,000"; }, "the gold to count down");
    EXPECT_TRUE(player.Sees("CarSkinButton#1/objectCheck"));
    player.Look("car_skin_equipped");

    player.Tap("MoneyBarPopup/Back").WaitForGone("CarPopup");
    // Earlier the stand showed this skin as a preview. With the screen closed it must still show
    // it, now as the skin fitted to the car.
    EXPECT_EQ(HideoutStand<CarStand>()->masterSkinID, kTaxi);
    EXPECT_TRUE(sandbox::Contains(sandbox.Account().skins, kTaxi));
}

TEST_F(CrewJourney, ACostumeNotYetOwnedIsOfferedForSaleAndWornOnceBought)
{
    // Vera's beret: the second of her costumes, 1,500 gold from the first league.
    constexpr uint32_t kBeret = 102;
    sandbox.Give({.gold = 5'000});
    player.EnterLobby().Tap("Character").WaitFor("CharacterPopup");
    // Waiting for the sale button first means that the list is built, so the missing equip button
    // below is not just a list that has yet to appear.
    player.WaitFor("Costume#1/BuyButton");
    EXPECT_FALSE(player.Sees("Costume#1/equipButton")) << "a costume not owned is not offered to be worn";
    EXPECT_TRUE(player.Sees("Costume#0/equippedMark")) << "the fedora she wears is marked";
    player.Look("costume_on_sale");

    player.Tap("Costume#1/BuyButton").WaitFor("InfoPopup");
    player.DoubleTap("InfoPopup/BuyButton");
    // The beret comes with a talent point.
    player.Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    player.WaitFor("Costume#1/equipButton");
    EXPECT_FALSE(player.Sees("Costume#1/BuyButton"));
    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_COSTUME).size(), 1) << "a double tap buys once";
    EXPECT_TRUE(sandbox::Contains(sandbox.Account().costumes, kBeret));
    // 5,000 - 1,500 = 3,500.
    player.WaitUntil([&] { return player.Reads("MoneyBarPopup/Gold") == "3,500"; }, "the gold to count down");

    player.Tap("Costume#1/equipButton");
    player.WaitUntil([&] { return sandbox.Account().characters.at(0).head == kBeret; }, "the server to fit the beret");
    player.WaitFor("Costume#1/equippedMark");
}

TEST_F(CrewJourney, ACostumeAskedForIsBoughtWhenItsListIsRebuiltUnderTheQuestion)
{
    constexpr uint32_t kBeret = 102;
    sandbox.Give({.gold = 5'000});
    player.EnterLobby().Tap("Character").WaitFor("CharacterPopup");
    // From here the question is open and its answer is still due, while the cell that asked it is
    // about to be replaced.
    player.Tap("Costume#1/BuyButton").WaitFor("InfoPopup");
    // A tutorial that starts or ends refreshes the screen behind the question, and the costume list is made anew.
    RadioStation::TutorialRefresh();
    // Makes sure that the new list is in place before the answer is given. Otherwise the old cell
    // might still be there and the case would not be tested.
    player.WaitFor("Costume#1/BuyButton");
    // The question must carry out the purchase without the button that opened it, which belonged
    // to the old list.
    player.Tap("InfoPopup/BuyButton");
    player.Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    player.WaitFor("Costume#1/equipButton");
    EXPECT_EQ(sandbox.web.Received(WASAPI::BUY_COSTUME).size(), 1);
    EXPECT_TRUE(sandbox::Contains(sandbox.Account().costumes, kBeret));
    player.WaitUntil([&] { return player.Reads("MoneyBarPopup/Gold") == "3,500"; }, "the gold to count down");
}

TEST_F(CrewJourney, AMemberIsLevelledUpAndTheirCollectionCompleted)
{
    constexpr uint32_t kPockets = 1;
    constexpr uint32_t kStreetKidsFirstLevel = 11;
    sandbox.Give({.dirtyMoney = 1'000});
    // A snapshot from before the level-up. The cards spent are checked against it, so the test
    // need not know the price of a level.
    const auto before = sandbox.Account();
    player.EnterLobby().Tap("MemberCollection").WaitFor("MemberCollectionPopup");
    player.LookEveryWay("collections");

    player.Tap("MemberCollectionMemberInfoCell").WaitFor("MemberDescriptionPopup");
    player.LookEveryWay("member");
    player.DoubleTap("MemberDescriptionPopup/BuyButton").WaitFor("MemberLevelUpPopup");
    EXPECT_EQ(player.Reads("MemberLevelUpPopup/increaseLabel"), "(+10)");
    player.LookEveryWay("member_levelled_up");
    player.Tap("MemberLevelUpPopup/OK").WaitForGone("MemberLevelUpPopup");
    player.WaitUntil([&] { return player.Reads("MemberDescriptionPopup/goldPerHourLabel") == "50"; },
                     "the details to show the new gold per hour");
    player.Tap("MemberDescriptionPopup/Close").WaitForGone("MemberDescriptionPopup");

    // Measured at rest, before collecting starts, to compare with the same chip during the count.
    const engine::Rect chip = player.Find("MemberCollectionPopup/effects")->ScreenBounds();
    player.DoubleTap("Collect");
    // While the bonus counts up, its gain pops up over it, clear of the page's top bar, and neither the sparks nor the
    // longer number move the chip.
    const auto gain = player.Find("MemberCollectionPopup/labelAdditional");
    // Both must be visible in the same frame, because the measurements below are about the moment
    // when the gain, the sparks and the growing number share the chip.
    player.WaitUntil([&] { return gain->Alpha() > 0 && player.Sees("MemberCollectionPopup/collectingEffect"); },
                     "the gain and the sparks");
    player.Look("collection_counting");
    const engine::Rect counting = player.Find("MemberCollectionPopup/effects")->ScreenBounds();
    // Exact equality is meant here: the chip must not shift even by a fraction.
    EXPECT_EQ(counting.min, chip.min);
    EXPECT_EQ(counting.max, chip.max);
    const engine::Rect bar = player.Find("MemberCollectionPopup/TopBar")->ScreenBounds();
    EXPECT_TRUE(gain->ScreenBounds().Within(bar).IsEmpty()) << "the gain stays below the top bar";
    EXPECT_NEAR(gain->ScreenBounds().Center().x,
                player.Find("MemberCollectionPopup/labelValue")->ScreenBounds().Center().x, 1.0f)
        << "over the value that counts up";
    player.WaitUntil([&] { return player.Reads("MemberCollectionPopup/labelValue") == "+2%"; },
                     "the bonus to count up");
    player.Look("collection_completed");

    const auto after = sandbox.Account();
    EXPECT_EQ(sandbox.web.Received(WASAPI::LEVEL_UP_MEMBER).size(), 1) << "a double tap levels up once";
    EXPECT_EQ(sandbox.web.Received(WASAPI::COMPLETE_MEMBER_COLLECTION).size(), 1) << "a double tap collects once";
    EXPECT_EQ(sandbox::Find(after.members, kPockets)->level, 2);
    // Only the direction is checked for cards and money, so a change of the costs in the data does
    // not break the test.
    EXPECT_LT(sandbox::Find(after.members, kPockets)->cards, sandbox::Find(before.members, kPockets)->cards);
    EXPECT_LT(after.dirtyMoney, 1'000);
    EXPECT_TRUE(sandbox::Contains(after.collections, kStreetKidsFirstLevel));
}

TEST_F(CrewJourney, AnAccessoryIsPutIntoTheOnlyOpenPlace)
{
    constexpr uint32_t kBadge = 11;
    player.EnterLobby().Tap("Character").WaitFor("CharacterPopup");
    player.Tap("Label_Accessory").WaitFor("CharacterAccessorySlot");
    player.LookEveryWay("accessory_places");

    // The second place is still locked. It is tried first, while no selection popup is open that
    // could be mistaken for its answer.
    player.Tap("CharacterAccessorySlot#1");
    EXPECT_FALSE(player.Sees("CharacterAccessorySelectPopup")) << "a locked place opens nothing";
    player.Tap("CharacterAccessorySlot").WaitFor("CharacterAccessorySelectPopup");
    player.Tap("CharacterAccessorySelectCell").Tap("EquipSelected");
    player.WaitForGone("CharacterAccessorySelectPopup");
    // First character, first place: the one open place must be where the badge went.
    EXPECT_EQ(sandbox.Account().characters.at(0).accessories.at(0), kBadge);
    EXPECT_EQ(sandbox.web.Received(WASAPI::EQUIP_ACC).size(), 1);
    player.Look("accessory_worn");
}

TEST_F(CrewJourney, TalentPointsArePlacedAppliedAndAnotherPageChosen)
{
    // With no talents stored, all five points are free, and each figure read below follows from
    // that pool.
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.talentPoints = 5;
        me.talents.clear();
    });
    player.EnterLobby().Tap("Talent").WaitFor("TalentPopup");
    player.LookEveryWay("talents");

    // Two taps on the same talent place two points: 5 - 2 = 3 remain. They are only pending until
    // they are applied, which is why the account is checked after the button.
    player.Tap("CharacterTalentGridCellButton").Tap("CharacterTalentGridCellButton");
    EXPECT_EQ(player.Reads("TalentPopup/Remaining"), "3");
    player.DoubleTap("ApplyButton");
    player.WaitUntil([&] { return !sandbox.Account().talents.empty(); }, "the server to store the talent");
    EXPECT_EQ(sandbox.Account().talents.at(0).points, 2u);
    EXPECT_EQ(sandbox.web.Received(WASAPI::APPLY_TALENT).size(), 1) << "a double tap applies once";

    player.Tap("TalentPopup/2").Tap("TalentPopup/selectPageButton");
    // The page switch is a request of its own, so the account is waited for before the second
    // page's points are read.
    player.WaitUntil([&] { return sandbox.Account().talentPage == 2; }, "the server to switch pages");
    EXPECT_EQ(player.Reads("TalentPopup/Remaining"), "5") << "every page spends the whole pool";
    player.Look("talents_second_page");
}

TEST_F(CrewJourney, TheTalentsOpenAndTakePointsWhenTheirSeenMarkCannotBeWritten)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.talentPoints = 5;
        me.talents.clear();
    });
    // The lobby is entered while the folder still works, so only what is written from here on
    // fails.
    player.EnterLobby();
    // A file where the game's data folder was: nothing more can be written there, as on a full disk.
    const engine::Path folder = GameDataManager::GetGameDataDirectory();
    // The folder has to go before a file can take its path. With a file there, nothing can be
    // created beneath it, which fails the same way on each run without filling a disk.
    std::filesystem::remove_all(folder);
    engine::Files::Write(folder, "");
    // Announced before the talents are opened, since that is when the write is tried.
    ExpectError("GameDataManager SaveData");

    player.Tap("Talent").WaitFor("TalentPopup");
    player.Tap("CharacterTalentGridCellButton");
    EXPECT_EQ(player.Reads("TalentPopup/Remaining"), "4");
    player.DoubleTap("ApplyButton");
    player.WaitUntil([&] { return !sandbox.Account().talents.empty(); }, "the server to store the talent");
}

TEST_F(CrewJourney, AMaxedTalentFillsItsGreyBarAndNoMore)
{
    constexpr uint32_t kFirerate = 102; // five points at most, so its grey bar is half as long as the longest
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.talentPoints = 5;
        // The points are stored on the page in use, so they are the ones on show when the screen
        // opens.
        me.talents = {{.id = kFirerate, .page = me.talentPage, .points = 5}};
    });
    player.EnterLobby().Tap("Talent").WaitFor("TalentPopup");
    Ref<CharacterTalentGridCellButton> firerate;
    // The cells share one name and differ only by position, so each is asked for its talent until
    // the right one turns up. If none matches, the reference stays null and the assertion below
    // stops the test.
    for (size_t row = 0; row < player.Count("CharacterTalentGridCellButton") && !firerate; ++row) {
        const auto button = player.Find("CharacterTalentGridCellButton#" + std::to_string(row))
                                ->GetObject()
                                .GetComponent<CharacterTalentGridCellButton>();
        if (button->TalentID() == kFirerate)
            firerate = button;
    }
    ASSERT_TRUE(firerate);
    // The checks below rely on the order in which the sliders are found under the cell, so
    // reordering them in the layout changes which bar is tested.
    const auto bars = firerate->GetObject().GetComponentsInChildren<engine::Slider>();
    ASSERT_EQ(bars.size(), 3u);
    // The grey bar, then the pending and the spent ones.
    EXPECT_FLOAT_EQ(bars[0]->Value(), 0.5f);
    // All five points are already applied, so nothing is pending. The spent bar reaches 5 of the
    // longest bar's 10, or 0.5, exactly the length of the grey one.
    EXPECT_FLOAT_EQ(bars[1]->Value(), 0);
    EXPECT_FLOAT_EQ(bars[2]->Value(), 0.5f);
    player.Look("talents_maxed");
}

TEST_F(CrewJourney, ARefusedPurchaseSaysWhyAndChangesNothing)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        std::erase_if(me.characters, [](const sandbox::Character& each) { return each.id == kDutch; });
        me.driver = me.shooter;
        me.gold = 10'000;
    });
    // Set before the purchase is sent, so that the request for Dutch is the one that meets the
    // refusal.
    sandbox.web.Inject(WASAPI::BUY_CHARACTER, sandbox::Fault::Refuse(sandbox::Refusal{"Not today."}), 1);
    player.EnterLobby().Tap("Character").WaitFor("CharacterPopup");
    player.Tap("Next").Tap("Buy").WaitFor("InfoPopup");
    // Looks for the server's words within the text, so the popup may add its own around them.
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("Not today."));
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");

    EXPECT_TRUE(player.CanTap("Buy")) << "no indicator is left over the screen";
    EXPECT_FALSE(*RadioStation::StopCurrencyUpdate) << "the currency bar is not left frozen";
    // The label and the account are checked apart: a client that took the price off early would
    // show a wrong figure even though the server kept the gold.
    EXPECT_EQ(player.Reads("MoneyBarPopup/Gold"), "10,000");
    const auto account = sandbox.Account();
    EXPECT_FALSE(sandbox::Find(account.characters, kDutch));
    EXPECT_EQ(account.gold, 10'000u);
}

TEST_F(CrewJourney, TakingOffAnAccessoryThatNobodyWearsSendsNothingAndLeavesNoIndicator)
{
    ExpectError("worn by nobody");
    player.EnterLobby();
    // The profile says that the accessories are worn, yet no character has any in a place.
    ASSERT_FALSE(LocalUserData::Instance()->acc.empty());
    // Changes only the client's copy of the profile. The sandbox's account stays as it was, and so
    // the two disagree as the case needs.
    for (const auto& accessory : LocalUserData::Instance()->acc)
        accessory->acc_status = 1;

    player.Tap("LobbyMenuPopup/AddOn").WaitFor("AddOnAndAccessoryPopup").Tap("AccessoryTab");
    player.Tap("CharacterAccessoryListCell").WaitFor("AccessoryInfo/EquipAccessory");
    // Proves that the changed status took effect. If the button still offered to equip, the tap
    // would follow another path and the checks below would mean nothing.
    ASSERT_EQ(player.Reads("AccessoryInfo/equipLabel"), "Take off");
    player.Tap("AccessoryInfo/EquipAccessory");
    // One frame is enough for the tap to be handled, as no answer from the server is expected.
    player.Step();

    EXPECT_TRUE(player.CanTap("AccessoryInfo/EquipAccessory")) << "no indicator is left over the screen";
    EXPECT_TRUE(sandbox.web.Received(WASAPI::UNEQUIP_ACC).empty());
}

TEST_F(CrewJourney, TheTailorsDummySpinsWhenDraggedAndRunsDown)
{
    player.EnterLobby();
    const auto model = engine::World::FindComponent<AnimationSetter>();
    ASSERT_TRUE(model);
    const Ref<SceneObject> dummy{&model->GetObject()};
    // The angle is not wrapped here, so these checks compare readings only for being different, or
    // for being close once the dummy is at rest.
    const auto yaw = [&] { return engine::ToEuler(dummy->LocalRotation()).y; };
    const float before = yaw();

    // A flick lets go while still moving, which is what leaves the dummy with a spin to run down.
    player.Flick("MannequinTouch", {160, 0});
    const float released = yaw();
    EXPECT_NE(released, before);
    player.Wait(0.5f);
    const float later = yaw();
    EXPECT_NE(later, released) << "it goes on turning after the finger lifts";
    // Long enough for the spin to die away. Two readings a second apart then show rest, with half
    // a degree allowed for what is left of it.
    player.Wait(8);
    const float spun = yaw();
    player.Wait(1);
    EXPECT_NEAR(yaw(), spun, 0.5f) << "and comes to rest";
}

TEST_F(CrewJourney, ANewCarIsMarkedOnItsFirstVisitOnly)
{
    player.EnterLobby();
    // Written after the lobby has loaded and before the car screen opens, so the mark is there
    // when the screen looks for it.
    SLUD::SaveNewRewardData({1}, DefsReward::RewardType::CAR);
    player.Tap("Car").WaitFor("CarPopup");
    EXPECT_TRUE(player.Sees("CarPopup/objectNewCar"));

    player.Tap("Next").Wait(0.5f);
    EXPECT_FALSE(player.Sees("CarPopup/objectNewCar")) << "a car not owned shows no mark";
    player.Tap("Prev").Wait(0.5f);
    // Back on the marked car within the same visit: having been shown once, the mark must not
    // return.
    EXPECT_FALSE(player.Sees("CarPopup/objectNewCar")) << "the first visit used the mark up";
}

TEST_F(CrewJourney, ASwipeAcrossTheCarInTheHideoutTurnsItUntilLetGo)
{
    player.EnterLobby();
    // The swipe turns the object above the stand, so the angle is read from that parent and not
    // from the stand itself.
    const Ref<SceneObject> corner = HideoutStand<CarStand>()->GetObject().Parent();
    // From -180 to 180 degrees.
    const auto yaw = [&] { return std::remainder(engine::ToEuler(corner->LocalRotation()).y, 360.0f); };
    // The tests below need a start at zero. The wrapping matters for a turn to the negative side:
    // an angle given as 330 becomes -30 and can be compared directly.
    ASSERT_NEAR(yaw(), 0, 0.01f);

    // The finger stays down, because the car swings back as soon as it lifts, and the angle has to
    // be read before that.
    player.Hold("CarTouch").MoveBy({30, 0});
    // A degree for each pixel, against the swipe.
    EXPECT_NEAR(yaw(), -30 * engine::UIRoot::PixelsPerUnit(), 1);
    player.Release().Wait(0.3f);
    EXPECT_NEAR(yaw(), 0, 0.5f) << "it swings back";
}
