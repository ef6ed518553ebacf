#pragma once

#include "ui/grid_base.h"
#include "ui/widgets.h"

/// A button whose text and action are given by code.
class ButtonBase : public Component {
public:
    void SetCallback(const Callback<>& callback) { button->SetOnClick(callback); }

    Ref<Button> button;
    Ref<Label> buttonlabel;
    /// The picture beside the label, on the looks that have one.
    OptionalRef<engine::Sprite> buttonicon;

    ENGINE_COMPONENT(ButtonBase, Component, button, buttonlabel, buttonicon)
};

struct ButtonGridCellData {
    Ref<ButtonBase> buttonTemplate;
    std::string buttonName;
    Callback<> clickCallback;
    /// The sprite of the button's picture; empty keeps the template's.
    std::string buttonIcon;
};

/// Shows a copy of the button that its item names.
class ButtonGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<ButtonBase> _button;

    ENGINE_COMPONENT(ButtonGridCell, GridCellBase)
};
