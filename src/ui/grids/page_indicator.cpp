/*
 * Marks one dot as current, choosing each sprite from the page's lock state, and enables the
 * previous and next buttons to match.
 */
#include "ui/grids/page_indicator.h"

ENGINE_REGISTER(PageGridCell);
ENGINE_REGISTER(PageGrid);
ENGINE_REGISTER(PageIndicator);

void PageGridCell::UpdateCellData(const Any& item)
{
    _cellData = item.Get<PageGridCellData>();
    // The qualified call skips overrides, so a derived cell's own UpdateIndicator does not run
    // here.
    PageGridCell::UpdateIndicator(false);
}

void PageGridCell::UpdateIndicator(bool isCurrent)
{
    const engine::SpriteName& locked = isCurrent ? spriteLockCurrent : spriteLock;
    const engine::SpriteName& unlocked = isCurrent ? spriteUnlockCurrent : spriteUnlock;
    GetComponent<Sprite>()->SetImage(_cellData.isLock ? locked.name : unlocked.name);
}

void PageGrid::UpdateCurrentCell(int current)
{
    for (int i = 0; i < std::ssize(pageCells); ++i)
        pageCells[i]->UpdateIndicator(i == current);
}

void PageIndicator::SelectCurrentPage(int currentPage)
{
    grid->UpdateCurrentCell(currentPage);
    if (prevButton)
        prevButton->SetIsEnabled(currentPage != 0);
    // With 3 pages, page 2 turns this off, as 2 + 1 < 3 fails.
    if (nextButton)
        nextButton->SetIsEnabled(currentPage + 1 < std::ssize(grid->cellList));
}
