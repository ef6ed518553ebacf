/*
 * Runs the panel for coupon entry, credits and publisher links. The coupon and credits switches
 * each show or hide their object and set `_couponPanelState`, and deactivation closes both. A
 * submitted code goes to the server, and the reply's message alone decides the outcome in
 * `_OnCouponMessage`. The help and terms buttons share `_OpenPage` as their callback, while the
 * community page pauses notifications until it reports its closing.
 */
#include "lobby/shop/coupon_panel.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "engine/device/device.h"
#include "engine/device/system.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/reward_requests.h"
#include "platform/kex_request_manager.h"
#include "platform/publisher/kex_service_platform.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(CouponPanel, OnShowCoupon, OnCloseCoupon, OnShowMakers, OnCloseMakers, OnSubmit, OnFAQ, OnShowInfoTerm,
                OnShowPrivacyTerm, OnShowCafe)

void CouponPanel::OnActivate()
{
    userTag->SetText(LocalUserData::Instance()->user_nickname());
    gameVersion->SetText("v" + Settings::Current().version);
    couponButton->SetActive(true);
    ActiveCouponUI(false);
}

void CouponPanel::OnDeactivate()
{
    ActiveMakers(false);
    ActiveCouponUI(false);
}

void CouponPanel::ActiveCouponUI(bool active)
{
    // Emptied on opening as well as on closing, so a refused code is also gone when
    // `_OnCouponMessage` opens the entry again.
    input->SetValue("");
    couponUI->SetActive(active);
    _couponPanelState = active ? CouponPanelState::Coupon : CouponPanelState::None;
}

void CouponPanel::ActiveMakers(bool active)
{
    CreditUI->SetActive(active);
    _couponPanelState = active ? CouponPanelState::Credit : CouponPanelState::None;
}

void CouponPanel::OnSubmit()
{
    WAS_USE_COUPON::Create({.coupon = input->Value()})
        .OnKey<std::string>("message", {this, &CouponPanel::_OnCouponMessage})
        .Send();
}

void CouponPanel::_OnCouponMessage(const std::string& message)
{
    CEO::Instance()->ShowLoadingIndicator(true);
    if (message.empty()) {
        PopupManager::InfoOK("Popup_Info_Cupon_Reward");
        ActiveCouponUI(false);
    } else {
        // The server's own words: they are shown as they were sent.
        PopupManager::InfoOK_Text(message);
        ActiveCouponUI(true);
    }
}

void CouponPanel::_OpenPage(const KexServicePlatform& service)
{
    // A failed request, a missing result or an empty address opens nothing, and no message is
    // shown here.
    if (service.IsError() || !service.Result())
        return;
    if (const std::string address = service.GetURL(); !address.empty())
        engine::Device::OperatingSystem().OpenUrl(address);
}

void CouponPanel::OnFAQ()
{
    KexRequestManager::Instance()->RequestFAQPopupUrl(Unowned{&CouponPanel::_OpenPage});
}

void CouponPanel::OnShowInfoTerm()
{
    KexRequestManager::Instance()->RequestInfoUrl(Unowned{&CouponPanel::_OpenPage});
}

void CouponPanel::OnShowPrivacyTerm()
{
    KexRequestManager::Instance()->RequestPrivacyUrl(Unowned{&CouponPanel::_OpenPage});
}

void CouponPanel::OnShowCafe()
{
    if (_openedNCHome)
        return;
    // A second press returns above while the page is open. The stop and the flag come before the
    // call, so that even a close reported at once would find them set and undo both.
    NotificationManager::Instance()->SetNotificationStop(true);
    _openedNCHome = true;
    CEO::Instance()->ShowNaverCafe({this, &CouponPanel::_OnCafeClosed});
}

void CouponPanel::_OnCafeClosed()
{
    _openedNCHome = false;
    NotificationManager::Instance()->SetNotificationStop(false);
    RadioStation::OnClosekNaverHome.Remove(this, &CouponPanel::_OnCafeClosed);
}
