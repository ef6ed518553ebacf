#include "core/ceo.h"
#include "engine/device/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"
#include "lobby/crew/costumes/character_costume.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "sandbox/account.h"
#include "sandbox/families.h"
#include "sandbox/handlers/sponsors.h"
#include "sandbox/handlers/story.h"
#include "sandbox/rewards.h"
#include "support/journey.h"
#include "support/seasoned_player.h"
#include "support/tutorial_chain.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

/// The tutorials of the lobby's contents, each played from the screen that introduces its content by a player past
/// the first battles.
using LobbyTutorialJourney = Seasoned<Journey>;

namespace {

/// The tutorials are all behind the player but these.
void StillToPlay(sandbox::Sandbox& servers, std::initializer_list<TutorialID> ids)
{
    servers.EditPlayer([&](sandbox::World&, sandbox::Account& me) {
        for (const TutorialID id : ids)
            sandbox::Find(me.tutorials, uint32_t(id))->status = 0;
    });
}

uint32_t StatusOf(sandbox::Sandbox& servers, TutorialID id)
{
    const sandbox::Account me = servers.Account();
    return sandbox::Find(me.tutorials, uint32_t(id))->status;
}

uint32_t StartedTutorial(sandbox::Sandbox& servers)
{
    return servers.web.Received(WASAPI::START_TUTORIAL).back().at("tutorial_master_id").to_number<uint32_t>();
}

Ref<TutorialActions> Actions()
{
    return TutorialActions::Instance();
}

/// The object lifted under that id.
Ref<SceneObject> Lifted(int id)
{
    const TutorialActions::focusData* found = Actions()->focusUI.Find(id);
    return found ? Ref<SceneObject>{found->target} : nullptr;
}

/// Where the pointer or tool tip shown under that name lies on the screen.
engine::Rect BoundsOf(const std::string& name)
{
    const Ref<engine::Widget> widget = Actions()->focusSupplyUIList.at(name)->GetComponentInChildren<engine::Widget>();
    return widget ? widget->ScreenBounds() : engine::Rect{};
}

/// The first text within that object that the rectangle covers, or nothing.
std::string WordsUnder(const engine::Rect& over, const SceneObject& within)
{
    for (const Ref<engine::Label>& words : within.GetComponentsInChildren<engine::Label>()) {
        if (!over.Within(words->ScreenBounds()).IsEmpty())
            return words->PlainText();
    }
    return "";
}

/// What the step's tool tip says.
std::string TipText()
{
    const Ref<SceneObject> tip = Actions()->focusSupplyUIList.at("Tip");
    const Ref<engine::Label> label = tip->GetComponentInChildren<engine::Label>();
    return label ? label->PlainText() : "";
}

void WaitForTheEnd(JourneyPlayer& player)
{
    player.WaitUntil([] { return !TutorialManager::Instance()->isPlaying(); }, "the tutorial's end");
    EXPECT_EQ(Actions()->CurrentDepth(), TutorialActions::kStartDepth);
    EXPECT_TRUE(Actions()->focusUI.empty());
    EXPECT_FALSE(Actions()->_dimmedObject && Actions()->_dimmedObject->IsActive());
}

} // namespace

TEST_F(LobbyTutorialJourney, AfterTheFirstBattlesTheLobbyLeadsToAFreeLevelUpOfTheGunnerAndThenToTheCar)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::CHARACTER_CAR});
    uint32_t gold = 0;
    uint32_t level = 0;
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        // A reward taken a year ago to the day is not today's: the tutorial's end offers today's.
        const DateTime now = world.now;
        me.State<sandbox::LoginRewards>().lastClaim =
            DateTime(now.Year() - 1, now.Month(), std::min(now.Day(), 28), now.Hour());
        gold = me.gold;
        level = me.characters.at(0).level;
    });
    // The lobby's notices wait for this tutorial.
    player.EnterLobby({.dailyReward = true});

    player.WaitFor("StoryDialoguePopup/_text").Wait(0.5f).Look("character-car-tutorial-dialogue");
    EXPECT_EQ(PlayingTutorial(), TutorialID::CHARACTER_CAR);
    EXPECT_FALSE(player.Sees("StoryDialoguePopup/TapHint")) << "the words move on by themselves";
    player.WaitForGone("StoryDialoguePopup");
    player.WaitUntil([&] { return player.CanTap("LobbyMenuPopup/Character"); }, "the lifted gunner tile");
    EXPECT_FALSE(player.CanTap("LobbyMenuPopup/Battle")) << "under the dimmed layer";
    EXPECT_FALSE(player.Sees("DailyRewardPopup")) << "the daily reward waits for the tutorial";
    player.Wait(0.5f).Look("character-car-tutorial-tile").Tap("LobbyMenuPopup/Character").WaitFor("CharacterPopup");

    player.WaitUntil([&] { return player.CanTap("CharacterPopup/LevelUpArea"); }, "the lifted level-up");
    EXPECT_THAT(player.Reads("CharacterPopup/LevelUpArea"), testing::HasSubstr("Free")) << "while the tutorial plays";
    player.Wait(0.5f).Look("character-car-tutorial-level-up");
    // The word on levelling up leaves the button it speaks of and the way to the next gunner in sight.
    for (const char* name : {"CharacterPopup/LevelUpArea", "CharacterPopup/Next"})
        EXPECT_TRUE(BoundsOf("Tip").Within(player.Find(name)->ScreenBounds()).IsEmpty()) << "the tip covers " << name;
    player.Tap("CharacterPopup/LevelUpArea");
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::END_TUTORIAL).size() == 1; }, "the end at the server");
    {
        const sandbox::Account me = sandbox.Account();
        EXPECT_EQ(me.characters.at(0).level, level + 1);
        EXPECT_EQ(me.gold, gold) << "the tutorial's level-up costs nothing";
        EXPECT_EQ(sandbox.web.Received(WASAPI::LEVEL_UP_CHARACTER).back().at("is_tutorial").to_number<int>(), 1);
    }

    player.WaitUntil([&] { return player.CanTap("CharacterPopup/Back"); }, "the lifted way back");
    player.Look("character-car-tutorial-back").Tap("CharacterPopup/Back").WaitForGone("CharacterPopup");
    player.WaitUntil([&] { return player.CanTap("LobbyMenuPopup/Car"); }, "the lifted car tile");
    player.Wait(0.5f).Look("character-car-tutorial-car").Tap("LobbyMenuPopup/Car").WaitFor("CarPopup");
    player.WaitUntil([&] { return player.CanTap("CarPopup/Back"); }, "the way back from the car");
    player.Wait(0.5f).Look("character-car-tutorial-skins");
    {
        // The word on levelling and skins stands beside the car's panel, not over the buttons it speaks of.
        const Ref<engine::Widget> tip =
            Actions()->focusSupplyUIList.at("Tip")->GetComponentInChildren<engine::Widget>();
        ASSERT_TRUE(tip);
        const engine::Rect overlap = tip->ScreenBounds().Within(player.Find("CarPopup/InfoPanel")->ScreenBounds());
        EXPECT_TRUE(overlap.IsEmpty()) << "the tip covers the car's panel";
    }
    player.Tap("CarPopup/Back").WaitForGone("CarPopup");

    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::CHARACTER_CAR), sandbox::Tutorial::kCleared);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_TUTORIAL).size(), 1u) << "ended once";
    player.WaitFor("DailyRewardPopup").Look("character-car-tutorial-daily-reward");
    // The lobby queued that reward as the tutorial was cleared; the end of the tutorials still follows it, and with
    // it the shop's offer for a new player.
    player.TakeTheDailyReward();
    player.WaitFor("NotificationPopup/NotificationProducts", 10).Look("character-car-tutorial-offer");
    EXPECT_THAT(player.Reads("NotificationPopup"), testing::HasSubstr("All you need for your first night"));
}

TEST_F(LobbyTutorialJourney, RightAfterTheGunnerAndTheCarTheFamilysTutorialOpensItsLockedTile)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::CHARACTER_CAR, TutorialID::FAMILY});
    sandbox.Transact([](sandbox::World& world) { sandbox::MakeRivalFamilies(world); });
    player.EnterLobby();

    TutorialChain{player, sandbox, "family-after-car"}.LevelUpTheGunnerAndSeeTheCar();

    // The family's comes next, on its own, and its words open the tile that it then lifts.
    player.WaitUntil([] { return PlayingTutorial() == TutorialID::FAMILY; }, "the family's tutorial", 20);
    player.WaitUntil([&] { return player.CanTap("LobbyMenuPopup/Family"); }, "the opened, lifted family tile", 30);
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/FamilyLock"));
    player.Wait(0.5f).Look("family-after-car-tile").Tap("LobbyMenuPopup/Family").WaitFor("FamilyPopup");
}

TEST_F(LobbyTutorialJourney, TheGunnersScreenPastTheFirstLeagueLeadsToTryingACostumeOn)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::COSTUME});
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/Character").WaitFor("CharacterPopup");
    player.WaitUntil([&] { return player.CanTap("CharacterPopup/Head"); }, "the lifted head's costumes");
    EXPECT_EQ(PlayingTutorial(), TutorialID::COSTUME);
    EXPECT_FALSE(player.CanTap("CharacterPopup/Body")) << "under the dimmed layer";
    // Any tutorial's prices read free, and the level-up, which this one does not give, cannot be pressed meanwhile.
    EXPECT_THAT(player.Reads("CharacterPopup/LevelUpArea"), testing::HasSubstr("Free"));
    EXPECT_FALSE(player.CanTap("CharacterPopup/LevelUpArea")) << "under the dimmed layer";
    player.Wait(0.5f).Look("costume-tutorial-head").Tap("CharacterPopup/Head");

    player.WaitUntil([&] { return Lifted(10) != nullptr; }, "a lifted costume");
    player.Wait(0.5f).Look("costume-tutorial-costume");
    ASSERT_EQ(Lifted(10).Get(), &player.Find("Costume#1")->GetObject());
    player.TapAt(engine::Widget::Of(*Lifted(10))->ScreenBounds().Center());
    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::COSTUME), sandbox::Tutorial::kCleared);
    EXPECT_TRUE(player.CanTap("CharacterPopup/Body"));
    // The tap that ended the tutorial tried Vera's beret on, and the refresh that gives the prices back leaves it on,
    // its card still the chosen one.
    player.Wait(0.5f).Look("costume-tutorial-tried-on");
    constexpr uint32_t kBeret = 102;
    EXPECT_EQ(player.Find("CharacterPopup")->GetObject().GetComponentInChildren<CharacterCostume>()->ShownHead(),
              kBeret);
    EXPECT_TRUE(player.Sees("Costume#1/SelectionFrame"));
    EXPECT_FALSE(player.Sees("Costume#0/SelectionFrame"));
    // The price the level-up charges is back as soon as the tutorial is over.
    EXPECT_THAT(player.Reads("CharacterPopup/LevelUpArea"),
                testing::AllOf(testing::Not(testing::HasSubstr("Free")), testing::ContainsRegex("[0-9]")));
}

TEST_F(LobbyTutorialJourney, TheLiftedCostumesPriceTriesItOnAndItIsBoughtAtItsPriceOnceTheTutorialIsOver)
{
    TurnTutorialsOn();
    // Vera's beret costs 1,500 gold in the first league.
    constexpr uint32_t kBeretPrice = 1'500;
    StillToPlay(sandbox, {TutorialID::COSTUME});
    sandbox.Give({.gold = 5'000});
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/Character").WaitFor("CharacterPopup");
    player.WaitUntil([&] { return player.CanTap("CharacterPopup/Head"); }, "the lifted head's costumes");
    player.Tap("CharacterPopup/Head");
    player.WaitUntil([&] { return Lifted(10) != nullptr; }, "a lifted costume");

    // The hand stands by the costume's price, which reads free while the tutorial plays. Its tap tries the costume
    // on, as the tip asks, rather than ask a purchase's question under the dimmed layer, its buttons out of reach and
    // its free price a charge.
    player.Wait(0.5f).Tap("Costume#1/BuyButton");
    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::COSTUME), sandbox::Tutorial::kCleared);
    EXPECT_FALSE(player.Sees("InfoPopup"));
    EXPECT_TRUE(sandbox.web.Received(WASAPI::BUY_COSTUME).empty());
    player.WaitUntil([&] { return player.Reads("Costume#1/BuyButton").find("1,500") != std::string::npos; },
                     "the price back");
    player.Look("costume-tutorial-price").Tap("Costume#1/BuyButton").WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::Not(testing::HasSubstr("Free")));
    player.Tap("InfoPopup/BuyButton");
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::BUY_COSTUME).size() == 1; }, "the purchase");
    player.WaitFor("Costume#1/equipButton");
    EXPECT_EQ(sandbox.Account().gold, 5'000u - kBeretPrice);
}

TEST_F(LobbyTutorialJourney, TheFirstStarWonOnASpotShowsItsBoxOnlyOnceTheSpotsRewardsHaveGone)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::STORY_MODE, TutorialID::STORY_REWARD});
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.WaitUntil([&] { return Lifted(1) != nullptr; }, "the lifted episode");
    EXPECT_EQ(PlayingTutorial(), TutorialID::STORY_MODE);
    player.TapAt(engine::Widget::Of(*Lifted(1))->ScreenBounds().Center()).WaitFor("StoryModePopup/SpotPanel", 5);
    WaitForTheEnd(player);

    // The spot is played through: its talk, its cut-scene, skipped, and its last words.
    player.Tap("SpotPanel/Start");
    player.WaitFor("StoryDialoguePopup/_balloonParent/StoryBalloon").Wait(0.4f);
    player.Tap("StoryDialoguePopup/Next").Wait(0.4f).Tap("StoryDialoguePopup/Next").WaitForGone("StoryDialoguePopup");
    player.WaitFor("StoryPopup/Skip", 10).Hold("StoryPopup/Skip").Wait(3.2f).Release().WaitForGone("StoryPopup", 5);
    player.WaitFor("StoryDialoguePopup/_balloonParent/StoryBalloon", 10);
    player.Tap("StoryDialoguePopup/Next").Wait(0.3f).Tap("StoryDialoguePopup/Next").WaitForGone("StoryDialoguePopup");

    // The star starts the box's tutorial, which waits for the rewards and points at the box of the spots' panel.
    player.WaitFor("NotificationPopup/Rewards", 10);
    player.WaitUntil([] { return PlayingTutorial() == TutorialID::STORY_REWARD; }, "the box's tutorial", 10);
    player.Wait(1);
    EXPECT_FALSE(Actions()->focusSupplyUIList.contains("Tip")) << "nothing stands over the rewards";
    for (int page = 0; page < 4 && player.Sees("NotificationPopup/Rewards"); ++page)
        player.Tap("NotificationPopup/Rewards").Wait(0.6f);
    player.WaitForGone("NotificationPopup");
    player.WaitUntil([&] { return Lifted(1) != nullptr; }, "the lifted story box");
    const Ref<SceneObject> box = Lifted(1);
    EXPECT_TRUE(box->IsActive() && box->Parent()->Parent()->name == "SpotPanel") << "the box that shows";
    player.Wait(0.5f).Look("story-reward-tutorial-spots");
    // The tip and the hand leave the episode's words and the box's gauge to be read.
    const SceneObject& spots = *box->Parent()->Parent();
    EXPECT_EQ(WordsUnder(BoundsOf("Tip"), spots), "");
    EXPECT_EQ(WordsUnder(BoundsOf("Hand"), spots), "");
    const Ref<engine::Widget> gauge = box->GetComponentInChildren<engine::Slider>();
    EXPECT_TRUE(BoundsOf("Hand").Within(gauge->ScreenBounds()).IsEmpty()) << "the hand covers the box's gauge";
    // A star is all the first box needs: it opens.
    player.TapAt(engine::Widget::Of(*box)->ScreenBounds().Center()).WaitFor("GachaPopup");
    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::STORY_REWARD), sandbox::Tutorial::kCleared);
}

TEST_F(LobbyTutorialJourney, TheStoryScreenWithAStarShowsTheBoxItFillsAndThenTheCollectionsShowTheirMembers)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::STORY_REWARD, TutorialID::DICTIONARY_MEMBER});
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        me.storyStars = 3;
        // The box was opened a moment ago, so a tap shows what the next one holds.
        me.State<sandbox::StoryState>().boxOpened = world.now;
    });
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.WaitUntil([&] { return player.CanTap("StoryModePopup/StoryBox"); }, "the lifted story box");
    EXPECT_EQ(PlayingTutorial(), TutorialID::STORY_REWARD);
    EXPECT_FALSE(player.CanTap("StoryModePopup/Stars")) << "under the dimmed layer";
    player.Wait(0.5f).Look("story-reward-tutorial-box");
    EXPECT_EQ(WordsUnder(BoundsOf("Tip"), player.Find("StoryModePopup/EpisodePanel")->GetObject()), "");
    EXPECT_EQ(WordsUnder(BoundsOf("Hand"), *Lifted(1)), "");
    player.Tap("StoryModePopup/StoryBox").WaitFor("BoxInfoPopup");
    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::STORY_REWARD), sandbox::Tutorial::kCleared);
    player.Back().WaitForGone("BoxInfoPopup");
    player.Tap("MoneyBarPopup/Back").WaitForGone("StoryModePopup");

    // The collections' tutorial follows the story box's.
    player.Tap("LobbyMenuPopup/MemberCollection").WaitFor("MemberCollectionPopup");
    player.WaitUntil([&] { return Lifted(1) != nullptr; }, "a lifted member");
    EXPECT_EQ(PlayingTutorial(), TutorialID::DICTIONARY_MEMBER);
    EXPECT_EQ(StartedTutorial(sandbox), uint32_t(TutorialID::DICTIONARY_MEMBER));
    player.Wait(0.5f).Look("member-tutorial-card");
    player.TapAt(engine::Widget::Of(*Lifted(1))->ScreenBounds().Center()).WaitFor("MemberDescriptionPopup");
    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::DICTIONARY_MEMBER), sandbox::Tutorial::kCleared);
}

TEST_F(LobbyTutorialJourney, ASponsorsCrateIsOpenedToItsLastCardAndLeavesTheAddOnsTutorialToTheirScreen)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::ADDON});
    // A Friday, whose challenges take any guns.
    sandbox.clock.Set(DateTime{2027, 1, 8, 12});
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    player.Tap("BattleListPopup/Open#1").WaitFor("SponsorBattlePopup", 10);
    player.WaitForGone("SponsorOpen", 8).WaitFor("Battle/Gun1");
    const uint32_t sponsor = LocalUserData::Instance()->CurrentSponsor()->sponsor_idx;
    sandbox.EditPlayer(
        [&](sandbox::World& world, sandbox::Account& me) { sandbox::WinSponsorChallenge(world, me, sponsor); });
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
    player.Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    player.Tap("BattleListPopup/Open#1").WaitFor("SponsorBattlePopup", 10);
    player.WaitFor("Battle/RewardBox/redDot", 5);
    player.Tap("Battle/RewardBox").WaitFor("GachaPopup", 10);

    // Every card is turned by a tap, and the sponsors' screen is the player's own again afterwards.
    for (int tap = 0; tap < 40 && player.Sees("GachaPopup"); ++tap) {
        if (player.CanTap("GachaPopup"))
            player.Tap("GachaPopup");
        player.Wait(0.5f);
    }
    player.WaitForGone("GachaPopup", 10).Wait(1);
    EXPECT_NE(PlayingTutorial(), TutorialID::ADDON) << "it would dim a screen that does not lead to the add-ons";
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");
}

TEST_F(LobbyTutorialJourney, OnADayWhoseMakerThePlayerHasTooFewGunsOfTheSponsorsLeadWaitsAndTheirNoticeShows)
{
    constexpr uint32_t kSponsorsLevel = 11;
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::SPONSOR_LEAGUE_OPEN, TutorialID::SPONSOR_LEAGUE});
    sandbox.Give({.level = kSponsorsLevel});
    // A Thursday, the day of a maker of whose guns the player has two.
    sandbox.clock.Set(DateTime{2027, 1, 7, 12});
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup").Wait(1);
    EXPECT_NE(PlayingTutorial(), TutorialID::SPONSOR_LEAGUE_OPEN) << "it would point at a screen that stays shut";
    player.Tap("BattleListPopup/Open#1").WaitFor("SponsorBattleLockPopup");
    player.Tap("SponsorBattleLockPopup/LABEL_OK").WaitForGone("SponsorBattleLockPopup");
    EXPECT_NE(StatusOf(sandbox, TutorialID::SPONSOR_LEAGUE_OPEN), sandbox::Tutorial::kCleared);
}

TEST_F(LobbyTutorialJourney, AtTheLevelForThemTheAdventuresLeadToTheSponsorsWhoseScreenShowsWhereTheirRulesAre)
{
    constexpr uint32_t kSponsorsLevel = 11;
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::SPONSOR_LEAGUE_OPEN, TutorialID::SPONSOR_LEAGUE});
    sandbox.Give({.level = kSponsorsLevel});
    // A Friday, whose challenge takes any guns.
    sandbox.clock.Set(DateTime{2027, 1, 8, 12});
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    player.WaitUntil([&] { return Lifted(1) != nullptr; }, "the lifted sponsors");
    EXPECT_EQ(PlayingTutorial(), TutorialID::SPONSOR_LEAGUE_OPEN);
    EXPECT_FALSE(player.CanTap("BattleListPopup/Open#0")) << "the story's card lies under the dimmed layer";
    player.Wait(0.5f).Look("sponsor-open-tutorial-card");
    const engine::Rect screen{{}, engine::Screen::Size()};
    const engine::Rect tip = BoundsOf("Tip");
    EXPECT_TRUE(screen.Holds(tip));
    EXPECT_TRUE(tip.Within(engine::Widget::Of(*Lifted(1))->ScreenBounds()).IsEmpty()) << "the tip covers its card";
    EXPECT_TRUE(tip.Within(player.Find("BattleListPopup/Open#0")->ScreenBounds()).IsEmpty())
        << "the tip covers the story's card";
    // A tip of words alone keeps them in its middle.
    const Ref<engine::Label> words = Actions()->focusSupplyUIList.at("Tip")->GetComponentInChildren<engine::Label>();
    EXPECT_NEAR(words->ScreenBounds().Center().y, tip.Center().y, 1);
    EXPECT_EQ(WordsUnder(BoundsOf("Hand"), *Lifted(1)), "") << "the hand on the card leaves its words to be read";
    player.TapAt(engine::Widget::Of(*Lifted(1))->ScreenBounds().Center()).WaitFor("SponsorBattlePopup");

    // The sponsors' screen starts the next tutorial as the first one ends.
    player.WaitUntil([] { return PlayingTutorial() == TutorialID::SPONSOR_LEAGUE; }, "the sponsors' own tutorial");
    EXPECT_EQ(StatusOf(sandbox, TutorialID::SPONSOR_LEAGUE_OPEN), sandbox::Tutorial::kCleared);
    player.WaitUntil([&] { return player.CanTap("SponsorBattlePopup/Help"); }, "the lifted rules");
    EXPECT_FALSE(player.CanTap("SponsorBattlePopup/Start")) << "under the dimmed layer";
    player.Wait(0.5f);
    // The rules' button stands at the screen's foot, and the hand that points at it is wholly on the screen.
    const engine::Rect hand = BoundsOf("Hand");
    EXPECT_TRUE(screen.Holds(hand)) << "the hand is off the screen";
    EXPECT_TRUE(hand.Within(player.Find("SponsorBattlePopup/Help")->ScreenBounds()).IsEmpty());
    player.Look("sponsor-tutorial-rules").Tap("SponsorBattlePopup/Help").WaitFor("SponsorBattleHelpPopup");
    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::SPONSOR_LEAGUE), sandbox::Tutorial::kCleared);
}

TEST_F(LobbyTutorialJourney, TheJobListSendsThreeMembersOnTheFirstJobFinishesItForNothingAndCollectsItsPay)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::VENDETTAL});
    const uint32_t gems = sandbox.Account().gems;
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/JobList").WaitFor("JobListPopup");
    player.WaitUntil([&] { return Lifted(1) != nullptr; }, "the lifted job");
    EXPECT_EQ(PlayingTutorial(), TutorialID::VENDETTAL);
    player.Wait(0.5f).Look("job-tutorial-job");
    player.TapAt(engine::Widget::Of(*Lifted(1))->ScreenBounds().Center()).WaitFor("JobMemberSelectPopup");

    // Three members are lifted at once, and the hand goes from one to the next.
    player.WaitUntil([&] { return Lifted(3) != nullptr; }, "three lifted members");
    player.Wait(0.5f).Look("job-tutorial-members");
    for (int member = 1; member <= 3; ++member)
        player.TapAt(engine::Widget::Of(*Lifted(member))->ScreenBounds().Center()).Wait(0.3f);
    player.WaitUntil([&] { return player.CanTap("JobMemberSelectPopup/Start"); }, "the lifted start");
    player.WaitUntil([&] { return Actions()->focusSupplyUIList.contains("Tip"); }, "the start's tool tip");
    EXPECT_THAT(TipText(), testing::HasSubstr(player.Reads("JobMemberSelectPopup/Start"))) << "names the button";
    // It stands clear of the places, whose pay and level-up buttons the player reads before sending them.
    player.Wait(0.5f);
    const engine::Rect tip = engine::Widget::Of(*Actions()->focusSupplyUIList.at("Tip"))->ScreenBounds();
    for (const char* place : {"Place1", "Place2", "Place3", "MemberLevelUp#0", "MemberLevelUp#1", "MemberLevelUp#2"}) {
        const engine::Rect bounds = player.Find(Format("JobMemberSelectPopup/{0}", place))->ScreenBounds();
        EXPECT_TRUE(tip.max.x <= bounds.min.x || bounds.max.x <= tip.min.x || tip.max.y <= bounds.min.y ||
                    bounds.max.y <= tip.min.y)
            << "the tip over " << place;
    }
    player.Look("job-tutorial-start").Tap("JobMemberSelectPopup/Start").WaitForGone("JobMemberSelectPopup");

    player.WaitUntil([&] { return Lifted(1) && player.CanTap("JobListPopup/FinishNow"); }, "the lifted finish-now");
    EXPECT_THAT(player.Reads("JobListPopup/FinishNow"), testing::HasSubstr("Free"));
    player.Wait(0.5f).Look("job-tutorial-finish").Tap("JobListPopup/FinishNow");
    player.WaitUntil([&] { return Lifted(10) != nullptr; }, "the finished job lifted");
    EXPECT_EQ(sandbox.Account().gems, gems) << "finished for nothing";
    player.Wait(0.5f).Look("job-tutorial-collect");
    player.TapAt(engine::Widget::Of(*Lifted(10))->ScreenBounds().Center());
    WaitForTheEnd(player);
    EXPECT_EQ(StatusOf(sandbox, TutorialID::VENDETTAL), sandbox::Tutorial::kCleared);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_END_JOB_REWARD).size(), 1u);
}

TEST_F(LobbyTutorialJourney, AtTheLevelForAFamilyTheLobbyOpensItsLockedTileAndLeadsToTheFamiliesOnOffer)
{
    TurnTutorialsOn();
    StillToPlay(sandbox, {TutorialID::FAMILY});
    sandbox.Transact([](sandbox::World& world) { sandbox::MakeRivalFamilies(world); });
    // The lobby's notices wait for this tutorial.
    player.EnterLobby();

    player.WaitFor("StoryDialoguePopup/_text");
    EXPECT_EQ(PlayingTutorial(), TutorialID::FAMILY);
    EXPECT_TRUE(player.Sees("LobbyMenuPopup/FamilyLock")) << "locked until the tutorial is over at the server";
    player.Wait(0.5f).Look("family-tutorial-dialogue").WaitForGone("StoryDialoguePopup");
    player.WaitUntil([&] { return player.CanTap("LobbyMenuPopup/Family"); }, "the opened, lifted family tile");
    EXPECT_EQ(StatusOf(sandbox, TutorialID::FAMILY), sandbox::Tutorial::kCleared);
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/FamilyLock"));
    player.Wait(0.5f).Look("family-tutorial-tile");
    EXPECT_TRUE(HandPointsAt("LobbyMenuPopup", "Family"));
    player.Tap("LobbyMenuPopup/Family").WaitFor("FamilyPopup");

    player.WaitUntil([&] { return Lifted(1) != nullptr; }, "a lifted family");
    player.Wait(0.5f).Look("family-tutorial-families");
    player.TapAt(engine::Widget::Of(*Lifted(1))->ScreenBounds().Center()).WaitFor("UserFamilyPopup");
    WaitForTheEnd(player);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_TUTORIAL).size(), 1u) << "ended once";
    // The lobby's dialogs that waited for the tutorial come now, and then the rest is the player's own.
    player.WaitUntil(
        [&] {
            for (const std::string_view notice : {"ContentsLeagueUnlockPopup/See", "ContentsLeagueUnlockPopup/Next"}) {
                if (player.CanTap(notice))
                    player.Tap(notice);
            }
            return player.CanTap("UserFamilyPopup/Join");
        },
        "the family's page");
}
