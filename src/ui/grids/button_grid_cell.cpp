/*
 * Each refill destroys the button the cell holds and instantiates the item's template under the
 * cell, then sets its label, picture and click action.
 */
#include "ui/grids/button_grid_cell.h"

ENGINE_REGISTER(ButtonBase);
ENGINE_REGISTER(ButtonGridCell);

void ButtonGridCell::UpdateCellData(const Any& item)
{
    const auto& data = item.Get<ButtonGridCellData>();
    // Without this a refilled cell would show both buttons.
    if (_button)
        _button->GetObject().DestroyNow();
    _button = engine::Instantiate(data.buttonTemplate, GetObject());
    _button->GetObject().ResetLocalTransform();
    _button->SetActive(true);
    _button->buttonlabel->SetText(data.buttonName);
    if (!data.buttonIcon.empty() && _button->buttonicon)
        _button->buttonicon->SetImage(data.buttonIcon);
    _button->SetCallback(data.clickCallback);
}
