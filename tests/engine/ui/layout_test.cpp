#include "engine/device/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "support/widget_fixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class LayoutTest : public WidgetTest {
protected:
    /// "left top width height", from the top left corner of the widget named "outer".
    std::string PlaceOf(std::string_view name)
    {
        const Rect outer = Get("outer")->ScreenBounds();
        const Rect inner = Get(name)->ScreenBounds();
        const auto whole = [](float value) { return RoundToInt(value); };
        return Format("{0} {1} {2} {3}", whole(inner.min.x - outer.min.x), whole(outer.max.y - inner.max.y),
                      whole(inner.Size().x), whole(inner.Size().y));
    }
};

TEST_F(LayoutTest, PlacesChildren)
{
    struct Case {
        const char* outer;
        const char* children;
        const char* place;
    };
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
    Get("first")->SetWidth(80);
    EXPECT_EQ(PlaceOf("it"), "80 0 1200 9");
    Get("first")->SetActive(false);
    Screen::Resize(3200, 1440);
    player.Step();
    EXPECT_EQ(Get("it")->Width(), 1600);
    EXPECT_EQ(PlaceOf("it"), "0 0 3200 18");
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
        const std::uint64_t before = Layout::Version();
        set();
        EXPECT_EQ(Layout::Version(), before) << what;
    }
    const std::uint64_t before = Layout::Version();
    text->SetText("Silver");
    EXPECT_NE(Layout::Version(), before);
    EXPECT_EQ(text->PlainText(), "Silver");
    box->SetWidth(80);
    EXPECT_EQ(PlaceOf("box"), "0 0 80 100");
}

TEST_F(LayoutTest, LabelsWrapShrinkAndAtWorstReportBeingCut)
{
    Show(R"(<Column width="120">
              <Label name="wrapped" wrap="true" literal="aaaaaaaa bbbbbbbb cccccccc"/>
              <Label name="shrunk" literal="aaaaaaaa bbbb"/>
              <Label name="cut" literal="aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"/>
            </Column>)");
    EXPECT_FLOAT_EQ(Get("wrapped")->Height(), 75);
    EXPECT_FLOAT_EQ(Get("shrunk")->Height(), 25);
    EXPECT_THAT(player.Blemishes(), ElementsAre(HasSubstr("cut is cut short")));

    Get("cut")->ParentWidget()->SetWidth(1000);
    EXPECT_THAT(player.Blemishes(), ElementsAre());
}

TEST_F(LayoutTest, BlemishesAreNoticed)
{
    Show(R"(<Label text="Label_Nowhere"/><Sprite image="nothing"/><Label literal="x" position="900 0"/>
            <Row width="10"><Widget size="30"/></Row>)");
    EXPECT_THAT(player.Blemishes(), ElementsAre(HasSubstr("shows a key"), HasSubstr("unknown sprite"),
                                                HasSubstr("off the screen"), HasSubstr("20 units too small")));
}

TEST_F(LayoutTest, LabelsFollowTheLanguageAndLaterTables)
{
    Show(R"(<Label name="it" text="Greeting"/>)");
    Localization::Load("key,Korean,English\r\nGreeting,안녕,\"Hello, \"\"you\"\"\\n[ff0000]there[-] [1]\"\r\n");
    EXPECT_EQ(player.Reads("it"), "Hello, \"you\"\nthere [1]");
    EXPECT_FLOAT_EQ(Get("it")->Height(), 50);
    Localization::SetLanguage("Korean");
    EXPECT_EQ(player.Reads("it"), "안녕");

    EXPECT_THROW(Localization::Load("key,Korean,English\nGreeting,x,y\nShort,x"), DataError);
    EXPECT_THROW(Localization::Load("key,Korean\nGreeting,\"x"), DataError);
    EXPECT_EQ(Localize("Greeting"), "안녕");
}

TEST(TextBlock, MarkupNestsColours)
{
    TextBlock block;
    block.Assign("a[ff0000]b[00ff0000]c[-]d[-][-]e", false, true);
    block.Break(100);
    std::vector<std::optional<Color>> colors;
    for (const TextBlock::Letter& letter : block.LettersOf(block.Lines()[0]))
        colors.push_back(letter.color);
    const Color red{1, 0, 0, 1};
    EXPECT_THAT(colors, ElementsAre(std::nullopt, red, Color{0, 1, 0, 0}, red, std::nullopt));
}

} // namespace
