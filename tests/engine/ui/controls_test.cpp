/*
 * Drives buttons, lists, sliders, text fields, panels and the screen keyboard with simulated input
 * and checks what they report back. A case builds its widgets from markup with Show or
 * ShowButtons, sends touches and keys through the fixture's player or straight to InputFeed, and
 * then reads widget state or the collected clicks. Events given to InputFeed are followed by a
 * step or a wait before their effect is read, so the order of feeding and stepping matters. Clicks
 * pile up in one string during a test, so a later expectation includes the earlier clicks unless
 * the string is cleared.
 */
#include "engine/device/input.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/container.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/touch.h"
#include "support/widget_fixture.h"

using namespace engine;

namespace {

// Records calls in the order they arrive. Both methods are registered by name below, which lets
// markup refer to them, as in press="Tally.Up Tally.Down".
struct Tally : Component {
    void Up() { trace += "up "; }
    void Down() { trace += "down "; }

    std::string trace;

    ENGINE_COMPONENT(Tally, Component)
};
ENGINE_REGISTER(Tally, Up, Down)

class Controls : public WidgetTest {
protected:
    /// Notes the name of each button clicked.
    void ShowButtons(std::string_view elements)
    {
        // The handler copies the Ref, since the loop variable is gone by the time a click arrives.
        for (const Ref<Button>& button : Show(elements)->GetComponentsInChildren<Button>(true))
            button->clicked.Add(button, [this, button] { clicks += button->GetObject().name; });
    }

    // Names are appended without a separator: "aaa" is three clicks on a, "90" a click on 9 and
    // then one on 0.
    std::string clicks;
    // Centre of a 1280x720 screen. Widgets without a position of their own are centred there, so
    // the buttons of a case overlap at this point.
    const Vec2 middle{640, 360};
};

TEST_F(Controls, TheFrontMostWidgetGetsTheTouch)
{
    // Later siblings lie in front, and depth overrides that order. A Stack does not shut in the
    // depth of a panel inside it, so 2 beats 1 in the third case. A plain sprite lets the touch
    // through, while a scrim or a disabled button takes it and yields no click. A group with alpha
    // 0 is passed over. The last panel is 20 wide and centred at x 680, so it shows 670 to 690 and
    // the touch at 640 misses the button it clips.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Button name="a"/><Button name="b"/>)", "b"},
        {R"(<Button name="a" depth="1"/><Button name="b"/>)", "a"},
        {R"(<Stack><Panel depth="2"><Button name="a"/></Panel></Stack><Panel depth="1"><Button name="b"/></Panel>)",
         "a"},
        {R"(<Button name="a"/><Sprite size="99" image="white"/>)", "a"},
        {R"(<Button name="a"/><Sprite style="scrim"/>)", ""},
        {R"(<Button name="a"/><Button name="b" disabled="true"/>)", ""},
        {R"(<Button name="a"/><Stack alpha="0"><Button name="b"/></Stack>)", "a"},
        {R"(<Button name="a"/><Panel clips="true" size="20" position="40 0"><Button name="b"/></Panel>)", "a"},
    };
    for (const auto& [elements, expected] : cases) {
        // The fixture lives through the whole loop, so clicks of the case before have to go.
        clicks.clear();
        ShowButtons(Format(R"(<Sprite style="scrim"/>{0})", elements));
        player.TapAt(middle);
        EXPECT_EQ(clicks, expected) << elements;
    }
}

TEST_F(Controls, ALiftedWidgetComesAboveTheDeeperPanelsThatCoverIt)
{
    // Depth is compared between the Stack and the Panel, which are siblings. The button's own
    // depth counts within its Stack until the button is lifted out of that order.
    ShowButtons(R"(<Stack><Button name="a"/></Stack><Panel depth="5"><Sprite style="scrim"/></Panel>)");
    player.TapAt(middle);
    EXPECT_EQ(clicks, "") << "covered";
    const Ref<Button> button = Get<Button>("a");
    button->SetDepth(6);
    player.TapAt(middle);
    EXPECT_EQ(clicks, "") << "deeper than its siblings alone";
    button->SetLifted(true);
    player.TapAt(middle);
    EXPECT_EQ(clicks, "a");
    // The string still holds the click from before, so an unchanged "a" means that the next tap
    // added nothing.
    button->SetDepth(4);
    player.TapAt(middle);
    EXPECT_EQ(clicks, "a") << "lifted, but not as deep as the cover";
}

TEST_F(Controls, AClickNeedsPressAndReleaseOnTheButton)
{
    ShowButtons(R"(<Button name="a" text="LABEL_OK"/>)");
    // The button is found by its shown text here, and further down by its name and by its text
    // key.
    player.Hold("OK");
    EXPECT_EQ(Get<Button>("a")->State(), ButtonState::Pressed);
    // 300 units take the pointer off the button, so the release gives no click. The drag of 20
    // below ends on the button and gives one, and the double tap gives two more.
    player.MoveBy({300, 0}).Release();
    EXPECT_EQ(Get<Button>("a")->State(), ButtonState::Normal);
    player.Drag("a", {20, 0}).DoubleTap("LABEL_OK");
    EXPECT_EQ(clicks, "aaa");

    // The button goes away while it is held, and the release that follows must not reach it.
    player.Hold("a");
    Get("a")->GetObject().Destroy();
    player.Step().Release();
    EXPECT_EQ(clicks, "aaa");
    EXPECT_THROW(player.WaitFor("a", 0.1f), std::runtime_error);
}

TEST_F(Controls, AListScrollsInsteadOfClickingAndSpringsBack)
{
    // Ten rows of 50 make 500 units in a view of 200, so the offset can rest between 0 and 300.
    ShowButtons(
        R"(<ScrollView name="list" size="300 200"><Repeat count="10"><Button name="$index" height="50"/></Repeat></ScrollView>)");
    const Ref<ScrollView> list = Get<ScrollView>("list");
    // The list takes over the drag, so the button it began on gives no click. Row 0 covers the
    // first 50 units of the content and is out of view at an offset of 120.
    player.Drag("1", {0, 120}).WaitFor("list");
    EXPECT_NEAR(list->Offset().y, 120, 1);
    EXPECT_EQ(clicks, "");
    EXPECT_FALSE(player.CanTap("0"));

    // From 120, a move of -300 goes past the start. The list stays beyond it while held and
    // returns to 0 after the release.
    player.Hold("3").MoveBy({0, -300});
    EXPECT_LT(list->Offset().y, -10);
    player.Release().Wait(1);
    EXPECT_EQ(list->Offset().y, 0);

    // The pointer is put over the list before the wheel turns. The turn stops at the far end, 500
    // - 200 = 300.
    InputFeed::Move(middle);
    InputFeed::Scroll(-9);
    player.Wait(1);
    EXPECT_EQ(list->Offset().y, 300);
    player.Tap("9").Tap("0");
    EXPECT_EQ(clicks, "90");
}

TEST_F(Controls, AListWhoseOwnerPlacesItsContentKeepsToTheLimitsItIsGivenOrToNone)
{
    ShowButtons(R"(<ScrollView name="list" size="300 200"><Button name="0" height="50"/></ScrollView>)");
    const Ref<ScrollView> list = Get<ScrollView>("list");
    // The lower limit comes first, then the upper. SetOffset clamps at once, 50 to -100, while
    // MoveContent may overshoot: -100 - 350 = -450, which springs back to -400.
    list->SetContentLimits({0, -400}, {0, -100});
    list->SetOffset({0, 50});
    EXPECT_EQ(list->Offset().y, -100) << "offsets beyond the limits are taken to them";
    list->MoveContent({0, -350});
    player.Wait(1);
    EXPECT_EQ(list->Offset().y, -400) << "moved past a limit, it springs back to it";

    list->SetRestrictWithinPanel(false);
    // -400 - 500 = -900, which stays until the restriction is turned on again and brings the list
    // back to -400 without a further move.
    list->MoveContent({0, -500});
    player.Wait(1);
    EXPECT_EQ(list->Offset().y, -900) << "without the restriction it stays where it is moved";
    list->SetRestrictWithinPanel(true);
    player.Wait(1);
    EXPECT_EQ(list->Offset().y, -400);
}

TEST_F(Controls, SlidersTogglesAndFields)
{
    Show(R"(<ScrollView size="228 100" name="list">
              <Slider name="volume" style="slider" steps="5"/>
              <Toggle name="one" group="1" value="true"/><Toggle name="two" group="1"/>
              <TextInput name="field" limit="3" value="old" placeholder="Label_Info"/>
            </ScrollView>)");
    // The drag goes further along y than along x, yet the slider keeps it and the list stays at 0.
    // Five steps are 0, 0.25, 0.5, 0.75 and 1, so the value snaps to one of these.
    player.Drag("volume", {45, 60});
    EXPECT_EQ(Get<Slider>("volume")->Value(), 0.75f);
    EXPECT_EQ(Get<ScrollView>("list")->Offset().y, 0);

    // In a group, turning one toggle on turns the other off, and a second tap does not turn the
    // chosen one off again.
    player.Tap("two").Tap("two");
    EXPECT_FALSE(Get<Toggle>("one")->Value());
    EXPECT_TRUE(Get<Toggle>("two")->Value());

    const Ref<TextInput> field = Get<TextInput>("field");
    std::string submitted;
    field->submitted.Add(field, [&] { submitted = field->Value(); });
    // The typed text replaces "old". The limit counts letters, not bytes: four Hangul letters are
    // cut to three.
    player.Type("field", "가나다라").PressReturn();
    EXPECT_EQ(submitted, "가나다");
    player.Tap("field").Tap("field");
    EXPECT_TRUE(field->IsSelected()) << "a tap on the field that has the focus keeps it";
    // Empty and without the focus, the field reads as its placeholder, whose key Label_Info shows
    // as "Notice".
    player.Type("field", "").TapAt({5, 5});
    EXPECT_FALSE(Input::IsTextEntry());
    EXPECT_EQ(player.Reads("field"), "Notice");
}

TEST_F(Controls, AFieldOfSeveralLinesTakesReturnAsALineBreakAndKeepsTheFocus)
{
    Show(R"(<TextInput name="notice" size="200 80" wrap="true" limit="7"/>)");
    const Ref<TextInput> notice = Get<TextInput>("notice");
    int submits = 0;
    notice->submitted.Add(notice, [&] { ++submits; });
    player.Type("notice", "one").PressReturn();
    // Goes to the field that has the focus and adds to its text, where player.Type replaces the
    // value. 3 letters, the break and 3 more reach the limit of 7.
    InputFeed::Type("two");
    player.Step();
    EXPECT_EQ(notice->Value(), "one\ntwo") << "the line break counts as a letter of the seven";
    EXPECT_TRUE(notice->IsSelected());
    EXPECT_EQ(submits, 0);
}

TEST_F(Controls, ASliderClampsItsValueUnlessItIsUnclamped)
{
    Show(
        R"(<Column><Slider name="gauge" size="200 20"/><Slider name="count" size="200 20" unclamped="true"/></Column>)");
    struct Case {
        float set;
        float gauge;
        float count;
    };
    // 1.4 and -0.5 lie outside 0 to 1, so the gauge stops at the nearer end while the count keeps
    // them. 0.25 shows that values inside pass unchanged.
    for (const Case& each : {Case{1.4f, 1, 1.4f}, Case{-0.5f, 0, -0.5f}, Case{0.25f, 0.25f, 0.25f}}) {
        Get<Slider>("gauge")->SetValue(each.set);
        Get<Slider>("count")->SetValue(each.set);
        EXPECT_EQ(Get<Slider>("gauge")->Value(), each.gauge) << each.set;
        EXPECT_EQ(Get<Slider>("count")->Value(), each.count) << each.set;
    }
}

TEST_F(Controls, AFieldKeepsTheLetterTypedInTheFrameOfAPressThatConfirmsIt)
{
    Show(R"(<Column gap="20"><TextInput name="field" size="200 40"/><Button name="ok" size="100 40"/></Column>)");
    const Ref<TextInput> field = Get<TextInput>("field");
    std::string confirmed;
    Get<Button>("ok")->clicked.Add(field, [&] { confirmed = field->Value(); });
    player.Type("field", "Teste");
    // A slow frame: the last letter and the press on the button arrive together.
    const Rect bounds = Get<Button>("ok")->ScreenBounds();
    const Vec2 ok = (bounds.min + bounds.max) / 2.0f;
    InputFeed::Type("r");
    // The press takes the focus from the field, and the release clicks the button. The field must
    // have taken the "r" by then, or confirmed would be "Teste"; taking it twice would give
    // "Testerr".
    player.HoldAt(ok).Release();
    EXPECT_FALSE(field->IsSelected());
    EXPECT_EQ(confirmed, "Tester");
    EXPECT_EQ(field->Value(), "Tester") << "taken once, however often the frame's typing is asked for";
}

TEST_F(Controls, SpritesAreDrawnFilledClippedAndFaded)
{
    // The black sprite at the back gives known colours to blend with. The red one is centred at
    // 440, 360, and its quarter of a circle covers the point 25 pixels right of that centre in row
    // 335 but not in row 385.
    Show(R"(<Sprite anchor="Fill" image="white" color="#000000"/>
            <Sprite size="100" position="-200 0" image="white" color="#ff0000" fill="Radial" fillAmount="0.25"/>
            <Panel size="100" clips="true" alpha="0.5"><Sprite size="200" image="white" color="#00ff00"/></Panel>)");
    const Image frame = application.Capture();
    EXPECT_EQ(frame.At(465, 335).r, 255);
    EXPECT_EQ(frame.At(465, 385).r, 0);
    // Half of 255 over black is about 128. The panel clips to 590 to 690, so x 700 stays black
    // although the green sprite inside reaches 740.
    EXPECT_NEAR(frame.At(680, 360).g, 128, 2);
    EXPECT_EQ(frame.At(700, 360).g, 0);
}

TEST_F(Controls, ADisabledButtonFadesWithAllInItByItsDisabledAlpha)
{
    // The button's own colour is fully transparent, so the green measured comes from the icon
    // inside it alone.
    const Ref<Button> button = Show(R"(<Sprite anchor="Fill" image="white" color="#000000"/>
            <Button size="100" color="#00000000" disabledAlpha="0.5" disabled="true">
              <Sprite size="100" image="white" color="#00ff00"/>
            </Button>)")
                                   ->GetComponentInChildren<Button>();
    EXPECT_NEAR(application.Capture().At(640, 360).g, 128, 2) << "its icon fades with it";
    button->SetIsEnabled(true);
    EXPECT_EQ(application.Capture().At(640, 360).g, 255);
}

TEST_F(Controls, TheSampleScreenIsTidyAndWorks)
{
    Templates::Instantiate("SampleScreen");
    player.LookEveryWay("sample").Tap("Lights").Type("Plate", "밤의 질주");
    // The tap turned the toggle off, so the template has to show it on at the start.
    EXPECT_FALSE(player.Find("Lights").As<Toggle>()->Value());
    EXPECT_EQ(player.Reads("Plate"), "밤의 질주");
}

TEST_F(Controls, AnyWidgetCallsListsOnPressAndReleaseAndMouseAndFingerDragApart)
{
    // Press calls its two methods in the order listed. One touch therefore leaves "up down " at
    // the press and "down " at the release, and two touches leave that twice.
    Show(R"(<Label name="Tap" text="LABEL_OK" size="200" with="Tally TouchEvents" press="Tally.Up Tally.Down"
                   release="Tally.Down"/>)");
    const Ref<Tally> tally = Get<Tally>("Tap");
    int drags = 0;
    Get<TouchEvents>("Tap")->dragStarted.Add(tally, [&drags] { ++drags; });
    *TouchRouter::dragThreshold = 20;
    *TouchRouter::mouseDragThreshold = 4;
    // The six pixels lie between the two thresholds, 4 for the mouse and 20 for a finger. The
    // release is reported for both, dragged or not.
    for (const int touch : {0, 1}) { // the mouse, then a finger
        InputFeed::Press(middle, touch);
        player.Step();
        InputFeed::Move(middle + Vec2{6, 0}, touch);
        player.Step();
        InputFeed::Release(middle + Vec2{6, 0}, touch);
        player.Step();
    }
    EXPECT_EQ(tally->trace, "up down down up down down ");
    EXPECT_EQ(drags, 1) << "six pixels drag the mouse but not the finger";
}

TEST_F(Controls, TheShiftAndControlKeysAreToldApartAndTheScreenKeyboardTakesTyping)
{
    for (const auto [right, left, either] : {std::tuple{Key::RightShift, Key::LeftShift, Key::Shift},
                                             std::tuple{Key::RightControl, Key::LeftControl, Key::Control}}) {
        InputFeed::PressKey(right);
        player.Step();
        EXPECT_TRUE(Input::IsHeld(right));
        EXPECT_FALSE(Input::IsHeld(left));
        EXPECT_TRUE(Input::IsHeld(either)) << "either side counts";
        InputFeed::ReleaseKey(right);
        player.Step();
        EXPECT_FALSE(Input::IsHeld(either));
    }

    // The text goes from "Kim" to "Kimx", back to "Kim" by Backspace, and then to "Kim 김".
    // Backspace is pressed and released within one frame and must still count.
    ScreenKeyboard::Open("Kim");
    EXPECT_TRUE(Input::IsTextEntry());
    InputFeed::Type("x");
    player.Step();
    InputFeed::PressKey(Key::Backspace);
    InputFeed::ReleaseKey(Key::Backspace);
    player.Step();
    InputFeed::Type(" 김");
    player.Step();
    EXPECT_EQ(ScreenKeyboard::Text(), "Kim 김");
    EXPECT_EQ(ScreenKeyboard::GetStatus(), ScreenKeyboard::Status::Visible);
    InputFeed::PressKey(Key::Return);
    player.Step();
    EXPECT_EQ(ScreenKeyboard::GetStatus(), ScreenKeyboard::Status::Done);
    EXPECT_FALSE(Input::IsTextEntry());

    // Closing without Return ends as Canceled, not Done.
    ScreenKeyboard::Open();
    ScreenKeyboard::Close();
    EXPECT_EQ(ScreenKeyboard::GetStatus(), ScreenKeyboard::Status::Canceled);
}

/// Stacked screens are kept in depth order by the panels within each, which a panel keeps between looks.
TEST_F(Controls, APanelsListOfThePanelsWithinFollowsTheTree)
{
    Show(R"(<Panel name="outer"><Panel name="a"/><Column><Panel name="b" active="false"/></Column></Panel>
            <Panel name="elsewhere"/>)");
    const Ref<Panel> outer = Get<Panel>("outer");
    const auto names = [&outer] {
        std::vector<std::string> found;
        for (const Ref<Panel>& panel : outer->PanelsWithin())
            found.push_back(panel->GetObject().name);
        return found;
    };
    EXPECT_THAT(names(), testing::ElementsAre("outer", "a", "b")) << "hidden ones too, in the order of the tree";
    // Nothing has changed since the first look, so the kept list must equal the one just made.
    EXPECT_THAT(names(), testing::ElementsAre("outer", "a", "b"));

    // The new panel is a child of a, so it comes right after a and before b.
    SceneObject::Create("added", &Get("a")->GetObject())->AddComponent<Panel>();
    EXPECT_THAT(names(), testing::ElementsAre("outer", "a", "added", "b"));
    // Switching one off keeps the list; putting one before another does not.
    Get("a")->GetObject().SetActive(false);
    // Index 1 puts a behind the Column that holds b.
    Get("a")->GetObject().SetSiblingIndex(1);
    EXPECT_THAT(names(), testing::ElementsAre("outer", "b", "a", "added"));
    Get("a")->GetObject().SetActive(true);
    Get("b")->GetObject().SetParent(&Get("elsewhere")->GetObject());
    EXPECT_THAT(names(), testing::ElementsAre("outer", "a", "added"));
    // "added" lies inside a and goes with it.
    Get("a")->GetObject().Destroy();
    player.Step();
    EXPECT_THAT(names(), testing::ElementsAre("outer"));
}

} // namespace
