/*
 * Declares a two-tab popup that keeps the chosen tab in one field and redraws from it.
 */
#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

class ObjectSelector;

/// The root screen of the add-ons and accessories, one tab each.
class AddOnAndAccessoryPopup : public PopupBase {
public:
    ENGINE_NESTED_ENUM(AddOnAccType, AddOn, Acc);

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnter() override {}
    void OnBackButton();
    void OnClickAddOnTab();
    void OnClickAccTab();

private:
    void _InitBack();
    void _UpdateUI();

    Ref<ObjectSelector> addOnAccSelector;
    Ref<Button> buttonAddOn;
    Ref<Button> buttonAcc;
    // Not among the component's listed fields: it starts at AddOn and changes only through the two
    // tab handlers.
    AddOnAccType _addOnAccType = AddOnAccType::AddOn;

    ENGINE_COMPONENT(AddOnAndAccessoryPopup, PopupBase, addOnAccSelector, buttonAddOn, buttonAcc)
};
