/*
 * Switches between the option tabs, remembers whether the visible panel holds a CouponPanel so
 * that the back button can close its inner views first, and saves the options when the popup goes
 * away.
 */
#include "lobby/shell/options/option_popup.h"

#include "core/option.h"
#include "engine/ui/button.h"
#include "lobby/shop/coupon_panel.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(OptionPopup, SelectTabButton, SelectTab)

void OptionPopup::SelectTabButton(Ref<engine::Button> button)
{
    // The tab that is showing is the one that cannot be pressed.
    for (size_t i = 0; i < tabButtonlist.size(); ++i) {
        const bool chosen = tabButtonlist[i] == button;
        tabButtonlist[i]->SetIsEnabled(!chosen);
        // A tab with no panel at its index is still marked as chosen, but the panel on show stays.
        if (chosen && i < panelSelector->Objs.size())
            SelectTab(panelSelector->Objs[i]);
    }
}

void OptionPopup::SelectTab(Ref<SceneObject> panel)
{
    panelSelector->Select(panel);
    // Null for a panel without the component, which makes the back button close the whole popup.
    _couponPanel = panel ? panel->GetComponent<CouponPanel>() : nullptr;
}

void OptionPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    if (!tabButtonlist.empty())
        SelectTabButton(tabButtonlist.front());
    else if (!panelSelector->Objs.empty())
        SelectTab(panelSelector->Objs.front());
    PopupBase::OnOpenEnter(data, open);
}

void OptionPopup::OnCloseEnd()
{
    Option::Instance()->Save();
}

void OptionPopup::OnDeactivate()
{
    // Covers being taken down while still open, when OnCloseEnd has not done the saving.
    if (Opened)
        Option::Instance()->Save();
}

void OptionPopup::OnEventCustomBackBtn()
{
    using State = CouponPanel::CouponPanelState;
    const State state = _couponPanel ? _couponPanel->State() : State::None;
    if (state == State::Credit)
        _couponPanel->OnCloseMakers();
    else if (state == State::Coupon)
        _couponPanel->OnCloseCoupon();
    else
        Close();
}
