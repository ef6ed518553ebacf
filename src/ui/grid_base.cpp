#include "ui/grid_base.h"

#include "core/debug.h"
#include "engine/device/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/scroll_view.h"
#include "ui/grids/grid_companions.h"

#include <cmath>

ENGINE_REGISTER(GridCellBase, ReportSelect);
ENGINE_REGISTER(GridBase, ResetPosition, Reposition);

namespace {

/// A view cut anywhere shows parts of one row more than it holds whole.
constexpr int kSpareRows = 1;
/// How far apart two cells of one row may be placed, up or down.
constexpr float kSameRow = 0.5f;

int RowsOf(int items, int columns)
{
    return (items + columns - 1) / columns;
}

} // namespace

void GridCellBase::SetCell(const Any& item)
{
    UpdateCellData(item);
    InitTransform();
}

void GridCellBase::InitTransform()
{
    GetObject().SetLocalPosition(initPos);
    GetObject().SetLocalScale(initScale);
    GetObject().SetLocalRotation(initRot);
}

void GridCellBase::ReportSelect()
{
    grid->ProcessGridBaseEvent(this, GridBaseEvent::Select);
}

void GridCellBase::_initStoreTransform()
{
    initPos = GetObject().LocalPosition();
    initScale = GetObject().LocalScale();
    initRot = GetObject().LocalRotation();
}

void GridBase::InitGrid()
{
    if (std::exchange(loaded, true))
        return;
    grid = GetComponent<engine::Container>();
    if (cellTemplate)
        cellTemplate->SetActive(false);
    scrollView = GetComponentInParent<ScrollView>();
    alignScrollView = GetComponentInParent<AutoAlignScrollView>();
    if (_Recycles())
        scrollView->moved.Add(this, &GridBase::_OnScrolled);
}

Ref<engine::Panel> GridBase::Panel()
{
    if (!_panel)
        _panel = GetComponentInParent<engine::Panel>();
    return _panel;
}

Ref<GridCellBase> GridBase::CreateObject()
{
    InitGrid();
    const Ref<GridCellBase> cell = engine::Instantiate(cellTemplate, GetObject());
    cell->grid = this;
    // In a hidden grid the cell's own creation hook has to wait.
    cell->_initStoreTransform();
    cell->SetActive(true);
    cell->InitTransform();
    if (childObjectIndexName)
        cell->GetObject().name = Format("{0}{1}", cellTemplate->GetObject().name, cellList.size());
    return cell;
}

void GridBase::AddObject(const Any& item)
{
    const Ref<GridCellBase> cell = CreateObject();
    cell->SetCell(item);
    cellList.push_back(cell);
    cellFilled.Raise(cell);
}

void GridBase::Reserve(int count)
{
    if (!cellList.empty())
        ClearChilds();
    for (int i = 0; i < count; ++i) {
        const Ref<GridCellBase> cell = CreateObject();
        cell->SetActive(false);
        cellList.push_back(cell);
    }
}

int GridBase::ItemCount() const
{
    if (recycleCells && !_window.items.empty())
        return static_cast<int>(_window.items.size());
    return static_cast<int>(
        std::ranges::count_if(cellList, [](const auto& cell) { return cell->GetObject().IsActiveSelf(); }));
}

int GridBase::ItemIndexOf(const GridCellBase& cell) const
{
    const auto found = std::ranges::find_if(cellList, [&](const auto& each) { return each.Get() == &cell; });
    if (found == cellList.end() || !cell.GetObject().IsActiveSelf())
        return -1;
    const auto at = static_cast<size_t>(found - cellList.begin());
    return at < _window.shown.size() ? _window.shown[at] : static_cast<int>(at);
}

void GridBase::ClearChilds()
{
    InitGrid();
    _window = {};
    for (const Ref<SceneObject>& child : GetObject().Children()) {
        if (!child || child == &cellTemplate->GetObject())
            continue;
        child->SetActive(false);
        child->Destroy();
    }
    Reposition();
    cellList.clear();
}

void GridBase::Reposition()
{
    bReposition = true;
    if (repositionImmediately)
        _Reposition();
}

void GridBase::SetCustomSort(CellOrder order)
{
    InitGrid();
    grid->SetCustomSort(std::move(order));
}

void GridBase::ResetPosition()
{
    if (scrollView)
        scrollView->ResetPosition();
    if (alignScrollView)
        alignScrollView->ResetPosition();
}

void GridBase::OnActivated()
{
    if (std::exchange(_window.pending, false))
        _Recycle(std::move(_window.items));
    constexpr float kResetDelay = 0.1f;
    if (!stopResetPositionOnActivate)
        CallAfter(kResetDelay, &GridBase::ResetPosition);
}

void GridBase::OnLateFrame()
{
    // A screen of another shape may hold another number of columns.
    if (_window.cells > 0 && engine::Screen::Size() != _window.screen)
        _Recycle(std::move(_window.items));
    else if (_window.waitsSince && engine::Time::Frame() > *_window.waitsSince)
        _FillWaiting();
    if (!grid)
        Debug::LogErrorFormat("grid is null : {0}", GetObject().name);
    else if (!cellTemplate)
        Debug::LogErrorFormat("cellTemplate is null : {0}", GetObject().name);
    else if (bReposition)
        _Reposition();
}

void GridBase::_Reposition()
{
    InitGrid();
    bReposition = false;
    grid->Reposition();
}

void GridBase::_AddCells(const std::vector<Any>& items)
{
    InitGrid();
    if (_Recycles()) {
        std::vector<Any> all = _window.items;
        all.insert(all.end(), items.begin(), items.end());
        _Recycle(std::move(all));
        return;
    }
    for (const Any& item : items)
        AddObject(item);
    Reposition();
}

void GridBase::_UpdateCells(const std::vector<Any>& items)
{
    InitGrid();
    if (_Recycles()) {
        _Recycle(items);
        return;
    }
    if (cellList.size() < items.size()) {
        ClearChilds();
        _AddCells(items);
    } else {
        for (size_t i = 0; i < cellList.size(); ++i) {
            cellList[i]->SetActive(i < items.size());
            if (i < items.size())
                _Fill(cellList[i], items[i], static_cast<int>(i));
        }
    }
    grid->Reposition();
}

Routine GridBase::_UpdateCellsStepwise(std::vector<Any> items)
{
    // Whoever starts the routine owns it, and may outlive the grid.
    const Ref<GridBase> self = this;
    InitGrid();
    if (_Recycles()) {
        co_await _RecycleStepwise(std::move(items));
        co_return;
    }
    for (const Ref<GridCellBase>& cell : cellList)
        cell->SetActive(false);
    for (size_t i = 0; self && i < std::min(items.size(), cellList.size()); ++i) {
        cellList[i]->SetActive(true);
        cellList[i]->SetCell(items[i]);
        grid->Reposition();
        co_await engine::NextFrame{};
    }
    if (self)
        grid->Reposition();
}

// Recycling.

Routine GridBase::_RecycleStepwise(std::vector<Any> items)
{
    const Ref<GridBase> self = this;
    _Recycle(std::move(items), 0);
    // A hidden grid shows its items whole when it is next active.
    while (self && !_window.pending && _window.revealed < _window.cells) {
        const int cell = _window.revealed++;
        const int index = _window.firstRow * _window.columns + cell;
        if (index < static_cast<int>(_window.items.size()) && _window.shown[cell] != index) {
            _Fill(cellList[cell], _window.items[index], index);
            _window.shown[cell] = index;
            _Place(*cellList[cell]);
            grid->Reposition();
        }
        co_await engine::NextFrame{};
    }
}

bool GridBase::_Recycles() const
{
    return recycleCells && scrollView && scrollView->GetMovement() == engine::Movement::Vertical;
}

void GridBase::_Fill(const Ref<GridCellBase>& cell, const Any& item, int index)
{
    cell->SetActive(true);
    // Before the cell's own data, which may name it otherwise.
    if (childObjectIndexName)
        cell->GetObject().name = Format("{0}{1}", cellTemplate->GetObject().name, index);
    cell->SetCell(item);
    cellFilled.Raise(cell);
}

void GridBase::_Recycle(std::vector<Any> items, int revealed)
{
    _window.items = std::move(items);
    _window.revealed = revealed;
    // Cells are measured by the layout, which sees only what is active.
    if (!GetObject().IsActive()) {
        _window.pending = true;
        return;
    }
    _window.pending = false;
    _window.measuring = true;
    _Measure();
    // A shorter list may end above the view.
    if (scrollView->Offset().y > 0 && scrollView->Offset().y > scrollView->MaxOffset().y)
        scrollView->SetOffset(scrollView->MaxOffset());
    _window.measuring = false;
    _Wrap(true);
}

void GridBase::_Measure()
{
    const int count = static_cast<int>(_window.items.size());
    const auto ensure = [this](int cells) {
        while (static_cast<int>(cellList.size()) < cells)
            cellList.push_back(CreateObject());
        for (size_t i = 0; i < cellList.size(); ++i) {
            cellList[i]->SetActive(static_cast<int>(i) < cells);
            cellList[i]->InitTransform();
            cellList[i]->GetObject().SetSiblingIndex(GetObject().ChildCount() - 1);
        }
    };

    // The layout decides the columns and the rows' pitch. It is given cells until they no longer fit in one row,
    // whatever the padding, and the first of the next row is measured.
    ensure(std::min(count, 1));
    const auto topOf = [this](int cell) {
        return engine::Widget::Of(cellList[cell]->GetObject())->BoundsIn(GetObject()).max.y;
    };
    int probe = std::min(count, static_cast<int>(grid->Width() / std::max(grid->Pitch().x, 1.0f)) + 2);
    for (;;) {
        ensure(probe);
        _window.columns = 1;
        while (_window.columns < probe && std::abs(topOf(_window.columns) - topOf(0)) < kSameRow)
            ++_window.columns;
        if (_window.columns < probe || probe == count)
            break;
        probe = std::min(count, 2 * probe);
    }
    // A single row does not scroll, and its pitch does not matter.
    _window.rowPitch = _window.columns < count ? topOf(0) - topOf(_window.columns) : grid->Pitch().y;

    // The rest follows from what the layout has measured, which spares the screen another layout.
    _window.viewHeight = scrollView->Height();
    const int rowsInView = static_cast<int>(std::ceil(_window.viewHeight / std::max(_window.rowPitch, 1.0f)));
    _window.cells = std::min(count, (rowsInView + kSpareRows) * _window.columns);
    const int rowsMeasured = RowsOf(probe, _window.columns);
    _window.cellsHeight = grid->ContentSize().y +
                          static_cast<float>(RowsOf(_window.cells, _window.columns) - rowsMeasured) * _window.rowPitch;
    ensure(_window.cells);
    _window.shown.assign(cellList.size(), -1);
    _window.firstRow = 0;
    _window.screen = engine::Screen::Size();

    // The grid is as long as all the rows, of which those of the cells in use are laid out at its top.
    const int hiddenRows = RowsOf(count, _window.columns) - RowsOf(_window.cells, _window.columns);
    grid->SetMinSize({0, _window.cellsHeight + static_cast<float>(hiddenRows) * _window.rowPitch});
}

void GridBase::_Wrap(bool everyCell)
{
    const int count = static_cast<int>(_window.items.size());
    const int cells = _window.cells;
    const int columns = _window.columns;
    if (cells == 0)
        return;
    const int lastFirstRow = std::max(0, RowsOf(count, columns) - RowsOf(cells, columns));
    const float rowHeight = std::max(_window.rowPitch, 1.0f);
    const int first = std::clamp(static_cast<int>(std::floor(scrollView->Offset().y / rowHeight)), 0, lastFirstRow);
    const int shift = first - _window.firstRow;
    if (!everyCell && shift == 0)
        return;

    // Rows that stay in view keep their cells, and the cells that left are moved to the other end, so that the
    // cells stay in the order of their items and the layout puts them in their rows.
    if (!everyCell && std::abs(shift) * columns < cells) {
        const auto end = cellList.begin() + cells;
        const auto shownEnd = _window.shown.begin() + cells;
        const auto moved = static_cast<ptrdiff_t>(shift) * columns;
        if (shift > 0) {
            std::rotate(cellList.begin(), cellList.begin() + moved, end);
            std::rotate(_window.shown.begin(), _window.shown.begin() + moved, shownEnd);
        } else {
            std::rotate(cellList.begin(), end + moved, end);
            std::rotate(_window.shown.begin(), shownEnd + moved, shownEnd);
        }
        for (int i = 0; i < cells; ++i)
            cellList[i]->GetObject().SetSiblingIndex(GetObject().ChildCount() - 1);
    }
    _window.firstRow = first;

    // A whole list filled at once, as when a screen opens, leaves the rows below the view to the next frame. They
    // are the last cells, whose absence moves no other.
    const int lastRowInView =
        everyCell ? static_cast<int>(std::floor((scrollView->Offset().y + _window.viewHeight) / rowHeight))
                  : first + cells;
    for (int i = 0; i < cells; ++i) {
        const Ref<GridCellBase>& cell = cellList[i];
        const int index = first * columns + i;
        if (index >= count || i >= _window.revealed || (everyCell && index / columns > lastRowInView)) {
            cell->SetActive(false);
            _window.shown[i] = -1;
            if (index < count && i < _window.revealed)
                _window.waitsSince = engine::Time::Frame();
            continue;
        }
        if (everyCell || _window.shown[i] != index)
            _Fill(cell, _window.items[index], index);
        _window.shown[i] = index;
        _Place(*cell);
    }
}

void GridBase::_Place(GridCellBase& cell) const
{
    cell.GetObject().SetLocalPosition(cell.initPos -
                                      Vec3{0, static_cast<float>(_window.firstRow) * _window.rowPitch, 0});
}

void GridBase::_FillWaiting()
{
    _window.waitsSince.reset();
    for (int i = 0; i < _window.cells; ++i) {
        const int index = _window.firstRow * _window.columns + i;
        if (index >= static_cast<int>(_window.items.size()) || i >= _window.revealed || _window.shown[i] == index)
            continue;
        _Fill(cellList[i], _window.items[index], index);
        _window.shown[i] = index;
        _Place(*cellList[i]);
    }
}

void GridBase::_OnScrolled()
{
    if (_window.cells > 0 && !_window.measuring && GetObject().IsActive())
        _Wrap(false);
}
