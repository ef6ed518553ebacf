#pragma once

#include "ui/popup_base.h"

#include <vector>

class CouponPanel;
class ObjectSelector;
namespace engine {
class Button;
}

/// The lobby's options: a row of tabs over their panels, the settings and the coupon and credits. What changed is
/// stored when it closes, and when a restart of the game takes it down while open.
class OptionPopup : public PopupBase {
public:
    /// Shows the panel of the same place as the tab.
    void SelectTabButton(Ref<engine::Button> button);
    void SelectTab(Ref<SceneObject> panel);

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    /// A change of language or resolution restarts the game from inside the popup, which then never closes.
    void OnDeactivate() override;
    /// Closes the credits or the coupon entry when one of them is up, else the popup.
    void OnEventCustomBackBtn() override;

    std::vector<Ref<engine::Button>> tabButtonlist;
    Ref<ObjectSelector> panelSelector;
    Ref<CouponPanel> _couponPanel;

    ENGINE_COMPONENT(OptionPopup, PopupBase, tabButtonlist, panelSelector)
};
