#pragma once

#include "ui/widgets.h"

/// Lets an item be dragged out of a scrolling list in one direction, while the other still scrolls the list.
class ZantoDragObject : public Component, public engine::TouchHandler {
public:
    ENGINE_NESTED_ENUM(Restriction, None, Horizontal, Vertical);

    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

private:
    /// Whether the current touch has moved mostly the way that takes the item along.
    bool IsMoveable() const;
    Restriction restriction = Restriction::None;
    MethodCall OnPressEvent;
    MethodCall OnReleaseEvent;
    /// Released over an object with `dropObjectTag`.
    MethodCall OnHittedDropEvent;
    Ref<engine::Draggable> dragObject;
    std::string dropObjectTag;
    bool IsDragging = false;

    ENGINE_COMPONENT(ZantoDragObject, Component, restriction, OnPressEvent, OnReleaseEvent, OnHittedDropEvent,
                     dragObject, dropObjectTag)
};

/// Marks an item of a tab; it does nothing itself.
class UITapItem : public Component {
    ENGINE_COMPONENT(UITapItem, Component)
};
