#pragma once

#include "engine/base/callback.h"
#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

#include <span>
#include <vector>

namespace engine {

class Camera;
class Painter;

/// A rectangle of the interface, measured in units of a screen 720 high. On its own it draws nothing.
///
/// Widgets lay themselves out: each is as large as its content unless it is given a size, and arranges its active
/// child widgets as `layout` says, looking through plain objects in between. An object's local position is an
/// offset from the place that the layout gave it, so moving and tweening never fight the layout.
class Widget : public Component {
public:
    /// As a width or a height: let the content and the parent decide.
    static constexpr float kAuto = -1;

    /// Made with room for a few child widgets, so that a pooled copy first laid out in the middle of play, and a row
    /// whose children come and go, allocate nothing for them.
    Widget();

    /// An object has one widget at most. Null when it has none.
    static Widget* Of(const SceneObject& object);

    /// The size after layout, which these bring up to date.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSize(Vec2 value);
    void SetWidth(float value);
    void SetHeight(float value);

    /// In the space of its own object.
    Rect LocalBounds() const;
    /// In the space of another object.
    Rect BoundsIn(const SceneObject& space) const;
    /// In screen pixels; empty outside a UIRoot.
    Rect ScreenBounds() const;
    /// In screen pixels as `camera` shows them, for a caller that knows the camera of the root around it.
    Rect ScreenBounds(const Camera& camera) const;
    /// What its children need, padding included.
    Vec2 ContentSize() const;
    /// How far the children of a row, column or grid stick out of it for want of room.
    float Overflow() const;

    void SetAnchor(Anchor value) { Change(anchor, value); }
    void SetPivot(Pivot value) { Change(pivot, value); }
    Pivot GetPivot() const { return pivot; }
    void SetAlign(Align value) { Change(align, value); }
    void SetMargin(Insets value) { Change(margin, value); }
    void SetPadding(Insets value) { Change(padding, value); }
    void SetGrow(float value) { Change(grow, value); }
    void SetGap(float value) { Change(gap, value); }
    void SetMinSize(Vec2 value);
    /// kAuto for none.
    float MaxWidth() const { return maxWidth; }
    void SetMaxWidth(float value) { Change(maxWidth, value); }
    int Depth() const { return depth; }
    void SetDepth(int value) { Change(depth, value); }

    /// Tints this widget alone.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// Fades this widget and everything in it.
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    /// The fade it is drawn with, its own and what its state adds.
    virtual float DrawnAlpha() const { return alpha; }

    /// A widget that handles touches always stops them; this makes any other do so, like a dialog's backdrop.
    bool BlocksTouches() const { return blocks; }

    /// A lifted widget deeper than the panel around it is drawn, and touched, with the panels of its depth, as a panel
    /// is: how one widget is brought above a layer that covers the rest of its screen.
    bool IsLifted() const { return _lifted; }
    void SetLifted(bool value) { _lifted = value; }

    /// How a label in this widget aligns its lines unless it says otherwise.
    Align TextAlign() const;
    /// The nearest widget above this one.
    Ref<Widget> ParentWidget() const;
    /// The active widgets directly in this one, in layout order. Valid until the scene next changes.
    std::span<Widget* const> ChildWidgets() const;

    /// Calls `then` once a layout has first placed this widget, when everything laid out with it is in its place too:
    /// at once if that has happened. A widget that is shown in the frame that asks is placed by the frame's layout.
    void AfterFirstLayout(Callback<> then);

protected:
    /// Lays this widget out again before it is next measured, touched or drawn, along with whatever the change
    /// reaches: its parent when its measured size changes, its children when their room changes.
    void Invalidate();
    /// Places its children again, as when they scroll, without measuring anything.
    void InvalidatePlacement();
    /// Sets a field that layout depends on. Setting the value it already has costs nothing: a screen that refreshes
    /// its widgets every frame must not lay itself out every frame.
    template <class T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }

    /// The size it was given along an axis, or kAuto.
    float FixedSize(int axis) const;

    /// What its own content needs along an axis. The width is settled before the height is asked for.
    virtual float NaturalSize(int /*axis*/) { return 0; }
    /// Called once its size is settled, before its children are placed.
    virtual void OnSized() {}
    virtual void Draw(Painter& /*painter*/) {}

    /// Whether its children may be longer than itself along an axis, and how far they are shifted then.
    virtual bool Scrolls(int /*axis*/) const { return false; }
    virtual Vec2 ScrollShift() const { return {}; }

    /// A rectangle of its own space in screen pixels.
    Rect ToScreen(const Rect& local) const;
    /// The rectangle of the last layout, for the hooks above.
    Rect Frame() const;
    Rect PaddedFrame() const;
    Vec2 SettledSize() const { return _size; }
    Vec2 MeasuredContent() const { return _content; }

    float width = kAuto;
    float height = kAuto;
    /// Width and height in one attribute; those two win over it.
    Vec2 size{kAuto, kAuto};
    float minWidth = 0;
    float minHeight = 0;
    float maxWidth = kAuto;
    float maxHeight = kAuto;
    /// Its share of the spare room in a row or column.
    float grow = 0;
    Insets margin;
    Anchor anchor = Anchor::Auto;
    Pivot pivot = Pivot::Center;
    /// Siblings are drawn by depth, then in order.
    int depth = 0;
    Color color{1, 1, 1, 1};
    float alpha = 1;
    bool blocks = false;

    Flow layout = Flow::Stack;
    Insets padding;
    float gap = 0;
    /// Across a row (centred by default) or a column (stretched by default).
    Align align = Align::Auto;
    /// Along a row or column.
    Align justify = Align::Auto;
    /// A grid has `columns` cells across, or else `rows` cells down, or else as many across as fit.
    int columns = 0;
    int rows = 0;
    Vec2 cell{kAuto, kAuto};

private:
    friend class Layout;
    friend class DrawOrder;
    static constexpr std::size_t kKeptChildren = 8;

    /// From the blocks kept for reuse, as a closed screen's widgets give theirs back to the next screen's.
    std::vector<Widget*, detail::BlockAllocator<Widget*>> _children;
    Vec2 _natural{};
    Vec2 _content{};
    Vec2 _size{};
    /// From the parent's top left corner to its own.
    Vec2 _start{};
    /// The size of its last layout: a child whose room is the same and in which nothing changed is left as it is.
    Vec2 _laidSize{kAuto, kAuto};
    /// The layout's count of changes when this widget was last known to be laid out.
    std::uint64_t _layoutVersion = 0;
    /// Everything is laid out again in a new epoch, as when the language changes.
    std::uint64_t _layoutEpoch = 0;
    /// What changed in the widget itself since its last layout, and what the layout in progress found.
    std::uint8_t _changes = 0xff;
    std::uint8_t _pass = 0;
    /// It, or a widget within it, changed since its last layout.
    bool _changedWithin = true;
    bool _lifted = false;
    /// A layout has placed it.
    bool _laidOut = false;

    ENGINE_COMPONENT(Widget, Component, width, height, size, minWidth, minHeight, maxWidth, maxHeight, grow, margin,
                     anchor, pivot, depth, color, alpha, blocks, layout, padding, gap, align, justify, columns, rows,
                     cell)
};

} // namespace engine
