/*
 * Checks how guides tied to level or league are queued, played, and reflected in the screens that
 * carry them. A checker on a screen sets its targets from the guide rows and hands due guides to
 * the manager, which plays them one at a time, by kind and then by arrival. The run's table of
 * guides, the player's level, the tutorial switch and the saved preferences are shared state, so a
 * row that leaves the table or a level that is raised changes what later calls do. Other tests
 * drive the entries, the guide panel, the flight effect and the league popup directly, without a
 * checker.
 */
#include "core/radio_station.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"
#include "data/master/rows/lobby.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/label.h"
#include "lobby/shell/guides/contents_guide_checker.h"
#include "lobby/shell/guides/contents_guide_entries.h"
#include "lobby/shell/guides/contents_unlock_popups.h"
#include "lobby/shell/guides/guide_type_ui.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/local_user_data.h"
#include "support/frames.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"
#include "tutorials/tutorial_manager.h"

namespace {

using MasterData::MasterContentsGuide;

/// Lock the story until level 3; open talents at level 2 for good at 3; a guide and a notice; a crew tile enabled at 2.
constexpr char kGuides[] = "ID,ConditionType,Value,CompleteType,CompleteValue,GuideType,TitleID,DescID,DetailDescID\n"
                           "1,Level,1,Level,3,Lock,Guide_Story,Guide_Story_Desc,Guide_Story_Lock\n"
                           "2,Level,2,Level,3,Open,Guide_Talents,Guide_Talents_Desc,Guide_Talents_Open\n"
                           "3,Level,1,League,5,Guide,Guide_Gold,Guide_Gold_Desc,Guide_Gold_Desc\n"
                           "4,League,2,League,4,Noti,Guide_League,Guide_League_Desc,Guide_League_Desc\n"
                           "5,Level,1,Level,2,Enable,Guide_Crew,Guide_Crew_Desc,Guide_Crew_Desc\n"
                           "6,League,3,Count,1,Review,Guide_Review,Guide_Review_Desc,Guide_Review_Desc\n"
                           "8,Level,1,Addon,1,Guide,Guide_AddOns,Guide_AddOns_Desc,Guide_AddOns_Desc\n";

// Starts a test at level 1 with the table above in place of the sample's guides, and with
// tutorials off. Tests that need a higher level or tutorials set them before they build a screen,
// because a checker judges its targets as it is created.
class ContentsGuides : public WidgetTest {
protected:
    ContentsGuides()
    {
        LoadSampleMasterData();
        LoadMasterTable("master_contents_guide", kGuides);
        // Indexing comes after both loads, so that it covers the replaced guide table and not the
        // sample's rows.
        IndexMasterData();
        LocalUserData::Instance()->user_level = 1;
        // Fixes the order of kinds that the queue tests rely on: an earlier name plays first. A
        // kind left out of this list does not play at all, as the Bogus test shows.
        manager->guideTypes = {"Noti", "Open", "Enable", "Lock", "Guide", "Review"};
        // The tests that are about tutorials switch them on.
        TutorialManager::Instance()->TutorialActive = false;
    }

    static Shared<MasterContentsGuide> Row(uint32_t id)
    {
        return CSVManager::Instance()->contentsGuideTable->FindData(id);
    }
    // A row missing here means that its show is used up for this run, so tests read it as the sign
    // that a guide was taken.
    static bool InTable(uint32_t id) { return CSVManager::Instance()->contentsGuideTable->IsContainData(id); }

    static void TutorialsOn() { TutorialManager::Instance()->TutorialActive = true; }

    Ref<ContentsUnlockManager> manager = ContentsUnlockManager::Instance();
};

/// Remembers the order of its presentations, and keeps each going until it is told to end.
struct Stage {
    std::vector<uint32_t> played;
    // Holds the callback of the latest presentation. Calling it is what lets the manager go on to
    // the next entry.
    Callback<> ending;
    // While true, a presentation stays up until the test calls ending; when false, it finishes
    // inside PlayUnlockAction.
    bool holds = true;
};

// Stands in for a real presentation, so that the tests see the manager's order and timing alone.
// Entries share one Stage, which is why a single list records the order across all of them.
class StagedEntry : public ContentsGuideDataBase {
public:
    StagedEntry(Shared<MasterContentsGuide> row, Shared<Stage> stage, bool once = true)
        : ContentsGuideDataBase(std::move(row)), _stage(std::move(stage)), _once(once)
    {
    }
    // Decides whether the row leaves the table: true for a guide that is used up by its show,
    // false for one that may be queued again.
    bool ShowOnce() const override { return _once; }
    void PlayUnlockAction(Callback<> callback) override
    {
        _stage->played.push_back(ID());
        if (_stage->holds)
            _stage->ending = callback;
        else
            callback();
    }
    void UpdateTarget() override {}

private:
    Shared<Stage> _stage;
    bool _once;
};

TEST_F(ContentsGuides, TheQueuePlaysOneAtATimeByKindThenByArrival)
{
    const auto stage = Make<Stage>();
    // The rows are held here because a guide shown once leaves the table, while queue(2) below
    // still needs row 2 after that.
    std::map<uint32_t, Shared<MasterContentsGuide>> rows;
    for (const uint32_t id : {1, 2, 3, 4, 5})
        rows[id] = Row(id);
    const auto queue = [&](uint32_t id, bool once = true) {
        manager->AddShowContents(rows[id]->GuideType, Make<StagedEntry>(rows[id], stage, once));
    };
    // What is queued together plays by kind: the notice first, then the opening, the enabling and the lock.
    queue(5);
    queue(2);
    queue(1);
    queue(4);
    // Adding an entry does not play it. The choice is made on the next frame, so the four calls
    // above can come in any order and still play by kind.
    EXPECT_TRUE(stage->played.empty());
    RunFrames(1);
    EXPECT_EQ(stage->played, (std::vector<uint32_t>{4}));
    // Four were queued and one is playing, so three remain: the count leaves out the entry on
    // stage, while IsWaiting(4) still says yes to it.
    EXPECT_EQ(manager->RemainContentsGuideCount(), 3);
    EXPECT_TRUE(manager->IsWaiting(4) && manager->IsWaiting(1));

    // A notice that arrives while another plays goes before the older entries of kinds listed after it.
    rows[6] = Row(6);
    // Row 6 is a Review in the table; it is made a notice here to get a second entry of the first
    // kind.
    rows[6]->GuideType = "Noti";
    queue(6);
    // After 4 the order follows guideTypes: 6 is Noti, 2 is Open, 5 is Enable and 1 is Lock,
    // although 5 was queued first of all.
    for (const auto& expected : {std::vector<uint32_t>{4, 6}, {4, 6, 2}, {4, 6, 2, 5}, {4, 6, 2, 5, 1}}) {
        // Ending a presentation frees the stage, and the frame after it starts the next, so one
        // step of this loop adds one number to the list.
        stage->ending();
        RunFrames(1);
        EXPECT_EQ(stage->played, expected);
    }
    EXPECT_FALSE(manager->IsWaiting(4));

    // Shown once: the row has left the run's table, and so is not queued again.
    EXPECT_FALSE(InTable(2));
    // Row 2 is still valid in the map, so the refusal comes from its absence in the table and not
    // from a null row.
    queue(2);
    EXPECT_EQ(manager->RemainContentsGuideCount(), 0);
    // A guide that is not shown once stays, and a presentation with nothing to show costs no frame.
    stage->ending();
    RunFrames(1);
    // With the callback called at once, the manager takes the next entry in the same frame, so
    // both copies of 3 play within the single RunFrames(1).
    stage->holds = false;
    queue(3, false);
    queue(3, false);
    RunFrames(1);
    EXPECT_EQ(stage->played, (std::vector<uint32_t>{4, 6, 2, 5, 1, 3, 3}));
    EXPECT_TRUE(InTable(3));
}

TEST_F(ContentsGuides, AKindMissingFromTheOrderIsReportedAndWaits)
{
    const auto stage = Make<Stage>();
    manager->AddShowContents("Bogus", Make<StagedEntry>(Row(1), stage));
    RunFrames(1);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Contents Guide")));
    EXPECT_TRUE(stage->played.empty());
    // The entry is reported but not dropped; it stays in the queue and accounts for the 1 expected
    // again below.
    EXPECT_EQ(manager->RemainContentsGuideCount(), 1);

    manager->ActiveSystem = false;
    manager->AddShowContents("Open", Make<StagedEntry>(Row(2), stage));
    EXPECT_EQ(manager->RemainContentsGuideCount(), 1) << "a switched-off queue takes nothing";
}

// Items 1, 2 and 5 cover a lock, an opening and an enabling. Item 99 has no row in kGuides and
// shares its target with item 5, so an unknown ID must not disturb the tile that guide 5 governs.
constexpr char kMenu[] = R"(
  <Column with="ContentsGuideChecker" name="Menu">
    <Set field="_GuideList"><Item ID="1" Target="Lock"/><Item ID="2" Target="Talents"/><Item ID="5" Target="Crew"/><Item ID="99" Target="Crew"/></Set>
    <Button name="Lock" text="Guide_Story"/>
    <Button name="Talents" text="Guide_Talents"/>
    <Button name="Crew" text="Guide_Crew"/>
  </Column>)";

TEST_F(ContentsGuides, WithTutorialsOffEverythingIsOpenAndNothingPlays)
{
    Show(kMenu);
    // The player is at level 1, below the level 3 that clears the lock, so it is the tutorial
    // switch and not the level that takes the lock down.
    EXPECT_FALSE(Get("Lock")->GetObject().IsActiveSelf());
    EXPECT_TRUE(Get("Talents")->GetObject().IsActiveSelf());
    EXPECT_TRUE(Get("Crew")->GetObject().IsActiveSelf());
    EXPECT_EQ(manager->RemainContentsGuideCount(), 0);
    // Nothing was queued, so the rows are still there for a later screen.
    EXPECT_TRUE(InTable(1) && InTable(2) && InTable(5));
}

TEST_F(ContentsGuides, BelowTheirLevelsTheLockIsUpAndTheOpeningWaits)
{
    TutorialsOn();
    Show(kMenu);
    RunFrames(1);
    // Level 1: the lock is up and played, the talents are closed, and so is the crew tile, played or not.
    EXPECT_TRUE(Get("Lock")->GetObject().IsActiveSelf());
    EXPECT_FALSE(Get("Talents")->GetObject().IsActiveSelf());
    EXPECT_FALSE(Get("Crew")->GetObject().IsActiveSelf());
    // Guides 1 and 5 are due from level 1 and have been taken, whereas guide 2 is due from level 2
    // and has not been queued.
    EXPECT_FALSE(InTable(1) || InTable(5));

    EXPECT_EQ(manager->RemainContentsGuideCount(), 0);
}

TEST_F(ContentsGuides, ACheckerWithNothingLeftRemovesItself)
{
    TutorialsOn();
    // Level 3 completes both guide 1 and guide 2, which leaves the checker nothing to wait for. It
    // has to be set before CreateChecker, which sets the targets straight away.
    LocalUserData::Instance()->user_level = 3;
    Show(R"(<Column name="Menu"><Button name="Lock"/><Button name="Talents" active="false"/></Column>)");
    std::vector<ContentsGuideData> guides{{.ID = 1, .Target = Ref<SceneObject>{Get("Lock")->GetObject()}},
                                          {.ID = 2, .Target = Ref<SceneObject>{Get("Talents")->GetObject()}}};
    // Looked up once, earlier in the run, and since done with.
    for (const auto& guide : guides) {
        // The lookup has to come before the removal, while the row can still be found in the
        // table.
        guide.Data();
        CSVManager::Instance()->contentsGuideTable->RemoveData(guide.ID);
    }
    Ref<ContentsGuideChecker> checker;
    ASSERT_TRUE(ContentsGuideChecker::CreateChecker(Get("Menu")->GetObject(), guides, checker));
    EXPECT_FALSE(Get("Lock")->GetObject().IsActiveSelf());
    EXPECT_TRUE(Get("Talents")->GetObject().IsActiveSelf());
    RunSeconds(0.2);
    // The reference turns false once the checker is gone, so this proves that it was removed and
    // not merely idle.
    EXPECT_FALSE(checker);
}

TEST_F(ContentsGuides, ALockWhoseShowWasQueuedBeforeItsScreenWasBuiltStillOpensOnceClear)
{
    TutorialsOn();
    Show(R"(<Column name="Menu"><Button name="Lock"/></Column>)");
    // Its show was queued by another screen's checker, which took the row out of the table of guides to show.
    CSVManager::Instance()->contentsGuideTable->RemoveData(1);
    const std::vector<ContentsGuideData> guides{{.ID = 1, .Target = Ref<SceneObject>{Get("Lock")->GetObject()}}};
    Ref<ContentsGuideChecker> checker;
    ASSERT_TRUE(ContentsGuideChecker::CreateChecker(Get("Menu")->GetObject(), guides, checker));
    // The missing row must not be read as a finished guide: at level 1 the lock still has to be
    // up.
    EXPECT_TRUE(Get("Lock")->GetObject().IsActiveSelf());
    RunSeconds(0.2);
    ASSERT_TRUE(checker) << "the lock is still to judge";

    LocalUserData::Instance()->user_level = 3;
    // The signal makes the living checker judge again. No frame runs before the next check, so the
    // lock has to drop within this call.
    RadioStation::ContentsCheckerUpdate();
    EXPECT_FALSE(Get("Lock")->GetObject().IsActiveSelf());
}

TEST_F(ContentsGuides, ANoticePlaysOnceEverAndAReviewIsOfferedOnlyTheFirstTime)
{
    bool ended = false;
    const auto end = Unowned{[&ended] { ended = true; }};
    const auto notice = Make<NotiTypeContents>(Row(4));
    notice->PlayUnlockAction(end);
    EXPECT_FALSE(ended) << "waits its turn in the dialog queue";
    EXPECT_TRUE(NotificationManager::Instance()->HasCustomThings());
    // The mark is saved when the notice enters the dialog queue, before the player has seen it.
    EXPECT_TRUE(ZantoPlayerPrefs::GetBool("ContentsGuide_4"));
    // A new entry for the same row ends at once, so what is remembered lies in the preferences and
    // not in the object.
    Make<NotiTypeContents>(Row(4))->PlayUnlockAction(end);
    EXPECT_TRUE(ended);

    // Row 6 completes at a count of 1. PrePlayAction raises the saved count first, so the first
    // entry reads 1 and is offered, while the second reads 2 and is not, though it is still
    // counted.
    for (const auto& [count, offered] : {std::pair{1, true}, {2, false}}) {
        const auto review = Make<ReviewTypeContents>(Row(6));
        review->PrePlayAction();
        EXPECT_EQ(review->isAvailable, offered);
        EXPECT_EQ(ZantoPlayerPrefs::GetInt("ContentsGuideCount_6"), count);
    }
}

TEST_F(ContentsGuides, ANoticeThatTheDialogQueueRefusesEndsAtOnceButCountsAsPlayed)
{
    TutorialsOn(); // and the early tutorials are not done, so the queue takes no custom things
    bool ended = false;
    // The callback must run even on refusal; otherwise the manager would hold its stage for a
    // notice that never appears.
    Make<NotiTypeContents>(Row(4))->PlayUnlockAction(Unowned{[&ended] { ended = true; }});
    EXPECT_TRUE(ended);
    EXPECT_FALSE(NotificationManager::Instance()->HasCustomThings());
    EXPECT_TRUE(ZantoPlayerPrefs::GetBool("ContentsGuide_4"));
}

TEST_F(ContentsGuides, TheGuidePanelShowsOneGuideAndMovesOnToTheOldestLeft)
{
    TutorialsOn();
    Show(R"(<Column name="Guides" with="GuideTypeCreator" uiObjectTemplate="@GuideTypeUI">
              <Button name="Size" bind="clickBtn"/></Column>)");
    const auto creator = Get<GuideTypeCreator>("Guides");
    const auto target = Ref<SceneObject>{Get("Guides")->GetObject()};
    EXPECT_FALSE(Get("Size")->GetObject().IsActiveSelf());
    // Guide 3 goes in twice, yet the one RemoveGuide(3) below is enough to bring up guide 8.
    for (const uint32_t id : {3, 3, 8})
        creator->AddGuide(Make<GuideTypeContents>(Row(id), target));
    RunFrames(1);
    EXPECT_EQ(player.Reads("Guides/Title"), "Gold League");
    EXPECT_TRUE(Get("Size")->GetObject().IsActiveSelf());

    creator->ChangeSize();
    // The default passed here is true, so false can only come from a stored value and not from a
    // missing key.
    EXPECT_FALSE(ZantoPlayerPrefs::GetBool("ContentsGuide_3", true));
    // Folding the panel scales its width to nothing and leaves the object active; it is
    // deactivated once no guide is left.
    EXPECT_EQ(creator->UI->UI->LocalScale().x, 0);
    creator->ChangeSize();
    EXPECT_EQ(creator->UI->UI->LocalScale().x, 1);

    creator->RemoveGuide(3);
    RunFrames(1);
    EXPECT_EQ(player.Reads("Guides/Title"), "Add-ons");
    creator->RemoveGuide(8);
    // Removing the last guide hides the panel and its size button together, the state the button
    // had before the first guide came.
    EXPECT_FALSE(creator->UI->UI->IsActiveSelf());
    EXPECT_FALSE(Get("Size")->GetObject().IsActiveSelf());
}

// With a duration of 0 the first frame is also the last: the effect is switched on, placed on its
// goal, and its finished event moves the graph from Fly to Done. Goal and Spark share a parent and
// an anchor, so their local positions can be compared directly.
TEST_F(ContentsGuides, AnImmediateFlightLandsOnItsFirstFrame)
{
    Show(R"(<Panel>
      <Stack name="Goal" anchor="Center" size="1" position="120 -60 0"/>
      <Stack name="Spark" anchor="Center" size="1" active="false"/>
      <StateGraph name="Graph">
        <GraphState name="Fly" on="Landed:Done">
          <ContentsOpenPerformance UseMove="true" PerformanceDuration="0" X_curve="linear 0: 0; 1: 1" Y_curve="linear 0: 0; 1: 1"
                                   TargetObject="Goal" EffectObject="Spark" finished="Landed"/>
        </GraphState>
        <GraphState name="Done"/>
      </StateGraph>
    </Panel>)");
    RunFrames(1);
    EXPECT_EQ(Get<engine::StateGraph>("Graph")->CurrentState(), "Done");
    EXPECT_TRUE(Get("Spark")->GetObject().IsActiveSelf());
    EXPECT_EQ(Get("Spark")->GetObject().LocalPosition(), Vec3(120, -60, 0));
}

TEST_F(ContentsGuides, TheLeagueUnlockNamesItsGunsAndClosesAfterTheLast)
{
    const auto popupOf = [&](size_t guns) {
        Show("<ContentsLeagueUnlockPopup name='Popup'/>");
        auto all = GunsOfLeague(1);
        // Takes the first guns of the league, so the number asked for must not exceed the league's
        // size; the ASSERT_GE below guarantees the 3 used here.
        ContentsLeagueUnlockPopup::Guns queue(all.begin(), all.begin() + static_cast<ptrdiff_t>(guns));
        const auto popup = Get<ContentsLeagueUnlockPopup>("Popup");
        static_cast<PopupBase&>(*popup).OnOpenEnter(queue, [] {});
        return popup;
    };
    ASSERT_GE(GunsOfLeague(1).size(), 3u);
    EXPECT_EQ(popupOf(1)->labelContents->Text(), "Sparrow is now yours to find!");
    // The first gun is named and the others are counted: 3 guns give Sparrow and 3 - 1 = 2 more.
    EXPECT_EQ(popupOf(3)->labelContents->Text(), "Sparrow and 2 more are now yours to find!");
    const auto empty = popupOf(0);
    // An empty queue is a valid input and leaves the label blank.
    EXPECT_EQ(empty->labelContents->Text(), "");
    EXPECT_EQ(GunsOfLeague(2).size(), 2u);
}

/// The sample content's own guides, as the game loads them.
class SampleContentsGuides : public WidgetTest {
protected:
    SampleContentsGuides()
    {
        LoadSampleMasterData();
        TutorialManager::Instance()->TutorialActive = true;
    }
};

TEST_F(SampleContentsGuides, TheStoryOpensAtTheSameLevelInTheLobbyAndAmongTheAdventures)
{
    // The lobby's story tile keeps its lock until the guide is clear; the adventures' story card opens once the guide
    // is clear or due. Both open at level 3, where the guide's texts say that the story opens.
    const auto story = MasterTable::Instance()->master_contents_guide.First(&MasterContentsGuide::ID, 1u);
    ASSERT_TRUE(story);
    for (const auto& [level, open] : {std::pair{1u, false}, {2u, false}, {3u, true}, {4u, true}}) {
        LocalUserData::Instance()->user_level = level;
        EXPECT_EQ(MasterDataExtension::IsClear(story), open) << "the lobby's tile at level " << level;
        // Both checks expect the same value, so IsGuideAvailable must be false at levels 1 and 2.
        // If it were true there, the card would open while the tile is still locked.
        EXPECT_EQ(MasterDataExtension::IsClear(story) || MasterDataExtension::IsGuideAvailable(story), open)
            << "the adventures' card at level " << level;
    }
}

} // namespace
