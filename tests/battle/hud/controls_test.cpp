/*
 * Drives the HUD's input widgets from small layouts written in the tests, calling their press,
 * drag and click handlers directly instead of sending real touches. The tests then step frames,
 * because several effects, such as the start of a dragged throw, the left-handed layout and the
 * aim guide's fades, come on a later frame than the call that asks for them. Options and player
 * preferences are shared state and are set before the widgets that depend on them come to life.
 */
#include "battle/hud/input/aim_guide.h"
#include "battle/hud/input/left_handed_layout.h"
#include "battle/hud/input/throw_controls.h"
#include "battle/hud/input/touch_listener.h"
#include "core/option.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/touch.h"
#include "support/frames.h"
#include "support/widget_fixture.h"

namespace {

class HudControls : public WidgetTest {};

TEST_F(HudControls, TheNeedleGivesAThrowByTheZoneItStopsIn)
{
    const auto root = Show(R"(<Widget>
        <Button name="Throw"/><Button name="Cancel"/><Label name="Count"/><Sprite name="Gauge" image="white"/>
        <Widget name="Throwing" with="ThrowCursorController" throwBtn="Throw" throwCancelBtn="Cancel" grenadeCntLbl="Count"
                throwGuage="Gauge" cursor="Needle"><Widget name="Needle"/></Widget>
      </Widget>)");
    const auto throwing = Get<ThrowCursorController>("Throwing");
    EXPECT_FALSE(throwing->IsActiveSelf());
    throwing->Ready();
    EXPECT_FLOAT_EQ(throwing->GetThrowingDistance(), 2.1f) << "the needle starts at an end";
    // The zones count from the middle to both sides: 9 is still the centre and gives 0, -9.5 is
    // just past it and gives 0.8, 18 still belongs to that second zone, and 30 lies in the outer
    // one.
    for (const auto& [angle, distance] :
         std::vector<std::pair<float, float>>{{9, 0}, {-9.5f, 0.8f}, {18, 0.8f}, {30, 2.1f}}) {
        throwing->curAngle = angle;
        EXPECT_FLOAT_EQ(throwing->GetThrowingDistance(), distance) << angle << " degrees";
    }

    // A count of zero wins over a request to enable the button. Raising the count to 2 must then
    // enable it without a second call to EnableThrowButton.
    throwing->SetThrowCnt(0);
    throwing->EnableThrowButton(true);
    EXPECT_FALSE(Get<engine::Button>("Throw")->isEnabled()) << "nothing to throw";
    throwing->SetThrowCnt(2);
    EXPECT_TRUE(Get<engine::Button>("Throw")->isEnabled());

    throwing->Ready();
    throwing->ShowUI(false);
    EXPECT_FALSE(root->FindDescendant("Gauge")->IsActiveSelf()) << "a swinging needle hides with the button";
}

TEST_F(HudControls, ADraggedThrowStartsOnTheNextStepAndStaysInRange)
{
    Show(R"(<Widget name="Icon" size="80" with="ThrowDrag"/>)");
    const auto drag = Get<ThrowDrag>("Icon");
    int started = 0;
    drag->TriggerStart(Unowned{[&started] { ++started; }});
    // The press only arms the drag; the start callback has to wait for a frame, so the count is
    // still 0 right after it.
    drag->OnPress(true);
    EXPECT_EQ(started, 0);
    RunFrames(2);
    EXPECT_EQ(started, 1);
    EXPECT_LT(drag->GetObject().LocalScale().x, 1) << "an armed icon shrinks";
    // Both axes come out at a tenth, 1000 to 100 and -30 to -3, so the direction of the drag is
    // kept; cutting x alone would have given (100, -30).
    drag->OnDrag({1000, -30});
    EXPECT_EQ(drag->throwPosition, (Vec2{100, -3}));
    drag->OnPress(false);
    EXPECT_EQ(drag->GetObject().LocalScale(), Vec3{1});
    drag->OnDrag({10, 0});
    EXPECT_EQ(drag->throwPosition, (Vec2{100, -3})) << "a release ends the drag";
}

TEST_F(HudControls, LeftHandedPlayMovesObjectsUnderTheirAnchorMirroredAndSkipsMissingOnes)
{
    Option::Instance()->HandleType = 1;
    const auto root = Show(R"(<Widget>
        <Widget name="RightPivot"><Widget name="Fire" position="120 -40"/><Widget name="Reload" position="60 10"/></Widget>
        <Widget name="LeftPivot"/>
      </Widget>)");
    auto layout = root->AddComponent<DuelController::InitailizeDuelController>();
    // The null sits between two real objects, so the test sees both that it is reported by its
    // index, 1, and that the loop goes on to Reload.
    layout->leftHandedList.push_back(
        {.destAncher = root->FindDescendant("LeftPivot"),
         .targetObjects = {root->FindDescendant("Fire"), nullptr, root->FindDescendant("Reload")},
         .invertXAxis = true});
    RunFrames(1);
    const auto errors = log.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), testing::HasSubstr("SetLeftHanded : targetObjects(1) is null"));
    const auto fire = root->FindDescendant("Fire");
    EXPECT_EQ(fire->Parent()->name, "LeftPivot");
    // The position is local to the new parent: x changes sign, 120 to -120, while y stays at -40.
    EXPECT_EQ(fire->LocalPosition(), (Vec3{-120, -40, 0}));
    EXPECT_EQ(root->FindDescendant("Reload")->Parent()->name, "LeftPivot") << "the rest are moved after a missing one";
    // The option belongs to a singleton, so it is put back for whatever runs after this test.
    Option::Instance()->HandleType = 0;
}

TEST_F(HudControls, ATouchListenerForwardsClicksAndDragsElsewhere)
{
    // One button stands in for three of the controller's references, since the test reads nothing
    // but its state.
    const auto root = Show(R"(<Widget>
        <Widget name="Area" size="100" with="TouchListener" target="Target" clickMessage="Ready"/>
        <Widget name="Self" size="100" with="TouchListener" target="Self"/>
        <Widget name="Target" with="ThrowCursorController" throwBtn="B" throwCancelBtn="B" grenadeCntLbl="L" throwGuage="G"
                cursor="B"><Button name="B"/><Label name="L"/><Sprite name="G" image="white"/></Widget>
      </Widget>)");
    Get<TouchListener>("Area")->OnClick();
    EXPECT_TRUE(log.Has("still use this"));
    EXPECT_EQ(Get<ThrowCursorController>("Target")->state, throwState::Ready);
    // Nothing is expected of these calls but that they return: Self names itself as target, where
    // endless forwarding would show, and Area gets a drag end with no start before it.
    Get<TouchListener>("Self")->OnDragStart();
    Get<TouchListener>("Area")->OnDragEnd();
}

TEST_F(HudControls, TheAimGuideLightsUpAfterFiringWithoutAimingInTheFirstBattles)
{
    // The limit lies between these rows: with 3 battles played the guide still works, with 4 it
    // does not.
    for (const auto& [played, works] : std::vector<std::pair<int, bool>>{{3, true}, {4, false}}) {
        ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::PvP_Played_Count, played);
        Show(R"(<Widget>
            <Widget name="Aim" size="200" with="TouchEvents"/><Widget name="Fire" size="50" with="TouchEvents"/>
            <Widget name="Guide" with="AimGuide" touchBtnEventTrigger="Aim" fireBtnEventTrigger="Fire" touchArea="Area"
                    aimBtnEventCheckTime="0"><Widget name="Area" size="200"/></Widget>
          </Widget>)");
        RunFrames(2);
        const auto aim = Get<engine::TouchEvents>("Aim");
        const auto fire = Get<engine::TouchEvents>("Fire");
        const auto area = Get("Area");
        // These are as many presses as light the guide further down, so the missing touch on the
        // aim area is the one thing that holds it back here.
        fire->OnPress(true);
        fire->OnPress(true);
        fire->OnPress(true);
        RunFrames(1);
        EXPECT_FALSE(area->IsActiveSelf()) << "before the aim area was ever touched nothing counts";
        aim->OnPress(true);
        aim->OnPress(false);
        for (int i = 0; i < 3; ++i)
            fire->OnPress(true);
        RunSeconds(0.3);
        EXPECT_EQ(area->IsActiveSelf(), works) << played << " battles played";
        if (works)
            EXPECT_FLOAT_EQ(area->Alpha(), 1);
        aim->OnPress(true);
        RunSeconds(0.3);
        EXPECT_FALSE(area->IsActiveSelf()) << "pressing the aim area fades it out";
    }
}

} // namespace
