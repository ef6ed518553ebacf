#pragma once

#include "core/prelude.h"

class KexServicePlatform;
namespace engine {
class Label;
class TextInput;
} // namespace engine

/// What a coupon's reply says: nothing when it paid, the server's reason when it did not.
struct CouponResponse {
    uint32_t errno_ = 0;
    std::string message;
    ENGINE_RECORD(CouponResponse, errno_, message)
};

/// The options' second tab: the player's name and the game's version, the coupon entry, the credits, and the ways to
/// the publisher's help pages and the community page.
class CouponPanel : public Component {
public:
    ENGINE_NESTED_ENUM(CouponPanelState, None, Credit, Coupon);

    CouponPanelState State() const { return _couponPanelState; }
    void ActiveCouponUI(bool active);
    void ActiveMakers(bool active);

    void OnShowCoupon() { ActiveCouponUI(true); }
    void OnCloseCoupon() { ActiveCouponUI(false); }
    void OnShowMakers() { ActiveMakers(true); }
    void OnCloseMakers() { ActiveMakers(false); }
    void OnSubmit();
    void OnFAQ();
    void OnShowInfoTerm();
    void OnShowPrivacyTerm();
    void OnShowCafe();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _OnCouponMessage(const std::string& message);
    static void _OpenPage(const KexServicePlatform& service);
    void _OnCafeClosed();

    Ref<engine::Label> userTag;
    Ref<engine::Label> gameVersion;
    Ref<engine::TextInput> input;
    Ref<SceneObject> couponUI;
    Ref<SceneObject> couponButton;
    Ref<SceneObject> CreditUI;
    bool _openedNCHome = false;
    CouponPanelState _couponPanelState = CouponPanelState::None;

    ENGINE_COMPONENT(CouponPanel, Component, userTag, gameVersion, input, couponUI, couponButton, CreditUI)
};
