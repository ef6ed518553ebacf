#include "ui/grid_base.h"

#include "core/debug.h"
#include "ui/grids/grid_companions.h"

ENGINE_REGISTER(GridCellBase, ReportSelect);
ENGINE_REGISTER(GridBase, ResetPosition, Reposition);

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

void GridBase::ClearChilds()
{
    InitGrid();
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
    constexpr float kResetDelay = 0.1f;
    if (!stopResetPositionOnActivate)
        CallAfter(kResetDelay, &GridBase::ResetPosition);
}

void GridBase::OnLateFrame()
{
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
    for (const Any& item : items)
        AddObject(item);
    Reposition();
}

void GridBase::_UpdateCells(const std::vector<Any>& items)
{
    InitGrid();
    if (cellList.size() < items.size()) {
        ClearChilds();
        _AddCells(items);
    } else {
        for (size_t i = 0; i < cellList.size(); ++i) {
            cellList[i]->SetActive(i < items.size());
            if (i < items.size())
                cellList[i]->SetCell(items[i]);
        }
    }
    grid->Reposition();
}

Routine GridBase::_UpdateCellsStepwise(std::vector<Any> items)
{
    // Whoever starts the routine owns it, and may outlive the grid.
    const Ref<GridBase> self = this;
    InitGrid();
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
