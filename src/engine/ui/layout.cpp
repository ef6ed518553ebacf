#include "engine/ui/layout.h"

#include "engine/base/global.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "engine/ui/ui_root.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

/// What changed in a widget itself: kept in `_changes` until it is laid out, and in `_pass` while it is.
enum : std::uint8_t {
    /// Something that it is measured or arranged by.
    kOwn = 1,
    /// Which widgets are its children, or their order.
    kChildren = 2,
    /// Only where its children go.
    kPlacement = 4,
    /// Measured in the layout in progress, and so laid out whole in it.
    kVisited = 8,
};
constexpr std::uint8_t kEverything = kOwn | kChildren | kPlacement;

Global<std::uint64_t, 1> widgetChanges;
Global<std::uint64_t, 1> epoch;
Global<int, -1> seenLanguage;
/// Texts keep to a size in pixels as well as in units, so a screen of another scale measures them anew.
Global<float> seenPixelsPerUnit;
Global<std::vector<Ref<SceneObject>>> treeChanges;

/// What waits for a widget's first layout.
struct AwaitedLayout {
    Ref<Widget> widget;
    Callback<> then;
};
Global<std::vector<AwaitedLayout>> awaitingLayout;

std::uint64_t CurrentVersion()
{
    return *widgetChanges + World::HierarchyVersion() + static_cast<std::uint64_t>(Localization::Version());
}

std::array<Align, 2> AlignsOf(Anchor anchor)
{
    // clang-format off
    switch (anchor) {
    case Anchor::Left:        return {Align::Left, Align::Center};
    case Anchor::Right:       return {Align::Right, Align::Center};
    case Anchor::Top:         return {Align::Center, Align::Top};
    case Anchor::Bottom:      return {Align::Center, Align::Bottom};
    case Anchor::TopLeft:     return {Align::Left, Align::Top};
    case Anchor::TopRight:    return {Align::Right, Align::Top};
    case Anchor::BottomLeft:  return {Align::Left, Align::Bottom};
    case Anchor::BottomRight: return {Align::Right, Align::Bottom};
    case Anchor::Fill:        return {Align::Stretch, Align::Stretch};
    case Anchor::FillLeft:    return {Align::Left, Align::Stretch};
    case Anchor::FillRight:   return {Align::Right, Align::Stretch};
    case Anchor::FillTop:     return {Align::Stretch, Align::Top};
    case Anchor::FillBottom:  return {Align::Stretch, Align::Bottom};
    default:                  return {Align::Center, Align::Center};
    }
    // clang-format on
}

/// How much of the spare room goes before the content.
float ShareBefore(Align align)
{
    return align == Align::End ? 1 : align == Align::Center ? 0.5f : 0;
}

template <class List>
void CollectWidgets(const SceneObject& object, List& found)
{
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        if (!child.IsActiveSelf())
            continue;
        if (Widget* widget = Widget::Of(child))
            found.push_back(widget);
        else
            CollectWidgets(child, found);
    }
}

} // namespace

void Layout::Invalidate(Widget& widget)
{
    _Mark(widget, kOwn);
}

void Layout::InvalidatePlacement(Widget& widget)
{
    _Mark(widget, kPlacement);
}

void Layout::InvalidateAll()
{
    ++*epoch;
    ++*widgetChanges;
}

std::uint64_t Layout::Version()
{
    return CurrentVersion();
}

void Layout::Update(const Widget& widget)
{
    if (const float scale = UIRoot::PixelsPerUnit(); scale != *seenPixelsPerUnit) {
        *seenPixelsPerUnit = scale;
        InvalidateAll();
    }
    if (widget._layoutVersion == CurrentVersion())
        return;
    _TakeTreeChanges();
    const std::uint64_t version = CurrentVersion();

    // Each widget on the way up is marked before the layout, so that a hook that measures something in the same
    // tree meanwhile gets what is there rather than a second layout. A widget met on the way that was laid out at
    // this version ends the walk: its tree has not changed since.
    auto* top = const_cast<Widget*>(&widget);
    top->_layoutVersion = version;
    while (Widget* outer = _AttachedParent(*top)) {
        if (outer->_layoutVersion == version)
            return;
        outer->_layoutVersion = version;
        top = outer;
    }
    _LayOutRoot(*top);
    if (!awaitingLayout->empty())
        _CallThoseLaidOut();
}

void Layout::AfterFirstLayout(const Widget& widget, Callback<> then)
{
    awaitingLayout->push_back({Ref<Widget>{const_cast<Widget&>(widget)}, std::move(then)});
}

void Layout::_CallThoseLaidOut()
{
    // Taken out before any is called: a callback may lay something out, or wait for another widget.
    std::vector<Callback<>> due;
    std::erase_if(*awaitingLayout, [&](AwaitedLayout& awaited) {
        if (!awaited.widget)
            return true;
        if (!awaited.widget->_laidOut)
            return false;
        due.push_back(std::move(awaited.then));
        return true;
    });
    for (const Callback<>& then : due)
        then();
}

void Layout::_Mark(Widget& widget, std::uint8_t changes)
{
    ++*widgetChanges;
    widget._changes |= changes;
    for (Widget* at = &widget; at && !at->_changedWithin; at = _AttachedParent(*at))
        at->_changedWithin = true;
}

/// Turns what changed in the tree of objects into changes of the nearest widgets whose children it may alter.
void Layout::_TakeTreeChanges()
{
    if (Localization::Version() != *seenLanguage) {
        *seenLanguage = Localization::Version();
        InvalidateAll();
    }
    if (!World::TakeTreeChanges(*treeChanges))
        InvalidateAll();
    for (const Ref<SceneObject>& changed : *treeChanges) {
        for (const SceneObject* at = changed.Get(); at;) {
            if (Widget* widget = Widget::Of(*at)) {
                _Mark(*widget, kChildren);
                break;
            }
            // Below a hidden object nothing is seen from above.
            if (!at->IsActiveSelf())
                break;
            const Ref<SceneObject> outer = at->Parent();
            at = outer.Get();
        }
    }
    treeChanges->clear();
}

/// The widget that lays this one out: the nearest above it, unless an object on the way, or its own, is hidden.
Widget* Layout::_AttachedParent(const Widget& widget)
{
    const SceneObject* object = &widget.GetObject();
    while (object->IsActiveSelf()) {
        const Ref<SceneObject> outer = object->Parent();
        if (!outer)
            return nullptr;
        object = outer.Get();
        if (Widget* found = Widget::Of(*object))
            return found;
    }
    return nullptr;
}

void Layout::_LayOutRoot(Widget& root)
{
    // It is a root, or hidden and so left out by its parent: it takes the size it would like.
    if (!root._changedWithin && root._layoutEpoch == *epoch && root._size == root._natural)
        return;
    for (const int axis : {0, 1}) {
        _Measure(root, axis);
        root._size[axis] = root._natural[axis];
        _Arrange(root, axis);
    }
    _Place(root);
}

/// Whether a child of a widget being laid out needs laying out along an axis, once its room along it is known. A
/// child that did not change within and keeps its size would come out as it is.
bool Layout::_Revisits(const Widget& child, int axis)
{
    return (child._pass & kVisited) || child._size[0] != child._laidSize[0] ||
           (axis == 1 && child._size[1] != child._laidSize[1]);
}

Vec2 Layout::ShareOf(Pivot pivot)
{
    constexpr std::array<std::array<float, 2>, 9> kShares{
        {{0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0.5f, 1}, {0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    const auto [x, y] = kShares.at(static_cast<std::size_t>(pivot));
    return {x, y};
}

void Layout::_Measure(Widget& widget, int axis)
{
    if (axis == 0) {
        const bool stale = widget._layoutEpoch != *epoch;
        widget._pass = static_cast<std::uint8_t>(widget._changes | kVisited | (stale ? kEverything : 0));
        widget._changes = 0;
        widget._changedWithin = false;
        widget._layoutEpoch = *epoch;
        if (widget._pass & kChildren) {
            widget._children.clear();
            if (widget._children.capacity() < Widget::kKeptChildren && widget.GetObject().ChildCount() > 0)
                widget._children.reserve(Widget::kKeptChildren);
            CollectWidgets(widget.GetObject(), widget._children);
        }
    }
    // What a widget measures and arranges by may matter to its children: a label aligns as its parent says.
    const bool reaches = (widget._pass & (kOwn | kChildren)) != 0;
    for (Widget* child : widget._children) {
        if (axis == 0 ? reaches || child->_changedWithin || child->_layoutEpoch != *epoch : _Revisits(*child, 0))
            _Measure(*child, axis);
    }
    widget._content[axis] =
        std::max(widget.NaturalSize(axis), _MeasureChildren(widget, axis)) + widget.padding.Total(axis);
    const float fixed = widget.FixedSize(axis);
    widget._natural[axis] = fixed >= 0 ? fixed : _Limited(widget, axis, widget._content[axis]);
}

float Layout::_MeasureChildren(const Widget& parent, int axis)
{
    const int count = _FlowCount(parent);
    if (parent.layout == Flow::Grid) {
        // A grid that fits its columns to its width would like them all in one row.
        const bool unsettled = axis == 0 && parent.columns <= 0 && parent.rows <= 0;
        const auto tracks = static_cast<float>(unsettled ? count : _GridTracks(parent, axis));
        return std::max(0.0f, tracks * (_LargestChild(parent, axis) + parent.gap) - parent.gap);
    }
    if (!_RunsAlong(parent, axis))
        return _LargestChild(parent, axis);

    float total = parent.gap * static_cast<float>(std::max(count - 1, 0));
    float growth = 0;
    float perShare = 0;
    for (const Widget* child : parent._children) {
        if (!_Flows(parent, *child))
            continue;
        // Growing children split a row's width by their shares, so the neediest decides for them all.
        const bool shares = axis == 0 && child->grow > 0;
        total += child->margin.Total(axis) + (shares ? 0 : child->_natural[axis]);
        if (shares) {
            growth += child->grow;
            perShare = std::max(perShare, child->_natural[axis] / child->grow);
        }
    }
    return total + growth * perShare;
}

void Layout::_Arrange(Widget& widget, int axis)
{
    const float outer = widget.Scrolls(axis) ? std::max(widget._size[axis], widget._content[axis]) : widget._size[axis];
    const Room padded{widget.padding.Before(axis), std::max(0.0f, outer - widget.padding.Total(axis))};
    const Align byDefault = widget.layout == Flow::Column || widget.Scrolls(0) ? Align::Stretch : Align::Center;

    if (widget.layout == Flow::Grid)
        _ArrangeGrid(widget, axis, padded);
    else if (_RunsAlong(widget, axis))
        _ArrangeLine(widget, axis, padded);

    for (Widget* child : widget._children) {
        if (!_Flows(widget, *child))
            _ArrangeAnchored(*child, axis, widget.layout == Flow::Stack ? padded : Room{0, outer});
        else if (widget.layout != Flow::Grid && !_RunsAlong(widget, axis))
            _Fit(*child, axis, padded, widget.align == Align::Auto ? byDefault : widget.align);
        if (_Revisits(*child, axis))
            _Arrange(*child, axis);
    }
}

void Layout::_ArrangeLine(Widget& parent, int axis, Room room)
{
    const auto gaps = static_cast<float>(std::max(_FlowCount(parent) - 1, 0));
    // Down a column, and in a scrolling row, a growing child starts from its own size. Across a row it starts
    // from nothing, so that equal shares come out equally wide.
    const bool startsEmpty = axis == 0 && !parent.Scrolls(axis);
    const auto spareRoom = [&] {
        float spare = room.length - parent.gap * gaps;
        for (const Widget* child : parent._children)
            spare -= _Flows(parent, *child) ? child->_size[axis] + child->margin.Total(axis) : 0;
        return spare;
    };

    float growth = 0;
    for (Widget* child : parent._children) {
        const bool grows = _Flows(parent, *child) && child->grow > 0 && child->FixedSize(axis) < 0;
        child->_size[axis] = grows && (startsEmpty || child->Scrolls(axis)) ? 0 : child->_natural[axis];
        growth += grows ? child->grow : 0;
    }
    const float perShare = growth > 0 ? std::max(spareRoom(), 0.0f) / growth : 0;
    for (Widget* child : parent._children) {
        if (child->FixedSize(axis) < 0)
            child->_size[axis] = _Limited(*child, axis, child->_size[axis] + child->grow * perShare);
    }
    _ShrinkLine(parent, axis, -spareRoom());

    const float spare = std::max(spareRoom(), 0.0f);
    const float gap = parent.gap + (parent.justify == Align::Stretch && gaps > 0 ? spare / gaps : 0);
    float pen = room.start + spare * ShareBefore(parent.justify);
    for (Widget* child : parent._children) {
        if (!_Flows(parent, *child))
            continue;
        child->_start[axis] = pen + child->margin.Before(axis);
        pen += child->_size[axis] + child->margin.Total(axis) + gap;
    }
}

/// Takes `excess` out of the children that have no size of their own, longest first, which spares short labels,
/// icons and buttons. Down a column the growing children give way before any other.
void Layout::_ShrinkLine(Widget& parent, int axis, float excess)
{
    constexpr int kBisections = 20;
    constexpr float kNegligible = 0.01f;
    for (const bool onlyGrowing : {true, false}) {
        if (excess < kNegligible)
            return;
        const auto capped = [&](const Widget& child, float cap) {
            const bool yields = _Flows(parent, child) && child.FixedSize(axis) < 0 && (child.grow > 0 || !onlyGrowing);
            return yields ? _Limited(child, axis, std::min(child._size[axis], cap)) : child._size[axis];
        };
        float low = 0;
        float high = parent._size[axis] + excess;
        for (int i = 0; i < kBisections; ++i) {
            const float cap = (low + high) / 2;
            float saved = 0;
            for (const Widget* child : parent._children)
                saved += child->_size[axis] - capped(*child, cap);
            (saved >= excess ? low : high) = cap;
        }
        for (Widget* child : parent._children) {
            const float length = capped(*child, low);
            excess -= child->_size[axis] - length;
            child->_size[axis] = length;
        }
    }
}

void Layout::_ArrangeGrid(Widget& parent, int axis, Room room)
{
    const int tracks = std::max(_GridTracks(parent, axis), 1);
    const float evenShare = (room.length + parent.gap) / static_cast<float>(tracks) - parent.gap;
    const bool sharesWidth = axis == 0 && parent.columns > 0 && parent.cell.x < 0;
    const float cell = sharesWidth ? evenShare : _LargestChild(parent, axis);
    const float spare = std::max(0.0f, (evenShare - cell) * static_cast<float>(tracks));
    const float start = room.start + spare * ShareBefore(axis == 0 ? parent.justify : parent.align);

    const bool fillsColumns = parent.columns <= 0 && parent.rows > 0;
    const int perLine = fillsColumns ? parent.rows : std::max(_GridTracks(parent, 0), 1);
    int index = 0;
    for (Widget* child : parent._children) {
        if (!_Flows(parent, *child))
            continue;
        const int track = (axis == 1) == fillsColumns ? index % perLine : index / perLine;
        _Fit(*child, axis, {start + static_cast<float>(track) * (cell + parent.gap), cell}, Align::Stretch);
        ++index;
    }
}

void Layout::_ArrangeAnchored(Widget& child, int axis, Room room)
{
    const bool isCentred = child.anchor == Anchor::Auto || child.anchor == Anchor::Center;
    // A child that would grow in a row or column fills a stack.
    _Fit(child, axis, room,
         child.anchor == Anchor::Auto && child.grow > 0 ? Align::Stretch : AlignsOf(child.anchor)[axis]);
    if (isCentred && child.grow <= 0)
        child._start[axis] += (0.5f - ShareOf(child.pivot)[axis]) * child._size[axis];
}

void Layout::_Fit(Widget& child, int axis, Room room, Align align)
{
    const float available = std::max(0.0f, room.length - child.margin.Total(axis));
    float length = child._natural[axis];
    if (child.FixedSize(axis) < 0 && (align == Align::Stretch || child.Scrolls(axis)))
        length = _Limited(child, axis, available);
    else if (child.FixedSize(axis) < 0)
        length = _Limited(child, axis, std::min(length, available));

    const float share = ShareBefore(align == Align::Stretch ? Align::Center : align);
    child._size[axis] = length;
    child._start[axis] =
        room.start + child.margin.Before(axis) + (room.length - child.margin.Total(axis) - length) * share;
}

void Layout::_Place(Widget& widget)
{
    widget.OnSized();
    const Vec2 corner = -ShareOf(widget.pivot) * widget._size - widget.ScrollShift();
    for (Widget* child : widget._children) {
        const Vec2 offset = corner + child->_start + ShareOf(child->pivot) * child->_size;
        child->GetObject().SetLayoutOffset({offset.x, -offset.y});
        if (_Revisits(*child, 1))
            _Place(*child);
    }
    widget._laidSize = widget._size;
    widget._pass = 0;
    widget._laidOut = true;
}

float Layout::_Limited(const Widget& widget, int axis, float length)
{
    const float most = axis == 0 ? widget.maxWidth : widget.maxHeight;
    return std::max(most >= 0 ? std::min(length, most) : length, axis == 0 ? widget.minWidth : widget.minHeight);
}

bool Layout::_Flows(const Widget& parent, const Widget& child)
{
    return parent.layout != Flow::Stack && child.anchor == Anchor::Auto;
}

bool Layout::_RunsAlong(const Widget& parent, int axis)
{
    return parent.layout == (axis == 0 ? Flow::Row : Flow::Column);
}

int Layout::_FlowCount(const Widget& parent)
{
    return static_cast<int>(
        std::ranges::count_if(parent._children, [&](const Widget* child) { return _Flows(parent, *child); }));
}

int Layout::_GridTracks(const Widget& grid, int axis)
{
    const int count = _FlowCount(grid);
    const auto linesOf = [count](int perLine) { return (count + perLine - 1) / perLine; };
    if (grid.columns <= 0 && grid.rows > 0)
        return axis == 0 ? linesOf(grid.rows) : grid.rows;

    int across = grid.columns;
    if (across <= 0) {
        constexpr float kRoundingSlack = 0.01f;
        const float pitch = std::max(_LargestChild(grid, 0) + grid.gap, 1.0f);
        across =
            std::max(1, static_cast<int>((grid._size.x - grid.padding.Total(0) + grid.gap) / pitch + kRoundingSlack));
    }
    return axis == 0 ? across : linesOf(across);
}

float Layout::_LargestChild(const Widget& parent, int axis)
{
    if (parent.layout == Flow::Grid && parent.cell[axis] >= 0)
        return parent.cell[axis];
    float largest = 0;
    for (const Widget* child : parent._children) {
        if (parent.layout == Flow::Stack || _Flows(parent, *child))
            largest = std::max(largest, child->_natural[axis] + child->margin.Total(axis));
    }
    return largest;
}

} // namespace engine
