#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "support/widget_fixture.h"
#include "ui/grid_base.h"
#include "ui/grids/page_indicator.h"
#include "ui/grids/recycling_list.h"

namespace {

/// Shows a number, and counts how often it was given one.
class NumberCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override
    {
        ++updates;
        label->SetText(std::to_string(item.Get<int>()));
    }
    void Picked() { ReportSelect(); }

    Ref<engine::Label> label;
    int updates = 0;

    ENGINE_COMPONENT(NumberCell, GridCellBase, label)
};

/// Remembers which cells were picked.
class NumberGrid : public GridBase {
public:
    void ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent) override
    {
        picked.push_back(cell.As<NumberCell>()->label->Text());
    }

    std::vector<std::string> picked;

    ENGINE_COMPONENT(NumberGrid, GridBase)
};

ENGINE_REGISTER(NumberCell, Picked)
ENGINE_REGISTER(NumberGrid)

class Grids : public WidgetTest {
protected:
    Grids()
    {
        Show(R"(<ScrollView name="Scroll" size="300 200">
                  <Column name="Numbers" with="NumberGrid" gap="4">
                    <Button name="Cell" height="40" with="NumberCell" bind="cellTemplate" click="Picked"><Label bind="label"/></Button>
                  </Column>
                </ScrollView>)");
        grid = Get<NumberGrid>("Numbers");
    }

    std::vector<Ref<NumberCell>> Shown() const
    {
        std::vector<Ref<NumberCell>> shown;
        for (const Ref<NumberCell>& cell : grid->Cells<NumberCell>())
            if (cell->GetObject().IsActive())
                shown.push_back(cell);
        return shown;
    }

    static std::vector<int> Numbers(int count)
    {
        std::vector<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 0);
        return numbers;
    }

    Ref<NumberGrid> grid;
};

TEST_F(Grids, RefillReusingTheirCellsHidingWhatIsLeftOverAndRebuildingToGrow)
{
    grid->UpdateCells(Numbers(10));
    const std::vector<Ref<NumberCell>> first = Shown();
    ASSERT_EQ(first.size(), 10u);

    grid->UpdateCells(std::vector{7, 8, 9});
    const std::vector<Ref<NumberCell>> fewer = Shown();
    ASSERT_EQ(fewer.size(), 3u);
    EXPECT_EQ(fewer[0], first[0]);
    EXPECT_EQ(fewer[2]->label->Text(), "9");

    EXPECT_EQ(first[9]->updates, 1) << "a hidden cell is not refilled";

    grid->UpdateCells(Numbers(12));
    player.Step();
    const std::vector<Ref<NumberCell>> more = Shown();
    ASSERT_EQ(more.size(), 12u);
    EXPECT_FALSE(first[0]) << "too few cells are all made anew";
    EXPECT_EQ(grid->Cells<NumberCell>().size(), 12u);
    EXPECT_EQ(more[11]->label->Text(), "11");
}

TEST_F(Grids, ScrollToTheirLastCellAndReportWhatIsTapped)
{
    grid->UpdateCells(Numbers(12));
    EXPECT_FALSE(player.CanTap("11"));
    player.Tap("11");
    EXPECT_GT(Get<engine::ScrollView>("Scroll")->Offset().y, 0);
    player.Tap("0");
    EXPECT_EQ(grid->picked, (std::vector<std::string>{"11", "0"}));
}

} // namespace

namespace {

class Pages : public WidgetTest {};

TEST_F(Pages, ShowTheCurrentDotAndOnlyTheWaysThatLeadSomewhere)
{
    Show(R"(<PageDots name="Dots">
              <Button slot="before" name="Prev" icon="icon_left" bind="PageIndicator.prevButton"/>
              <Button name="Next" icon="icon_right" bind="PageIndicator.nextButton"/>
            </PageDots>)");
    const Ref<PageIndicator> pages = Get<PageIndicator>("Dots");
    pages->InitPage(std::vector<PageGridCellData>{{}, {.isLock = true}, {}}, 0);
    player.Step();

    const auto dots = [&] {
        std::vector<std::string> images;
        for (const Ref<engine::Sprite>& dot :
             Get<engine::Widget>("Dots")->GetObject().GetComponentsInChildren<engine::Sprite>())
            if (dot->GetObject().GetComponent<PageGridCell>())
                images.push_back(dot->ImageName());
        return images;
    };
    EXPECT_EQ(dots(), (std::vector<std::string>{"dot_current", "dot_locked", "dot"}));
    EXPECT_FALSE(Get<engine::Button>("Prev")->isEnabled());
    EXPECT_TRUE(Get<engine::Button>("Next")->isEnabled());

    pages->SelectCurrentPage(2);
    EXPECT_EQ(dots(), (std::vector<std::string>{"dot", "dot_locked", "dot_current"}));
    EXPECT_TRUE(Get<engine::Button>("Prev")->isEnabled());
    EXPECT_FALSE(Get<engine::Button>("Next")->isEnabled());

    pages->InitPage(1, 0);
    EXPECT_EQ(dots(), (std::vector<std::string>{"dot_current"}));
    EXPECT_FALSE(Get<engine::Button>("Next")->isEnabled()) << "a single page leads nowhere";
}

} // namespace

namespace {

/// Writes a row's position on it, and counts the fills.
class Positions : public Component {
public:
    void Fill(Ref<SceneObject> row, int /*index*/, int realIndex)
    {
        ++fills;
        row->FindDescendant("Text")->GetComponent<engine::Label>()->SetText(std::to_string(-realIndex));
    }

    int fills = 0;

    ENGINE_COMPONENT(Positions, Component)
};

ENGINE_REGISTER(Positions)

class Recycling : public WidgetTest {
protected:
    static constexpr int kPositions = 50;

    Recycling()
    {
        Show(R"(<ScrollView name="Scroll" size="300 200" with="Positions">
                  <Stack name="List" with="RecyclingList" itemSize="50">
                    <Repeat count="6"><Button anchor="FillTop" height="46"><Label name="Text"/></Button></Repeat>
                  </Stack>
                </ScrollView>)");
        list = Get<RecyclingList>("List");
        positions = Get<Positions>("Scroll");
        list->onInitializeItem = {positions, &Positions::Fill};
        list->SetIndexRange(1 - kPositions, 0);
        list->SortBasedOnScrollMovement();
    }

    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (const Ref<SceneObject>& row : list->Rows())
            shown.push_back(list->PositionOf(*row));
        std::ranges::sort(shown);
        return shown;
    }

    Ref<RecyclingList> list;
    Ref<Positions> positions;
};

TEST_F(Recycling, ListsDrawAnyLengthWithAFewRowsThatMoveAsTheyScroll)
{
    const Ref<engine::ScrollView> scroll = Get<engine::ScrollView>("Scroll");
    EXPECT_EQ(Shown(), (std::vector{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(scroll->MaxOffset().y, kPositions * 50 - 200);

    positions->fills = 0;
    scroll->SetOffset({0, 120});
    EXPECT_EQ(Shown(), (std::vector{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(positions->fills, 2) << "only the rows that left the view are filled again";

    scroll->SetOffset(scroll->MaxOffset());
    EXPECT_EQ(Shown(), (std::vector{44, 45, 46, 47, 48, 49}));
    player.Tap("49").Tap("47");

    list->SetIndexRange(-2, 0);
    EXPECT_EQ(Get<engine::ScrollView>("Scroll")->MaxOffset().y, 0);
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(Shown(), (std::vector{0, 1, 2, 3, 4, 5})) << "rows beyond a shortened list stay in order";
}

} // namespace
