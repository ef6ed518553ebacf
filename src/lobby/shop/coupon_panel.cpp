#include "lobby/shop/coupon_panel.h"

ENGINE_REGISTER(CouponPanel, OnCloseMakers, OnCloseCoupon)
