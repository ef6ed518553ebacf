#pragma once

#include "ui/grid_base.h"
#include "ui/widgets.h"

struct PageGridCellData {
    bool isLock = false;
};

/// The dot of one page, on a sprite.
class PageGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    virtual void UpdateIndicator(bool isCurrent);

protected:
    engine::SpriteName spriteUnlock{"dot"};
    engine::SpriteName spriteLock{"dot_locked"};
    engine::SpriteName spriteUnlockCurrent{"dot_current"};
    engine::SpriteName spriteLockCurrent{"dot_locked_current"};
    PageGridCellData _cellData;

    ENGINE_COMPONENT(PageGridCell, GridCellBase, spriteUnlock, spriteLock, spriteUnlockCurrent, spriteLockCurrent)
};

class PageGrid : public GridBase {
public:
    void Init(int count) { Init(std::vector<PageGridCellData>(std::max(count, 0))); }
    /// Takes whatever records its kind of cell shows.
    template <std::ranges::range Records>
    void Init(const Records& records)
    {
        ClearChilds();
        AddCells(records);
        pageCells = Cells<PageGridCell>();
    }
    void UpdateCurrentCell(int current);

    std::vector<Ref<PageGridCell>> pageCells;

    ENGINE_COMPONENT(PageGrid, GridBase)
};

/// A dot for each page, and the buttons that can be used from the current one.
class PageIndicator : public Component {
public:
    /// As a current page: no dot is current until the screen selects one.
    static constexpr int kNoPage = -1;

    /// `pages` is their number, or a record for each.
    template <class Pages>
    void InitPage(const Pages& pages, int currentPage)
    {
        grid->Init(pages);
        SelectCurrentPage(currentPage);
    }
    void SelectCurrentPage(int currentPage);

private:
    Ref<PageGrid> grid;
    OptionalRef<Button> prevButton;
    OptionalRef<Button> nextButton;

    ENGINE_COMPONENT(PageIndicator, Component, grid, prevButton, nextButton)
};
