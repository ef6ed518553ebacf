#include "battle/hud/results/game_result_popup.h"
#include "core/radio_station.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/device/application.h"
#include "engine/device/desktop/desktop_notifications.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"
#include "lobby/armory/armory_art.h"
#include "modes/league/league_hall_of_fame_popup.h"
#include "modes/league/league_info_popups.h"
#include "modes/league/league_popup.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "sandbox/account.h"
#include "sandbox/handlers/league.h"
#include "sandbox/profile.h"
#include "support/journey.h"
#include "support/screen_reader.h"
#include "support/seasoned_player.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

namespace {

constexpr uint32_t kSilverI = 3;
constexpr uint32_t kFirstBox = 11;     // the first grade of the first league: five minutes to unlock
constexpr uint32_t kHourBox = 12;      // the second grade: an hour
constexpr int kNewSeasonReminder = 15; // the local notification's category

/// The league's screens.
class LeagueScreens : public Seasoned<Journey> {
protected:
    LeagueScreens() = default;
    explicit LeagueScreens(Recorded recorded) : Seasoned<Journey>(recorded) {}

    void OpenLeague()
    {
        player.EnterLobby().Tap("MoneyBarPopup/OpenLeague").WaitFor("LeaguePopup");
        WaitForRanking();
    }

    /// Until the stepwise refill has filled its last line.
    void WaitForRanking()
    {
        player.WaitUntil(
            [&] {
                // The tab hides the list until its rows are there, and the refill shows it.
                const Ref<LeaguePopup> screen = PopupManager::Find<LeaguePopup>();
                const Ref<SceneObject> list = screen ? screen->GetObject().FindDescendant("List") : nullptr;
                return list && list->IsActive() && !screen->IsFilling();
            },
            "the ranking to be filled");
        player.Step(2);
    }

    void EnterSearch() { player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Step(3); }

    /// A league battle won this season at Silver I, and the battle search seen once since, which checks the season.
    void FightThisSeasonAndSeeTheSearch()
    {
        sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
            sandbox::LeagueBattleResult(world, me, true, false);
            me.fame = 300;
            me.league = me.highestLeague = kSilverI;
        });
        player.EnterLobby();
        EnterSearch();
    }

    size_t Asked(WASAPI api) { return sandbox.web.Received(api).size(); }

    /// The player leaves the game for a while: coming back, it asks the servers' time.
    void ComeBackAfter(TimeSpan away)
    {
        engine::Application::SetPaused(true);
        player.Step(2);
        sandbox.clock.Advance(away);
        engine::Application::SetPaused(false);
        player.Step(2).Wait(0.5f);
    }

    static bool Enabled(std::string_view button)
    {
        const Ref<LeagueHallOfFamePopup> popup = PopupManager::Find<LeagueHallOfFamePopup>();
        return popup->GetObject().FindDescendant(button)->GetComponent<engine::Button>()->isEnabled();
    }
};

/// Recorded and replayed: all that it does comes through the input and the servers.
class LeagueJourney : public LeagueScreens {
protected:
    LeagueJourney() : LeagueScreens(Recorded{}) {}
};

/// Sets the client's own records, drives its lists or raises its events to stage what it looks at, which a replay
/// cannot do again.
using StagedLeagueJourney = LeagueScreens;

TEST_F(StagedLeagueJourney, BothTabsFillFromTheServersAskOnceInThirtySecondsAndPinTheOwnLine)
{
    OpenLeague();
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_MY_GROUP_RANK), 1u);
    // The starting fame is the least of the group: the own line is far down, and pinned below the list.
    EXPECT_TRUE(player.Sees("LeaguePopup/MyRank"));
    EXPECT_EQ(player.Reads("LeaguePopup/MyRank/labelName"), LocalUserData::Instance()->user_nickname());
    EXPECT_EQ(player.Reads("LeaguePopup/Line#0/labelRank"), "1");

    // Scrolled to its end, the own line is in view and the pinned one goes; scrolled back, it returns.
    const Ref<engine::ScrollView> list =
        PopupManager::Find<LeaguePopup>()->GetComponentInChildren<engine::ScrollView>();
    list->SetDragAmount({0, 1});
    player.Step(5);
    EXPECT_FALSE(player.Sees("LeaguePopup/MyRank"));
    list->ResetPosition();
    player.Step(5);
    EXPECT_TRUE(player.Sees("LeaguePopup/MyRank"));
    player.Look("league-group");

    player.Tap("LeaguePopup/AllLeagueTab");
    WaitForRanking();
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_TOP_RANK), 1u);
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_SCHEDULE), 1u);
    EXPECT_THAT(player.Reads("LeaguePopup/Line#0/labelLeagueName"), testing::HasSubstr("Godfather"));
    EXPECT_GE(player.Count("LeaguePopup/List/Line"), 6u) << "the list's view is full";
    EXPECT_FALSE(player.Reads("LeaguePopup/labelSeasonEnd").empty());
    // The season panel has the device remind the player of the next season when this one ends.
    const auto& reminders = dynamic_cast<engine::DesktopNotifications&>(engine::Device::Notifier()).scheduled;
    ASSERT_TRUE(reminders.contains(kNewSeasonReminder));
    EXPECT_GT(reminders.at(kNewSeasonReminder).afterSeconds, 0);
    EXPECT_LE(reminders.at(kNewSeasonReminder).afterSeconds, TimeSpan::FromDays(7).TotalSeconds());
    player.Look("league-top");

    player.Tap("LeaguePopup/MyLeagueTab");
    WaitForRanking();
    player.Tap("LeaguePopup/AllLeagueTab");
    WaitForRanking();
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_MY_GROUP_RANK), 1u) << "asked again within 30 seconds";
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_TOP_RANK), 1u);

    player.Wait(LeaguePopup::kUpdateTerm);
    player.Tap("LeaguePopup/MyLeagueTab");
    WaitForRanking();
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_MY_GROUP_RANK), 2u) << "after 30 seconds it asks again";
}

TEST_F(LeagueJourney, AnOwnLineMidwayIsPinnedWhileItLiesBelowTheViewAndNotOnceItIsScrolledPast)
{
    player.EnterLobby();
    // Twelfth of the group: below the lines that the list first shows, and far above its end.
    constexpr size_t kOwnPlace = 11;
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        std::vector<uint32_t> fames;
        for (const sandbox::Account* other : world.AllAccounts()) {
            if (other->idx != me.idx && other->league == me.league)
                fames.push_back(other->fame);
        }
        std::ranges::sort(fames, std::greater{});
        ASSERT_GE(fames.size(), 2 * kOwnPlace);
        me.fame = fames[kOwnPlace - 1];
    });
    player.Tap("MoneyBarPopup/OpenLeague").WaitFor("LeaguePopup");
    WaitForRanking();
    // A rival of the same fame may stand either side.
    const int rank = std::stoi(player.Reads("LeaguePopup/MyRank/labelRank"));
    EXPECT_GE(rank, int(kOwnPlace));
    EXPECT_LE(rank, int(kOwnPlace) + 2);
    EXPECT_TRUE(player.Sees("LeaguePopup/MyRank"));

    // A jump to the end passes the own line by: no line of the list shows it, and it is above the view.
    const Ref<engine::ScrollView> list =
        PopupManager::Find<LeaguePopup>()->GetComponentInChildren<engine::ScrollView>();
    list->SetDragAmount({0, 1});
    player.Step(5);
    const std::string ownLine = Format("LeaguePopup/List/{0}", LocalUserData::Instance()->user_nickname());
    EXPECT_FALSE(player.Sees("LeaguePopup/MyRank"));
    EXPECT_FALSE(player.Sees(ownLine));
    // Halfway, the own line is in the list's view, and only there.
    list->SetDragAmount({0, 0.5f});
    player.Step(5);
    EXPECT_FALSE(player.Sees("LeaguePopup/MyRank"));
    EXPECT_TRUE(player.Sees(ownLine));
    // Back at the start in one jump, it lies below the lines in use again.
    list->ResetPosition();
    player.Step(5);
    EXPECT_TRUE(player.Sees("LeaguePopup/MyRank"));
}

TEST_F(LeagueJourney, TheHallOfFamePagesThroughTheFinishedSeasons)
{
    OpenLeague();
    player.Tap("LeaguePopup/HallOfFame").WaitFor("LeagueHallOfFamePopup");
    EXPECT_TRUE(player.Sees("LeagueHallOfFamePopup/NoRank"));
    EXPECT_FALSE(player.Sees("LeagueHallOfFamePopup/Older") || player.Sees("LeagueHallOfFamePopup/Newer"))
        << "no season to go to, so no arrows";
    player.Tap("LeagueHallOfFamePopup/Close").WaitForGone("LeagueHallOfFamePopup");
    player.Tap("LeaguePopup/Close").WaitForGone("LeaguePopup");

    sandbox.clock.Advance(TimeSpan::FromDays(14));
    player.Tap("MoneyBarPopup/OpenLeague").WaitFor("LeaguePopup");
    WaitForRanking();
    player.Tap("LeaguePopup/HallOfFame").WaitFor("LeagueHallOfFamePopup/Rows");
    player.Step(3);
    EXPECT_EQ(player.Reads("LeagueHallOfFamePopup/SeasonName"), "Season 2");
    EXPECT_EQ(player.Count("LeagueHallOfFamePopup/Rows/LeagueHallOfFameGridCell"), 10);
    EXPECT_FALSE(Enabled("Newer"));
    EXPECT_TRUE(Enabled("Older"));
    player.Look("hall-of-fame");
    player.Tap("LeagueHallOfFamePopup/Older").Step(2);
    EXPECT_EQ(player.Reads("LeagueHallOfFamePopup/SeasonName"), "Season 1");
    EXPECT_FALSE(Enabled("Older"));
    EXPECT_TRUE(Enabled("Newer"));
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_HALL_OF_FAME), 2u);
}

TEST_F(LeagueJourney, ASeasonsEndIsShownOnceWithItsRewardsAndTheBarMovesWhenTheDialogCloses)
{
    FightThisSeasonAndSeeTheSearch();
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_LAST_SEASON), 1u) << "the first check of a new client";
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");

    const uint32_t fame = LocalUserData::Instance()->league->user_fame;
    sandbox.clock.Advance(TimeSpan::FromDays(7));
    player.Tap("MoneyBarPopup/OpenLeague").WaitFor("LeaguePopup");
    WaitForRanking();
    EXPECT_EQ(LocalUserData::Instance()->league->season, 2u);
    // The new season starts from the fame that the last one ended with: the tables name no reset, and the client
    // shows what the server sends.
    EXPECT_EQ(LocalUserData::Instance()->league->user_fame, fame);
    EXPECT_EQ(sandbox.Account().fame, fame);
    player.Tap("LeaguePopup/Close").WaitForGone("LeaguePopup");

    const uint32_t gemsBefore = LocalUserData::Instance()->user_gem();
    const std::string barBefore = player.Reads("MoneyBarPopup/Gem");
    EnterSearch();
    player.WaitFor("NotificationPopup/labelSeason");
    player.Wait(1.5f);
    EXPECT_EQ(player.Reads("NotificationPopup/labelSeason"), "Season 1 is over");
    EXPECT_THAT(player.Reads("NotificationPopup/labelLeagueRank"), testing::StartsWith("Rank "));
    EXPECT_EQ(player.Reads("NotificationPopup/labelFame"), Format("{0:N0}", fame)) << "the fame the season ended with";
    EXPECT_GT(LocalUserData::Instance()->user_gem(), gemsBefore);
    EXPECT_EQ(player.Reads("MoneyBarPopup/Gem"), barBefore) << "the bar waits for the dialog";
    player.Look("season-end");
    player.Tap("NotificationPopup/OK").WaitForGone("NotificationPopup/labelSeason");
    player.Wait(2);
    EXPECT_NE(player.Reads("MoneyBarPopup/Gem"), barBefore);

    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
    EnterSearch();
    player.Wait(1);
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_LAST_SEASON), 2u) << "once a season";
}

TEST_F(LeagueJourney, MonthsAwayShowTheSeasonLastFoughtInOnceAndPayItOnce)
{
    FightThisSeasonAndSeeTheSearch();
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
    const uint32_t gemsBefore = sandbox.Account().gems;

    // Twelve seasons end while the game is away; only the first was fought in.
    sandbox.clock.Advance(TimeSpan::FromDays(90));
    Relaunch();
    player.EnterLobby();
    EXPECT_EQ(LocalUserData::Instance()->league->season, 13u);
    EnterSearch();
    player.WaitFor("NotificationPopup/labelSeason");
    player.Wait(1.5f);
    EXPECT_EQ(player.Reads("NotificationPopup/labelSeason"), "Season 1 is over");
    EXPECT_THAT(player.Reads("NotificationPopup/labelLeagueRank"), testing::StartsWith("Rank "));
    EXPECT_GT(sandbox.Account().gems, gemsBefore);
    player.Tap("NotificationPopup/OK").WaitForGone("NotificationPopup/labelSeason");
    player.Wait(2);
    EXPECT_FALSE(player.Sees("NotificationPopup/labelSeason")) << "one dialog for all the seasons away";
    EXPECT_EQ(LocalUserData::Instance()->user_gem(), sandbox.Account().gems);
    EXPECT_EQ(Asked(WASAPI::GET_LEAGUE_LAST_SEASON), 2u);
}

TEST_F(StagedLeagueJourney, AWeekHeardOnComingBackIsAWeekAwayAndTheSearchAfterTheRestartShowsTheSeasonsEnd)
{
    FightThisSeasonAndSeeTheSearch();
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");

    // The servers' clock moved on a week while the window was minimised, as the controls for playing move it: coming
    // back, the client hears the new time, takes it for a week away, says so and starts again.
    ComeBackAfter(TimeSpan::FromDays(7));
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("The connection was lost. The game will restart."));
    player.Tap("InfoPopup/LABEL_OK");
    player.WaitUntil([] { return !InZone(GAME_ZONE_TYPE::Lobby); }, "the restart");
    // A week on, the day's login reward is due again.
    player.TapThroughUntilLobby();
    player.TakeTheDailyReward();
    EXPECT_EQ(LocalUserData::Instance()->league->season, 2u) << "the login brought the season that has begun";

    EnterSearch();
    player.WaitFor("NotificationPopup/labelSeason");
    player.Wait(1.5f);
    EXPECT_EQ(player.Reads("NotificationPopup/labelSeason"), "Season 1 is over");
    player.Look("season-end-after-the-restart");
    player.Tap("NotificationPopup/OK").WaitForGone("NotificationPopup/labelSeason");
}

TEST_F(LeagueJourney, ABoxIsStartedCountedDownFinishedForGemsAndOpenedAndTheBattleButtonsDotFollowsAReadyBox)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.pvpBoxes = {{.id = 901, .masterId = kFirstBox, .slot = 1}, {.id = 902, .masterId = kHourBox, .slot = 2}};
    });
    player.EnterLobby();
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/BoxReady"));
    EnterSearch();
    player.Tap("ReadyForBattlePopup/Slot_2");
    player.WaitFor("PvPBoxInfoPopup/StartUnlock");
    player.Look("box-idle");
    {
        // The box is named once, in its grade's colour, not again as a plain title above it.
        const std::string name = MasterTable::Instance()->GetMasterLeaguePvPBox(kHourBox)->GetBoxName();
        const std::string shown = player.Reads("PvPBoxInfoPopup");
        EXPECT_NE(shown.find(name), std::string::npos) << shown;
        EXPECT_EQ(shown.find(name), shown.rfind(name)) << shown;
    }
    player.Tap("PvPBoxInfoPopup/StartUnlock").WaitForGone("PvPBoxInfoPopup");
    ASSERT_TRUE(sandbox.Account().pvpBoxes.at(1).started);

    // Another box may not start meanwhile.
    player.Tap("ReadyForBattlePopup/Slot_1").WaitFor("PvPBoxInfoPopup/OtherUnlocking");
    player.Tap("PvPBoxInfoPopup/Close").WaitForGone("PvPBoxInfoPopup");

    // An hour less ten minutes later: ten minutes left cost two five-minute prices.
    ComeBackAfter(TimeSpan::FromMinutes(50));
    player.Tap("ReadyForBattlePopup/Slot_2").WaitFor("PvPBoxInfoPopup/OpenNow").Step(2);
    const uint32_t price = GlobalValue::Instance()->league_pvp_box_cooltime_gem_per_5min;
    EXPECT_EQ(player.Reads("PvPBoxInfoPopup/OpenNow/priceLabel"), std::to_string(2 * price));
    player.Look("box-unlocking");
    const uint32_t gems = sandbox.Account().gems;
    std::map<uint32_t, uint32_t> cardsBefore;
    for (const auto& gun : LocalUserData::Instance()->gun)
        cardsBefore[gun->gun_master_id] = gun->gun_count;
    player.Tap("PvPBoxInfoPopup/OpenNow").WaitFor("GachaPopup");
    // The minute or so that the popup stood open may round the time left down by a step, never up.
    EXPECT_GE(gems - sandbox.Account().gems, price);
    EXPECT_LE(gems - sandbox.Account().gems, 2 * price);
    EXPECT_EQ(sandbox.Account().pvpBoxes.size(), 1u);
    player.TapThrough("GachaPopup", "GachaPopup/TapArea");
    // The strip of the equipped guns counts the cards that the box brought them.
    const Ref<LocalUserData> user = LocalUserData::Instance();
    const std::pair<const char*, Shared<MasterData::WAS_GunInfo>> strip[] = {
        {"ReadyForBattlePopup/Change_Main", user->selectedShooterGun1},
        {"ReadyForBattlePopup/Change_Sub", user->selectedShooterGun2},
        {"ReadyForBattlePopup/Change_Driver", user->selectedDriverGun}};
    int grown = 0;
    for (const auto& [slot, gun] : strip) {
        EXPECT_THAT(player.Reads(slot), testing::HasSubstr(ArmoryArt::PerMax(gun->gun_count, gun->gun_max_count)))
            << slot;
        grown += gun->gun_count != cardsBefore.at(gun->gun_master_id);
    }
    EXPECT_GT(grown, 0) << "the box brought cards of a gun on the strip";

    // The other box, started and left to its time, is ready: the lobby's battle button says so.
    player.Tap("ReadyForBattlePopup/Slot_1").WaitFor("PvPBoxInfoPopup/StartUnlock");
    player.Tap("PvPBoxInfoPopup/StartUnlock").WaitForGone("PvPBoxInfoPopup");
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/Slot_1/Ready"));
    ComeBackAfter(TimeSpan::FromMinutes(6));
    player.WaitFor("ReadyForBattlePopup/Slot_1/Ready");
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup/Battle");
    player.WaitFor("LobbyMenuPopup/BoxReady");
    player.Look("lobby-box-ready");
}

// A refused "open now" left its button doing nothing until the popup was opened again.
TEST_F(LeagueJourney, ARefusedOpenNowSaysWhyAndItsButtonOpensTheBoxOnceThereAreGemsAgain)
{
    sandbox.EditPlayer(
        [](sandbox::World&, sandbox::Account& me) { me.pvpBoxes = {{.id = 901, .masterId = kHourBox, .slot = 1}}; });
    player.EnterLobby();
    EnterSearch();
    player.Tap("ReadyForBattlePopup/Slot_1").WaitFor("PvPBoxInfoPopup/StartUnlock");
    player.Tap("PvPBoxInfoPopup/StartUnlock").WaitForGone("PvPBoxInfoPopup");
    player.Tap("ReadyForBattlePopup/Slot_1").WaitFor("PvPBoxInfoPopup/OpenNow").Step(2);

    // The gems are spent on another device meanwhile: this one still counts them, and the server refuses.
    const uint32_t gems = sandbox.Account().gems;
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.gems = 0; });
    player.Tap("PvPBoxInfoPopup/OpenNow").WaitFor("InfoPopup/LABEL_OK").Look("box-open-now-refused");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("Not enough gems"));
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    ASSERT_TRUE(player.Sees("PvPBoxInfoPopup/OpenNow"));
    EXPECT_TRUE(sandbox.Account().pvpBoxes.at(0).started) << "the box is as it was";

    sandbox.EditPlayer([gems](sandbox::World&, sandbox::Account& me) { me.gems = gems; });
    player.Tap("PvPBoxInfoPopup/OpenNow").WaitFor("GachaPopup");
    EXPECT_TRUE(sandbox.Account().pvpBoxes.empty());
    EXPECT_LT(sandbox.Account().gems, gems);
    player.TapThrough("GachaPopup", "GachaPopup/TapArea");
}

TEST_F(StagedLeagueJourney, TheStarBoxCountsNewStarsOneByOneAndOpens)
{
    // Ten stars held, of which three came from the last battle and are yet to be seen.
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) { sandbox::FillStarBox(world, me, 10, 3); });
    player.EnterLobby();
    const auto& box = LocalUserData::Instance()->league_star_box;
    ASSERT_TRUE(box);
    EnterSearch();
    EXPECT_EQ(player.Reads("ReadyForBattlePopup/StarBox/labelProgress"), "7/10");
    std::vector<std::string> counts;
    player.WaitUntil(
        [&] {
            const std::string now = player.Reads("ReadyForBattlePopup/StarBox/labelProgress");
            if (counts.empty() || counts.back() != now)
                counts.push_back(now);
            return now == "10/10";
        },
        "the stars to be counted in");
    EXPECT_THAT(counts, testing::ElementsAre("7/10", "8/10", "9/10", "10/10"));
    EXPECT_EQ(box->last_get_star, 0u);
    player.Look("star-box-full");

    // A full box opens into the gacha, and the stars it took are gone.
    const uint32_t gems = sandbox.Account().gems;
    player.Tap("ReadyForBattlePopup/StarBox/Claim").WaitFor("GachaPopup");
    player.TapThrough("GachaPopup", "GachaPopup/TapArea");
    EXPECT_EQ(Asked(WASAPI::OPEN_LEAGUE_STAR_BOX), 1u);
    EXPECT_GT(sandbox.Account().gems, gems) << "the box paid its gems";
    player.WaitFor("ReadyForBattlePopup/StarBox/Gather");
    EXPECT_EQ(player.Reads("ReadyForBattlePopup/StarBox/labelProgress"), "0/10");
}

TEST_F(StagedLeagueJourney, StarsPastWhatTheBoxNeedsFillTheBarPastItsEnd)
{
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) { sandbox::FillStarBox(world, me, 14, 0); });
    player.EnterLobby();
    EnterSearch();
    EXPECT_EQ(player.Reads("ReadyForBattlePopup/StarBox/labelProgress"), "14/10");
    const Ref<engine::Slider> bar = player.Find("ReadyForBattlePopup/StarBox/Bar").As<engine::Slider>();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->Value(), 1.4f);
    EXPECT_TRUE(player.Sees("ReadyForBattlePopup/StarBox/Claim"));
}

TEST_F(StagedLeagueJourney, AMissionCountsUpAfterItsProgressChangesIsCollectedAndGivenUp)
{
    player.EnterLobby();
    EnterSearch();
    player.Tap("ReadyForBattlePopup/MissionToggle").WaitFor("ReadyForBattlePopup/MissionCard");
    ASSERT_TRUE(LocalUserData::Instance()->league_pvp_mission);
    const uint32_t need = LocalUserData::Instance()->league_pvp_mission->need_count;

    // A battle begins: the mission is noted; the server counts the battle's progress.
    RadioStation::StartBattleLoading();
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        for (uint32_t i = 0; i < need; ++i)
            sandbox::LeagueBattleResult(world, me, true, true);
    });
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
    EnterSearch();
    std::vector<std::string> shown;
    player.WaitUntil(
        [&] {
            if (player.Sees("ReadyForBattlePopup/MissionCard/labelProgress")) {
                const std::string now = player.Reads("ReadyForBattlePopup/MissionCard/labelProgress");
                if (shown.empty() || shown.back() != now)
                    shown.push_back(now);
            }
            return player.Sees("ReadyForBattlePopup/Collect");
        },
        "the card to open by itself and count up to the complete mission");
    ASSERT_EQ(shown.size(), need + 1);
    EXPECT_EQ(shown.front(), Format("0/{0}", need));
    EXPECT_EQ(shown.back(), Format("{0}/{0}", need));
    EXPECT_TRUE(player.Sees("ReadyForBattlePopup/MissionDot"));
    player.Look("mission-complete");

    // The currency bar holds its amounts while the reward dialog shows them, and counts them up as it closes.
    const auto amounts = [&] {
        return std::vector<std::string>{player.Reads("MoneyBarPopup/Gold"), player.Reads("MoneyBarPopup/Gem"),
                                        player.Reads("MoneyBarPopup/DirtyMoney")};
    };
    const std::vector<std::string> before = amounts();
    player.Tap("ReadyForBattlePopup/Collect").WaitFor("NotificationPopup");
    player.Look("mission-reward");
    EXPECT_EQ(amounts(), before) << "the bar waits for the dialog";
    player.TapThrough("NotificationPopup", "NotificationPopup/Rewards");
    player.WaitUntil([&] { return amounts() != before; }, "the bar to count the reward up");
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/MissionDot"));

    const uint32_t given = LocalUserData::Instance()->league_pvp_mission->league_pvp_mission_idx;
    player.Tap("ReadyForBattlePopup/GiveUp").WaitFor("InfoPopup");
    player.Tap("InfoPopup/btn1Text").WaitForGone("InfoPopup").Step(3).Wait(0.5f);
    EXPECT_NE(LocalUserData::Instance()->league_pvp_mission->league_pvp_mission_idx, given);
    EXPECT_EQ(Asked(WASAPI::GIVE_UP_LEAGUE_PVP_MISSION), 1u);
}

} // namespace

TEST_F(LeagueJourney, TheReferenceScreensOpenByTappingAndPageThroughTheLeagues)
{
    OpenLeague();
    player.Tap("LeaguePopup/LeagueInfo").WaitFor("LeagueUnlockInformationPopup");
    EXPECT_EQ(player.Reads("LeagueUnlockInformationPopup/labelLeagueIdx"), "3/10");
    EXPECT_EQ(player.Reads("LeagueUnlockInformationPopup/labelLeagueFame"), "250 - 449");
    player.Look("league-unlocks");
    player.Tap("LeagueUnlockInformationPopup/Next").Step(2);
    EXPECT_EQ(player.Reads("LeagueUnlockInformationPopup/labelLeagueIdx"), "4/10");
    player.Tap("LeagueUnlockInformationPopup/Close").WaitForGone("LeagueUnlockInformationPopup");

    player.Tap("LeaguePopup/LeagueTable").WaitFor("LeagueInfoPopup/League_10");
    EXPECT_EQ(player.Reads("LeagueInfoPopup/League_1/labelPromoteFame"), "0 - 99");
    // A star for each step up within its grade, as the numeral of its name counts, whatever the others hold.
    const uint32_t own = LocalUserData::Instance()->league->league_master_id;
    for (const auto& [league, stars] :
         {std::pair{1u, 1u}, {2u, 2u}, {3u, 1u}, {4u, 2u}, {6u, 2u}, {7u, 1u}, {10u, 1u}}) {
        const std::string line = Format("LeagueInfoPopup/League_{0}", league);
        EXPECT_EQ(player.Count(line + "/Star"), size_t{stars}) << line;
        EXPECT_EQ(player.Sees(line + "/Current"), league == own) << line;
    }
    player.Look("league-table");
    player.Tap("LeagueInfoPopup/League_4").WaitFor("LeagueUnlockInformationPopup");
    EXPECT_EQ(player.Reads("LeagueUnlockInformationPopup/labelLeagueIdx"), "4/10");
    player.Tap("LeagueUnlockInformationPopup/Close").WaitForGone("LeagueUnlockInformationPopup");
    player.Tap("LeagueInfoPopup/Close").WaitForGone("LeagueInfoPopup");
    player.Tap("LeaguePopup/Close").WaitForGone("LeaguePopup");

    EnterSearch();
    player.Tap("ReadyForBattlePopup/LeagueReward").WaitFor("LeagueRewardInfoPopup/Grade_7").Step(3).Wait(0.5f);
    EXPECT_THAT(player.Reads("LeagueRewardInfoPopup/Grade_1/labelLeagueGrade"), testing::HasSubstr("Bronze"));
    player.Look("season-rewards");
    // The player's grade, Silver, stands at the top of the list.
    const auto bounds = [&](std::string_view name) {
        return player.Find(Format("LeagueRewardInfoPopup/{0}", name))->GetComponent<engine::Widget>()->ScreenBounds();
    };
    const engine::Rect view = bounds("Scroll");
    const engine::Rect silver = bounds("Grade_2");
    EXPECT_NEAR(silver.max.y, view.max.y, 20) << "the top of Silver at the top of the view";
    // Each band of ranks shows once for the grade, best first, and then each of its leagues by name, the player's
    // own lit inside its row.
    EXPECT_EQ(player.Reads("LeagueRewardInfoPopup/Grade_2"),
              "Silver League 1 x90 2 - 10 x45 11 - 100 x18 Silver II x800 Silver I x600");
    ASSERT_EQ(player.Count("LeagueRewardInfoPopup/Mine"), 1u);
    const Ref<engine::Widget> mine = player.Find("LeagueRewardInfoPopup/Mine");
    const Ref<engine::Widget> line = mine->ParentWidget();
    EXPECT_EQ(screen_reader::TextIn(*line), "Silver I x600");
    EXPECT_TRUE(line->ScreenBounds().Holds(mine->ScreenBounds())) << "the mark stays within its row";
}

namespace {

constexpr uint32_t kBronzeII = 2;
constexpr uint32_t kSilverII = 4;
constexpr uint32_t kGoldI = 5;
constexpr uint32_t kGold = 2; // a reward type

/// A league battle's result, as the server sends it at the battle's end.
Shared<MasterData::BattleResult> Result(bool won, uint32_t oldLeague, uint32_t oldFame, uint32_t newLeague,
                                        uint32_t newFame)
{
    auto result = Make<MasterData::BattleResult>();
    result->result = won ? MasterData::BattleResult::kWin : 1;
    result->old_league_master_id = oldLeague;
    result->old_fame = oldFame;
    result->new_league_master_id = newLeague;
    result->new_fame = newFame;
    return result;
}

class LeagueResultJourney : public LeagueScreens {
protected:
    void ShowResult(const Shared<MasterData::BattleResult>& result)
    {
        player.EnterLobby();
        LocalUserData::Instance()->league->league_master_id = result->new_league_master_id;
        PopupManager::Open<GameResultPopup>(GameResultPopupData(result, {}, {}));
        player.WaitFor("GameResultPopup/LeaguePoint/Gauge", 10);
    }

    std::string Shown(std::string_view field) { return player.Reads(Format("GameResultPopup/LeaguePoint/{0}", field)); }

    float Bar(std::string_view name)
    {
        const Ref<GameResultPopup> popup = PopupManager::Find<GameResultPopup>();
        return popup->GetObject().FindDescendant(name)->GetComponent<engine::Slider>()->Value();
    }
};

TEST_F(LeagueResultJourney, AWinRunsThroughTwoPromotionsAndStopsAtTheLeagueReachedThenShowsItsRecords)
{
    // From near the top of Bronze II to Silver II's promotion bound: two leagues up, and no popup for a third.
    auto result = Result(true, kBronzeII, 240, kSilverII, 700);
    result->rewards_highest_league = {Make<MasterData::BaseReward>(kGold, 0, 500),
                                      Make<MasterData::BaseReward>(kGold, 0, 800)};
    result->rewards_highest_fame = {Make<MasterData::BaseReward>(kGold, 0, 50)};
    ShowResult(result);

    int promotions = 0;
    for (;;) {
        player.WaitUntil([&] { return player.Sees("LeaguePromotePopup/OK") || player.Sees("NewRecordTap"); },
                         "a promotion or the records", 30);
        if (!player.Sees("LeaguePromotePopup/OK"))
            break;
        ++promotions;
        player.Wait(1);
        if (promotions == 1) {
            EXPECT_THAT(player.Reads("LeaguePromotePopup/Notification"), testing::HasSubstr("Silver II"));
            EXPECT_EQ(player.Count("LeaguePromotePopup/Rewards/PvPVictoryRewardCell"), 2);
            player.Look("league-promote");
        }
        player.Tap("LeaguePromotePopup/OK").WaitForGone("LeaguePromotePopup/OK");
    }
    EXPECT_EQ(promotions, 2);
    EXPECT_EQ(Shown("leaguePoint"), "700");
    EXPECT_THAT(Shown("leagueName"), testing::HasSubstr("Silver II"));
    EXPECT_FLOAT_EQ(Bar("Standing"), 0);

    // The records, one a tap: the highest fame, then the highest league.
    EXPECT_EQ(player.Reads("NewRecords/labelNewFame"), "700");
    player.Look("new-record-fame");
    player.Tap("NewRecordTap").WaitFor("NewRecords/labelLeague");
    EXPECT_THAT(player.Reads("NewRecords/labelLeague"), testing::HasSubstr("Silver II"));
    player.Tap("NewRecordTap").WaitFor("GameResultPopup/LABEL_LOBBY");
}

TEST_F(LeagueResultJourney, TheBattleDetailsStayWithinReachWhileTheLeaguesPointsRunAndAfter)
{
    player.EnterLobby();
    LocalUserData::Instance()->league->league_master_id = kSilverI;
    ZantoPacket::BattleHistory mine{.nUserId = LocalUserData::Instance()->account_idx, .nTotalDmg = 900};
    ZantoPacket::BattleHistory theirs{.nUserId = LocalUserData::Instance()->account_idx + 1, .nTotalDmg = 1200};
    PopupManager::Open<GameResultPopup>(
        GameResultPopupData(Result(false, kSilverI, 300, kSilverI, 280), {}, {mine, theirs}));
    player.WaitFor("GameResultPopup/LeaguePoint/Gauge", 10);
    EXPECT_TRUE(player.CanTap("GameResultPopup/BattleDetail"));

    player.WaitFor("GameResultPopup/LABEL_LOBBY", 30);
    player.Tap("GameResultPopup/BattleDetail").WaitFor("BattleHistoryPopup");
}

TEST_F(LeagueResultJourney, ALossOverTwoLeaguesStepsDownTwiceAndEndsWhereTheNewFameStands)
{
    ShowResult(Result(false, kGoldI, 720, kSilverI, 300));
    std::vector<std::string> leagues;
    player.WaitUntil(
        [&] {
            const std::string now = Shown("leagueName");
            if (leagues.empty() || leagues.back() != now)
                leagues.push_back(now);
            return player.Sees("GameResultPopup/LABEL_LOBBY");
        },
        "the gauge to come down", 30);
    EXPECT_THAT(leagues, testing::ElementsAre(testing::HasSubstr("Gold I"), testing::HasSubstr("Silver II"),
                                              testing::HasSubstr("Silver I")));
    EXPECT_EQ(Shown("leaguePoint"), "300");
    EXPECT_FLOAT_EQ(Bar("Standing"), 0.25f); // 300 of Silver I's 250 to 450
    EXPECT_FALSE(player.Sees("NewRecordTap"));
    player.Look("league-demote");
}

} // namespace
