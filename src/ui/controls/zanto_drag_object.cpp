/*
 * Decides at the start of a drag whether the item goes along, and forwards the later steps only if
 * it does.
 */
#include "ui/controls/zanto_drag_object.h"

ENGINE_REGISTER(ZantoDragObject);
ENGINE_REGISTER(UITapItem);

bool ZantoDragObject::IsMoveable() const
{
    const Vec2 moved = glm::abs(engine::TouchRouter::Current().totalDelta);
    if (restriction == Restriction::None)
        return true;
    // A move of (10, 4) counts as horizontal; an exact diagonal counts as neither.
    return restriction == Restriction::Horizontal ? moved.x > moved.y : moved.x < moved.y;
}

void ZantoDragObject::OnDragStart()
{
    IsDragging = IsMoveable();
    if (!IsDragging)
        return;
    // Keeps this touch from scrolling the list as well.
    engine::TouchRouter::Current().scrolls = false;
    OnPressEvent();
    dragObject->OnPress(true);
}

void ZantoDragObject::OnDrag(Vec2 delta)
{
    if (IsDragging)
        dragObject->OnDrag(delta);
}

void ZantoDragObject::OnDragEnd()
{
    // Ends the drag once and ignores the end of one that was never taken up.
    if (!std::exchange(IsDragging, false))
        return;
    const engine::Pointer& touch = engine::TouchRouter::Current();
    const Ref<Widget> target = engine::TouchRouter::HitTest(touch.position, &dragObject->GetObject());
    // The drop is reported before the release. With no tag set, nothing counts as a target.
    if (target && target->GetObject().tag == dropObjectTag && !dropObjectTag.empty())
        OnHittedDropEvent();
    OnReleaseEvent();
    dragObject->OnPress(false);
}
