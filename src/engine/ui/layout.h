#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// Gives widgets their sizes and places: widths first and heights after, so that wrapped text knows its room.
/// Along each axis needs are added up from the leaves, then room is handed out from the root.
///
/// Only what a change can reach is laid out again. A widget that changed, and every widget above it, is measured
/// again; room is then handed out to the children of those widgets, and a child is laid out again only when it
/// changed within or its room did. What comes out is the same as laying out the whole tree afresh.
class Layout {
public:
    /// Lays out what changed in the tree that holds `widget`.
    static void Update(const Widget& widget);
    /// Calls for `widget` to be measured and placed again, and for whatever its change reaches.
    static void Invalidate(Widget& widget);
    /// Calls for the children of `widget` to be placed again, as when they scroll.
    static void InvalidatePlacement(Widget& widget);
    /// Calls for every tree to be laid out whole again.
    static void InvalidateAll();
    /// Moves on whenever something calls for a new layout.
    static std::uint64_t Version();
    /// Calls `then` after the layout that first places `widget`, once the whole tree around it is placed.
    static void AfterFirstLayout(const Widget& widget, Callback<> then);

    /// From the left and from the top, 0 to 1.
    static Vec2 ShareOf(Pivot pivot);

private:
    struct Room {
        float start = 0;
        float length = 0;
    };

    static void _Mark(Widget& widget, std::uint8_t changes);
    static void _TakeTreeChanges();
    static Widget* _AttachedParent(const Widget& widget);
    static void _LayOutRoot(Widget& root);
    static void _CallThoseLaidOut();
    static bool _Revisits(const Widget& child, int axis);

    static void _Measure(Widget& widget, int axis);
    static void _Arrange(Widget& widget, int axis);
    static void _Place(Widget& widget);

    static float _MeasureChildren(const Widget& parent, int axis);
    static void _ArrangeLine(Widget& parent, int axis, Room room);
    static void _ShrinkLine(Widget& parent, int axis, float excess);
    static void _ArrangeGrid(Widget& parent, int axis, Room room);
    static void _ArrangeAnchored(Widget& child, int axis, Room room);
    static void _Fit(Widget& child, int axis, Room room, Align align);

    static float _Limited(const Widget& widget, int axis, float length);
    static bool _Flows(const Widget& parent, const Widget& child);
    static bool _RunsAlong(const Widget& parent, int axis);
    static int _FlowCount(const Widget& parent);
    static int _GridTracks(const Widget& grid, int axis);
    static float _LargestChild(const Widget& parent, int axis);
};

} // namespace engine
