#pragma once

#include "core/prelude.h"
#include "engine/scene/method_call.h"

namespace engine {
class Button;
class Label;
} // namespace engine

/// A button that shows the chosen item and, when tapped, lists every item under it to choose from. Each item is a
/// copy of `itemTemplate`, whose label shows the item.
class DropDownList : public Component {
public:
    void Clear();
    void AddItem(std::string item);
    /// Chooses the item, closes the list and tells `change`; an index outside the list changes nothing.
    void Select(int index);
    void ToggleList();

    const std::vector<std::string>& Items() const { return _items; }
    /// The empty text while nothing is chosen.
    std::string Selected() const;

    Ref<engine::Label> caption;
    /// Where the copies go; it is shown while the list is open.
    Ref<SceneObject> list;
    Ref<engine::Button> itemTemplate;
    engine::MethodCall change;

private:
    std::vector<std::string> _items;
    std::vector<Ref<engine::Button>> _buttons;
    int _selected = -1;

    ENGINE_COMPONENT(DropDownList, Component, caption, list, itemTemplate, change)
};
