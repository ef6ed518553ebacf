#include "engine/ui/widget.h"

#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_root.h"

namespace engine {

ENGINE_REGISTER(Widget);

namespace {

template <class Convert>
Rect Enclosing(const Rect& rect, Convert convert)
{
    Rect bounds{convert(rect.min), convert(rect.min)};
    for (const Vec2& corner : {rect.At({0, 1}), rect.At({1, 0}), rect.max})
        bounds = {glm::min(bounds.min, convert(corner)), glm::max(bounds.max, convert(corner))};
    return bounds;
}

} // namespace

Widget::Widget()
{
    _children.reserve(kKeptChildren);
}

Widget* Widget::Of(const SceneObject& object)
{
    for (int i = 0; i < object.ComponentCount(); ++i) {
        // Told by the type's line of bases: a cast between classes of shared modules compares the types' names, and
        // the layout asks this of every object whose children changed.
        if (Component& component = object.ComponentAt(i); component.Type().Derives(Widget::StaticType()))
            return static_cast<Widget*>(&component);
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

Rect Widget::ToScreen(const Rect& local) const
{
    const Widget* outer = this;
    while (outer && !outer->Type().Derives(UIRoot::StaticType()))
        outer = outer->ParentWidget().Get();
    const auto* root = static_cast<const UIRoot*>(outer);
    const Ref<Camera> camera = root ? root->GetCamera() : nullptr;
    if (!camera)
        return {};
    return Enclosing(local, [&](Vec2 point) { return Vec2{camera->WorldToScreen(GetObject().ToWorld({point, 0}))}; });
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
