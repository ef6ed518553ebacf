/*
 * Lets a few child rows stand for a long list by moving them to the positions in view. Scrolling,
 * a new range and an explicit sort all end in _Wrap, which finds the first position in view and
 * has _Place move rows and report them. A row's local y is the only record of the position it
 * holds, so nothing else may move the rows.
 */
#include "ui/grids/recycling_list.h"

#include "engine/ui/scroll_view.h"

ENGINE_REGISTER(RecyclingList, SortBasedOnScrollMovement)

void RecyclingList::OnCreate()
{
    _widget = GetComponent<engine::Widget>();
    for (Ref<SceneObject> parent = GetObject().Parent(); parent && !_scrollView; parent = parent->Parent())
        _scrollView = parent->GetComponent<engine::ScrollView>();
}

void RecyclingList::OnActivate()
{
    if (_scrollView)
        _scrollView->moved.Add(this, &RecyclingList::_OnMoved);
}

void RecyclingList::OnDeactivate()
{
    if (_scrollView)
        _scrollView->moved.Remove(this, &RecyclingList::_OnMoved);
}

void RecyclingList::SetIndexRange(int lowest, int highest)
{
    // A lowest index above the highest is lowered to it, so there is at least one position: 1 to 0
    // becomes 0 to 0.
    _lowest = std::min(lowest, highest);
    _highest = highest;
    if (_widget)
        _widget->SetHeight(static_cast<float>(_PositionCount()) * itemSize);
    // Rows still in view are not refilled here; SortBasedOnScrollMovement does that when their
    // data changed.
    _Wrap(false);
}

void RecyclingList::SortBasedOnScrollMovement()
{
    _Wrap(true);
}

void RecyclingList::ClearRows()
{
    for (const Ref<SceneObject>& row : Rows()) {
        row->DestroyNow();
    }
}

std::vector<Ref<SceneObject>> RecyclingList::Rows() const
{
    std::vector<Ref<SceneObject>> rows;
    for (const Ref<SceneObject>& child : GetObject().Children()) {
        if (child->IsActiveSelf() && !child->IsDoomed())
            rows.push_back(child);
    }
    return rows;
}

int RecyclingList::PositionOf(const SceneObject& row) const
{
    return static_cast<int>(std::lround(-row.LocalPosition().y / itemSize));
}

void RecyclingList::_Wrap(bool everyRow)
{
    const std::vector<Ref<SceneObject>> rows = Rows();
    if (rows.empty())
        return;
    const int count = static_cast<int>(rows.size());
    const float offset = _scrollView ? _scrollView->Offset().y : 0;
    // An offset of 200 with an `itemSize` of 86 gives 2. With 20 positions and 6 rows it stops at
    // 14, so no row runs past the end.
    const int first =
        std::clamp(static_cast<int>(std::floor(offset / itemSize)), 0, std::max(0, _PositionCount() - count));
    const auto inView = [&](int position) { return position >= first && position < first + count; };

    if (everyRow) {
        for (int index = 0; index < count; ++index)
            _Place(rows[index], index, first + index);
        return;
    }
    // Rows that stay in view keep their positions and their contents.
    std::vector<bool> taken(count, false);
    std::vector<int> leaving;
    for (int index = 0; index < count; ++index) {
        const int position = PositionOf(*rows[index]);
        if (inView(position) && !taken[position - first])
            taken[position - first] = true;
        else
            leaving.push_back(index);
    }
    size_t next = 0;
    // There are as many free slots as leaving rows. With `first` 2 and rows at 1, 2, 3 and 4, the
    // row at 1 goes to 5.
    for (int slot = 0; slot < count && next < leaving.size(); ++slot) {
        if (taken[slot])
            continue;
        const int index = leaving[next++];
        _Place(rows[index], index, first + slot);
    }
}

void RecyclingList::_Place(const Ref<SceneObject>& row, int index, int position)
{
    row->SetLocalPosition({0, -static_cast<float>(position) * itemSize, 0});
    if (onInitializeItem)
        onInitializeItem(row, index, -position);
}
