/*
 * Builds one button for each item and keeps the buttons and texts in parallel lists. A tap on an
 * item goes through Select, which updates the caption, closes the list and reports the choice.
 */
#include "ui/controls/drop_down_list.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(DropDownList, ToggleList, Select)

void DropDownList::Clear()
{
    for (const Ref<engine::Button>& button : _buttons)
        button->GetObject().Destroy();
    _buttons.clear();
    _items.clear();
    // -1 means no choice, which Selected turns into an empty text.
    _selected = -1;
    caption->SetText({});
}

void DropDownList::AddItem(std::string item)
{
    const Ref<engine::Button> button = engine::Instantiate(itemTemplate, list);
    button->GetObject().name = item;
    // The copy is shown even if the template itself is kept hidden.
    button->GetObject().SetActive(true);
    button->SetText(item);
    // Taken before the item is added, so the first gets 0; the click handler keeps this number.
    const int index = static_cast<int>(_items.size());
    button->clicked.Add(this, [this, index] { Select(index); });
    _buttons.push_back(button);
    _items.push_back(std::move(item));
}

void DropDownList::Select(int index)
{
    if (index < 0 || index >= std::ssize(_items))
        return;
    _selected = index;
    caption->SetText(_items[index]);
    // Closed before `change` runs, so a handler that opens the list again is not overruled.
    list->SetActive(false);
    change(_items[index]);
}

void DropDownList::ToggleList()
{
    list->SetActive(!list->IsActiveSelf());
}

std::string DropDownList::Selected() const
{
    return _selected >= 0 ? _items[_selected] : std::string{};
}
