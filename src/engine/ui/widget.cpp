#include "engine/ui/widget.h"

#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_root.h"

namespace engine {

ENGINE_REGISTER(Widget);

namespace {

std::array<Vec2, 4> CornersOf(const Rect& rect)
{
    return {rect.min, rect.At({0, 1}), rect.At({1, 0}), rect.max};
}

Rect Enclosing(std::span<const Vec2, 4> corners)
{
    Rect bounds{corners[0], corners[0]};
    for (const Vec2& corner : corners.subspan<1>())
        bounds = {glm::min(bounds.min, corner), glm::max(bounds.max, corner)};
    return bounds;
}

template <class Convert>
Rect Enclosing(const Rect& rect, Convert convert)
{
    std::array<Vec2, 4> corners = CornersOf(rect);
    for (Vec2& corner : corners)
        corner = convert(corner);
    return Enclosing(corners);
}

/// A rectangle of the object's space on the screen as the camera shows it, its corners taken through the camera at
/// once: a touch looks at the bounds of every widget that it may land on.
Rect OnScreen(const SceneObject& object, const Rect& local, const Camera& camera)
{
    const std::array<Vec2, 4> corners = CornersOf(local);
    std::array<Vec3, 4> seen{};
    for (size_t i = 0; i < corners.size(); ++i)
        seen[i] = object.ToWorld({corners[i], 0});
    camera.WorldToScreen(seen);
    return Enclosing(std::array{Vec2{seen[0]}, Vec2{seen[1]}, Vec2{seen[2]}, Vec2{seen[3]}});
}

} // namespace

// Most widgets, labels and pictures, never have children: the room for them is taken at the first layout that
// finds some.
Widget::Widget() = default;

Widget* Widget::Of(const SceneObject& object)
{
    // Told by the type's line of bases: a cast between classes of shared modules compares the types' names, and
    // the layout asks this of every object whose children changed. The object's list holds each type, so that only
    // the widget itself is read.
    const ComponentType& widgetType = Widget::StaticType();
    for (const SceneObject::Listed& component : object.ListedComponents()) {
        if (component.Type().Derives(widgetType))
            return static_cast<Widget*>(&component.Get());
    }
    return nullptr;
}

Vec2 Widget::Size() const
{
    Layout::Update(*this);
    return _size;
}

void Widget::SetSize(Vec2 value)
{
    SetWidth(value.x);
    SetHeight(value.y);
}

void Widget::SetWidth(float value)
{
    if (size.x != kAuto)
        Invalidate();
    size.x = kAuto;
    Change(width, value);
}

void Widget::SetHeight(float value)
{
    if (size.y != kAuto)
        Invalidate();
    size.y = kAuto;
    Change(height, value);
}

void Widget::SetMinSize(Vec2 value)
{
    Change(minWidth, value.x);
    Change(minHeight, value.y);
}

Rect Widget::LocalBounds() const
{
    Layout::Update(*this);
    return Frame();
}

Rect Widget::BoundsIn(const SceneObject& space) const
{
    return Enclosing(LocalBounds(), [&](Vec2 point) { return Vec2{space.ToLocal(GetObject().ToWorld({point, 0}))}; });
}

Rect Widget::ScreenBounds() const
{
    return ToScreen(LocalBounds());
}

Rect Widget::ScreenBounds(const Camera& camera) const
{
    return OnScreen(GetObject(), LocalBounds(), camera);
}

Rect Widget::ToScreen(const Rect& local) const
{
    const Widget* outer = this;
    while (outer && !outer->Type().Derives(UIRoot::StaticType()))
        outer = outer->ParentWidget().Get();
    const auto* root = static_cast<const UIRoot*>(outer);
    const Ref<Camera> camera = root ? root->GetCamera() : nullptr;
    return camera ? OnScreen(GetObject(), local, *camera) : Rect{};
}

Vec2 Widget::ContentSize() const
{
    Layout::Update(*this);
    return _content;
}

float Widget::Overflow() const
{
    float excess = 0;
    for (const Widget* child : ChildWidgets()) {
        for (const int axis : {0, 1}) {
            if (layout != Flow::Stack && child->anchor == Anchor::Auto && !Scrolls(axis))
                excess = std::max(excess, child->_start[axis] + child->_size[axis] - _size[axis]);
        }
    }
    return excess;
}

Align Widget::TextAlign() const
{
    if (layout == Flow::Column)
        return align;
    return layout == Flow::Row ? justify : Align::Center;
}

Ref<Widget> Widget::ParentWidget() const
{
    for (Ref<SceneObject> outer = GetObject().Parent(); outer; outer = outer->Parent()) {
        if (Widget* widget = Of(*outer))
            return widget;
    }
    return nullptr;
}

std::span<Widget* const> Widget::ChildWidgets() const
{
    Layout::Update(*this);
    return _children;
}

void Widget::AfterFirstLayout(Callback<> then)
{
    if (_laidOut)
        then();
    else
        Layout::AfterFirstLayout(*this, std::move(then));
}

void Widget::Invalidate()
{
    Layout::Invalidate(*this);
}

void Widget::InvalidatePlacement()
{
    Layout::InvalidatePlacement(*this);
}

float Widget::FixedSize(int axis) const
{
    const float single = axis == 0 ? width : height;
    return single >= 0 ? single : size[axis];
}

Rect Widget::Frame() const
{
    const Vec2 share = Layout::ShareOf(pivot);
    const Vec2 corner = -Vec2{share.x, 1 - share.y} * _size;
    return {corner, corner + _size};
}

Rect Widget::PaddedFrame() const
{
    const Rect frame = Frame();
    return {frame.min + Vec2{padding.left, padding.bottom}, frame.max - Vec2{padding.right, padding.top}};
}

} // namespace engine
