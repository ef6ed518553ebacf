/*
 * Runs the tutorial's step actions inside small state graphs and reads the outcome from the
 * graph's current state, the labels and the toolbox. A test starts a graph from a template,
 * changes the battle or raises an event, lets frames pass where the action polls, then checks
 * whether the graph has moved on. The templates must be added before a graph is started, and
 * battle steps also need the open screen or a gunner. The aim guide, the loading page and the
 * dialogue's memory are driven directly, without a graph.
 */
#include "battle/guns/gun_base.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/input/aim_button.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "net/web/local_user_data.h"
#include "net/web/records/account_records.h"
#include "support/frames.h"
#include "support/gunners.h"
#include "support/widget_fixture.h"
#include "tutorials/aim_control_guide.h"
#include "tutorials/dialogue_tutorial.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"

namespace {

/// The graphs of the steps below, each starting in "Run" and moving on to "Done" by the event "Go".
void AddStepGraphs()
{
    // The pattern varies where a step calls for it: TestFocusKept has no other state to go to,
    // TestIsCleared branches on Yes or No, TestAnchor goes on through next without an event, and
    // TestLoading is a page with no graph. "Again" leads TestShareOfDamage back to Run, so that
    // its step can be entered twice.
    engine::Templates::Add(R"(<Templates>
        <Template name="TestShareOfDamage">
          <StateGraph start="Run" on="Go:Done">
            <GraphState name="Run"><DamageCheck AddShooter="true" AddCar="true" Percent="50" More="Go"/></GraphState>
            <GraphState name="Done" on="Again:Run"/>
          </StateGraph>
        </Template>
        <Template name="TestAmountOfDamage">
          <Object>
            <Label name="Progress"/>
            <StateGraph start="Run" on="Go:Done">
              <GraphState name="Run"><DamageCheck AddShooter="true" CheckAmount="true" CompareAmount="30" More="Go"
                                                  LabelObject="Progress"/></GraphState>
              <GraphState name="Done"/>
            </StateGraph>
          </Object>
        </Template>
        <Template name="TestLayerOnce">
          <StateGraph start="Run" on="Go:Done">
            <GraphState name="Run"><LayerToTutorial id="1" popupName="FirePanel" enableUINames="Fire" isAlways="false"
                                                    EndEvent="Go"/></GraphState>
            <GraphState name="Done"/>
          </StateGraph>
        </Template>
        <Template name="TestFocusKept">
          <StateGraph start="Run">
            <GraphState name="Run"><FocusObject id="1" popupName="FirePanel" enableUINames="Fire"/></GraphState>
          </StateGraph>
        </Template>
        <Template name="TestTwoTips">
          <StateGraph start="Run" on="Go:Done">
            <GraphState name="Run"><ShowTutorialToolTip Finished="Go">
              <Set field="list">
                <Item id="b" popupName="FirePanel" targetObject="Fire" Name="TutorialToolTip" stringid="LEAVE_BATTLE_ME"/>
                <Item id="a" popupName="FirePanel" targetObject="Fire" Name="TutorialToolTip" stringid="LEAVE_BATTLE_ME"/>
              </Set>
            </ShowTutorialToolTip></GraphState>
            <GraphState name="Done"/>
          </StateGraph>
        </Template>
        <Template name="TestIsCleared">
          <StateGraph start="Run">
            <GraphVariable name="Which" type="String"/>
            <GraphState name="Run" on="Yes:Cleared No:NotCleared">
              <CheckTutorialComplete id="ARMORY" Complete="Yes" NotComplete="No"/>
            </GraphState>
            <GraphState name="Cleared"/><GraphState name="NotCleared"/>
          </StateGraph>
        </Template>
        <Template name="TestHits">
          <Object>
            <Label name="Progress"/>
            <StateGraph start="Run" on="Go:Done">
              <GraphState name="Run"><CheckHitPoint CheckAmount="3" labelObject="Progress" finished="Go"/></GraphState>
              <GraphState name="Done"/>
            </StateGraph>
          </Object>
        </Template>
        <Template name="TestAnchor">
          <StateGraph start="Run">
            <GraphVariable name="Anchor" type="Object"/>
            <GraphState name="Run" next="Done"><GetTutorialAnchor gameobj="=Anchor"/></GraphState>
            <GraphState name="Done"/>
          </StateGraph>
        </Template>
        <Template name="TestLoading">
          <Column with="FakeTutorialLoading" progressCurve="linear 0: 0; 1: 1" duration="2">
            <Slider name="Bar" size="300 20" bind="ProgressBar"/>
            <Label name="Percent" bind="labelProgress"/>
          </Column>
        </Template>
    </Templates>)");
}

Ref<engine::StateGraph> StartGraph(const std::string& name)
{
    // The graph may be the template's root or sit beside a label under an Object, so it is
    // searched for from the root down. Tests with a label climb to the graph's parent to find it.
    const Ref<SceneObject> object = engine::Templates::Instantiate(name);
    const Ref<engine::StateGraph> graph = object->GetComponentInChildren<engine::StateGraph>();
    // The first state gets one frame. Steps that finish at once are therefore already past Run
    // when the graph is returned, and the tip and anchor tests expect Done straight away.
    RunFrames(1);
    return graph;
}

/// The battle screen and its two sides, as a step in a battle sees them.
class TutorialStepsInBattle : public BattleHudTest {
protected:
    TutorialStepsInBattle()
    {
        // Both are needed before StartGraph: the steps look for FirePanel on the open screen, and
        // the graphs are made from templates by name.
        OpenHud();
        AddStepGraphs();
    }

    Ref<HealthSystem> EnemyHealth() const { return enemy->GetMainShooter()->health; }

    Ref<TutorialActions> actions = TutorialActions::Instance();
};

TEST_F(TutorialStepsInBattle, AShareOfDamageIsWaitedForAndCountedFromTheSameMaximumOnEveryEntry)
{
    const Ref<engine::StateGraph> graph = StartGraph("TestShareOfDamage");
    // Percent is 50 of a maximum of 100. At 51 left the loss is 49 and the step waits; at 50 left
    // the loss is exactly half, and that is enough.
    EnemyHealth()->SetCurrentHP(51);
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Run") << "49 of 100 is not yet half; a side without a car adds nothing";
    EnemyHealth()->SetCurrentHP(50);
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Done");

    // Health is filled up before the step is entered again, as the old loss of 50 would meet the
    // condition at once and send the graph on.
    EnemyHealth()->SetCurrentHP(100);
    graph->SendEvent("Again");
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Run") << "the maximum is not added to itself on a second entry";
}

TEST_F(TutorialStepsInBattle, AnAmountOfDamageIsShownRoundedAndWaitedFor)
{
    const Ref<engine::StateGraph> graph = StartGraph("TestAmountOfDamage");
    const Ref<engine::Label> progress =
        graph->GetObject().Parent()->FindDescendant("Progress")->GetComponent<engine::Label>();
    // 100 - 70.6 is a loss of 29.4, shown as 29 and still short of 30. The label is only searched
    // for the two numbers, so its other wording may change freely.
    EnemyHealth()->SetCurrentHP(70.6f);
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Run");
    EXPECT_NE(progress->Text().find("29"), std::string::npos) << progress->Text();
    EXPECT_NE(progress->Text().find("30"), std::string::npos) << progress->Text();
    // A loss of exactly 30 meets CompareAmount.
    EnemyHealth()->SetCurrentHP(70);
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Done");
}

TEST_F(TutorialStepsInBattle, WidgetsAreMovedToTheTouchLayerOnceAfterAWhileOrKeptThereEveryFrame)
{
    const Ref<SceneObject> fire = actions->GetTarget("FirePanel", "", "Fire");
    ASSERT_TRUE(fire);
    // With isAlways="false" the step waits, moves the widget once and then sends its EndEvent. The
    // delay lies between the two looks, after 0.3 and before about 0.6 seconds.
    const Ref<engine::StateGraph> once = StartGraph("TestLayerOnce");
    RunSeconds(0.3f);
    EXPECT_EQ(fire->layer, TutorialActions::TouchLayer(false));
    RunSeconds(0.3f);
    EXPECT_EQ(fire->layer, TutorialActions::TouchLayer(true));
    EXPECT_EQ(once->CurrentState(), "Done");
    EXPECT_FALSE(engine::Widget::Of(*fire)->IsLifted()) << "only moved, not lifted";
    // The widget was not lifted, but the toolbox still keeps note of it, so the same reset puts
    // its layer back.
    actions->ResetFocusUI();
    EXPECT_EQ(fire->layer, TutorialActions::TouchLayer(false));

    // FocusObject lifts as well: the widget stands at the counter's new depth, and its touch layer
    // is set again on every frame while the state lasts.
    const Ref<engine::StateGraph> kept = StartGraph("TestFocusKept");
    EXPECT_EQ(engine::Widget::Of(*fire)->Depth(), actions->CurrentDepth());
    EXPECT_EQ(fire->layer, TutorialActions::TouchLayer(true));
    fire->layer = TutorialActions::TouchLayer(false) /* as a screen that rebuilds its widgets would */;
    RunFrames(1);
    EXPECT_EQ(fire->layer, TutorialActions::TouchLayer(true));
    // Once the graph is inactive, a layer changed by hand has to stay changed. If the step went on
    // running, it would be overwritten in the next frame.
    kept->SetActive(false);
    fire->layer = TutorialActions::TouchLayer(false);
    RunFrames(1);
    EXPECT_EQ(fire->layer, TutorialActions::TouchLayer(false)) << "no longer once the state is left";
}

TEST_F(TutorialStepsInBattle, ToolTipsArePlacedInTheirOrderBeforeTheStepMovesOn)
{
    const Ref<engine::StateGraph> graph = StartGraph("TestTwoTips");
    EXPECT_EQ(graph->CurrentState(), "Done");
    // The ids are read in the list's own order. The template names b before a, so "ba" proves that
    // the order of placing is kept; a list sorted by id would give "ab".
    std::string ids;
    for (const auto& [id, tip] : actions->focusSupplyUIList)
        ids += id;
    EXPECT_EQ(ids, "ba");
}

TEST_F(TutorialStepsInBattle, TheAimGuideCountsEachDirectionOnceAndAtMostOneAFrame)
{
    // The guide is made for the battle screen, so the toolbox gets that screen as its parent
    // object before CreateAimControlUI is called.
    actions->_tutorialObjParent = Ref<SceneObject>{hud->GetObject()};
    actions->CreateAimControlUI();
    const Ref<AimControlGuide> guide = actions->_aimcontrol;
    ASSERT_TRUE(guide);
    const Ref<AimButton> aim = hud->fireUI->aimButton;
    // Undoes the scaling between finger and guide: a drag of this length, multiplied by the
    // button's dpiDelta and the guide's increaseValue, comes to 150 in the guide's own units.
    const float toReach = 150 / guide->increaseValue / aim->dpiDelta();

    aim->OnDragStart();
    aim->OnDrag({0, toReach});
    // Dragging towards positive y fills "up" and takes it off the list of four, leaving 3. The
    // finger then rests there for three more frames without anything else being counted.
    RunFrames(1);
    EXPECT_EQ(guide->CheckList.size(), 3u);
    EXPECT_EQ(guide->up->ImageName(), "Tutorial_Ingame_Tilt_Full");
    EXPECT_EQ(guide->down->ImageName(), "Tutorial_Ingame_Tilt_Bg");
    RunFrames(3);
    EXPECT_EQ(guide->CheckList.size(), 3u) << "a direction counts once";

    aim->OnDragStart();
    aim->OnDrag({toReach, 0});
    RunFrames(1);
    EXPECT_EQ(guide->CheckList.size(), 2u);
    // Check compares the squared length with 7000, so no root is taken: 84 x 84 = 7056 is outside,
    // 83 x 83 = 6889 is inside.
    EXPECT_FALSE(guide->Check({84, 0})) << "84 squared is past the radius of 7000";
    EXPECT_TRUE(guide->Check({83, 0}));

    // A fast drag goes through a direction's circle between two frames, and past it.
    aim->OnDragStart();
    // The drag ends at 600 in the guide's units, far outside the circle around 150. Looking only
    // at where the finger is on each frame would miss it, so the way between two frames has to be
    // tested too.
    aim->OnDrag({-toReach * 4, 0});
    RunFrames(1);
    EXPECT_EQ(guide->CheckList.size(), 1u) << "a drag of four times the reach in one frame still reaches left";
    EXPECT_EQ(guide->left->ImageName(), "Tutorial_Ingame_Tilt_Full");
    EXPECT_EQ(guide->down->ImageName(), "Tutorial_Ingame_Tilt_Bg") << "and nothing that it did not go through";

    // A second call keeps the same guide but puts all four directions back on the list and empties
    // their pictures.
    actions->CreateAimControlUI();
    EXPECT_EQ(actions->_aimcontrol.Get(), guide.Get()) << "made once";
    EXPECT_EQ(guide->CheckList.size(), 4u) << "and started afresh";
    EXPECT_EQ(guide->up->ImageName(), "Tutorial_Ingame_Tilt_Bg");
    // The guide is gone only after the next frame, when the Ref held here turns false.
    actions->DestroyAimControlUI();
    RunFrames(1);
    EXPECT_FALSE(guide);
}

TEST_F(TutorialStepsInBattle, TheAnchorIsHandedToTheGraphsVariable)
{
    const Ref<engine::StateGraph> graph = StartGraph("TestAnchor");
    // The field is bound as "=Anchor", so the step writes its result into the graph's variable,
    // where a later state could read it. No event is sent; the state goes on by its next link.
    EXPECT_EQ(graph->CurrentState(), "Done");
    EXPECT_EQ(graph->Get<Ref<SceneObject>>("Anchor").Get(), actions->GetAnchor().Get());
}

TEST(TutorialSteps, HeadShotsAndEngineHitsAreCountedToTheAmountAndShown)
{
    constexpr uint32_t kStitcher = 20101;
    AddStepGraphs();
    // The gunner comes before the graph, so that there is a gun to listen to when the step is
    // entered.
    const Ref<Shooter> gunner = gunners::MakeGunner({kStitcher});
    const Ref<engine::StateGraph> graph = StartGraph("TestHits");
    const Ref<engine::Label> progress =
        graph->GetObject().Parent()->FindDescendant("Progress")->GetComponent<engine::Label>();
    EXPECT_EQ(progress->Text(), "약점어태크\n0/3");
    BattleEventHub& gun = gunner->selectedGun()->eventCallbackHandler;
    // No frame is run between the events and the checks: the count, the label and the move to Done
    // all have to happen while CallEvent is running.
    gun.CallEvent(BATTLE_EVENT_TYPE::HIT_HEAD, 1.0f);
    gun.CallEvent(BATTLE_EVENT_TYPE::HIT_ENGINE, 1.0f);
    EXPECT_EQ(graph->CurrentState(), "Run");
    gun.CallEvent(BATTLE_EVENT_TYPE::HIT_HEAD, 1.0f);
    EXPECT_EQ(graph->CurrentState(), "Done");
    EXPECT_EQ(progress->Text(), "약점어태크\n3/3");
    // The move to Done ended the listening, so a fourth hit does not turn the label to 4/3.
    gun.CallEvent(BATTLE_EVENT_TYPE::HIT_HEAD, 1.0f);
    EXPECT_EQ(progress->Text(), "약점어태크\n3/3") << "no longer listening";
}

TEST(TutorialSteps, ATutorialsStateSendsTheGraphOneWayOrTheOther)
{
    AddStepGraphs();
    struct Case {
        std::optional<TutorialState> server;
        std::string expected;
    };
    // The third case has no record at all, which counts the same as a tutorial still being played.
    for (const Case& each : {Case{TutorialState::CLEAR, "Cleared"}, Case{TutorialState::PLAYING, "NotCleared"},
                             Case{std::nullopt, "NotCleared"}}) {
        // The user data is one shared instance, so the record of the previous case has to go
        // first. The manager is set up again after the new record is in place, before its state is
        // asked for.
        LocalUserData::Instance()->tutorialInfo.clear();
        if (each.server)
            LocalUserData::Instance()->tutorialInfo.push_back(Make<MasterData::TutorialInfo>(MasterData::TutorialInfo{
                .tutorial_master_id = uint32_t(TutorialID::ARMORY), .tutorial_status = uint32_t(*each.server)}));
        TutorialManager::Instance()->Init();
        EXPECT_EQ(StartGraph("TestIsCleared")->CurrentState(), each.expected) << each.expected;
        // With nothing cleared 16 tutorials are left, with ARMORY cleared 15. An empty optional
        // compares unequal to CLEAR, so the case without a record expects 16.
        const std::vector<TutorialID>& left = TutorialManager::Instance()->NoneCompleteList();
        EXPECT_EQ(left.size(), each.server == TutorialState::CLEAR ? 15u : 16u);
        EXPECT_EQ(std::ranges::count(left, TutorialID::ARMORY), each.server == TutorialState::CLEAR ? 0 : 1);
    }
}

class TutorialLoadingPage : public WidgetTest {};

TEST_F(TutorialLoadingPage, TheBarFillsAlongItsCurveAndStartsAgainWhenShownAgain)
{
    AddStepGraphs();
    const Ref<SceneObject> page = engine::Templates::Instantiate("TestLoading");
    const Ref<engine::Slider> bar = page->FindDescendant("Bar")->GetComponent<engine::Slider>();
    const Ref<engine::Label> percent = page->FindDescendant("Percent")->GetComponent<engine::Label>();
    // The curve is a straight line over 2 seconds: one second gives 50%. After 2.5 seconds the
    // progress is held at 100% and does not run past the end.
    RunSeconds(1);
    EXPECT_EQ(percent->Text(), "50%");
    RunSeconds(1.5f);
    EXPECT_EQ(percent->Text(), "100%");
    EXPECT_EQ(bar->Value(), 1);

    // The reset happens on hiding, not on showing: the label already reads 0% while the page is
    // inactive, so no stale 100% can flash up when it returns.
    page->SetActive(false);
    EXPECT_EQ(percent->Text(), "0%");
    page->SetActive(true);
    EXPECT_EQ(bar->Value(), 0);
}

TEST(DialogueTutorial, TheDialoguesValuesGoBackToWhereTheyStartedButTheSubPositionStays)
{
    const Ref<SceneObject> object = SceneObject::Create("Dialogue");
    const Ref<engine::BehaviourRig> rig = object->AddComponent<engine::BehaviourRig>();
    engine::BehaviourMemory& memory = rig->Memory();
    // These values are in the memory before the Tutorial component is added, so they are there to
    // be taken as the starting point.
    memory.SetInt("Step", 3);
    memory.SetString("FontColor", "#ff0000");
    memory.SetFloat("PositionX", 12);
    memory.SetFloat("SubPositionX", 4);
    memory.SetString("StoryName", "Intro");
    const Ref<Tutorial> tutorial = object->AddComponent<Tutorial>();
    EXPECT_FALSE(rig->IsStepping()) << "it waits to be started";

    tutorial->StartAI();
    EXPECT_TRUE(rig->IsStepping());
    EXPECT_EQ(memory.GetInt("DialogueStepCount"), 1);
    // Stands in for a dialogue that has moved on. DialogueKey had no value at the start, so a
    // reset has to bring it back to empty.
    memory.SetInt("Step", 7);
    memory.SetString("StoryName", "Later");
    memory.SetFloat("PositionX", 99);
    memory.SetFloat("SubPositionX", 50);
    memory.SetString("DialogueKey", "Hello");

    tutorial->ResetAI();
    EXPECT_EQ(memory.GetInt("Step"), 3);
    EXPECT_EQ(memory.GetString("StoryName"), "Intro");
    EXPECT_EQ(memory.GetFloat("PositionX"), 12);
    EXPECT_EQ(memory.GetString("DialogueKey"), "");
    // Kept at 50 on purpose in this check: it is neither the starting 4 nor cleared, unlike
    // PositionX, which goes back to 12.
    EXPECT_EQ(memory.GetFloat("SubPositionX"), 50) << "the sub-position is not reset";
    // The colour is parsed before it is compared, so the reset may write it in another notation
    // than "#ff0000".
    Color red;
    ASSERT_TRUE(ParseText(memory.GetString("FontColor"), red));
    EXPECT_EQ(red, Color(1, 0, 0, 1));

    tutorial->EndAI();
    EXPECT_FALSE(rig->IsStepping());
}

} // namespace
