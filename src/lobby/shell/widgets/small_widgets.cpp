/*
 * Holds several small lobby widgets that work independently: a countdown, a clock hand, a sale's
 * confirmation, the help page and its buttons, a button that fades and a weather object. Most act
 * on activation or a click and then leave the work to a timer, a tween or a callback, while
 * TimeLeft counts down frame by frame.
 */
#include "lobby/shell/widgets/small_widgets.h"

#include "core/plugin_util.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/tweens.h"
#include "platform/kex_request_manager.h"
#include "platform/publisher/kex_service_platform.h"
#include "ui/controls/webview_widget.h"
#include "ui/popup_manager.h"

#include <cmath>

ENGINE_REGISTER(TimeLeft, StartTime)
ENGINE_REGISTER(ClockUI, UpdateHand)
ENGINE_REGISTER(SellMessageBox)
ENGINE_REGISTER(FAQPopup)
ENGINE_REGISTER(HelpButton, OnClick)
ENGINE_REGISTER(AgitBtnAlphaTween, Off)
ENGINE_REGISTER(WeatherMaker)
ENGINE_REGISTER(WeatherController)
ENGINE_REGISTER(MenuLockChecker)
ENGINE_REGISTER(HelpPopup_AddOn)
ENGINE_REGISTER(HelpPopup_Bingo)
ENGINE_REGISTER(HelpPopup_ComFrShip)
ENGINE_REGISTER(HelpPopup_FamilyLevel)
ENGINE_REGISTER(HelpPopup_FamilyPoint)
ENGINE_REGISTER(HelpPopup_JobLevel)
ENGINE_REGISTER(HelpPopup_MemberCollection)

namespace {

constexpr float kTickSeconds = 1;
constexpr float kFadeOutSeconds = 1;

} // namespace

void TimeLeft::StartTime()
{
    durationLabel->GetObject().SetActive(true);
    start = true;
}

void TimeLeft::OnFrame()
{
    // The countdown stands still until StartTime has run.
    if (!start)
        return;
    if (timeSpan.TotalSeconds() <= 0) {
        if (OnTimeEnd)
            OnTimeEnd();
        // Sets a remainder below zero back to zero, so the label ends at 00:00.
        timeSpan = {};
    } else {
        if (nowTime > kTickSeconds) {
            // Subtracts a second instead of resetting, so the fraction carries over: 1.02 becomes
            // 0.02. At most one second goes per frame, and after a long frame the rest is taken
            // off in the following ones.
            nowTime -= kTickSeconds;
            timeSpan = timeSpan - TimeSpan::FromSeconds(kTickSeconds);
        }
        if (OnTimeUpdate)
            OnTimeUpdate();
    }
    durationLabel->SetText(Format("{0:D2}:{1:D2}", timeSpan.Minutes(), timeSpan.Seconds()));
    // Added after the test, so a frame's time counts from the next frame on.
    nowTime += Time::Delta();
}

void ClockUI::UpdateHand()
{
    // Steps are negative, and fmod keeps the sign, so the angle stays between -360 and 0.
    _to = std::fmod(_to - speed, 360.0f);
    // Ends the previous turn, so that two tweens never pull at the hand together.
    engine::Tweens::Cancel(clockHand);
    engine::Tweens::Rotate(clockHand, {0, 0, _to}, kTickSeconds, {.ease = tweenType, .unscaled = true});
}

void ClockUI::OnActivate()
{
    _to = 0;
    // Makes the first step at once; the timer's first call comes a second later.
    UpdateHand();
    CallEvery(kTickSeconds, kTickSeconds, &ClockUI::UpdateHand);
}

void ClockUI::OnDeactivate()
{
    CancelCall(&ClockUI::UpdateHand);
}

void SellMessageBox::SetMessageBox(const std::string& message, int cash, int gold, const Ref<SceneObject>& okTarget,
                                   const std::string& okFunc)
{
    messageLabel->SetText(message);
    cashIcon->SetActive(cash > 0);
    goldIcon->SetActive(gold > 0);
    if (cash > 0) {
        priceLabel->SetColor(PluginUtil::GetCashColor());
        priceLabel->SetText(FormatValue(cash, "N0"));
    }
    // The two prices share one label and gold is written last, so an amount in gold is what shows
    // if both are set.
    if (gold > 0) {
        priceLabel->SetColor(PluginUtil::GetGoldColor());
        priceLabel->SetText(FormatValue(gold, "N0"));
    }
    for (const Ref<engine::Button>& button : GetObject().GetComponentsInChildren<engine::Button>(true)) {
        if (button->GetObject().name != "OK")
            continue;
        // Without a target the button is disabled and its handler is not touched.
        button->SetIsEnabled(static_cast<bool>(okTarget));
        if (okTarget)
            button->SetOnClick({okTarget, [target = okTarget, okFunc] { target->Send(okFunc); }});
    }
}

void FAQPopup::OnOpenEnd()
{
    // The address arrives through a callback, so the popup is already open when _OnAddress decides
    // to load the page or close.
    KexRequestManager::Instance()->RequestFAQPopupUrl({this, &FAQPopup::_OnAddress});
}

void FAQPopup::OnBack()
{
    webview->OnBack();
}

void FAQPopup::_OnAddress(const KexServicePlatform& result)
{
    if (result.IsError())
        return Close();
    webview->LoadUrl(result.GetURL());
}

void HelpButton::OnClick()
{
    PopupManager::Open(helpPopup);
}

void AgitBtnAlphaTween::Off()
{
    engine::Tweens::Fade(Ref<SceneObject>{&GetObject()}, 0, kFadeOutSeconds);
}

void AgitBtnAlphaTween::OnActivate()
{
    // The wait comes from `duration`, and the fade of kFadeOutSeconds follows it.
    CallAfter(duration, &AgitBtnAlphaTween::Off);
}

void WeatherController::OnCreate()
{
    // Looked up once, at creation: the maker has to be in the world by then, or no weather object
    // is made here.
    _weatherMaker = engine::World::FindComponent<WeatherMaker>();
    if (_weatherMaker)
        _loadedObject = engine::Instantiate(_weatherMaker->weatherObject, Ref<SceneObject>{&GetObject()});
}
