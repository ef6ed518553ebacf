/*
 * Plays the part of a tutorial step against the shared TutorialActions toolbox and checks what a
 * player would see and could tap. The focus tests put up a small screen, cover it with the dimmed
 * layer, then lift widgets and hang pointers on them under ids; a depth counter decides what lies
 * above what, and a restore has to undo depth, lift and touch layer together. The battle tests
 * look widgets up by name on the battle screen, read damage, switch cameras and listen to gun
 * events. The toolbox keeps its state between calls, so the order of calls within a test matters.
 */
#include "tutorials/tutorial_actions.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/ui/button.h"
#include "support/frames.h"
#include "support/gunners.h"
#include "support/widget_fixture.h"

namespace {

/// A screen with two buttons side by side and one inside a deep panel, and the toolbox's dimmed layer over it.
class TutorialFocus : public WidgetTest {
protected:
    TutorialFocus()
    {
        // The panel's depth of 20000 lies far above the toolbox's own range around 10000, which
        // the lifting test needs for its second case.
        const Ref<SceneObject> screen = Show(R"(
            <Row name="Shop" gap="40"><Button name="Buy" size="120 60"/><Button name="Sell" size="120 60"/></Row>
            <Panel name="Deep" depth="20000" anchor="Top" size="200 80"><Button name="Inside" size="120 60"/></Panel>)");
        // Names are appended in the order the clicks arrive, so one string shows both which button
        // answered and that no other did.
        for (const Ref<engine::Button>& button : screen->GetComponentsInChildren<engine::Button>(true))
            button->clicked.Add(button, [this, button] { clicks += button->GetObject().name + " "; });
        actions->_tutorialObjParent = screen;
    }

    // FocusUI and FocusSupply are given a scene object, not a widget; the path "." leads from the
    // widget's object to that object itself.
    Ref<SceneObject> Find(std::string_view name) { return Get(name)->GetObject().Find("."); }
    /// Taps where the widget is, whatever covers it.
    void TapOn(std::string_view name) { player.TapAt(Get(name)->ScreenBounds().Center()); }

    Ref<TutorialActions> actions = TutorialActions::Instance();
    std::string clicks;
};

TEST_F(TutorialFocus, ALiftedWidgetAloneAnswersAboveTheDimmedLayerUntilItIsRestored)
{
    // With true as the second argument the layer is raised to 10005. The next test passes false
    // and finds the counter at 10000.
    actions->ActiveDimmed(true, true);
    ASSERT_TRUE(actions->_dimmedObject);
    EXPECT_EQ(engine::Widget::Of(*actions->_dimmedObject)->Depth(), 10005);
    TapOn("Buy");
    EXPECT_EQ(clicks, "") << "the dimmed layer covers the screen";

    // Lifting changes two things at once: the depth, 10005 + 15 = 10020, and the object's touch
    // layer.
    EXPECT_TRUE(actions->FocusUI(1, Find("Buy")));
    EXPECT_EQ(Get("Buy")->Depth(), 10020) << "15 above the counter";
    EXPECT_EQ(Find("Buy")->layer, TutorialActions::TouchLayer(true));
    // A used id is refused outright: Sell keeps depth 0 and so stays under the dimmed layer, which
    // the two taps that follow confirm.
    EXPECT_FALSE(actions->FocusUI(1, Find("Sell"))) << "the id is taken";
    EXPECT_EQ(Get("Sell")->Depth(), 0);
    TapOn("Buy");
    TapOn("Sell");
    EXPECT_EQ(clicks, "Buy ");

    // A depth just above 10020 would leave the button behind its own panel at 20000, so it takes
    // 20000 + 1 instead.
    EXPECT_TRUE(actions->FocusUI(2, Find("Inside")));
    EXPECT_EQ(Get("Inside")->Depth(), 20001) << "one above the panel around it, when that is higher";

    // Without an id this restores all focused widgets but leaves the dimmed layer standing, so Buy
    // cannot be tapped afterwards. Only HideUI gives the screen back.
    actions->ResetFocusUI();
    EXPECT_TRUE(actions->focusUI.empty());
    EXPECT_EQ(Get("Buy")->Depth(), 0);
    EXPECT_FALSE(Get("Buy")->IsLifted());
    EXPECT_EQ(Find("Buy")->layer, TutorialActions::TouchLayer(false));
    clicks.clear();
    TapOn("Buy");
    EXPECT_EQ(clicks, "") << "covered again";

    actions->HideUI();
    TapOn("Sell");
    EXPECT_EQ(clicks, "Sell ");
}

TEST_F(TutorialFocus, TheCounterFallsBackWhenAFocusedWidgetHasGoneAndStartsAfreshWithInit)
{
    actions->ActiveDimmed(true, false);
    EXPECT_EQ(actions->CurrentDepth(), 10000) << "shown where it stands";
    // Two lifts take the counter from 10000 to 10030, which is 2 x 15.
    EXPECT_TRUE(actions->FocusUI(1, Find("Buy")));
    EXPECT_TRUE(actions->FocusUI(2, Find("Sell")));
    EXPECT_EQ(actions->CurrentDepth(), 10030);
    // The widget behind id 2 is destroyed before its focus is reset, so the toolbox meets an entry
    // whose object has gone. The counter falls to 10020, not to 10015, and id 1 stays focused.
    Find("Sell")->DestroyNow();
    actions->ResetFocusUI(2);
    EXPECT_EQ(actions->CurrentDepth(), 10020);
    EXPECT_TRUE(actions->focusUI.contains(1));

    // Init is the full reset: besides the counter and the list, it puts back a widget that is
    // still lifted, here Buy to depth 0.
    actions->Init();
    EXPECT_EQ(actions->CurrentDepth(), 10000);
    EXPECT_TRUE(actions->focusUI.empty());
    EXPECT_EQ(Get("Buy")->Depth(), 0);
}

TEST_F(TutorialFocus, APointerNodsAtItsWidgetAboveTheDimmedLayerUntilItIsTakenAway)
{
    actions->ActiveDimmed(true, true);
    ASSERT_TRUE(actions->FocusUI(1, Find("Buy")));
    // Taken before the pointer exists, to show later that hanging one on the button does not
    // stretch it.
    const Vec2 size = Get("Buy")->ScreenBounds().Size();
    EXPECT_TRUE(actions->FocusSupply("hand", true, Find("Buy"), {0, 70, 0}, {0, 0, 0}, ""));
    EXPECT_FALSE(actions->FocusSupply("hand", true, Find("Sell"), {}, {}, "")) << "the id is taken";
    const Ref<SceneObject> hand = actions->focusSupplyUIList.at("hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(engine::Widget::Of(*hand)->Depth(), 10021) << "just above its lifted widget";
    RunFrames(1);
    const Vec2 offset = engine::Widget::Of(*hand)->ScreenBounds().Center() - Get("Buy")->ScreenBounds().Center();
    // The template's hand, 64 across, stands at its offset of 70 (downwards on the screen) from the middle of the
    // button, and the icon in it swings 8 either way of that, there and back in a second.
    EXPECT_NEAR(offset.x, 0, 0.5f);
    EXPECT_NEAR(offset.y, 70, 0.5f) << "at its offset";
    // Measures the icon against the middle of the hand, so the offset of 70 drops out and only the
    // swing is left. Index 1 is the icon because the list begins with the hand itself.
    const auto nod = [&] {
        return hand->GetComponentsInChildren<engine::Widget>().at(1)->ScreenBounds().Center() -
               engine::Widget::Of(*hand)->ScreenBounds().Center();
    };
    const Vec2 start = nod();
    float lowest = start.y;
    float highest = start.y;
    // Samples one full swing, 60 frames to the second, and keeps the extremes, which should come
    // near -8 and 8.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        EXPECT_NEAR(nod().x, 0, 0.5f) << "it nods straight up and down";
        lowest = std::min(lowest, nod().y);
        highest = std::max(highest, nod().y);
    }
    EXPECT_NEAR(lowest, -8, 1) << "nodding";
    EXPECT_NEAR(highest, 8, 0.5f) << "nodding";
    EXPECT_NEAR(nod().y, start.y, 0.5f) << "back after a second";
    EXPECT_EQ(Get("Buy")->ScreenBounds().Size(), size) << "the pointer stays out of its widget's layout";

    // A false result does not mean that nothing was made: "waiting" is registered and shown at
    // 10025, 5 above the lifted Buy, and has to be removed like the others. The unknown template
    // further down leaves no entry.
    EXPECT_FALSE(actions->FocusSupply("waiting", true, Find("Sell"), {}, {}, "")) << "its widget is not lifted";
    EXPECT_EQ(engine::Widget::Of(*actions->focusSupplyUIList.at("waiting"))->Depth(), 10025) << "but it shows";
    EXPECT_TRUE(actions->FocusSupply("Ignore", false, Find("Buy"), {}, {}, ""));
    EXPECT_FALSE(actions->FocusSupply("nothing", true, Find("Sell"), {}, {}, "NoSuchPointer"));
    EXPECT_FALSE(actions->focusSupplyUIList.contains("nothing"));
    log.TakeErrors();

    // Without an id this clears the pointers but spares the one called "Ignore", whereas Init
    // spares none. A pointer that must outlast this call can use that id.
    actions->DestroyFocusSupplyUI();
    EXPECT_EQ(actions->focusSupplyUIList.size(), 1u);
    EXPECT_TRUE(actions->focusSupplyUIList.contains("Ignore")) << "kept";
    actions->Init();
    EXPECT_TRUE(actions->focusSupplyUIList.empty());
}

TEST_F(TutorialFocus, AMissingConversationIsLoggedAndOpensNothing)
{
    bool ended = false;
    // No conversation has this id. One matcher in ElementsAre demands exactly one error, so a
    // further error caused by the first would fail the test too.
    actions->ShowDialogue(987654, true, 2, "DialogueDone", {}, {actions, [&ended] { ended = true; }});
    EXPECT_THAT(log.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("ID : 987654 다이얼로그가 존재하지 안습니다.")));
    EXPECT_FALSE(ended) << "the callbacks are for a conversation that closes";
}

/// The battle screen, where steps find their widgets by the names of its parts.
class TutorialOnTheBattleScreen : public BattleHudTest {
protected:
    // The screen has to be open before a test body runs, as GetTarget starts from parts of it such
    // as FirePanel.
    TutorialOnTheBattleScreen() { OpenHud(); }

    Ref<TutorialActions> actions = TutorialActions::Instance();
};

TEST_F(TutorialOnTheBattleScreen, ToolTipsAndGuidesGoBesideTheWidgetsNamedUnderTheScreensParts)
{
    // The result is the very object that the fire panel finds among its descendants. An unknown
    // part gives an empty Ref, and an unknown widget counts as not active.
    const Ref<SceneObject> fire = actions->GetTarget("FirePanel", "", "Fire");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire.Get(), hud->fireUI->GetObject().FindDescendant("Fire").Get());
    EXPECT_FALSE(actions->GetTarget("NoSuchPart", "", "Fire"));
    EXPECT_FALSE(actions->IsActiveObject("FirePanel", "", "NoSuchButton"));

    EXPECT_TRUE(actions->ShowToolTip("tip", "FirePanel", "", "Fire", {0, 140, 0}, {}, "TutorialToolTip", "",
                                     "LEAVE_BATTLE_ME", ""));
    const Ref<SceneObject> tip = actions->focusSupplyUIList.at("tip");
    EXPECT_EQ(engine::Widget::Of(*tip)->Depth(), actions->CurrentDepth() + 10) << "above the step's layers";
    EXPECT_TRUE(tip->IsWithin(*fire));
    EXPECT_FALSE(actions->ShowToolTip("bare", "FirePanel", "", "Fire", {}, {}, "FocusSuppluUI", "", "", ""))
        << "a template without the tool tip's parts";
    EXPECT_FALSE(actions->focusSupplyUIList.contains("bare"));

    // Guides are kept in _uiSet, apart from the tool tips, yet DestroyFocusSupplyUI with an id
    // removes them as well.
    actions->ShowGuideUI("guide", "FirePanel", "", "Fire", "", {}, {}, "FocusSuppluUI");
    ASSERT_TRUE(actions->_uiSet.contains("guide"));
    const Ref<SceneObject> guide = actions->_uiSet.at("guide").guideUI;
    actions->ShowGuideUI("guide", "FirePanel", "", "Fire", "", {}, {}, "FocusSuppluUI");
    EXPECT_EQ(actions->_uiSet.at("guide").guideUI.Get(), guide.Get()) << "an id once";
    actions->DestroyFocusSupplyUI("guide");
    EXPECT_FALSE(actions->_uiSet.contains("guide"));
    // The entry goes at once, the object only with the next frame. Holding a Ref does not keep the
    // object alive; it turns false once the object is destroyed.
    RunFrames(1);
    EXPECT_FALSE(guide);

    actions->Init();
    RunFrames(1);
    EXPECT_FALSE(tip);
}

TEST_F(TutorialOnTheBattleScreen, StepsReadTheEnemysLossesAndPartsAndFlyTheCamerasAboutASide)
{
    const Ref<HealthSystem> health = enemy->GetMainShooter()->health;
    // 64 left of 100 makes a loss of 36. The first flag adds the shooter's loss and the second the
    // car's, so with both off the sum is 0.
    health->SetCurrentHP(64);
    EXPECT_EQ(TutorialActions::GetDamage(true, false), 36);
    EXPECT_EQ(TutorialActions::GetDamage(true, true), 36) << "a side without a car adds nothing";
    EXPECT_EQ(TutorialActions::GetDamage(false, false), 0);
    // NONE and MAX_COUNT bound the enum and name no part, so they must give no transform.
    for (const ZANTO::UNIT_PART part : {ZANTO::UNIT_PART::NONE, ZANTO::UNIT_PART::MAX_COUNT})
        EXPECT_FALSE(TutorialActions::GetEnemyPartTransform(part)) << EnumName(part);
    EXPECT_FALSE(TutorialActions::TargetUseTutorialSkill(ZANTO::BATTLE_TEAM::ENEMY, 1)) << "a side without skills";
    TutorialActions::SetShooterAIData(12345, SHOOTERAI_DATA_TYPE::AGGRESSIVE, 1) /* no such unit: nothing */;

    const Ref<InGameCameraManager> cameras = GameManager::Instance()->cameraManager;
    // These switches are given frames to take effect, a whole second for the way back to MAIN. The
    // forced one at the end is read with no frame in between, so it has to act at once.
    TutorialActions::PlayCameraAnimation(ZANTO::BATTLE_TEAM::ENEMY, CameraAinmationType::Event_Win);
    RunFrames(2);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::CINEMA);
    TutorialActions::ChangeIngameCamera(true);
    RunSeconds(1);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN);
    TutorialActions::ChangeIngameCamera(false);
    RunFrames(1);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::CINEMA);
    TutorialActions::ForceChangeCinematicToIngameCamera();
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN);
}

/// Counts what a step hears of the battle.
struct HitListener : Component {
    void Heard(float /*value*/) { ++heard; }

    int heard = 0;

    ENGINE_COMPONENT(HitListener, Component)
};
ENGINE_REGISTER(HitListener)

TEST(TutorialHits, TheOwnGunsHeadShotsAndEngineHitsReachAStepUntilItStopsListening)
{
    constexpr uint32_t kStitcher = 20101;
    // Asked before any gunner exists, the toolbox answers with the DIE state. The states are
    // shared objects, so their addresses are compared.
    EXPECT_EQ(TutorialActions::GetNowUserMainShooterState(), &SHOOTER_STATE::DIE) << "no gunner of the player's";
    const Ref<Shooter> gunner = gunners::MakeGunner({kStitcher});
    EXPECT_EQ(TutorialActions::GetNowUserMainShooterState(), &SHOOTER_STATE::CROUCH) << "started in cover";
    const Ref<HitListener> step = SceneObject::Create("Step")->AddComponent<HitListener>();
    // The same Callback is passed to register and to unregister, so that the second call can find
    // what the first one added.
    const Callback<float> hear{step.Get(), &HitListener::Heard};
    TutorialActions::RegistHitPointCallback(hear);
    // Events are raised straight on the selected gun's hub, without a shot. HIT_HEAD and
    // HIT_ENGINE count and RCV_HIT_GUN does not, so three events make 2.
    BattleEventHub& gun = gunner->selectedGun()->eventCallbackHandler;
    gun.CallEvent(BATTLE_EVENT_TYPE::HIT_HEAD, 1.0f);
    gun.CallEvent(BATTLE_EVENT_TYPE::HIT_ENGINE, 1.0f);
    gun.CallEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN, 1.0f);
    EXPECT_EQ(step->heard, 2);
    TutorialActions::UnregistHitPointCallback(hear);
    gun.CallEvent(BATTLE_EVENT_TYPE::HIT_HEAD, 1.0f);
    EXPECT_EQ(step->heard, 2);
}

} // namespace
