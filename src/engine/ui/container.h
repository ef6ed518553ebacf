#pragma once

#include "engine/base/event.h"
#include "engine/ui/sprite.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// A widget that is there for its children, with an optional `image` behind them.
class Container : public Sprite {
public:
    /// Whether the first child goes before the second.
    using Order = std::function<bool(SceneObject&, SceneObject&)>;

    /// The order that Reposition puts the children in; an empty one leaves them as they are.
    void SetCustomSort(Order order) { _order = std::move(order); }
    /// Sorts the children and lays them out now. Only sorting needs this call: layout looks after itself.
    void Reposition();

    /// From one child to the next: the size of the first, and the gap.
    Vec2 Pitch() const;
    void SetColumns(int value) { Change(columns, value); }

    Event<> repositioned;

private:
    Order _order;

    ENGINE_COMPONENT(Container, Sprite)
};

/// Children on top of one another, centred unless they are anchored.
class Stack : public Container {
    ENGINE_COMPONENT(Stack, Container)
};

class Row : public Container {
public:
    Row() { layout = Flow::Row; }

    ENGINE_COMPONENT(Row, Container)
};

class Column : public Container {
public:
    Column() { layout = Flow::Column; }

    ENGINE_COMPONENT(Column, Container)
};

/// Cells of one size: that of `cell`, or else of the largest child. With `columns` they share the width.
class Grid : public Container {
public:
    Grid() { layout = Flow::Grid; }

    ENGINE_COMPONENT(Grid, Container)
};

/// Takes up the spare room of a row or column.
class Spacer : public Widget {
public:
    Spacer() { grow = 1; }

    ENGINE_COMPONENT(Spacer, Widget)
};

/// A container that can clip its children and that fills its parent unless anchored otherwise. One that is deeper
/// than the panel around it is drawn after all panels of a lower depth, wherever they are in the tree.
class Panel : public Container {
public:
    Panel() { grow = 1; }

    /// What its children are cut to, in its own space; nothing when it does not clip.
    std::optional<Rect> ClipRegion() const;
    /// Makes it clip to this rather than as `clips` says; nothing takes that back.
    void SetClipRegion(std::optional<Rect> region) { _region = region; }
    /// The panels on its object and below it, hidden ones too, in the order of the tree. Screens stacked over one
    /// another are kept in depth order by these, again and again as each opens: the list is kept until something
    /// below comes, goes or moves, rather than found by a walk of the whole screen each time.
    std::span<const Ref<Panel>> PanelsWithin() const;

protected:
    bool clips = false;

private:
    std::optional<Rect> _region;
    mutable std::vector<Ref<Panel>> _within;
    mutable std::optional<std::uint64_t> _withinAt;

    ENGINE_COMPONENT(Panel, Container, clips)
};

} // namespace engine
