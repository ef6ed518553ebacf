/*
 * Checks how lists and grids turn many items into few cells: a plain grid that reuses its cells, a
 * grid that keeps cells only for the rows in view, the dots of a page indicator, and a list that
 * moves a fixed set of rows. The test cells show their item's number and count their fills, so a
 * test can tell which item a cell holds and whether it was filled needlessly. Data goes in through
 * UpdateCells or a fill callback, scrolling hands cells to other items, and taps come back through
 * the grid as events.
 */
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "support/widget_fixture.h"
#include "ui/grid_base.h"
#include "ui/grids/page_indicator.h"
#include "ui/grids/recycling_list.h"

#include <set>

namespace {

/// Shows a number, and counts how often it was given one.
class NumberCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override
    {
        ++updates;
        label->SetText(std::to_string(item.Get<int>()));
    }
    // Called by name from the templates' click="Picked", which is why the method is named in the
    // registration below. ReportSelect passes the pick on to the grid, which handles it in
    // ProcessGridBaseEvent.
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
        // Notes the text, not the cell, because a reused cell may show another item by the time
        // the test looks.
        picked.push_back(cell.As<NumberCell>()->label->Text());
    }

    std::vector<std::string> picked;

    ENGINE_COMPONENT(NumberGrid, GridBase)
};

ENGINE_REGISTER(NumberCell, Picked)
ENGINE_REGISTER(NumberGrid)

std::vector<int> Numbers(int count)
{
    // Counts from 0, so each number equals its place in the list. The tests rely on this to work
    // out rows and columns from what a cell shows.
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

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
        // A grid keeps surplus cells and only hides them, so Cells() may hold more than the player
        // can see.
        for (const Ref<NumberCell>& cell : grid->Cells<NumberCell>())
            if (cell->GetObject().IsActive())
                shown.push_back(cell);
        return shown;
    }

    Ref<NumberGrid> grid;
};

TEST_F(Grids, RefillReusingTheirCellsHidingWhatIsLeftOverAndRebuildingToGrow)
{
    grid->UpdateCells(Numbers(10));
    const std::vector<Ref<NumberCell>> first = Shown();
    ASSERT_EQ(first.size(), 10u);

    // Three items go into the first three of the ten cells; the other seven are hidden, not
    // destroyed, and keep their old content.
    grid->UpdateCells(std::vector{7, 8, 9});
    const std::vector<Ref<NumberCell>> fewer = Shown();
    ASSERT_EQ(fewer.size(), 3u);
    EXPECT_EQ(fewer[0], first[0]);
    EXPECT_EQ(fewer[2]->label->Text(), "9");

    EXPECT_EQ(first[9]->updates, 1) << "a hidden cell is not refilled";

    // Twelve items do not fit in ten cells, so the whole set is replaced. The step lets the old
    // cells disappear, and only then does the Ref to one of them turn false. Code that holds on to
    // a cell has to expect this.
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
    // Twelve rows of 40 with gaps of 4 are 524 high in a view of 200, so the last one starts out
    // of reach and Tap has to scroll to it.
    EXPECT_FALSE(player.CanTap("11"));
    player.Tap("11");
    EXPECT_GT(Get<engine::ScrollView>("Scroll")->Offset().y, 0);
    player.Tap("0");
    EXPECT_EQ(grid->picked, (std::vector<std::string>{"11", "0"}));
}

/// A grid of four columns that keeps cells only for what is in view.
class RecyclingGrids : public WidgetTest {
protected:
    // 103 items in 4 columns need 26 rows, the last with only 3 items. The pitches are cell size
    // plus gap, 40 + 4 and 60 + 4, and the vertical padding is the 6 in the template below.
    static constexpr int kItems = 103;
    static constexpr int kRows = 26;
    static constexpr int kColumns = 4;
    static constexpr float kPitch = 44;
    static constexpr float kPitchX = 64;
    static constexpr float kPaddingY = 6;

    RecyclingGrids()
    {
        Show(R"(<ScrollView name="Scroll" size="280 200">
                  <Grid name="Numbers" with="NumberGrid" cell="60 40" gap="4" padding="4 6" recycleCells="true"
                        stopResetPositionOnActivate="true">
                    <Button name="Cell" size="60 40" with="NumberCell" bind="cellTemplate" click="Picked"><Label bind="label"/></Button>
                  </Grid>
                </ScrollView>)");
        grid = Get<NumberGrid>("Numbers");
        scroll = Get<engine::ScrollView>("Scroll");
    }

    /// The numbers in view in reading order. The cells must be where their items belong: a number's row and column
    /// follow from its place in the list.
    std::vector<int> InView()
    {
        // Lets a frame pass first, so that positions are up to date after a scroll or a refill.
        player.Step();
        const engine::Rect view = scroll->ScreenBounds();
        std::vector<int> shown;
        for (const Ref<NumberCell>& cell : grid->Cells<NumberCell>()) {
            const engine::Widget& widget = *engine::Widget::Of(cell->GetObject());
            // Spare cells may be inactive, or active but outside the view; neither counts as
            // shown.
            if (!cell->GetObject().IsActive() || widget.ScreenBounds().Within(view).IsEmpty())
                continue;
            const int number = std::stoi(cell->label->Text());
            EXPECT_EQ(grid->ItemIndexOf(*cell), number);
            const engine::Vec2 at = FromTopLeft(*cell);
            const int row = number / kColumns;
            const int column = number % kColumns;
            // The first cell ever looked at fixes where item 0 belongs, and all later looks are
            // held to that point. Number 9, for example, is in row 2 and column 1, so it must lie
            // 88 down and 64 across from there.
            if (!origin)
                origin = at - engine::Vec2{float(column) * kPitchX, float(row) * kPitch};
            EXPECT_NEAR(at.y - origin->y, float(row) * kPitch, 0.5f) << number << " is in its row";
            EXPECT_NEAR(at.x - origin->x, float(column) * kPitchX, 0.5f) << number << " is in its column";
            shown.push_back(number);
        }
        std::ranges::sort(shown);
        return shown;
    }

    /// Across and down from the grid's top left corner.
    engine::Vec2 FromTopLeft(const GridCellBase& cell) const
    {
        const engine::Rect frame = engine::Widget::Of(grid->GetObject())->LocalBounds();
        const engine::Rect bounds = engine::Widget::Of(cell.GetObject())->BoundsIn(grid->GetObject());
        // Local y grows upwards, so the distance down is the frame's top minus the cell's top.
        return {bounds.min.x - frame.min.x, frame.max.y - bounds.max.y};
    }

    /// Where the first item is drawn, as the first look found.
    std::optional<engine::Vec2> origin;
    Ref<NumberGrid> grid;
    Ref<engine::ScrollView> scroll;
};

TEST_F(RecyclingGrids, ShowEveryItemOnceWhereverTheyAreScrolledWithCellsForTheRowsInViewAlone)
{
    grid->UpdateCells(Numbers(kItems));
    EXPECT_EQ(grid->ItemCount(), kItems);
    // Remembered here and compared at the end: scrolling through all 103 items must neither add
    // nor remove a cell.
    const size_t cells = grid->Cells<NumberCell>().size();
    EXPECT_LE(cells, size_t(6 * kColumns)) << "the rows in view, cut anywhere";
    // 2 x 6 + 26 x 44 - 4 - 200 = 952. The last row has no gap after it, hence the 4. The scroll
    // range has to cover rows for which no cells exist.
    EXPECT_NEAR(scroll->MaxOffset().y, 2 * kPaddingY + kRows * kPitch - 4 - 200, 0.5f) << "as long as all the rows";

    std::set<int> seen;
    const auto look = [&](float offset) {
        scroll->SetOffset({0, offset});
        const std::vector<int> shown = InView();
        ASSERT_FALSE(shown.empty());
        // The numbers come sorted, so each must be one more than the last; a cell left behind or
        // given the wrong item shows up as a repeat or a hole.
        for (size_t i = 1; i < shown.size(); ++i)
            ASSERT_EQ(shown[i], shown[i - 1] + 1) << "no number is shown twice or left out, at " << offset;
        seen.insert(shown.begin(), shown.end());
    };
    // Down in steps smaller than a row, back up in larger ones, and jumps of many rows either way.
    for (float offset = 0; offset < scroll->MaxOffset().y + 17; offset += 17)
        look(offset);
    EXPECT_EQ(seen.size(), size_t(kItems));
    EXPECT_EQ(*seen.rbegin(), kItems - 1);
    for (float offset = scroll->MaxOffset().y; offset > 0; offset -= 101)
        look(offset);
    // 10,000 is far past the end at 952, and there too the view must show an unbroken run of
    // numbers.
    for (const float offset : {0.0f, 900.0f, 120.0f, 10'000.0f, 0.0f})
        look(offset);
    EXPECT_EQ(grid->Cells<NumberCell>().size(), cells) << "scrolling makes no cells";
}

TEST_F(RecyclingGrids, FillOnlyTheCellsThatScrollInAndReportTheItemTapped)
{
    grid->UpdateCells(Numbers(kItems));
    // Asks for a cell's own active flag, whether or not it lies in the view.
    const auto inUse = [&] {
        return std::ranges::count_if(grid->Cells<NumberCell>(),
                                     [](const Ref<NumberCell>& cell) { return cell->GetObject().IsActiveSelf(); });
    };
    EXPECT_EQ(inUse(), 5 * kColumns) << "the row below the view waits for the next frame";
    player.Step();
    EXPECT_EQ(inUse(), 6 * kColumns);
    // Starts from minus the fills so far, then adds the fills after the scroll, so only the new
    // ones are left. Refilling all rows would give 24 instead of 4.
    int fills = 0;
    for (const Ref<NumberCell>& cell : grid->Cells<NumberCell>())
        fills -= cell->updates;
    scroll->SetOffset({0, kPitch});
    for (const Ref<NumberCell>& cell : grid->Cells<NumberCell>())
        fills += cell->updates;
    EXPECT_EQ(fills, kColumns) << "one row went and one came";

    scroll->SetOffset(scroll->MaxOffset());
    // These cells showed other items at the top of the list. The reported numbers have to follow
    // what a cell shows now, not what it was first made for.
    player.Tap("102").Tap("99");
    scroll->SetOffset({});
    player.Tap("1");
    EXPECT_EQ(grid->picked, (std::vector<std::string>{"102", "99", "1"}));
}

TEST_F(RecyclingGrids, FitAShorterOrLongerListInTheirCellsAndComeBackToTheStart)
{
    grid->UpdateCells(Numbers(kItems));
    scroll->SetOffset(scroll->MaxOffset());
    // The view stands at the far end of a long list. Six items fill two rows, which fit in the
    // view, so the offset has to return to 0 or the player would look at empty space.
    grid->UpdateCells(Numbers(6));
    EXPECT_EQ(InView(), (std::vector{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(scroll->MaxOffset().y, 0) << "a list that fits does not scroll";

    grid->UpdateCells(Numbers(kItems));
    scroll->SetOffset(scroll->MaxOffset());
    EXPECT_EQ(InView().back(), kItems - 1);
    // An empty list hides all cells and sets the count to 0.
    grid->UpdateCells(std::vector<int>{});
    EXPECT_TRUE(InView().empty());
    EXPECT_EQ(grid->ItemCount(), 0);
}

TEST_F(RecyclingGrids, RefillStepwiseOneCellOfTheRowsInViewAFrameAndScrollWhileTheyDo)
{
    const auto filled = [&] {
        std::vector<int> numbers;
        for (const Ref<NumberCell>& cell : grid->Cells<NumberCell>()) {
            if (cell->GetObject().IsActiveSelf())
                numbers.push_back(std::stoi(cell->label->Text()));
        }
        std::ranges::sort(numbers);
        return numbers;
    };
    // The routine fills its first cell at once, before any frame has passed. Seven frames later
    // there are 8, two full rows, which is why the loop starts at 1.
    grid->StartRoutine(grid->UpdateCellsStepwise(Numbers(kItems)));
    EXPECT_EQ(filled(), std::vector{0});
    for (int frame = 1; frame < 2 * kColumns; ++frame)
        player.Step();
    EXPECT_EQ(filled(), std::vector(Numbers(2 * kColumns))) << "one cell a frame, in the order of the items";
    EXPECT_TRUE(grid->IsRefilling());

    // Scrolled ten rows down midway, the cells filled so far show the rows that came into view, the others wait.
    scroll->SetOffset({0, 10 * kPitch});
    // Eight cells have been filled by now, so after the scroll they must hold items 40 to 47
    // without waiting for a frame.
    std::vector<int> rowTen(size_t{2} * kColumns);
    std::iota(rowTen.begin(), rowTen.end(), 10 * kColumns);
    EXPECT_EQ(filled(), rowTen);
    // The refill carries on from the new position: when it is over, the view starts at 40 and has
    // no holes.
    player.WaitUntil([&] { return !grid->IsRefilling(); }, "the refill");
    const std::vector<int> shown = InView();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 10 * kColumns);
    EXPECT_EQ(shown.back() - shown.front() + 1, static_cast<int>(shown.size())) << "none left out";
    EXPECT_LE(grid->Cells<NumberCell>().size(), size_t(6 * kColumns)) << "cells for the rows in view alone";
    EXPECT_EQ(grid->ItemCount(), kItems);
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
    // The middle page is locked and the first is current. Next stays enabled although the page it
    // leads to is locked.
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

    // Page 2 is the last of three. The dots and arrows must follow at once, with no frame in
    // between, and the locked page keeps its own picture.
    pages->SelectCurrentPage(2);
    EXPECT_EQ(dots(), (std::vector<std::string>{"dot", "dot_locked", "dot_current"}));
    EXPECT_TRUE(Get<engine::Button>("Prev")->isEnabled());
    EXPECT_FALSE(Get<engine::Button>("Next")->isEnabled());

    // This form takes a count instead of page data. The two dots left over from the earlier pages
    // must no longer show.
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
        // The list counts downwards from 0, so its third row has the index -2; the sign is turned
        // to show the position 2.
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
        // The callback and the range are set before the first sort, as the sort places the rows
        // and has them filled. Fifty positions give the indices -49 to 0.
        list->onInitializeItem = {positions, &Positions::Fill};
        list->SetIndexRange(1 - kPositions, 0);
        list->SortBasedOnScrollMovement();
    }

    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (const Ref<SceneObject>& row : list->Rows())
            shown.push_back(list->PositionOf(*row));
        // Rows() need not follow the order on screen, since rows that leave at one end are moved
        // to the other.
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
    // 50 x 50 - 200 = 2300: the range covers all positions, though there are only six rows.
    EXPECT_EQ(scroll->MaxOffset().y, kPositions * 50 - 200);

    positions->fills = 0;
    // At 120 the rows at 0 and 50 have left the view completely. They move to the positions 6 and
    // 7, and the four others are left alone.
    scroll->SetOffset({0, 120});
    EXPECT_EQ(Shown(), (std::vector{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(positions->fills, 2) << "only the rows that left the view are filled again";

    // The view begins at position 46 here, but six rows ending at the last position, 49, have to
    // start at 44.
    scroll->SetOffset(scroll->MaxOffset());
    EXPECT_EQ(Shown(), (std::vector{44, 45, 46, 47, 48, 49}));
    player.Tap("49").Tap("47");

    // Three positions of 50 are 150 high, less than the view, so nothing is left to scroll. The
    // three rows without a position in the range are still lined up as 3 to 5.
    list->SetIndexRange(-2, 0);
    EXPECT_EQ(Get<engine::ScrollView>("Scroll")->MaxOffset().y, 0);
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(Shown(), (std::vector{0, 1, 2, 3, 4, 5})) << "rows beyond a shortened list stay in order";
}

} // namespace
