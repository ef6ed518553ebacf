#pragma once

#include "core/prelude.h"

namespace engine {
class ScrollView;
class Widget;
} // namespace engine

/// A list of any length drawn by a few rows. It sits on the content of a vertical ScrollView, and its children are
/// the rows. It stands for the positions 0, 1, 2, ... downwards, `itemSize` apart; as the view scrolls, a row that
/// leaves the view moves to a position that came into it and is filled again through `onInitializeItem`:
///
///     list->onInitializeItem = {this, &RankTab::OnInitialzeItem};   // (row, its index among the rows, realIndex)
///     list->SetIndexRange(1 - int(families.size()), 0);             // realIndex is minus the position
///     list->SortBasedOnScrollMovement();
class RecyclingList : public Component {
public:
    /// The lowest and highest realIndex. The list is as long as the positions between them.
    void SetIndexRange(int lowest, int highest);
    /// Puts every row at a position in view, in the order of the rows, and fills each again.
    void SortBasedOnScrollMovement();
    /// Destroys every row at once.
    void ClearRows();
    /// The rows, in their order as children.
    std::vector<Ref<SceneObject>> Rows() const;
    /// A row's position, from 0 at the top.
    int PositionOf(const SceneObject& row) const;

    Callback<Ref<SceneObject>, int, int> onInitializeItem;
    /// From the top of one row to the top of the next.
    float itemSize = 86;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void _OnMoved() { _Wrap(false); }
    /// Moves the rows that left the view to the positions that came into it.
    void _Wrap(bool everyRow);
    void _Place(const Ref<SceneObject>& row, int index, int position);
    int _PositionCount() const { return _highest - _lowest + 1; }

    Ref<engine::ScrollView> _scrollView;
    Ref<engine::Widget> _widget;
    int _lowest = 0;
    int _highest = 0;

    ENGINE_COMPONENT(RecyclingList, Component, itemSize)
};
