/*
 * Plays the battle list by taps on a client served by the sandbox, and checks which modes are
 * offered and when the day's sponsor is fetched. Modes reads the cards on show for the first test.
 * The other two set the sandbox clock just before midnight, ahead of entering the lobby, and carry
 * it into the next day: once with the list open, once in the lobby.
 */
#include "battle/screens/battle_list_popup.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

namespace {

using BattleListJourney = Journey;

/// The modes in the order of the list, and which of them are locked.
std::vector<std::pair<BattleListType, bool>> Modes(const GridBase& list)
{
    std::vector<std::pair<BattleListType, bool>> modes;
    for (const Ref<BattleListCell>& cell : list.Cells<BattleListCell>()) {
        // A cell that is not active is left out, so only the cards on show are compared. The lock
        // is read from the card's own Locked object, not from the data behind it.
        if (cell->GetObject().IsActive())
            modes.emplace_back(cell->BattleType(), cell->GetObject().FindDescendant("Locked")->IsActive());
    }
    return modes;
}

TEST_F(BattleListJourney, TheAdventuresAreStorySponsorAndBossWhichIsNotOpen)
{
    player.EnterLobby().Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    const Ref<BattleListPopup> popup = PopupManager::Find<BattleListPopup>();
    const Ref<BattleList> list = popup->GetObject().FindDescendant("battleList")->GetComponent<BattleList>();
    using enum BattleListType;
    EXPECT_EQ(Modes(*list),
              (std::vector<std::pair<BattleListType, bool>>{{Story, false}, {Sponsor, false}, {Boss, true}}))
        << "with no guides running, every guide counts as passed; Boss has none, and stays locked";
    for (const Ref<BattleListCell>& cell : list->Cells<BattleListCell>()) {
        if (cell->BattleType() == Boss)
            EXPECT_FALSE(cell->GetObject().FindDescendant("objectRedDot")->IsActive()) << "a locked card calls no one";
    }
    player.LookEveryWay("battle-list");

    // Counted once the list is open, so that a request made by its opening is not held against the
    // tap on the locked card.
    const size_t asked = sandbox.web.Received(WASAPI::GET_SPONSOR).size();
    player.Tap("BattleListPopup/Locked").WaitFor("SimpleInfoPopup");
    EXPECT_EQ(player.Reads("SimpleInfoPopup"), "Boss battles are locked: the city's big names are fought in the story.")
        << "the player is told why, and where to go instead";
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_SPONSOR).size(), asked);
    player.WaitForGone("SimpleInfoPopup").Back().WaitFor("LobbyMenuPopup");
}

TEST_F(BattleListJourney, TheSponsorCellAsksOnceForTheNextSponsorWhenTheDayEnds)
{
    sandbox.clock.Set({2026, 12, 29, 23, 59, 40});
    player.EnterLobby().Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    const auto today = LocalUserData::Instance()->CurrentSponsor();
    ASSERT_TRUE(today);
    EXPECT_EQ(today->day_of_week, "Tuesday");
    const size_t asked = sandbox.web.Received(WASAPI::GET_SPONSOR).size();

    constexpr float kPastMidnight = 40;
    // 23:59:40 plus 40 seconds is 00:00:20 on Wednesday. The frames that follow give the client
    // time to notice.
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(kPastMidnight));
    player.Wait(kPastMidnight);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_SPONSOR).size(), asked + 1);
    EXPECT_EQ(LocalUserData::Instance()->CurrentSponsor()->day_of_week, "Wednesday");
    // A client that went on asking after midnight would show here as a count above asked + 1.
    player.Wait(60);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_SPONSOR).size(), asked + 1) << "the next sponsor lasts a day";
}

TEST_F(BattleListJourney, YesterdaysSponsorDoesNotKeepTheSponsorOfADayOfAnyGunsShut)
{
    // Thursday's company is one whose guns a new player lacks; Friday is a day of any guns.
    sandbox.clock.Set({2026, 12, 31, 23, 59, 30});
    player.EnterLobby();
    const auto thursday = LocalUserData::Instance()->CurrentSponsor();
    ASSERT_TRUE(thursday);
    // The test rests on this: were Thursday's sponsor open to the player, a stale one would let
    // them in as well.
    ASSERT_FALSE(thursday->IsEnterable());

    // Midnight passes in the lobby, where no sponsor cell waits for it.
    constexpr float kPastMidnight = 40;
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(kPastMidnight));
    player.Wait(kPastMidnight);
    player.Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    // Open buttons count from zero in the list's order: Story is 0, Sponsor is 1.
    player.Tap("BattleListPopup/Open#1").WaitFor("SponsorBattlePopup", 10);
    EXPECT_FALSE(player.Sees("SponsorBattleLockPopup"));
    EXPECT_EQ(LocalUserData::Instance()->CurrentSponsor()->day_of_week, "Friday");
}

} // namespace
