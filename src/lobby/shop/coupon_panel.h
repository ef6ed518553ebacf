#pragma once

#include "core/prelude.h"

/// The coupon entry and the credits, on the options' second tab.
// TODO(unbuilt): the panel itself, its coupon request and its layout; the options popup needs only its state.
class CouponPanel : public Component {
public:
    ENGINE_NESTED_ENUM(CouponPanelState, None, Credit, Coupon);

    CouponPanelState State() const { return _couponPanelState; }
    void OnCloseMakers() { _couponPanelState = CouponPanelState::None; }
    void OnCloseCoupon() { _couponPanelState = CouponPanelState::None; }
    void ActiveMakers(bool /*active*/) {}

private:
    CouponPanelState _couponPanelState = CouponPanelState::None;

    ENGINE_COMPONENT(CouponPanel, Component)
};
