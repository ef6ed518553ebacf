/*
 * Opens the battle result screen with made-up records and checks its buttons, where they lead, and
 * which rewards and headings it shows. A record goes in through the popup's opening call, and the
 * battle type is set on the manager beforehand. The exits noted by the manager and the closes
 * counted by a listener tell where a button led. Some tests wait for the presentation to run to
 * its end, while others call the panels' update methods directly. The rules for the zone of OK,
 * for the buttons during a tutorial, for the order of elements and for the placing of rows are
 * tested without the whole screen.
 */
#include "battle/hud/battle_hud.h"
#include "battle/hud/results/game_result_popup.h"
#include "battle/hud/results/result_elements.h"
#include "battle/hud/results/result_ui.h"
#include "core/event_messenger.h"
#include "data/master/defs/defs_reward.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "engine/ui/tween.h"
#include "engine/ui/widget.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"

namespace {

using Reward = DefsReward::RewardType;

// Builds a record with two stars whether won or lost. Each reward is copied into a shared object
// of its own, so the caller's list may go away afterwards.
Shared<MasterData::BattleResult> Result(bool win, std::vector<MasterData::BaseReward> rewards = {})
{
    auto result = Make<MasterData::BattleResult>();
    result->result = win ? MasterData::BattleResult::kWin : 1;
    result->star_count = 2;
    for (const auto& reward : rewards)
        result->rewards.push_back(Make<MasterData::BaseReward>(reward));
    return result;
}

class ResultScreen : public BattleHudTest {
protected:
    // Listening starts before any popup opens, so no close can be missed.
    ResultScreen() { closer = CloseListener::Listen(); }

    /// The result screen of a battle of that type, opened with the record.
    Ref<GameResultPopup> Open(BattleType type, const std::optional<GameResultPopupData>& record)
    {
        // Set before the popup opens, because the battle type decides which panel and buttons it
        // makes.
        manager->battleType = type;
        // Tests open several screens in a loop. The running number gives each its own name, so
        // that Get finds the new popup and not an earlier one.
        const std::string name = Format("Result{0}", ++_opened);
        Show(Format(R"(<GameResultPopup name="{0}"/>)", name));
        const auto popup = Get<GameResultPopup>(name);
        // A missing record is passed as an empty Any, which is a different input from a record
        // whose result is null. The popup has to cope with both.
        static_cast<PopupBase&>(*popup).OnOpenEnter(record ? Any{*record} : Any{}, [] {});
        RunFrames(2);
        return popup;
    }

    // Keeps the order of the buttons, which the tests rely on when they take the first one.
    static std::vector<std::string> Names(const GameResultPopup& popup)
    {
        std::vector<std::string> names;
        for (const auto& button : popup.Buttons())
            names.push_back(button.buttonName);
        return names;
    }

    Ref<CloseListener> closer;

private:
    int _opened = 0;
};

// The first button is "OK" after a story win but "Play again" after a story loss, so the expected
// zone changes from the lobby to the story with it. A friendly battle leads to the family either
// way.
TEST_F(ResultScreen, TheButtonsAndWhereTheyLeadFollowTheKindOfBattle)
{
    struct Case {
        BattleType type;
        bool win;
        std::vector<std::string> buttons;
        GAME_ZONE_TYPE first;
        /// The first button's picture; the play-again button keeps its look's.
        std::string icon;
    };
    const std::vector<Case> cases{
        {BattleType::PVP_AI, false, {"Lobby", "Play again"}, GAME_ZONE_TYPE::Lobby, "icon_home"},
        {BattleType::PVE_Story, true, {"OK"}, GAME_ZONE_TYPE::Lobby, "icon_check"},
        {BattleType::PVE_Story, false, {"Play again"}, GAME_ZONE_TYPE::Story, ""},
        {BattleType::PVP_FriendlyBattle, false, {"Family"}, GAME_ZONE_TYPE::Family, "icon_family"},
        {BattleType::PVP_FriendlyBattle, true, {"Family"}, GAME_ZONE_TYPE::Family, "icon_family"},
    };
    for (const auto& [type, win, buttons, first, icon] : cases) {
        const auto popup = Open(type, GameResultPopupData{Result(win), {}, {}});
        EXPECT_EQ(Names(*popup), buttons) << EnumName(type) << (win ? " won" : " lost");
        EXPECT_EQ(popup->Buttons().front().buttonIcon, icon) << EnumName(type) << (win ? " won" : " lost");
        // The manager and the listener are shared by all cases. The exits are emptied and the
        // closes compared with the count before the tap, so that each case sees just its own.
        manager->exits.clear();
        const int closes = closer->closes;
        // Runs the stored callback itself, which needs no wait for the buttons to appear on the
        // screen.
        popup->Buttons().front().clickCallback();
        EXPECT_EQ(closer->closes, closes + 1);
        EXPECT_EQ(manager->exits, std::vector{first}) << EnumName(type) << (win ? " won" : " lost");
    }
}

// Covers both no record at all and a record holding a null result. Neither offers a button, so the
// timed exit is the way out. The waits of 4.8 and 0.3 seconds put the exit on either side of five.
TEST_F(ResultScreen, WithoutAResultThePlayerIsTakenToTheLobbyAfterFiveSeconds)
{
    for (const auto& record :
         {std::optional<GameResultPopupData>{}, std::optional{GameResultPopupData{nullptr, {}, {}}}}) {
        manager->exits.clear();
        const auto popup = Open(BattleType::PVP_AI, record);
        EXPECT_TRUE(popup->Buttons().empty());
        RunSeconds(4.8);
        EXPECT_TRUE(manager->exits.empty());
        RunSeconds(0.3);
        EXPECT_EQ(manager->exits, std::vector{GAME_ZONE_TYPE::Lobby});
    }
}

// The list returned by Buttons is ready early, while the grid gets its cells when the presentation
// is over. This test therefore reads the labels and pictures from the cells themselves.
TEST_F(ResultScreen, ThePresentationEndsWithTheButtons)
{
    const auto popup = Open(BattleType::PVP_AI, GameResultPopupData{Result(true, {{Reward::GOLD, 0, 300}}), {}, {}});
    const auto& grid = popup->buttonGrid;
    EXPECT_TRUE(grid->cellList.empty()) << "no way out while the result presents itself";
    RunSeconds(5.5);
    // Stops here if the buttons are late, as the loop below would otherwise compare empty lists
    // and say little about the cause.
    ASSERT_EQ(grid->cellList.size(), 2u);
    std::vector<std::string> shown;
    std::vector<std::string> pictures;
    for (const auto& cell : grid->cellList) {
        const auto button = cell->GetObject().GetComponentInChildren<ButtonBase>();
        shown.push_back(button->buttonlabel->Text());
        pictures.push_back(button->buttonicon->ImageName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Lobby", "Play again"}));
    EXPECT_EQ(pictures, (std::vector<std::string>{"icon_home", "icon_refresh"}));
}

TEST_F(ResultScreen, TheButtonsComeInAndTakeNoTapUntilTheyAreIn)
{
    const auto popup = Open(BattleType::PVP_AI, GameResultPopupData{Result(false), {}, {}});
    const auto& grid = popup->buttonGrid;
    // Goes frame by frame to catch the moment at which the cells appear, since a fixed wait could
    // land after the buttons are already in. The limit of 600 frames keeps a screen that never
    // shows them from hanging the test.
    for (int frame = 0; frame < 600 && grid->cellList.empty(); ++frame)
        RunFrames(1);
    ASSERT_FALSE(grid->cellList.empty());
    ASSERT_TRUE(popup->buttonsIn);
    const auto tapOk = [&] {
        // Goes through the button's own click and not the stored callback, so whatever holds taps
        // back is part of the test.
        grid->cellList.front()->GetObject().GetComponentInChildren<ButtonBase>()->button->OnClick();
    };
    // Taps still meant for the battle's fire button, as the buttons come in.
    tapOk();
    // Half the duration leaves the grid partly transparent, and a tap must still do nothing. The
    // full duration after it makes one and a half in all, well past the end, where the same tap
    // leads to the lobby.
    RunSeconds(popup->buttonsIn->duration / 2);
    EXPECT_LT(engine::Widget::Of(grid->GetObject())->Alpha(), 1);
    tapOk();
    EXPECT_TRUE(manager->exits.empty());
    RunSeconds(popup->buttonsIn->duration);
    EXPECT_FLOAT_EQ(engine::Widget::Of(grid->GetObject())->Alpha(), 1);
    tapOk();
    EXPECT_EQ(manager->exits, std::vector{GAME_ZONE_TYPE::Lobby});
}

// A tutorial sends an ordinary battle's OK to the battle preparation, but a friendly battle keeps
// its way to the family even then. The flag is varied for the sponsor battle alone: true leads
// back to its preparation, false to the list of battles.
TEST(ResultButtons, OkLeadsByTheKindOfBattleAndTheTutorialPlaying)
{
    using enum GAME_ZONE_TYPE;
    const std::vector<std::tuple<BattleType, TutorialID, bool, GAME_ZONE_TYPE>> cases{
        {BattleType::PVP_AI, TutorialID::INVALID, false, Lobby},
        {BattleType::PVP_AI, TutorialID::BATTLE_03, false, PVPBattleReady},
        {BattleType::Tutorial, TutorialID::BATTLE_04, false, PVPBattleReady},
        {BattleType::PVP_FriendlyBattle, TutorialID::BATTLE_03, false, Family},
        {BattleType::PVE_Sponsor, TutorialID::INVALID, true, SponsorBattleReady},
        {BattleType::PVE_Sponsor, TutorialID::INVALID, false, BattleList},
        {BattleType::PVE_Story, TutorialID::INVALID, false, Lobby},
    };
    for (const auto& [type, tutorial, enterable, zone] : cases)
        EXPECT_EQ(GameResultPopup::OkZone(type, tutorial, enterable), zone)
            << EnumName(type) << " " << EnumName(tutorial);
}

TEST(ResultButtons, ATutorialTakesPlayAgainAwayButLeavesAWayOut)
{
    const auto retry = SceneObject::Create("Retry")->AddComponent<ButtonBase>();
    const auto confirm = SceneObject::Create("Confirm")->AddComponent<ButtonBase>();
    const ButtonGridCellData lobby{.buttonTemplate = confirm, .buttonName = "Lobby"};
    std::vector<ButtonGridCellData> pvp{{.buttonTemplate = confirm, .buttonName = "Lobby"},
                                        {.buttonTemplate = retry, .buttonName = "Play again"}};
    // Changes the list in place. Of the two buttons, the one made from the retry template goes and
    // the lobby stays, so the spare lobby button is not added a second time.
    GameResultPopup::KeepDuringTutorial(pvp, retry, lobby);
    ASSERT_EQ(pvp.size(), 1u);
    EXPECT_EQ(pvp.front().buttonName, "Lobby");
    std::vector<ButtonGridCellData> lostStory{{.buttonTemplate = retry, .buttonName = "Play again"}};
    // Here taking the retry button away leaves nothing, so the spare lobby button is put in and
    // the player can still leave.
    GameResultPopup::KeepDuringTutorial(lostStory, retry, lobby);
    ASSERT_EQ(lostStory.size(), 1u);
    EXPECT_EQ(lostStory.front().buttonName, "Lobby");
}

/// A sequence of elements, each ending when told.
class ResultSequence : public WidgetTest {};

// The names in `elements` set the order. UpdateUI starts A and leaves B hidden; ending A and then
// B brings up C, and the end of C is what calls the controller's own end. The callback is set
// before UpdateUI, so an end that came too early would be counted.
TEST_F(ResultSequence, AControllerPresentsItsElementsInTurnAndEndsOnceAfterTheLast)
{
    const auto root = Show(R"(<Widget name="Result" with="ResultUIController" elements="A B C">
        <Widget name="A" with="ResultElementBaseUI"/><Widget name="B" with="ResultElementBaseUI"/>
        <Widget name="C" with="ResultElementBaseUI"/>
      </Widget>)");
    const auto controller = Get<ResultUIController>("Result");
    int ends = 0;
    controller->endResult = Unowned{[&ends] { ++ends; }};
    controller->UpdateUI(GameResultPopupData{Result(true), {}, {}}, BattleType::PVP_AI);
    EXPECT_TRUE(root->FindDescendant("A")->IsActiveSelf());
    EXPECT_FALSE(root->FindDescendant("B")->IsActiveSelf());
    for (const char* name : {"A", "B"})
        Get<ResultElementBaseUI>(name)->EndElement();
    EXPECT_TRUE(root->FindDescendant("C")->IsActiveSelf());
    EXPECT_EQ(ends, 0);
    Get<ResultElementBaseUI>("C")->EndElement();
    EXPECT_EQ(ends, 1);
}

TEST_F(ResultSequence, WidgetRowsAreCentredByTheFirstRowAndStartOneRowDown)
{
    Show(R"(<Widget><Widget name="Pivot" size="0"/>
        <Widget name="Rows" with="ResultObjects" pivotWidget="Pivot" countColumn="2" spaceWidth="10" spaceHeight="20"/>
        <Widget name="Items"><Repeat count="3"><Widget size="100 40"/></Repeat></Widget></Widget>)");
    const auto rows = Get<ResultObjects>("Rows");
    // Lets the layout run once before the rows are worked out from the widgets' sizes.
    RunFrames(1);
    for (const auto& child : Get("Items")->GetObject().Children())
        rows->AddWidget(child);
    rows->UpdateWidgetPosition();
    std::vector<Vec3> placed;
    for (const auto& widget : rows->widgets)
        placed.push_back(widget->GetObject().LocalPosition());
    // A column takes 100 + 10, its space included, so two make 220. Half of that to the left is
    // -110, and half a widget back gives -60; the next is 110 further, at 50. A row takes 40 + 20,
    // so the first lies at -60 and the second at -120. The third widget is alone in its row but
    // keeps the first column's place and is not centred by itself.
    EXPECT_EQ(placed, (std::vector<Vec3>{{-60, -60, 0}, {50, -60, 0}, {-60, -120, 0}}));
}

class VictoryRewards : public ResultScreen {};

// Of three rewards the box has its own card, which leaves two cells in the grid and moves the
// rewards' root 107 to the left. Of the three badge ids, 99 has no row, so two icons remain.
TEST_F(VictoryRewards, ABoxGoesOnItsCardAndTheOtherRewardsBesideIt)
{
    // Cleared first, so that finding it true below shows that this screen set it.
    LocalUserData::Instance()->has_new_pvp_box = false;
    auto result = Result(true, {{Reward::PVP_BOX, 13, 1}, {Reward::GOLD, 0, 300}, {Reward::GEM, 0, 5}});
    result->performance_ids = {1, 99, 3};
    const auto popup = Open(BattleType::PVP_AI, GameResultPopupData{result, {}, {}});
    const auto victory = popup->GetObject().GetComponentInChildren<PVPVictoryUI>();
    // Both calls fill the panel at once, without waiting for the presentation to reach it.
    victory->UpdateReward();
    victory->ShowPerformanceIcon();
    EXPECT_TRUE(LocalUserData::Instance()->has_new_pvp_box);
    EXPECT_TRUE(victory->pvpBoxRewardTemplate->IsActiveSelf());
    EXPECT_FALSE(victory->objectPvpBoxNoSlot->IsActiveSelf());
    EXPECT_EQ(victory->objectRewardRoot->LocalPosition(), (Vec3{-107, 0, 0}));
    EXPECT_EQ(victory->gridReward->cellList.size(), 2u);
    EXPECT_EQ(victory->performanceIconGrid->cellList.size(), 2u) << "a badge without a row is left out";
    EXPECT_TRUE(victory->rewardSection->IsActiveSelf());
    EXPECT_TRUE(victory->badgeSection->IsActiveSelf());
}

// Without a box the rewards' root stays at zero, in contrast to its shift beside a card, and both
// sections are hidden along with their headings.
TEST_F(VictoryRewards, AFriendlyWinWithoutRewardsShowsNoEmptySlots)
{
    const auto popup = Open(BattleType::PVP_FriendlyBattle, GameResultPopupData{Result(true), {}, {}});
    const auto victory = popup->GetObject().GetComponentInChildren<PVPVictoryUI>();
    victory->UpdateReward();
    victory->ShowPerformanceIcon();
    EXPECT_FALSE(victory->objectPvpBoxNoSlot->IsActiveSelf());
    EXPECT_TRUE(victory->gridReward->cellList.empty());
    EXPECT_EQ(victory->objectRewardRoot->LocalPosition(), Vec3{});
    EXPECT_FALSE(victory->rewardSection->IsActiveSelf()) << "no empty heading";
    EXPECT_FALSE(victory->badgeSection->IsActiveSelf()) << "no empty heading";
}

// The defeat panel is read right after opening, with no call to update it, so its rewards must be
// filled in by then.
TEST_F(VictoryRewards, ADefeatShowsItsRewardsHeadingOnlyOverRewards)
{
    struct Case {
        BattleType type;
        std::vector<MasterData::BaseReward> rewards;
        size_t cells;
    };
    const std::vector<Case> cases{
        {BattleType::PVP_FriendlyBattle, {}, 0},
        {BattleType::PVP_AI, {{Reward::GOLD, 0, 120}}, 1},
    };
    for (const auto& [type, rewards, cells] : cases) {
        const auto popup = Open(type, GameResultPopupData{Result(false, rewards), {}, {}});
        const auto defeat = popup->GetObject().GetComponentInChildren<PVPDefeatUI>();
        ASSERT_TRUE(defeat) << EnumName(type);
        EXPECT_EQ(defeat->rewardSection->IsActiveSelf(), cells > 0) << EnumName(type);
        EXPECT_EQ(defeat->gridReward->cellList.size(), cells) << EnumName(type);
    }
}

// Running out of time counts as a cause and keeps the heading; LDI_NONE alone hides it. The cause
// travels in the record's second part, beside the result.
TEST_F(VictoryRewards, ADefeatShowsTheFinalBlowHeadingOnlyOverWhatDealtIt)
{
    using ZantoPacket::EnumLastDamageInfo;
    for (const EnumLastDamageInfo from :
         {EnumLastDamageInfo::LDI_NONE, EnumLastDamageInfo::LDI_TIMEOVER, EnumLastDamageInfo::LDI_DRIVER}) {
        const auto popup = Open(BattleType::PVP_AI, GameResultPopupData{Result(false, {}), {.FromWhere = from}, {}});
        const auto defeat = popup->GetObject().GetComponentInChildren<PVPDefeatUI>();
        ASSERT_TRUE(defeat) << EnumName(from);
        EXPECT_EQ(defeat->lastDamageSection->IsActiveSelf(), from != EnumLastDamageInfo::LDI_NONE) << EnumName(from);
    }
}

// The heading and the cells are checked together: a single reward gives the section and one cell,
// none gives neither.
TEST_F(VictoryRewards, AStoryWinShowsItsRewardsHeadingOnlyOverRewards)
{
    for (const bool rewarded : {false, true}) {
        const std::vector<MasterData::BaseReward> rewards =
            rewarded ? std::vector<MasterData::BaseReward>{{Reward::GOLD, 0, 80}}
                     : std::vector<MasterData::BaseReward>{};
        const auto popup = Open(BattleType::PVE_Story, GameResultPopupData{Result(true, rewards), {}, {}});
        const auto victory = popup->GetObject().GetComponentInChildren<PVEVictoryUI>();
        ASSERT_TRUE(victory) << rewarded;
        EXPECT_EQ(victory->rewardSection->IsActiveSelf(), rewarded) << rewarded;
        EXPECT_EQ(victory->rewardGrid->cellList.size(), rewarded ? 1u : 0u) << rewarded;
    }
}

TEST_F(VictoryRewards, OnlyAStoryWinsFirstClearSaysWhatItClearedWithItsStar)
{
    for (const bool replay : {false, true}) {
        // Has to be set before the screen opens, since the popup reads it while it builds the
        // story panel.
        ScenarioManager::Instance()->IsReplaying = replay;
        const auto popup = Open(BattleType::PVE_Story, GameResultPopupData{Result(true), {}, {}});
        const auto victory = popup->GetObject().GetComponentInChildren<PVEVictoryUI>();
        ASSERT_TRUE(victory) << replay;
        const auto heading = engine::Localize("Label_Result_StoryCleared");
        bool said = false;
        // A label counts only while it is active, so a heading that is in the layout but hidden is
        // not taken as said. Its plain text is compared, so any styling inside the label does not
        // matter.
        for (const auto& label : popup->GetObject().GetComponentsInChildren<engine::Label>())
            said = said || (label->GetObject().IsActive() && label->PlainText() == heading);
        EXPECT_EQ(said, !replay) << (replay ? "a replay" : "a first clear");
        EXPECT_EQ(victory->PveStar->IsActive(), !replay);
    }
}

} // namespace
