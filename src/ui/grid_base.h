#pragma once

#include "core/prelude.h"

class AutoAlignScrollView;
class GridBase;
namespace engine {
class Container;
class Panel;
class ScrollView;
} // namespace engine

/// What a cell tells its grid.
ENGINE_ENUM(GridBaseEvent, Select);
/// What a grid or a screen tells a cell. Each kind of cell decides what these mean.
ENGINE_ENUM(GridCellEvent, Select, UnSelect, Equip, UnEquip, LevelUp, Buy, Sell, Ready, Run);

/// Shows one item of a GridBase. A cell moves its children, never itself: the grid undoes that.
class GridCellBase : public Component {
public:
    /// `item.Get<T>()` gives what the grid was filled with.
    virtual void UpdateCellData(const Any& item) = 0;
    virtual void ProcessGridCellEvent(GridCellEvent /*event*/) {}
    /// Shows its item again, without new data.
    virtual void UpdateUI() {}

    void SetCell(const Any& item);
    /// For a template's `click`: tells the grid that this cell was chosen.
    void ReportSelect();

    Ref<GridBase> grid;

protected:
    /// Override this rather than OnCreate, and call the base.
    virtual void OnCreated() { _initStoreTransform(); }
    void OnCreate() final { OnCreated(); }

private:
    void InitTransform();
    friend class GridBase;
    void _initStoreTransform();

    Vec3 initPos{};
    Vec3 initScale{1};
    Quat initRot{1, 0, 0, 0};

    ENGINE_COMPONENT(GridCellBase, Component)
};

/// Turns a list of items into copies of one hidden cell. It sits on a Grid, Row or Column:
///
///     <Grid with="GridBase" bind="mailGrid" columns="2" gap="8">
///       <Row with="MailCell" bind="cellTemplate" style="card">...</Row>
///     </Grid>
///
///     mailGrid->UpdateCells(mails);
///
/// With `recycleCells`, a grid in a vertical ScrollView has cells only for the rows in view, and fills
/// them again with the items that scroll into view; `cellList` then holds those cells alone, in the order of their
/// items. A new list fills the rows below the view a frame later. Such a grid is filled by UpdateCells or AddCells,
/// and its cells are never sorted.
class GridBase : public Component {
public:
    using CellOrder = std::function<bool(SceneObject&, SceneObject&)>;

    /// Appends a cell for each item.
    template <std::ranges::range Items>
    void AddCells(const Items& items)
    {
        _AddCells(_Boxed(items));
    }
    /// Shows exactly these items, reusing the cells when there are enough and hiding those left over.
    template <std::ranges::range Items>
    void UpdateCells(const Items& items)
    {
        _UpdateCells(_Boxed(items));
    }
    /// Refills one cell a frame, and never makes a cell: Reserve them first. A recycling grid fills the cells of the
    /// rows in view one a frame, and makes as many as the view needs; the items that scroll in later fill at once.
    template <std::ranges::range Items>
    Routine UpdateCellsStepwise(const Items& items)
    {
        return _UpdateCellsStepwise(_Boxed(items));
    }
    /// Replaces the cells with so many hidden ones.
    void Reserve(int count);
    /// Whether a stepwise refill of a recycling grid has cells of the rows in view still to fill.
    bool IsRefilling() const { return _window.revealed < _window.cells; }
    /// How many items it shows, on its cells or, when it recycles them, on those that scroll into view.
    int ItemCount() const;
    /// The position among the items of the item a cell shows; -1 for a hidden cell or another grid's.
    int ItemIndexOf(const GridCellBase& cell) const;
    /// Destroys every child but the template, cell or not.
    void ClearChilds();

    /// The cells as their real class, hidden ones included.
    template <class Cell>
    std::vector<Ref<Cell>> Cells() const
    {
        std::vector<Ref<Cell>> cells;
        for (const Ref<GridCellBase>& cell : cellList) {
            if (const Ref<Cell> typed = cell.As<Cell>())
                cells.push_back(typed);
        }
        return cells;
    }

    virtual void ProcessGridBaseEvent(Ref<GridCellBase> /*cell*/, GridBaseEvent /*event*/) {}
    virtual void AddObject(const Any& item);
    /// A new cell in the layout, which is not yet in `cellList`.
    Ref<GridCellBase> CreateObject();

    /// Applies the custom sort, at once or after the frame.
    void Reposition();
    /// `order` says whether the first cell's object goes before the second's.
    void SetCustomSort(CellOrder order);
    /// Scrolls back to the start.
    virtual void ResetPosition();
    Ref<engine::Panel> Panel();

    /// In the order of the items.
    std::vector<Ref<GridCellBase>> cellList;
    /// After a cell was given an item, also when a recycling grid gives it another as the view scrolls.
    Event<Ref<GridCellBase>> cellFilled;
    Ref<GridCellBase> cellTemplate;
    Ref<engine::Container> grid;
    Ref<engine::ScrollView> scrollView;
    Ref<AutoAlignScrollView> alignScrollView;

protected:
    /// Override these rather than OnCreate and OnActivate, and call the base.
    virtual void OnCreated() { InitGrid(); }
    virtual void OnActivated();
    void OnCreate() final { OnCreated(); }
    void OnActivate() final { OnActivated(); }
    void OnLateFrame() override;

    void _Reposition();

    /// Names each cell after the template and its index.
    bool childObjectIndexName = false;
    bool repositionImmediately = false;
    bool stopResetPositionOnActivate = false;
    bool recycleCells = false;

private:
    void InitGrid();
    /// What a recycling grid shows: the items, and which of them its cells hold.
    struct Window {
        std::vector<Any> items;
        /// The item of each cell of `cellList` in use; -1 for none.
        std::vector<int> shown;
        /// The cells in use, at the start of `cellList`.
        int cells = 0;
        int columns = 1;
        int firstRow = 0;
        /// From the top of one row to the next, and the height of the rows of the cells in use, as last measured.
        float rowPitch = 0;
        float cellsHeight = 0;
        /// The size of the screen that the columns were counted on.
        Vec2 screen{};
        float viewHeight = 0;
        /// The frame since which cells wait to be filled.
        std::optional<int64_t> waitsSince;
        /// How many of the cells in use may show their items; the rest wait, hidden, for a stepwise refill.
        int revealed = std::numeric_limits<int>::max();
        /// Filled while the grid was hidden, to be shown when it is next active.
        bool pending = false;
        bool measuring = false;
    };
    template <class Items>
    static std::vector<Any> _Boxed(const Items& items)
    {
        std::vector<Any> boxed;
        for (const auto& item : items)
            boxed.emplace_back(item);
        return boxed;
    }
    void _AddCells(const std::vector<Any>& items);
    void _UpdateCells(const std::vector<Any>& items);
    Routine _UpdateCellsStepwise(std::vector<Any> items);
    Routine _RecycleStepwise(std::vector<Any> items);

    bool _Recycles() const;
    /// `revealed`: how many of the cells in use show their items at once.
    void _Recycle(std::vector<Any> items, int revealed = std::numeric_limits<int>::max());
    /// Counts the columns and decides how many cells are in use.
    void _Measure();
    /// Gives the cells in use the items of the rows in view; `everyCell` fills even those that keep their item.
    void _Wrap(bool everyCell);
    void _OnScrolled();
    /// Puts a cell in use in its row, under the rows scrolled past.
    void _Place(GridCellBase& cell) const;
    void _FillWaiting();
    void _Fill(const Ref<GridCellBase>& cell, const Any& item, int index);
    bool bReposition = false;
    bool loaded = false;
    Ref<engine::Panel> _panel;
    Window _window;

    ENGINE_COMPONENT(GridBase, Component, cellTemplate, childObjectIndexName, repositionImmediately,
                     stopResetPositionOnActivate, recycleCells)
};
