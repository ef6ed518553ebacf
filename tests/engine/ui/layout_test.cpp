/*
 * Checks where the layout puts widgets, when it runs again, and how text is broken, coloured,
 * shrunk and cut. The LayoutTest cases build a screen from markup, change it and read places or
 * sizes back, often through PlaceOf. Reading a place brings a pending layout up to date, so a
 * change can be checked without a frame in between. One case makes random changes and uses
 * Snapshot to compare the updated layout with a whole one. The TextBlock cases work on text alone,
 * without a screen.
 */
#include "engine/anim/animator.h"
#include "engine/base/xml.h"
#include "engine/device/screen.h"
#include "engine/ui/container.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "support/widget_fixture.h"

#include <random>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class LayoutTest : public WidgetTest {
protected:
    /// "left top width height", from the top left corner of the widget named "outer".
    std::string PlaceOf(std::string_view name)
    {
        // Screen y grows upwards, so the distance from the top is the difference of the two max.y
        // values. These are pixels, not layout units: where a unit is two pixels, a height of 9
        // reads 18.
        const Rect outer = Get("outer")->ScreenBounds();
        const Rect inner = Get(name)->ScreenBounds();
        const auto whole = [](float value) { return RoundToInt(value); };
        return Format("{0} {1} {2} {3}", whole(inner.min.x - outer.min.x), whole(outer.max.y - inner.max.y),
                      whole(inner.Size().x), whole(inner.Size().y));
    }
};

TEST_F(LayoutTest, PlacesChildren)
{
    // The attributes and the children are pasted into one Widget named "outer", and the place is
    // that of the child named "it".
    struct Case {
        const char* outer;
        const char* children;
        const char* place;
    };
    // First row: 5 padding + 20 + 10 gap = 35 from the left, 5 + (40 - 10) / 2 = 20 from the top.
    // Growing shares what is left: 320 - 20 = 300, split 1 to 2, gives 100 and 200. End keeps the
    // margin, 100 - 5 - 10 = 85, and Stretch turns the free 70 into two gaps of 35. The Stack that
    // is too wide gets the 70 units that remain. An anchored child is left out of the flow, so
    // that row is 50 wide and the child starts at 40.
    const Case cases[] = {
        {R"(layout="Row" gap="10" padding="5")", R"(<Widget size="20 40"/><Widget name="it" size="30 10"/>)",
         "35 20 30 10"},
        {R"(layout="Row" gap="10")", R"(<Widget size="20" active="false"/><Widget name="it" size="30"/>)", "0 0 30 30"},
        {R"(layout="Row" size="320 50")",
         R"(<Widget size="20"/><Widget grow="1"/><Widget name="it" grow="2" height="50"/>)", "120 0 200 50"},
        {R"(layout="Row" size="100 10" justify="End")", R"(<Widget name="it" size="10" margin="0 0 5 0"/>)",
         "85 0 10 10"},
        {R"(layout="Row" size="100 10" justify="Stretch")",
         R"(<Widget size="10"/><Widget name="it" size="10"/><Widget size="10"/>)", "45 0 10 10"},
        {R"(layout="Row" size="100 10")",
         R"(<Stack><Widget size="30 10"/></Stack><Stack name="it"><Widget size="200 10"/></Stack>)", "30 0 70 10"},
        {R"(layout="Row")", R"(<Widget size="50"/><Widget name="it" size="10" anchor="TopRight"/>)", "40 0 10 10"},
        {R"(layout="Column" width="200" padding="10 4")",
         R"(<Widget height="6"/><Object><Widget name="it" height="30"/></Object>)", "10 10 180 30"},
        {R"(layout="Column" size="200 100")",
         R"(<ScrollView name="it"><Widget height="900"/></ScrollView><Widget height="30"/>)", "0 0 200 70"},
        {R"(layout="Grid" width="320" columns="3" gap="10")",
         R"(<Repeat count="4"><Widget height="40"/></Repeat><Widget name="it"/>)", "110 50 100 40"},
        {R"(layout="Grid" width="170" cell="50" gap="10")",
         R"(<Repeat count="3"><Widget/></Repeat><Widget name="it"/>)", "0 60 50 50"},
        {R"(layout="Grid" rows="2" cell="50 20")", R"(<Repeat count="3"><Widget/></Repeat><Widget name="it"/>)",
         "50 20 50 20"},
        {R"(size="100" pivot="TopLeft")", R"(<Widget name="it" size="20" position="5 5"/>)", "45 35 20 20"},
        {R"(size="100")", R"(<Widget name="it" size="20" pivot="BottomLeft"/>)", "50 30 20 20"},
        {R"(size="100" padding="10")", R"(<Widget name="it" height="20" anchor="FillBottom"/>)", "10 70 80 20"},
        {"", R"(<Sprite name="it" image="digit_1" height="64"/>)", "0 0 48 64"},
    };
    // Three grid columns in 320 are (320 - 20) / 3 = 100 wide, so the fifth child stands at 110,
    // 50. Cells of 50 with gaps of 10 fit three times into 170, so the fourth starts a new line at
    // 60. In a plain widget a child is centred and its position counts upwards: 40 + 5 = 45 from
    // the left, 40 - 5 = 35 from the top. A sprite given a height alone takes its width from the
    // image's proportions, 48 for 64.
    for (const Case& one : cases) {
        Show(Format(R"(<Widget name="outer" {0}>{1}</Widget>)", one.outer, one.children));
        EXPECT_EQ(PlaceOf("it"), one.place) << one.outer << one.children;
    }
}

TEST_F(LayoutTest, FollowsChangesAndTheScreen)
{
    Show(
        R"(<Row name="outer" anchor="Fill" align="Top"><Widget name="first" size="100"/><Widget name="it" grow="1" height="9"/></Row>)");
    EXPECT_EQ(PlaceOf("it"), "100 0 1180 9");
    // No frame passes before the next check, so reading the bounds has to lay the row out first:
    // 1280 - 80 = 1200.
    Get("first")->SetWidth(80);
    EXPECT_EQ(PlaceOf("it"), "80 0 1200 9");
    Get("first")->SetActive(false);
    // 1440 is twice 720, so a unit becomes two pixels: the row is 3200 / 2 = 1600 units wide. The
    // hidden first child gives up its room and "it" takes the whole width.
    Screen::Resize(3200, 1440);
    player.Step();
    EXPECT_EQ(Get("it")->Width(), 1600);
    EXPECT_EQ(PlaceOf("it"), "0 0 3200 18");
}

TEST_F(LayoutTest, AClipThatWritesALayoutFieldLaysTheScreenOutAgain)
{
    Show(
        R"(<Row name="outer" anchor="Fill" align="Top"><Widget name="first" size="100"/><Widget name="it" grow="1" height="9"/></Row>)");
    const Ref<Animator> animator = Get("outer")->GetObject().AddComponent<Animator>();
    // The track changes the width of "first" from 100 to 40 without a setter being called here.
    // Its neighbour has to follow, to 1280 - 40 = 1240.
    animator->animations = Asset<AnimationSet>{Make<AnimationSet>(AnimationSet::Read(XmlElement::Parse(
        R"(<Animations><State name="Narrow" length="1"><Track target="first" Widget.width="0: 100; 1: 40"/></State></Animations>)",
        "test")))};
    animator->Play("Narrow");
    // Enough frames to see the one second clip to its end, where the width is 40.
    player.Step(90);
    EXPECT_EQ(PlaceOf("first"), "0 0 40 100");
    EXPECT_EQ(PlaceOf("it"), "40 0 1240 9");
}

TEST_F(LayoutTest, OnlyRealChangesCallForALayout)
{
    Show(R"(<Row name="outer" gap="4"><Widget name="box" size="100"/><Label name="text" text="Gold"/></Row>)");
    const auto box = Get("box");
    const auto text = Get<Label>("text");
    ASSERT_TRUE(text);
    const std::pair<std::string_view, std::function<void()>> same[] = {
        {"width", [&] { box->SetWidth(100); }},    {"size", [&] { box->SetSize({100, 100}); }},
        {"gap", [&] { Get("outer")->SetGap(4); }}, {"text", [&] { text->SetText("Gold"); }},
        {"bold", [&] { text->SetBold(false); }},
    };
    // A screen that refreshes its widgets every frame sets the same values again and again.
    for (const auto& [what, set] : same) {
        set();
        // The first call may still change something. The version is read after it, so the second
        // call is known to set what is already there.
        const std::uint64_t before = Layout::Version();
        set();
        EXPECT_EQ(Layout::Version(), before) << what;
    }
    // The loop above would also pass with a version that stands still, so a real change has to
    // move it.
    const std::uint64_t before = Layout::Version();
    text->SetText("Silver");
    EXPECT_NE(Layout::Version(), before);
    EXPECT_EQ(text->PlainText(), "Silver");
    box->SetWidth(80);
    EXPECT_EQ(PlaceOf("box"), "0 0 80 100");
}

TEST_F(LayoutTest, AfterFirstLayoutWaitsForTheLayoutThatPlacesAWidget)
{
    Show(R"(<Row name="outer" gap="10"><Widget name="first" size="100"/>)"
         R"(<Widget name="late" size="20" active="false"/><Widget name="gone" size="20" active="false"/></Row>)");
    const auto late = Get("late");
    const auto gone = Get("gone");
    std::vector<Vec3> seen;
    const auto record = [&] { seen.push_back(late->GetObject().Position()); };
    // Both widgets are hidden, so neither callback can run yet. One widget is shown later; the
    // other is destroyed while it waits, and its callback must never run.
    late->AfterFirstLayout({late.Get(), record});
    gone->AfterFirstLayout({gone.Get(), [&] { ADD_FAILURE() << "called for a destroyed widget"; }});
    player.Step();
    EXPECT_TRUE(seen.empty()) << "a hidden widget is not laid out";

    late->SetActive(true);
    gone->GetObject().Destroy();
    EXPECT_TRUE(seen.empty()) << "the layout comes later in the frame";
    player.Step();
    ASSERT_EQ(seen.size(), 1);
    // 100 + 10 gap = 110 from the left, (100 - 20) / 2 = 40 from the top.
    EXPECT_EQ(PlaceOf("late"), "110 40 20 20");
    EXPECT_EQ(seen[0], late->GetObject().Position()) << "read where the layout put it";

    // The widget has its place by now, so the callback runs within this call. The step that
    // follows shows that it does not run a second time.
    late->AfterFirstLayout({late.Get(), record});
    EXPECT_EQ(seen.size(), 2) << "once laid out, at once";
    player.Step();
    EXPECT_EQ(seen.size(), 2);
}

/// Every shown widget's size and place within the screen, and for a label where its text ends and whether it is
/// cut, one line each.
std::vector<std::string> Snapshot(const SceneObject& screen)
{
    std::vector<std::string> lines;
    // A std::function, so that the lambda can call itself by name.
    const std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
        // Returns before the children are visited, because what lies under a hidden object is
        // hidden too.
        if (!object.IsActive())
            return;
        if (const Widget* widget = Widget::Of(object)) {
            const Rect bounds = widget->BoundsIn(screen);
            std::string line =
                Format("{0}: {1} {2} {3} {4}", object.Path(), bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y);
            if (const auto* label = dynamic_cast<const Label*>(widget))
                line += Format(" ends at {0}{1}", label->Caret().min.x, label->IsTruncated() ? ", cut" : "");
            lines.push_back(line);
        }
        // Runs for objects without a widget as well, such as "plain" in the screen below, since
        // their children can have one.
        for (int i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    visit(screen);
    return lines;
}

// Changes a screen at random and takes two snapshots a round, one after the layout has dealt with
// the changes and one after InvalidateAll. A difference means that a change did not reach some
// widget that depended on it.
TEST_F(LayoutTest, LaysOutOnlyWhatChangedAsAWholeLayoutWould)
{
    // Nests rows, columns, grids, stacks and a scroll view. Wrapping labels, whose height depends
    // on the width they are given, and an object without a widget make changes travel both up and
    // down the tree.
    const std::string_view screen = R"(
        <Column name="top" anchor="Fill" padding="8" gap="6">
          <Row name="bar" gap="4" align="Top">
            <Label name="title" literal="Title"/>
            <Widget name="grower" grow="1" height="10"/>
            <Object name="plain"><Label name="note" wrap="true" grow="2" literal="a few words that wrap"/></Object>
            <Sprite name="icon" image="digit_1" height="40"/>
          </Row>
          <Grid name="grid" columns="3" gap="4">
            <Widget name="cell1" height="30"/><Widget name="cell2" size="50 20"/>
            <Column name="cellbox"><Label name="celltext" literal="a cell"/></Column>
            <Stack name="card" size="90 60"><Label name="cardtext" wrap="true" literal="words on a card"/></Stack>
          </Grid>
          <Stack name="stack" height="120">
            <Widget name="corner" size="30" anchor="TopRight" margin="4 4 4 4"/>
            <Label name="centre" literal="centre" pivot="BottomLeft"/>
            <Column name="side" anchor="FillLeft" width="90"><Label name="sidetext" wrap="true" literal="at the side"/></Column>
          </Stack>
          <ScrollView name="scroll" grow="1">
            <Label name="line1" literal="one"/>
            <Row name="line2"><Widget name="dot" size="12"/><Label name="line2text" wrap="true" literal="two"/></Row>
            <Grid name="tiles" cell="40 20" gap="2">
              <Widget name="tile1"/><Widget name="tile2"/><Widget name="tile3"/><Widget name="tile4"/>
            </Grid>
          </ScrollView>
        </Column>)";
    const std::string texts[] = {"", "x", "two words", "a rather longer line of words that needs wrapping somewhere"};
    const float lengths[] = {Widget::kAuto, 20, 60, 150};
    const Anchor anchors[] = {Anchor::Auto, Anchor::Fill, Anchor::TopLeft, Anchor::FillBottom, Anchor::Right};
    const Pivot pivots[] = {Pivot::Center, Pivot::TopLeft, Pivot::Bottom};
    const Align aligns[] = {Align::Auto, Align::Start, Align::Center, Align::End, Align::Stretch};

    for (const unsigned seed : {1U, 2U, 3U}) {
        const Ref<SceneObject> root = Show(screen);
        const Ref<SceneObject> top = root->FindDescendant("top");
        // This generator yields the same numbers for a seed with every standard library, and
        // taking remainders keeps it so, where the library's distributions may differ. The seed
        // and round in the failure message therefore suffice to find the case again.
        std::mt19937 random{seed};
        // Returns a reference into the list. The list must not be empty, since its size is the
        // divisor.
        const auto pick = [&](auto& list) -> auto& { return list[random() % std::size(list)]; };
        int made = 0;

        for (int round = 0; round < 150; ++round) {
            // Gathered anew each round, because the rounds add, move and destroy objects. A Ref
            // tests false once its object is destroyed, which the check in the loop below relies
            // on.
            std::vector<Ref<SceneObject>> objects;
            std::vector<Ref<SceneObject>> holders;
            const std::function<void(SceneObject&)> gather = [&](SceneObject& object) {
                for (int i = 0; i < object.ChildCount(); ++i) {
                    SceneObject& child = object.Child(i);
                    objects.emplace_back(child);
                    // Labels are left out, so objects are made in or moved into other widgets.
                    if (Widget::Of(child) && !dynamic_cast<Label*>(Widget::Of(child)))
                        holders.emplace_back(child);
                    gather(child);
                }
            };
            gather(*top);
            // The top can receive children but is not among the objects, so no step hides, moves
            // or destroys it.
            holders.emplace_back(top);
            std::string done;
            // One to four changes a round, so that several can be waiting when the layout runs.
            for (int step = 0, steps = 1 + static_cast<int>(random() % 4); step < steps; ++step) {
                const Ref<SceneObject> chosen = pick(objects);
                const Ref<SceneObject> into = pick(holders);
                // Something destroyed earlier in the round, with what was in it.
                if (!chosen || !into)
                    continue;
                SceneObject& object = *chosen;
                Widget* widget = Widget::Of(object);
                // Copied before the switch, since the object may be destroyed there and its name
                // is still needed for the message.
                const std::string what = object.name;
                // A change that does not suit the chosen object, such as a text for something that
                // is no label, does nothing, yet the name is still listed.
                switch (random() % 12) {
                case 0:
                    if (auto* label = dynamic_cast<Label*>(widget))
                        label->SetText(pick(texts));
                    break;
                case 1: object.SetActive(!object.IsActiveSelf()); break;
                case 2:
                    if (widget)
                        random() % 2 ? widget->SetWidth(pick(lengths)) : widget->SetHeight(pick(lengths));
                    break;
                case 3:
                    if (widget) {
                        // 0, 5 or 10 units, used on some sides but not on others, so that a
                        // mixed-up side shows.
                        const auto inset = static_cast<float>(random() % 3 * 5);
                        random() % 2 ? widget->SetMargin({inset, 0, inset, inset})
                                     : widget->SetPadding({inset, inset, 0, 0});
                    }
                    break;
                case 4:
                    if (widget) {
                        const int which = static_cast<int>(random() % 3);
                        if (which == 0)
                            widget->SetGap(static_cast<float>(random() % 3 * 4));
                        else if (which == 1)
                            widget->SetGrow(static_cast<float>(random() % 3));
                        else
                            widget->SetAlign(pick(aligns));
                    }
                    break;
                case 5:
                    if (widget)
                        random() % 2 ? widget->SetAnchor(pick(anchors)) : widget->SetPivot(pick(pivots));
                    break;
                case 6:
                    if (auto* grid = dynamic_cast<Container*>(widget))
                        grid->SetColumns(static_cast<int>(random() % 4));
                    break;
                case 7:
                    // An object must not go into its own subtree, which would close a ring and cut
                    // it off from the screen.
                    if (!into->IsWithin(object))
                        object.SetParent(into, SceneObject::Keep::LocalPlacement);
                    break;
                case 8:
                    // Keeps the tree from running empty. The count dates from the start of the
                    // round, so a round with several of these can still go below it.
                    if (objects.size() > 12)
                        object.DestroyNow();
                    break;
                case 9: {
                    const Ref<SceneObject> fresh = SceneObject::Create(Format("made{0}", ++made), into);
                    if (random() % 2)
                        fresh->AddComponent<Label>()->SetText(pick(texts));
                    else
                        fresh->AddComponent<Widget>()->SetSize({pick(lengths), pick(lengths)});
                    break;
                }
                case 10: object.SetSiblingIndex(static_cast<int>(random() % 4)); break;
                // Left for 11: scrolls a scroll view, or reads the size of another widget amid the
                // changes.
                default:
                    if (auto* scroll = dynamic_cast<ScrollView*>(widget))
                        scroll->SetOffset({0, static_cast<float>(random() % 4 * 25)});
                    else if (widget)
                        (void)widget->Size();
                }
                done += " " + what;
                // In about a third of the steps the size is asked for between changes, so later
                // changes can meet a layout that is already up to date in part.
                if (random() % 3 == 0)
                    (void)Get("top")->Size();
            }

            // Has to come before InvalidateAll, or both snapshots would show a whole layout and
            // agree whatever was missed.
            const std::vector<std::string> changed = Snapshot(*top);
            Layout::InvalidateAll();
            ASSERT_EQ(changed, Snapshot(*top)) << "seed " << seed << ", round " << round << ", after changing" << done;
        }
    }
}

TEST_F(LayoutTest, LabelsWrapShrinkAndAtWorstReportBeingCut)
{
    Show(R"(<Column width="120">
              <Label name="wrapped" wrap="true" literal="aaaaaaaa bbbbbbbb cccccccc"/>
              <Label name="shrunk" literal="aaaaaaaa bbbb"/>
              <Label name="cut" literal="aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"/>
            </Column>)");
    // Three words on three lines of 25 make 75. The shrunk label stays on one line and keeps the
    // height of one.
    EXPECT_FLOAT_EQ(Get("wrapped")->Height(), 75);
    EXPECT_FLOAT_EQ(Get("shrunk")->Height(), 25);
    EXPECT_THAT(player.Blemishes(), ElementsAre(HasSubstr("cut is cut short")));

    // The parent is the Column. With 1000 units the long line fits, and the report has to go away
    // again.
    Get("cut")->ParentWidget()->SetWidth(1000);
    EXPECT_THAT(player.Blemishes(), ElementsAre());
}

TEST_F(LayoutTest, ASmallScreenDrawsNoTextTooSmallToRead)
{
    // A line is 1.25 letters high. Twelve pixels a letter is the least that reads: fourteen units at 960x540 would be
    // ten and a half, and a label shrunk to its floor of eleven units hardly eight.
    Show(R"(<Column name="outer" anchor="Center">
              <Label name="small" fontSize="14" literal="Lv.12"/>
              <Label name="large" fontSize="30" literal="Lv.12"/>
              <Stack size="60 20"><Label name="squeezed" fontSize="16" literal="aaaaaaaaaaaaaaaaaaaaaaaa" anchor="Fill"/></Stack>
            </Column>)");
    struct Case {
        int width, height;
        float small, squeezedShrinksTo;
    };
    // Twelve pixels are 12 units at 1280x720, where a unit is one pixel, 12 / 1.5 = 8 at 1920x1080
    // and 12 / 0.75 = 16 at 960x540. The shrinking label stops at the larger of that and 11, hence
    // 12, 11 and 16. The small label of 14 units falls below the limit on the last screen alone
    // and is raised to 16 there.
    const Case screens[] = {
        {1280, 720, 14 * 1.25f, 12},
        {1920, 1080, 14 * 1.25f, 11},
        {960, 540, 16 * 1.25f, 16},
    };
    for (const Case& screen : screens) {
        SCOPED_TRACE(Format("{0}x{1}", screen.width, screen.height));
        Screen::Resize(screen.width, screen.height);
        player.Step();
        EXPECT_FLOAT_EQ(Get("small")->Height(), screen.small);
        EXPECT_FLOAT_EQ(Get("large")->Height(), 30 * 1.25f) << "a text large enough is left as it is";
        // Too long for its room at any size, it stops shrinking at the floor and is cut there.
        EXPECT_TRUE(Get<Label>("squeezed")->IsTruncated());
        // The caret is one line high, so dividing by the line height gives the letter size in use.
        EXPECT_FLOAT_EQ(Get<Label>("squeezed")->Caret().Size().y / Font::kLineHeight, screen.squeezedShrinksTo)
            << "the caret is as high as the letters shown";
    }
}

TEST_F(LayoutTest, BlemishesAreNoticed)
{
    // One fault for each line of the report: a key that no table has, an image that does not
    // exist, a label 900 units from the centre of a screen 640 to either side, and a row of 10
    // holding a widget of 30.
    Show(R"(<Label text="Label_Nowhere"/><Sprite image="nothing"/><Label literal="x" position="900 0"/>
            <Row width="10"><Widget size="30"/></Row>)");
    EXPECT_THAT(player.Blemishes(), ElementsAre(HasSubstr("shows a key"), HasSubstr("unknown sprite"),
                                                HasSubstr("off the screen"), HasSubstr("20 units too small")));
}

TEST_F(LayoutTest, LabelsFollowTheLanguageAndLaterTables)
{
    Show(R"(<Label name="it" text="Greeting"/>)");
    // The label was made before this table and has to pick it up. In the quoted cell a comma is
    // text, doubled quotes stand for one, and a backslash with n becomes a line break. The colour
    // tags vanish from what is read, while [1] is no tag and stays. Two lines of 25 give the
    // height of 50.
    Localization::Load("key,Korean,English\r\nGreeting,안녕,\"Hello, \"\"you\"\"\\n[ff0000]there[-] [1]\"\r\n");
    EXPECT_EQ(player.Reads("it"), "Hello, \"you\"\nthere [1]");
    EXPECT_FLOAT_EQ(Get("it")->Height(), 50);
    Localization::SetLanguage("Korean");
    EXPECT_EQ(player.Reads("it"), "안녕");

    // The first table has a row with too few cells, the second a quote left open. The good rows
    // ahead of the faults must not be taken either, so Greeting still reads as before.
    EXPECT_THROW(Localization::Load("key,Korean,English\nGreeting,x,y\nShort,x"), DataError);
    EXPECT_THROW(Localization::Load("key,Korean\nGreeting,\"x"), DataError);
    EXPECT_EQ(Localize("Greeting"), "안녕");
}

TEST_F(LayoutTest, ALabelGivenTextAfterTextShowsEachAsANewLabelWould)
{
    Show(R"(<Column name="outer">
              <Row width="200"><Label name="kept" literal="5"/></Row>
              <Row name="fresh" width="200"/>
            </Column>)");
    const Ref<Label> kept = Get<Label>("kept");
    // Numbers that change sign and width, and texts longer than the room a label keeps, one that has to be cut.
    const char* const texts[] = {"-120",
                                 "7",
                                 "[ffcc00]Ashen Dragoon[-] of the Night Market",
                                 "3,200",
                                 "",
                                 "-4",
                                 "a name far too long to fit in the two hundred units of its row at any size",
                                 "12"};
    for (const char* text : texts) {
        // The kept label carries whatever the earlier texts left in it, while the fresh one starts
        // from nothing. Their rows are equally wide, so a difference comes from the reuse.
        kept->SetText(text);
        const Ref<SceneObject> object = SceneObject::Create("made", Ref<SceneObject>{Get("fresh")->GetObject()});
        const Ref<Label> fresh = object->AddComponent<Label>();
        fresh->SetText(text);
        EXPECT_EQ(kept->PlainText(), fresh->PlainText()) << text;
        EXPECT_EQ(kept->Width(), fresh->Width()) << text;
        EXPECT_EQ(kept->Height(), fresh->Height()) << text;
        EXPECT_EQ(kept->IsTruncated(), fresh->IsTruncated()) << text;
        EXPECT_EQ(kept->Caret().max.x, fresh->Caret().max.x) << text;
        // Clears the row at once, or the next fresh label would have to share the 200 units.
        object->DestroyNow();
    }
}

TEST(TextBlock, EachTextIsReadOverTheOneBefore)
{
    // Read one after another into the same block, whose room the first outgrows: nothing of a text shows in the next.
    struct Case {
        const char* text;
        bool markup;
        const char* plain;
        // How many letters have a colour of their own. Blanks under an open tag count too, which
        // makes 55 for the first text.
        std::size_t coloured;
    };
    // The open tag of the first text must not colour the "7" after it. Brackets around something
    // other than a colour stay as text, as do real tags when markup is off. A stray byte and a
    // sequence cut short at the end each become one U+FFFD.
    const Case cases[] = {
        {"[ff0000]a colour left open over more letters than the room kept", true,
         "a colour left open over more letters than the room kept", 55},
        {"7", true, "7", 0},
        {"안[00ff00]녕[-]!", true, "안녕!", 1},
        {"[가나다]", true, "[가나다]", 0},
        {"a\xff b\xe2\x82", true, "a\uFFFD b\uFFFD", 0},
        {"[ff0000]kept[-]", false, "[ff0000]kept[-]", 0},
        {"", true, "", 0},
    };
    TextBlock block;
    // Far less room than the first text needs, so the block has to grow with its first use.
    block.KeepRoom(4, 1);
    for (const auto& [text, markup, plain, coloured] : cases) {
        block.Assign(text, false, markup);
        block.Break(1000);
        EXPECT_EQ(block.Plain(), plain) << text;
        std::size_t found = 0;
        for (const TextBlock::Line& line : block.Lines())
            found += static_cast<std::size_t>(std::ranges::count_if(
                block.LettersOf(line), [](const TextBlock::Letter& letter) { return letter.color.has_value(); }));
        EXPECT_EQ(found, coloured) << text;
    }
}

TEST(TextBlock, KoreanBreaksBetweenWordsAtEveryWidth)
{
    // Hangul letters are not places to break: with room for the widest word, every line ends at a blank.
    const std::string text = "지금은 엄폐 중이야. 엄폐를 눌렀다 떼면 몸을 내밀어 쏠 수 있고, 누르고 있으면 다시 숨어.";
    TextBlock block;
    block.Assign(text, false, false);
    for (float width = 5; width <= 30; width += 0.7f) {
        block.Break(width);
        // With a single line the loop below would have nothing to check.
        ASSERT_GT(block.Lines().size(), 1u) << width;
        for (std::size_t i = 1; i < block.Lines().size(); ++i) {
            const TextBlock::Line& before = block.Lines()[i - 1];
            // The 1 is the blank dropped at the break. A break inside a word drops nothing, so the
            // next line would start one letter earlier.
            EXPECT_EQ(before.first + before.count + 1, block.Lines()[i].first)
                << "broken inside a word at width " << width << ", line " << i;
        }
    }
}

TEST(TextBlock, MarkupNestsColours)
{
    TextBlock block;
    // A closing tag returns to the colour around it, so d is red again after the green c. The
    // eight digit tag carries alpha in its last pair, here 0. The third closing tag has nothing
    // left to close and is ignored, which leaves e without a colour.
    block.Assign("a[ff0000]b[00ff0000]c[-]d[-][-]e", false, true);
    block.Break(100);
    std::vector<std::optional<Color>> colors;
    for (const TextBlock::Letter& letter : block.LettersOf(block.Lines()[0]))
        colors.push_back(letter.color);
    const Color red{1, 0, 0, 1};
    EXPECT_THAT(colors, ElementsAre(std::nullopt, red, Color{0, 1, 0, 0}, red, std::nullopt));
}

} // namespace
