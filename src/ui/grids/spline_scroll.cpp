/*
 * Places items along a Catmull-Rom curve from one value, `scrollPivot`; the items follow it at
 * multiples of `blank`. Dragging shifts that value, Snap picks the item to rest on the snap point,
 * and OnFrame moves towards it and places the items. ScrollInit must come after the items are
 * added and named, since OnFrame places the list cached there.
 */
#include "ui/grids/spline_scroll.h"

#include "engine/base/text.h"
#include "engine/ui/ui_root.h"

#include <glm/gtx/spline.hpp>

ENGINE_REGISTER(SplineScroll);

Ref<SceneObject> SplineScroll::Add()
{
    Ref<SceneObject> item = engine::Instantiate(perkTemplate, GetObject());
    item->ResetLocalTransform();
    return item;
}

void SplineScroll::ScrollInit(int index)
{
    Initialized = true;
    scrollPivot = GetPosition(index);
    _scrollList = _GetScrollList();
    Snap();
}

void SplineScroll::OnDrag(Vec2 delta)
{
    // A new drag cancels the snap still under way, which would otherwise pull against it.
    interpScrollPivot.reset();
    scrollPivot -= delta.y / engine::UIRoot::PixelsPerUnit() / ratio;
}

void SplineScroll::Snap()
{
    constexpr float kCloseEnough = 0.5f;
    const auto count = static_cast<int>(_GetScrollList().size());
    if (!IsActive() || count == 0)
        return;

    const auto distanceOf = [this](int index) { return std::abs(scrollPivot - GetPosition(index)); };
    int chosen = 0;
    // The search ends at the first item within 0.5. With `snapPivot` 0, `blank` 1 and
    // `scrollPivot` -1.3, item 1 wants -1 and is chosen.
    for (int i = 1; i < count && distanceOf(chosen) > kCloseEnough; ++i) {
        if (distanceOf(i) < distanceOf(chosen))
            chosen = i;
    }

    if (interpolation) {
        interpScrollPivot = GetPosition(chosen);
    } else {
        scrollPivot = GetPosition(chosen);
        _PlaceItems();
    }
    selectedIndex = chosen;
    // Reported when the choice is made, before any interpolation has finished, and from ScrollInit
    // as well.
    onSelect(chosen);
}

void SplineScroll::OnFrame()
{
    if (interpScrollPivot) {
        scrollPivot = engine::MoveTowards(scrollPivot, *interpScrollPivot, engine::Time::Delta() * interpolationSpeed);
        if (scrollPivot == *interpScrollPivot)
            interpScrollPivot.reset();
    }
    if (Initialized)
        _PlaceItems();
}

std::vector<Ref<SceneObject>> SplineScroll::_GetScrollList() const
{
    std::vector<Ref<SceneObject>> items = GetObject().Children();
    std::erase_if(items,
                  [this](const Ref<SceneObject>& child) { return child == perkTemplate || child == scrollRoot; });
    // Ordered as integers, so an item named 10 comes after 2.
    std::ranges::stable_sort(items, {}, [](const Ref<SceneObject>& item) {
        const std::optional<int> place = engine::ParseNumber<int>(item->name);
        if (!place)
            throw engine::DataError{Format("The name of {0} is not an integer", item->Path())};
        return *place;
    });
    return items;
}

void SplineScroll::_PlaceItems() const
{
    for (size_t i = 0; i < _scrollList.size(); ++i) {
        if (_scrollList[i])
            _scrollList[i]->SetPosition(_PointAt(scrollPivot + static_cast<float>(i) * blank));
    }
}

Vec3 SplineScroll::_PointAt(float parameter) const
{
    const int last = scrollRoot->ChildCount() - 1;
    const auto node = [&](int index) { return scrollRoot->Child(std::max(0, std::min(index, last))).Position(); };
    parameter = std::max(0.0f, std::min(parameter, static_cast<float>(last)));
    const int span = engine::FloorToInt(parameter);
    // At 2.25 the nodes are 1, 2, 3 and 4 and the fraction is 0.25. Near an end, the clamped index
    // repeats the end node.
    return glm::catmullRom(node(span - 1), node(span), node(span + 1), node(span + 2),
                           parameter - static_cast<float>(span));
}
